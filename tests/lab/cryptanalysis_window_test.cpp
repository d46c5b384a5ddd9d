#include "common/error_report.h"
#include "common/win1251.h"
#include "core/keystream.h"
#include "core/mycrypt_cipher.h"
#include "lab/byte_histogram.h"
#include "lab/chat_attack_tab.h"
#include "lab/complexity_tab.h"
#include "lab/cryptanalysis.h"
#include "lab/keystream_strip.h"
#include "lab/register_diagram.h"
#include "lab/scrembler_attack_tab.h"
#include "lab/shown_bytes.h"
#include "tests/support/cipher_samples.h"
#include "tests/support/key_typing.h"
#include "tests/support/wait.h"
#include "tests/support/wine_skip.h"
#include "tests/support/workbench_host.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using CipherSamples::RussianProse;
using CipherSamples::RussianSentence;
using CipherSamples::Scrambled;

class CryptanalysisWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousSink = SetErrorSink([this](const QString&, const QString& text) { m_reports << text; });
        m_host.Area.resize(1000, 640);
        m_form = new TForm_cryptanalysis(m_host.Workbench);
        m_host.Area.addSubWindow(m_form);
        m_form->show();
        m_host.Registry.Labs.Put(m_form);
        m_scrembler = m_form->TabSheet_scrembler;
        m_chat = m_form->TabSheet_chat;
    }
    void TearDown() override { SetErrorSink(m_previousSink); }

    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QString Cell(QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }
    QString Plain() const { return m_scrembler->Memo_plain->toPlainText(); }

    // The cipher bytes of the sentence scrambled from 77, in the output log.
    void LogScrambledSentence(int start = 77, const std::string& plain = RussianSentence())
    {
        if (!m_host.Registry.Form_LogOutPutScrembler)
            m_host.OpenScremblerLogs();
        m_host.Registry.Form_LogOutPutScrembler->Memo1->clear();
        for (const char c : Scrambled(plain, start))
            m_host.Registry.Form_LogOutPutScrembler->LogByte(static_cast<std::uint8_t>(c));
    }

    TWorkbenchHost m_host;
    TForm_cryptanalysis* m_form = nullptr;
    TScremblerAttackTab* m_scrembler = nullptr;
    TChatAttackTab* m_chat = nullptr;
    QStringList m_reports;
    TErrorSink m_previousSink;
};

TEST_F(CryptanalysisWindow, HasTheCaptionAndItsTabs)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Криптоанализ"));
    ASSERT_EQ(m_form->PageControl1->count(), 3);
    EXPECT_EQ(m_form->PageControl1->tabText(0), QStringLiteral("Скремблер"));
    EXPECT_EQ(m_form->PageControl1->tabText(1), QStringLiteral("Гибрид"));
    EXPECT_EQ(m_form->PageControl1->tabText(2), QStringLiteral("Сложность"));
}

TEST_F(CryptanalysisWindow, BreaksTheOutputLogByTryingEveryKey)
{
    LogScrambledSentence();
    Click(m_scrembler->Button_from_log);
    EXPECT_TRUE(m_scrembler->Memo_cipher->toPlainText().startsWith(QStringLiteral("#")));
    Click(m_scrembler->Button_find);
    ASSERT_TRUE(m_reports.isEmpty()) << m_reports.join(QLatin1Char('\n')).toStdString();

    QTableWidget* table = m_scrembler->Table_keys;
    ASSERT_TRUE(table->isVisible());
    ASSERT_EQ(table->rowCount(), 10);
    EXPECT_EQ(Cell(table, 0, 0), QStringLiteral("77 / 205"));
    EXPECT_EQ(Cell(table, 0, 2), QString::number(*KeystreamPhase(77)));
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(Plain(), FromWin1251(RussianSentence()));
    EXPECT_EQ(m_scrembler->Strip->Phase(), KeystreamPhase(77));
    EXPECT_TRUE(m_scrembler->Label_result->text().contains(QStringLiteral(" мс")));

    // Another row shows its own decryption and phase.
    table->setCurrentCell(3, 0);
    const int start = Cell(table, 3, 0).section(QLatin1Char(' '), 0, 0).toInt();
    EXPECT_EQ(m_scrembler->Strip->Phase(), KeystreamPhase(static_cast<std::uint8_t>(start)));
    EXPECT_NE(Plain(), FromWin1251(RussianSentence()));
}

// The guide's own three bytes of "AB" and CR from start value 1 are too few
// for a ranking: the window says so and lists every key that gives
// printable text, key 1 among them; from five bytes on it ranks again.
TEST_F(CryptanalysisWindow, AVeryShortCipherListsEveryPrintableKeyInsteadOfARanking)
{
    m_scrembler->Memo_cipher->setPlainText(QStringLiteral("21 6A 93"));
    Click(m_scrembler->Button_find);
    ASSERT_TRUE(m_reports.isEmpty()) << m_reports.join(QLatin1Char('\n')).toStdString();
    QTableWidget* table = m_scrembler->Table_keys;
    EXPECT_GT(table->rowCount(), 10);
    int keyOne = -1;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (Cell(table, row, 0) == QStringLiteral("1 / 129"))
            keyOne = row;
        EXPECT_FALSE(Cell(table, row, 3).contains(QChar(0x2400 + 0x01))) << row;
    }
    ASSERT_GE(keyOne, 0);
    EXPECT_TRUE(Cell(table, keyOne, 3).startsWith(QStringLiteral("AB")))
        << Cell(table, keyOne, 3).toStdString();
    EXPECT_TRUE(m_scrembler->Label_result->text().startsWith(QStringLiteral("Шифртекст короче 5 байт")))
        << m_scrembler->Label_result->text().toStdString();

    const std::string five = Scrambled(RussianSentence().substr(0, 5), 77);
    QString hex;
    for (const char c : five)
        hex += QStringLiteral("%1 ").arg(unsigned(static_cast<std::uint8_t>(c)), 2, 16, QLatin1Char('0'));
    m_scrembler->Memo_cipher->setPlainText(hex);
    Click(m_scrembler->Button_find);
    EXPECT_EQ(table->rowCount(), 10);
    EXPECT_EQ(Cell(table, 0, 0), QStringLiteral("77 / 205"));
    EXPECT_TRUE(m_scrembler->Label_result->text().startsWith(QStringLiteral("Перебраны все 256")));
}

// A log past its 100 lines keeps its first byte apart from the latest
// ones: the attack takes the latest, which follow one another.
TEST_F(CryptanalysisWindow, ALongLogIsBrokenOnItsLatestBytes)
{
    const std::string plain = RussianProse().substr(0, 150);
    LogScrambledSentence(77, plain);
    Click(m_scrembler->Button_from_log);
    EXPECT_EQ(m_scrembler->Memo_cipher->toPlainText().count(QLatin1Char('#')), 100);
    EXPECT_TRUE(m_scrembler->Label_result->text().contains(QStringLiteral("последние 100")));
    Click(m_scrembler->Button_find);
    ASSERT_TRUE(m_reports.isEmpty()) << m_reports.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Plain(), FromWin1251(plain.substr(50)));
}

TEST_F(CryptanalysisWindow, TheKeylessGroupSaysSo)
{
    for (const int start : { 0, 128 }) {
        LogScrambledSentence(start);
        Click(m_scrembler->Button_from_log);
        Click(m_scrembler->Button_find);
        EXPECT_EQ(Cell(m_scrembler->Table_keys, 0, 0), QStringLiteral("0 / 128")) << start;
        EXPECT_EQ(Cell(m_scrembler->Table_keys, 0, 2), QStringLiteral("нет гаммы")) << start;
        EXPECT_EQ(m_scrembler->Strip->Phase(), std::nullopt) << start;
    }
}

TEST_F(CryptanalysisWindow, DerivesTheStartValueFromKnownText)
{
    LogScrambledSentence();
    Click(m_scrembler->Button_from_log);
    TypeKeys(m_scrembler->Edit_known, FromWin1251(RussianSentence().substr(0, 3)));
    Click(m_scrembler->Button_find);
    ASSERT_TRUE(m_reports.isEmpty()) << m_reports.join(QLatin1Char('\n')).toStdString();

    QTableWidget* steps = m_scrembler->Table_steps;
    ASSERT_TRUE(steps->isVisible());
    EXPECT_FALSE(m_scrembler->Table_keys->isVisible());
    ASSERT_EQ(steps->rowCount(), 24);
    EXPECT_EQ(Cell(steps, 0, 4), QStringLiteral("·······") + Cell(steps, 0, 3));
    EXPECT_EQ(Cell(steps, 7, 4), Cell(steps, 7, 5));
    for (int row = 0; row < 24; ++row)
        EXPECT_EQ(Cell(steps, row, 6), QStringLiteral("совпадает")) << row;
    const QString result = m_scrembler->Label_result->text();
    EXPECT_TRUE(result.contains(QStringLiteral("Начальное значение 77 или его двойник 205")))
        << result.toStdString();
    EXPECT_EQ(Plain(), FromWin1251(RussianSentence()));
    EXPECT_EQ(m_scrembler->Strip->Phase(), KeystreamPhase(77));
}

// Two known characters anywhere in the text give 16 keystream bits, from
// which Berlekamp-Massey finds the scrambler's register whatever the start
// value, and the register run both ways decrypts the whole text.
TEST_F(CryptanalysisWindow, TwoKnownCharactersGiveTheRegisterAndTheWholeText)
{
    TComplexityTab* tab = m_form->TabSheet_complexity;
    const std::string sentence = RussianSentence();
    for (const int start : { 1, 77, 200 }) {
        LogScrambledSentence(start);
        Click(m_scrembler->Button_from_log);
        m_scrembler->Edit_known->setText(FromWin1251(sentence.substr(5, 2)));
        m_scrembler->SpinEdit_offset->setValue(5);
        Click(tab->Button_from_known);
        ASSERT_TRUE(m_reports.isEmpty()) << m_reports.join(QLatin1Char('\n')).toStdString();

        EXPECT_EQ(tab->SpinEdit_first->value(), 40);
        ASSERT_EQ(tab->Table_steps->rowCount(), 16) << start;
        EXPECT_EQ(Cell(tab->Table_steps, 15, 3), QStringLiteral("7"));
        EXPECT_EQ(Cell(tab->Table_steps, 15, 4), QStringLiteral("1 + x⁶ + x⁷"));
        const QString result = tab->Label_result->text();
        EXPECT_TRUE(result.contains(QStringLiteral("L = 7, C(x) = 1 + x⁶ + x⁷"))) << result.toStdString();
        EXPECT_FALSE(result.contains(QStringLiteral("нужно ещё"))) << result.toStdString();
        EXPECT_EQ(tab->Diagram->Register().L, 7);

        Click(tab->Button_continue);
        EXPECT_EQ(tab->Memo_plain->toPlainText(), FromWin1251(sentence)) << start;
        EXPECT_TRUE(tab->Label_continued->text().contains(
            QStringLiteral("Из 16 известных битов регистр повторяет 16")))
            << tab->Label_continued->text().toStdString();
        // The keystream from bit 0, in the cipher's bytes.
        QString firstByte;
        for (const std::uint8_t bit : KeystreamBits(static_cast<std::uint8_t>(start), 8))
            firstByte += QLatin1Char(bit ? '1' : '0');
        EXPECT_TRUE(tab->Memo_keystream->toPlainText().startsWith(firstByte + QLatin1Char(' ')))
            << tab->Memo_keystream->toPlainText().toStdString();
    }
}

// A copy that only received the cipher attacks it: the bits it received,
// eight to a byte, are the cipher of the "Скремблер" tab and, with a known
// text, the keystream of "Сложность".
TEST_F(CryptanalysisWindow, AttacksTheBitsThisCopyReceived)
{
    Click(m_scrembler->Button_from_received);
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].contains(QStringLiteral("ещё не приняла"))) << m_reports[0].toStdString();
    m_reports.clear();

    const std::string sentence = RussianSentence();
    const std::string cipher = Scrambled(sentence, 77);
    for (const char c : cipher)
        for (int i = 0; i < 8; ++i)
            m_host.Link.SendBit((static_cast<std::uint8_t>(c) >> i) & 1);
    ASSERT_TRUE(WaitFor([&] { return m_host.BitsDispatched == int(cipher.size() * 8); }));

    Click(m_scrembler->Button_from_received);
    Click(m_scrembler->Button_find);
    ASSERT_TRUE(m_reports.isEmpty()) << m_reports.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Cell(m_scrembler->Table_keys, 0, 0), QStringLiteral("77 / 205"));
    EXPECT_EQ(Plain(), FromWin1251(sentence));

    TComplexityTab* tab = m_form->TabSheet_complexity;
    m_scrembler->Memo_cipher->clear();
    Click(tab->Button_from_received);
    EXPECT_TRUE(tab->Label_result->text().contains(QStringLiteral("известный открытый текст")));
    m_scrembler->Edit_known->setText(FromWin1251(sentence.substr(5, 2)));
    m_scrembler->SpinEdit_offset->setValue(5);
    Click(tab->Button_from_received);
    ASSERT_TRUE(m_reports.isEmpty()) << m_reports.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tab->Diagram->Register().L, 7);
    Click(tab->Button_continue);
    EXPECT_EQ(tab->Memo_plain->toPlainText(), FromWin1251(sentence));
}

TEST_F(CryptanalysisWindow, TypedBitsSayHowManyMoreAreNeeded)
{
    TComplexityTab* tab = m_form->TabSheet_complexity;
    const auto bitsText = [](const std::vector<std::uint8_t>& bits) {
        QString text;
        for (const std::uint8_t bit : bits)
            text += QLatin1Char(bit ? '1' : '0');
        return text;
    };
    const struct {
        QString Bits;
        const char16_t* Says;
        const char16_t* Not;
    } cases[] = {
        { bitsText(KeystreamBits(5, 14)), u"L = 7, C(x) = 1 + x⁶ + x⁷", u"нужно ещё" },
        { bitsText(KeystreamBits(5, 10)), u"(L = 7) находят 14 битов: нужно ещё 4", nullptr },
        { QStringLiteral("00000 00001"), u"L = 10", nullptr },
        { QStringLiteral("00000 00001"), u"однозначно определяют 2L = 20: нужно ещё 10", nullptr },
        { QStringLiteral("0000 0000 0000 0000"), u"L = 0, C(x) = 1.", u"нужно ещё" },
        { QStringLiteral("0110 1101\n1011 0110 1101 1011"), u"L = 2, C(x) = 1 + x + x².", u"нужно ещё" },
    };
    for (const auto& c : cases) {
        tab->Memo_bits->setPlainText(c.Bits);
        Click(tab->Button_run);
        const QString result = tab->Label_result->text();
        EXPECT_TRUE(result.contains(QString::fromUtf16(c.Says)))
            << c.Bits.toStdString() << ": " << result.toStdString();
        if (c.Not) {
            EXPECT_FALSE(result.contains(QString::fromUtf16(c.Not))) << result.toStdString();
        }
    }
    EXPECT_TRUE(m_reports.isEmpty());

    tab->Memo_bits->setPlainText(QStringLiteral("01 2"));
    Click(tab->Button_run);
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].startsWith(QStringLiteral("«2» (знак 4) — не бит")))
        << m_reports[0].toStdString();
}

TEST_F(CryptanalysisWindow, SaysWhenTheKnownTextCannotBeUsed)
{
    const std::string sentence = RussianSentence();
    const std::string cipher = Scrambled(sentence, 77);
    QString hex;
    for (const char c : cipher)
        hex += QStringLiteral("%1 ").arg(unsigned(static_cast<std::uint8_t>(c)), 2, 16, QLatin1Char('0'));
    m_scrembler->Memo_cipher->setPlainText(hex);
    const struct {
        QString known;
        int offset;
        const char16_t* says;
    } cases[] = {
        { FromWin1251(sentence.substr(0, 1)) + QStringLiteral("Ж"), 0, u"противоречит любому ключу" },
        { QStringLiteral("конец"), int(sentence.size()) - 2, u"выходит за конец шифртекста" },
        { FromWin1251(sentence.substr(0, 2)), 0, u"Начальное значение 77" },
    };
    for (const auto& c : cases) {
        m_scrembler->Edit_known->setText(c.known);
        m_scrembler->SpinEdit_offset->setValue(c.offset);
        Click(m_scrembler->Button_find);
        EXPECT_TRUE(m_scrembler->Label_result->text().contains(QString::fromUtf16(c.says)))
            << m_scrembler->Label_result->text().toStdString();
    }
    EXPECT_TRUE(m_reports.isEmpty());

    // A cipher text that is its own plain text: start value 0 or 128.
    m_scrembler->Memo_cipher->setPlainText(QStringLiteral("#41 #42"));
    m_scrembler->Edit_known->setText(QStringLiteral("AB"));
    m_scrembler->SpinEdit_offset->setValue(0);
    Click(m_scrembler->Button_find);
    EXPECT_TRUE(m_scrembler->Label_result->text().contains(QStringLiteral("0 или 128: гаммы нет")));
}

TEST_F(CryptanalysisWindow, RefusesBadHexNamingTheTokenAndKeepsTheField)
{
    const struct {
        QString text;
        QString named;
    } cases[] = {
        { QStringLiteral("#21 #6A\n#6G\n#0D"), QStringLiteral("«#6G» в строке 2") },
        { QStringLiteral("21 6A привет"), QStringLiteral("«привет» в строке 1") },
        { QStringLiteral("  "), QStringLiteral("Шифртекст пуст") },
    };
    for (const auto& c : cases) {
        m_reports.clear();
        m_scrembler->Memo_cipher->setPlainText(c.text);
        Click(m_scrembler->Button_find);
        ASSERT_EQ(m_reports.size(), 1) << c.text.toStdString();
        EXPECT_TRUE(m_reports[0].contains(c.named)) << m_reports[0].toStdString();
        EXPECT_EQ(m_scrembler->Memo_cipher->toPlainText(), c.text);
    }
    m_scrembler->Memo_cipher->setPlainText(QStringLiteral("#21 #6A\n#6G\n#0D"));
    Click(m_scrembler->Button_find);
    EXPECT_EQ(m_scrembler->Memo_cipher->textCursor().selectedText(), QStringLiteral("#6G"));
}

TEST_F(CryptanalysisWindow, FromLogSaysWhichLogToOpenOrThatItIsEmpty)
{
    m_scrembler->Memo_cipher->setPlainText(QStringLiteral("#41"));
    m_chat->Memo_chat->setPlainText(QStringLiteral("abc"));
    Click(m_scrembler->Button_from_log);
    Click(m_chat->Button_from_log);
    m_host.OpenScremblerLogs();
    m_host.OpenChatLog();
    Click(m_scrembler->Button_from_log);
    Click(m_chat->Button_from_log);
    ASSERT_EQ(m_reports.size(), 4);
    EXPECT_TRUE(m_reports[0].startsWith(QStringLiteral("Откройте «Лог скремблер-выход»")));
    EXPECT_TRUE(m_reports[1].startsWith(QStringLiteral("Откройте «Лог-Гибрида»")));
    EXPECT_TRUE(m_reports[2].contains(QStringLiteral("нет ни одного байта")));
    EXPECT_TRUE(m_reports[3].contains(QStringLiteral("нет ни одного сообщения")));
    // Nothing in the fields is lost.
    EXPECT_EQ(m_scrembler->Memo_cipher->toPlainText(), QStringLiteral("#41"));
    EXPECT_EQ(m_chat->Memo_chat->toPlainText(), QStringLiteral("abc"));
}

double ShareRight(const QString& read, const QString& plain)
{
    int right = 0;
    for (int i = 0; i < plain.size() && i < read.size(); ++i)
        right += read[i] == plain[i] ? 1 : 0;
    return double(right) / double(plain.size());
}

TEST_F(CryptanalysisWindow, ReadsTheChatLogByFrequencyAndAfterTheAnswer)
{
    m_form->PageControl1->setCurrentWidget(m_chat);
    const std::string prose = RussianProse();
    const std::size_t half = prose.find(". ", prose.size() / 2) + 2;
    const std::string messages[] = { prose.substr(0, half), prose.substr(half) };
    TForm_log_chat* log = m_host.OpenChatLog();
    log->LogSent(TMyCrypt::EncryptText(messages[0]));
    log->LogReceived(TMyCrypt::EncryptText(messages[1]));
    Click(m_chat->Button_from_log);
    ASSERT_TRUE(m_reports.isEmpty()) << m_reports.join(QLatin1Char('\n')).toStdString();

    const QString expected = FromWin1251(messages[0]) + QLatin1Char('\n') + FromWin1251(messages[1]);
    const QString proposed = m_chat->Memo_read->toPlainText();
    EXPECT_GE(ShareRight(proposed, expected), 0.5) << proposed.toStdString();
    EXPECT_FALSE(m_chat->Label_lesson->isVisible());

    // The most frequent cipher byte is the blank; correct another pair by
    // clicking its bar and typing the letter.
    TByteHistogram* histogram = m_chat->Histogram;
    ASSERT_GE(histogram->Counts().size(), 20u);
    EXPECT_EQ(histogram->Counts()[0].Byte, TMyCrypt::EncryptByte(' '));
    const std::uint8_t cipherOfA = TMyCrypt::EncryptByte(0xE0); // а
    int rank = 0;
    while (histogram->Counts()[std::size_t(rank)].Byte != cipherOfA)
        ++rank;
    QTest::mouseClick(histogram, Qt::LeftButton, Qt::NoModifier, histogram->BarRect(rank).center());
    EXPECT_EQ(histogram->Selected(), cipherOfA);
    TypeKeys(histogram, QStringLiteral("а"));
    EXPECT_EQ(m_chat->Guess()[cipherOfA], 0xE0);
    const QString corrected = m_chat->Memo_read->toPlainText();
    for (int i = 0; i < expected.size(); ++i) {
        if (expected[i] == QChar(u'а')) {
            EXPECT_EQ(corrected[i], QChar(u'а')) << i;
        }
    }

    Click(m_chat->Button_answer);
    EXPECT_EQ(m_chat->Memo_read->toPlainText(), expected);
    EXPECT_TRUE(m_chat->Label_lesson->isVisible());
    EXPECT_TRUE(m_chat->Label_lesson->text().contains(QStringLiteral("любой, у кого есть копия программы")));
}

// Each tab says which language's model read the text: the chat's by the
// words its reading shows, the scrambler's by the alphabet of the best
// decryption.
TEST_F(CryptanalysisWindow, ReadsEachLanguageWithItsOwnModelAndSaysWhich)
{
    const struct {
        const char* name;
        std::string plain;
        TLanguage language;
        const char16_t* model;
        const char16_t* scremblerSays;
    } cases[] = {
        { "Russian", RussianProse(), TLanguage::Russian, u"Модель: русский текст",
            u"Лучшая расшифровка — русский текст" },
        { "English", CipherSamples::EnglishProse(), TLanguage::English, u"Модель: английский текст",
            u"Лучшая расшифровка — английский текст" },
    };
    for (const auto& c : cases) {
        const std::string cipher = TMyCrypt::EncryptText(c.plain);
        m_chat->Memo_chat->setPlainText(ShownBytes(cipher));
        m_chat->Analyse();
        EXPECT_EQ(m_chat->Language(), c.language) << c.name;
        EXPECT_EQ(m_chat->Histogram->Language(), c.language) << c.name;
        EXPECT_EQ(m_chat->Label_model->text(), QString::fromUtf16(c.model)) << c.name;
        const QString read = m_chat->Memo_read->toPlainText();
        const QString plain = FromWin1251(c.plain);
        ASSERT_EQ(read.size(), plain.size()) << c.name;
        qsizetype right = 0;
        for (qsizetype i = 0; i < read.size(); ++i)
            right += read[i] == plain[i];
        EXPECT_GE(right * 2, read.size()) << c.name << ": " << read.toStdString();

        LogScrambledSentence(77, c.plain.substr(0, 80));
        Click(m_scrembler->Button_from_log);
        Click(m_scrembler->Button_find);
        EXPECT_EQ(Cell(m_scrembler->Table_keys, 0, 0), QStringLiteral("77 / 205")) << c.name;
        EXPECT_TRUE(m_scrembler->Label_result->text().contains(QString::fromUtf16(c.scremblerSays)))
            << c.name << ": " << m_scrembler->Label_result->text().toStdString();
    }
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join(QLatin1Char('\n')).toStdString();
}

// A copy talking to itself logs each line sent and again received: the
// attack counts it once.
TEST_F(CryptanalysisWindow, ALineSentToItselfIsCountedOnce)
{
    m_form->PageControl1->setCurrentWidget(m_chat);
    const std::string prose = RussianProse();
    const std::string lines[] = { prose.substr(0, 200), prose.substr(200, 150) };
    TForm_log_chat* log = m_host.OpenChatLog();
    std::size_t bytes = 0;
    for (const std::string& line : lines) {
        log->LogSent(TMyCrypt::EncryptText(line));
        log->LogReceived(TMyCrypt::EncryptText(line));
        bytes += line.size();
    }
    Click(m_chat->Button_from_log);
    ASSERT_TRUE(m_reports.isEmpty()) << m_reports.join(QLatin1Char('\n')).toStdString();
    std::size_t counted = 0;
    for (const TByteCount& count : m_chat->Histogram->Counts())
        counted += count.Count;
    EXPECT_EQ(counted, bytes);
    Click(m_chat->Button_answer);
    EXPECT_EQ(
        m_chat->Memo_read->toPlainText(), FromWin1251(lines[0]) + QLatin1Char('\n') + FromWin1251(lines[1]));
}

// Under every bar stands a label the font can draw, never an empty box.
TEST_F(CryptanalysisWindow, EveryHistogramLabelIsDrawnWithAGlyphTheFontHas)
{
    SKIP_UNDER_WINE(kWineFonts);
    QFont bold = m_chat->Histogram->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int b = 0; b < 256; ++b) {
        const QString label = HistogramLabel(static_cast<std::uint8_t>(b), bold);
        EXPECT_FALSE(label.isEmpty()) << b;
        for (const char32_t c : label.toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(c)) << b << ": U+" << std::hex << unsigned(c);
    }
    EXPECT_EQ(HistogramLabel(0xE0, bold), QStringLiteral("а"));
}

TEST_F(CryptanalysisWindow, PastedChatTextIsAnalysedAsItChanges)
{
    const std::string cipher = TMyCrypt::EncryptText(RussianProse());
    m_chat->Memo_chat->setPlainText(ShownBytes(cipher));
    ASSERT_TRUE(WaitFor([&] { return !m_chat->Histogram->Counts().empty(); }));
    EXPECT_EQ(m_chat->Memo_read->toPlainText().size(), static_cast<qsizetype>(cipher.size()));
}

} // namespace
