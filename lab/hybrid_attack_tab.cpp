#include "lab/hybrid_attack_tab.h"

#include "common/error_report.h"
#include "lab/byte_histogram.h"
#include "lab/log_cipher.h"
#include "lab/shown_bytes.h"
#include "windows/accessibility.h"
#include "windows/memo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>

THybridAttackTab::THybridAttackTab(const TWindowRegistry& registry, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
{
    m_analysis.setSingleShot(true);
    m_analysis.setInterval(0);
    connect(&m_analysis, &QTimer::timeout, this, [this] { Guarded([this] { Analyse(); }); });
    CreateControls();
    Analyse();
}

void THybridAttackTab::CreateControls()
{
    auto* grid = new QGridLayout(this);
    auto* chatLabel = new QLabel(tr("Шифртекст чата\n(сообщение в строке)"), this);
    grid->addWidget(chatLabel, 0, 0, Qt::AlignTop);
    Memo_chat = new QPlainTextEdit(this);
    NameByLabel(chatLabel, Memo_chat);
    Memo_chat->setTabChangesFocus(true);
    Memo_chat->setObjectName(QStringLiteral("Memo_chat"));
    Memo_chat->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_chat->setFixedHeight(80);
    grid->addWidget(Memo_chat, 0, 1);
    Button_from_log = new QPushButton(tr("Из лога"), this);
    Button_from_log->setToolTip(tr("Шифртексты «Отправленно:» и «Поступило:» из открытого «Лог гибрид»"));
    grid->addWidget(Button_from_log, 0, 2, Qt::AlignTop);

    Histogram = new TByteHistogram;
    Histogram->setAccessibleName(tr("Таблица замен"));
    m_histogramArea = new QScrollArea(this);
    m_histogramArea->setWidget(Histogram);
    m_histogramArea->setWidgetResizable(false);
    m_histogramArea->setFixedHeight(Histogram->sizeHint().height() + 22);
    grid->addWidget(m_histogramArea, 1, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Щёлкните столбец шифрбайта и нажмите букву, чтобы исправить пару; "
                                  "буква, стоявшая у другого байта, переходит к нему."),
                        this),
        2, 0, 1, 3);

    auto* readLabel = new QLabel(tr("Прочитано"), this);
    grid->addWidget(readLabel, 3, 0, Qt::AlignTop);
    Memo_read = new QPlainTextEdit(this);
    NameByLabel(readLabel, Memo_read);
    Memo_read->setTabChangesFocus(true);
    Memo_read->setReadOnly(true);
    Memo_read->setLineWrapMode(QPlainTextEdit::NoWrap);
    grid->addWidget(Memo_read, 3, 1, 1, 2);
    Button_answer = new QPushButton(tr("Показать ответ"), this);
    Label_model = new QLabel(this);
    Label_model->setObjectName(QStringLiteral("Label_model"));
    auto* answerRow = new QHBoxLayout;
    answerRow->addWidget(Button_answer);
    answerRow->addStretch(1);
    answerRow->addWidget(Label_model);
    grid->addLayout(answerRow, 4, 1, 1, 2);
    Label_lesson = new QLabel(tr("Это настоящая таблица программы. Ключа у этого шифра нет: таблица зашита в "
                                 "программу и одинакова в каждой её копии, поэтому любой, у кого есть "
                                 "копия программы, читает каждое сообщение."),
        this);
    Label_lesson->setWordWrap(true);
    Label_lesson->hide();
    grid->addWidget(Label_lesson, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    connect(Memo_chat, &QPlainTextEdit::textChanged, this, [this] { m_analysis.start(); });
    connect(Button_from_log, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_from_logClick(); }); });
    connect(
        Button_answer, &QPushButton::clicked, this, [this] { Guarded([this] { Button_answerClick(); }); });
    connect(Histogram, &TByteHistogram::PairRequested, this,
        [this](std::uint8_t cipher, std::uint8_t plain) { Guarded([&] { AssignPair(cipher, plain); }); });
}

void THybridAttackTab::Button_from_logClick()
{
    QStringList lines;
    for (const std::string& message : ChatLogMessages(m_registry))
        lines << ShownBytes(message);
    Memo_chat->setPlainText(lines.join(QLatin1Char('\n')));
    Analyse();
}

void THybridAttackTab::Analyse()
{
    m_analysis.stop();
    m_messages.clear();
    std::string all;
    const QString text = Memo_chat->toPlainText();
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            m_messages.push_back(BytesFromShown(line));
            all += m_messages.back();
        }
    const TProposal proposal = ProposeSubstitutionInEitherLanguage(m_messages);
    m_guess = proposal.Guess;
    m_language = proposal.Language;
    Label_model->setText(
        m_language == TLanguage::Russian ? tr("Модель: русский текст") : tr("Модель: английский текст"));
    Histogram->SetLanguage(m_language);
    Label_lesson->hide();
    Histogram->SetData(CountBytes(all), m_guess);
    ShowReading();
}

void THybridAttackTab::AssignPair(std::uint8_t cipher, std::uint8_t plain)
{
    ::AssignPair(m_guess, cipher, plain);
    Histogram->SetData(Histogram->Counts(), m_guess);
    ShowReading();
}

void THybridAttackTab::Button_answerClick()
{
    m_guess = ProgramSubstitution();
    Histogram->SetData(Histogram->Counts(), m_guess);
    ShowReading();
    Label_lesson->show();
}

void THybridAttackTab::ShowReading()
{
    QStringList lines;
    for (const std::string& message : m_messages)
        lines << ShownBytes(ReadWithSubstitution(message, m_guess));
    Memo_read->setPlainText(lines.join(QLatin1Char('\n')));
}
