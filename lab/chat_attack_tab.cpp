#include "lab/chat_attack_tab.h"

#include "common/error_report.h"
#include "lab/byte_histogram.h"
#include "lab/log_cipher.h"
#include "lab/shown_bytes.h"
#include "windows/memo.h"

#include <QStringList>

TChatAttackTab::TChatAttackTab(const TWindowRegistry& registry, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
{
    m_analysis.setSingleShot(true);
    m_analysis.setInterval(0);
    connect(&m_analysis, &QTimer::timeout, this, [this] { Guarded([this] { Analyse(); }); });
    setupUi(this);
    // The histogram's own height, and room for the area's scroll bar.
    ScrollBox_histogram->setFixedHeight(Histogram->sizeHint().height() + 22);

    connect(Memo_chat, &QPlainTextEdit::textChanged, this, [this] { m_analysis.start(); });
    connect(Button_from_log, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_from_logClick(); }); });
    connect(
        Button_answer, &QPushButton::clicked, this, [this] { Guarded([this] { Button_answerClick(); }); });
    connect(Histogram, &TByteHistogram::PairRequested, this,
        [this](std::uint8_t cipher, std::uint8_t plain) { Guarded([&] { AssignPair(cipher, plain); }); });
    Analyse();
}

void TChatAttackTab::Button_from_logClick()
{
    QStringList lines;
    for (const std::string& message : ChatLogMessages(m_registry))
        lines << ShownBytes(message);
    Memo_chat->setPlainText(lines.join(QLatin1Char('\n')));
    Analyse();
}

void TChatAttackTab::Analyse()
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

void TChatAttackTab::AssignPair(std::uint8_t cipher, std::uint8_t plain)
{
    ::AssignPair(m_guess, cipher, plain);
    Histogram->SetData(Histogram->Counts(), m_guess);
    ShowReading();
}

void TChatAttackTab::Button_answerClick()
{
    m_guess = ProgramSubstitution();
    Histogram->SetData(Histogram->Counts(), m_guess);
    ShowReading();
    Label_lesson->show();
}

void TChatAttackTab::ShowReading()
{
    QStringList lines;
    for (const std::string& message : m_messages)
        lines << ShownBytes(ReadWithSubstitution(message, m_guess));
    Memo_read->setPlainText(lines.join(QLatin1Char('\n')));
}
