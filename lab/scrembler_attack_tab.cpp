#include "lab/scrembler_attack_tab.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "common/win1251.h"
#include "core/hex_reader.h"
#include "core/keystream.h"
#include "core/known_plaintext.h"
#include "core/text_score.h"
#include "lab/keystream_strip.h"
#include "lab/log_cipher.h"
#include "lab/shown_bytes.h"
#include "windows/log_window.h"
#include "windows/memo.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

constexpr int kListed = 10;
constexpr int kShownTokenLength = 24;
constexpr int kShownPlainLength = 90;
constexpr int kShownBackSteps = 9;

QString Binary(std::uint8_t b)
{
    return QStringLiteral("%1").arg(unsigned(b), 8, 2, QLatin1Char('0'));
}

// Bits the keystream has not given yet show as dots.
QString PartlyKnown(std::uint8_t reg, int known)
{
    QString text = Binary(reg);
    for (int i = 0; i < 8 - known; ++i)
        text[i] = QChar(u'·');
    return text;
}

QString GroupName(const TKeyGroup& group)
{
    return QStringLiteral("%1 / %2").arg(group.StartValue).arg(group.Twin);
}

QString PhaseText(std::optional<int> phase)
{
    return phase ? QString::number(*phase) : TScremblerAttackTab::tr("нет гаммы");
}

void SetRow(QTableWidget* table, int row, const QStringList& cells)
{
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(cells[column]));
}

} // namespace

TScremblerAttackTab::TScremblerAttackTab(
    const TWindowRegistry& registry, const TReceivedBits& received, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
    , m_received(received)
{
    setupUi(this);
    // Widths of columns are no part of a form.
    Table_keys->setColumnWidth(0, 130);
    Table_keys->setColumnWidth(1, 70);
    Table_keys->setColumnWidth(2, 80);
    Table_steps->setColumnWidth(0, 170);
    for (int column = 1; column < 4; ++column)
        Table_steps->setColumnWidth(column, 70);
    Table_steps->setColumnWidth(4, 120);
    Table_steps->setColumnWidth(5, 90);
    Table_steps->hide();

    connect(Button_from_log, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_from_logClick(); }); });
    connect(Button_from_received, &QPushButton::clicked, this,
        [this] { Guarded([this] { Button_from_receivedClick(); }); });
    connect(Button_find, &QPushButton::clicked, this, [this] { Guarded([this] { Button_findClick(); }); });
    connect(Table_keys, &QTableWidget::currentCellChanged, this,
        [this](int row) { Guarded([this, row] { ShowGroup(row); }); });
}

void TScremblerAttackTab::Button_from_logClick()
{
    const TLoggedCipher logged = ScremblerOutputLogText(m_registry);
    SetMemoText(Memo_cipher, logged.Text);
    Label_result->setText(logged.TailOnly
            ? tr("Лог хранит первый байт и последние %n: взяты последние %n байт, идущие подряд. "
                 "Найденный ключ — состояние регистра в начале этого отрезка, и известный текст "
                 "отсчитывается от него же.",
                nullptr, int(TLogWindow::kMaxLinesBeforeRemoval))
            : QString());
}

void TScremblerAttackTab::Button_from_receivedClick()
{
    const TReceivedCipher received = ReceivedCipherText(m_received);
    SetMemoText(Memo_cipher, received.Text);
    Label_result->setText(
        tr("Взяты принятые биты (%1), по восемь в байт с первого: %n байт. Потерянный или лишний бит "
           "сдвигает все байты после себя.",
            nullptr, int(received.Bytes))
            .arg(received.Bits));
}

std::string TScremblerAttackTab::CipherBytes()
{
    const QString text = Memo_cipher->toPlainText();
    const QByteArray utf8 = text.toUtf8();
    const THexReadResult read = ReadHexBytes(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (read.Error) {
        const QString token = QString::fromStdString(read.Error->Token);
        const auto start
            = static_cast<int>(QString::fromUtf8(utf8.left(qsizetype(read.Error->Offset))).size());
        QTextCursor cursor = Memo_cipher->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + static_cast<int>(token.size()), QTextCursor::KeepAnchor);
        Memo_cipher->setTextCursor(cursor);
        const QString shown
            = token.size() > kShownTokenLength ? token.left(kShownTokenLength) + QChar(u'…') : token;
        throw TAppError(tr("Не шестнадцатеричный байт «%1» в строке %2 шифртекста. Байты пишутся "
                           "как в логе (#21 #6A) или подряд (21 6A, 216A)")
                            .arg(shown, QString::number(read.Error->Line)));
    }
    if (read.Bytes.empty())
        throw TAppError(tr("Шифртекст пуст: вставьте шифрованные байты или нажмите «Из лога»"));
    return read.Bytes;
}

void TScremblerAttackTab::Button_findClick()
{
    const std::string cipher = CipherBytes();
    if (Edit_known->text().isEmpty())
        SearchAllKeys(cipher);
    else
        DeriveKnownPlain(cipher);
}

void TScremblerAttackTab::SearchAllKeys(const std::string& cipher)
{
    QElapsedTimer clock;
    clock.start();
    const bool tooShort = cipher.size() < kMeaningfulRankingLength;
    std::vector<TKeyGroup> groups = tooShort ? PrintableKeyGroups(cipher) : SearchKeys(cipher, kListed);
    const qint64 micros = clock.nsecsElapsed() / 1000;

    if (!tooShort)
        groups.resize(kListed);
    m_best = std::move(groups);
    const int rows = static_cast<int>(m_best.size());
    Table_steps->hide();
    Table_keys->show();
    Table_keys->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const TKeyGroup& group = m_best[std::size_t(row)];
        QString plain = ShownBytes(group.Plain);
        if (plain.size() > kShownPlainLength)
            plain = plain.left(kShownPlainLength) + QChar(u'…');
        SetRow(Table_keys, row,
            { GroupName(group), QString::number(group.Score, 'f', 2), PhaseText(group.Phase), plain });
    }
    if (tooShort) {
        Label_result->setText(
            tr("Шифртекст короче %1 байт: на таком коротком тексте оценка почти ничего не значит, и "
               "правильный ключ может не попасть в лучшие. Поэтому ниже не рейтинг, а все группы ключей, "
               "дающие печатный текст (%n), по порядку начальных значений; выберите осмысленную "
               "расшифровку сами.",
                nullptr, rows)
                .arg(kMeaningfulRankingLength));
        if (rows > 0) {
            Table_keys->setCurrentCell(0, 0);
            ShowGroup(0);
        }
        return;
    }
    Label_result->setText(
        tr("Перебраны все 256 начальных значений за %1 мс (%n байт шифртекста); лучшие десять групп "
           "выше, лучшая выделена. Значения, различающиеся только битом 7, дают одну и ту же гамму "
           "(бит 7 не участвует в обратной связи) и стоят в одной строке; 0 и 128 гаммы не дают "
           "вовсе. Ключ по сути семибитный, и все 127 рабочих ключей дают одну и ту же 127-битную "
           "гамму, каждый со своей фазы.",
            nullptr, int(cipher.size()))
            .arg(QString::number(double(micros) / 1000.0, 'f', 1))
        + u' '
        + (LanguageOfAlphabet(m_best.front().Plain) == TLanguage::Russian
                ? tr("Лучшая расшифровка — русский текст: оценка по частотам русских букв.")
                : tr("Лучшая расшифровка — английский текст: оценка по частотам английских букв.")));
    Table_keys->setCurrentCell(0, 0);
    ShowGroup(0);
}

void TScremblerAttackTab::ShowGroup(int row)
{
    if (row < 0 || row >= static_cast<int>(m_best.size()) || Table_keys->isHidden())
        return;
    const TKeyGroup& group = m_best[std::size_t(row)];
    Strip->SetPhase(group.Phase);
    SetMemoText(Memo_plain, FromWin1251(group.Plain));
}

void TScremblerAttackTab::DeriveKnownPlain(const std::string& cipher)
{
    const std::string known = ToWin1251(Edit_known->text());
    const auto offset = static_cast<std::size_t>(SpinEdit_offset->value());
    QElapsedTimer clock;
    clock.start();
    const TKnownPlainResult result = DeriveFromKnownPlain(cipher, known, offset);
    const qint64 micros = clock.nsecsElapsed() / 1000;

    m_best.clear();
    Table_keys->hide();
    Table_steps->show();
    Table_steps->setRowCount(static_cast<int>(result.Steps.size()));
    for (int row = 0; row < static_cast<int>(result.Steps.size()); ++row) {
        const TKnownPlainStep& step = result.Steps[std::size_t(row)];
        SetRow(Table_steps, row,
            { tr("%1 (символ %2, бит %3)").arg(step.Bit).arg(step.Bit / 8).arg(step.Bit % 8),
                QString::number(step.CipherBit), QString::number(step.PlainBit), QString::number(step.KeyBit),
                PartlyKnown(step.KeyRegister, step.KnownBits), Binary(step.Register),
                step.Agrees ? tr("совпадает") : tr("противоречие") });
        if (!step.Agrees)
            for (int column = 0; column < Table_steps->columnCount(); ++column)
                Table_steps->item(row, column)->setBackground(QColor(255, 200, 200));
    }

    Strip->SetPhase(std::nullopt);
    Memo_plain->clear();
    switch (result.Outcome) {
    case TKnownPlainOutcome::NoKnownPlain:
        Label_result->setText(tr("Нужен хотя бы один известный символ: он даёт 8 битов гаммы."));
        return;
    case TKnownPlainOutcome::OutsideCipher:
        Label_result->setText(tr("Известный текст (символы %1–%2) выходит за конец шифртекста, в котором "
                                 "%n символов. Укажите меньшее смещение или более короткий текст.",
            nullptr, int(cipher.size()))
                                  .arg(offset)
                                  .arg(offset + known.size() - 1));
        return;
    case TKnownPlainOutcome::Contradiction: {
        const TKnownPlainStep& step = result.Steps.back();
        Label_result->setText(tr("Известный текст противоречит любому ключу: бит гаммы %1 (символ %2) "
                                 "не следует из регистра. Проверьте текст и смещение.")
                                  .arg(step.Bit)
                                  .arg(step.Bit / 8));
        Table_steps->scrollToBottom();
        return;
    }
    case TKnownPlainOutcome::Found:
        break;
    }

    QStringList back;
    for (std::size_t i = 0; i < result.BackSteps.size() && i < kShownBackSteps; ++i)
        back << Binary(result.BackSteps[i]);
    if (result.BackSteps.size() > kShownBackSteps)
        back << QStringLiteral("…") << Binary(result.BackSteps.back());
    const QString key = GivesKeystream(result.StartValue)
        ? tr("Начальное значение %1 или его двойник %2 (бит 7 не участвует в обратной связи), фаза %3.")
              .arg(result.StartValue)
              .arg(result.Twin)
              .arg(*KeystreamPhase(result.StartValue))
        : tr("Начальное значение 0 или 128: гаммы нет, шифртекст совпадает с открытым текстом.");
    Label_result->setText(tr("Гамма = шифр xor открытый текст. После 8 битов гаммы (символ %1) регистр "
                             "равен им самим: %2. Обратный ход на %n шагов (бит 7 прежнего регистра = "
                             "бит 0 xor бит 6): %3. %4 Найдено за %5 мс.",
        nullptr, int(result.BackSteps.size() - 1))
                              .arg(offset)
                              .arg(Binary(result.BackSteps.front()))
                              .arg(back.join(QStringLiteral(" → ")))
                              .arg(key)
                              .arg(QString::number(double(micros) / 1000.0, 'f', 1)));
    Strip->SetPhase(KeystreamPhase(result.StartValue));
    SetMemoText(Memo_plain, FromWin1251(result.Plain));
}
