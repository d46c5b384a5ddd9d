/*
 * Encrypts sample texts with TMyCrypt and checks how much of them a substitution proposed from the
 * cipher bytes alone reads back. A proposal is a table indexed by cipher byte;
 * ReadWithSubstitution applies it to one message at a time, and the joined readings are compared
 * with the sample. The remaining tests pin the byte counts and their order, the rankings, the
 * choice of language and the manual correction of a pair, which has to leave the table one-to-one.
 */
#include "core/frequency_attack.h"
#include "core/mycrypt_cipher.h"
#include "tests/support/cipher_samples.h"

#include <gtest/gtest.h>

#include <algorithm>

// Readable texts in failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Compares position by position, so a single dropped or added byte would spoil everything after
// it. The reading must be at least as long as plain, and plain must not be empty, as its size is
// the divisor.
double ShareRight(const std::string& read, const std::string& plain)
{
    std::size_t right = 0;
    for (std::size_t i = 0; i < plain.size(); ++i)
        right += read[i] == plain[i] ? 1 : 0;
    return static_cast<double>(right) / static_cast<double>(plain.size());
}

bool IsPermutation(const TSubstitution& guess)
{
    // Once sorted, a one-to-one table holds each value at its own index. A value used twice shifts
    // its neighbours: with two 5s and no 6, index 6 holds 5 and the check fails.
    TSubstitution sorted = guess;
    std::sort(sorted.begin(), sorted.end());
    for (int b = 0; b < 256; ++b)
        if (sorted[b] != b)
            return false;
    return true;
}

// The messages of plain, one per sentence, as the chat sends them.
std::vector<std::string> Sentences(const std::string& plain)
{
    std::vector<std::string> sentences;
    std::size_t start = 0;
    while (start < plain.size()) {
        std::size_t end = plain.find(". ", start);
        // The full stop and the blank stay with the sentence they close, so the pieces joined give
        // plain again: "A. B" is cut into "A. " and "B". The last piece runs to the end of the
        // text, and an empty text gives no messages.
        end = end == std::string::npos ? plain.size() : end + 2;
        sentences.push_back(plain.substr(start, end - start));
        start = end;
    }
    return sentences;
}

TEST(FrequencyAttack, TheProposalAloneReadsAtLeastHalfOfRussianProse)
{
    for (const std::string& plain : { CipherSamples::RussianProse(), CipherSamples::RussianStory() }) {
        ASSERT_GE(plain.size(), 300u);
        // The same text goes through twice, as one long message and as many short ones. The byte
        // counts should serve equally well, but the reversal within each message differs.
        for (const std::vector<std::string>& messages :
            { std::vector<std::string> { plain }, Sentences(plain) }) {
            std::vector<std::string> cipher;
            for (const std::string& message : messages)
                cipher.push_back(TMyCrypt::EncryptText(message));
            const TSubstitution guess = ProposeSubstitution(cipher);
            EXPECT_TRUE(IsPermutation(guess));
            // The most frequent cipher byte is the blank.
            EXPECT_EQ(guess[TMyCrypt::EncryptByte(' ')], ' ');

            std::string read;
            std::string answer;
            // Messages are read one by one because each is reversed on its own. Joining the cipher
            // texts first and reading them in one go would also reverse the order of the
            // sentences.
            for (const std::string& message : cipher) {
                read += ReadWithSubstitution(message, guess);
                answer += ReadWithSubstitution(message, ProgramSubstitution());
            }
            // ShareRight indexes the reading by positions of plain, so a difference in length has
            // to stop the test here.
            ASSERT_EQ(read.size(), plain.size());
            EXPECT_GE(ShareRight(read, plain), 0.5)
                << messages.size() << " messages: " << FromWin1251(read).toStdString();
            // The cipher's own table must restore the text in full. This shows that the losses
            // allowed above come from the guess and not from splitting, encrypting or joining.
            EXPECT_EQ(answer, plain);
        }
    }
}

// The chat of a class that writes English is read with the English model,
// that of a Russian class with the Russian one, in one message or many.
TEST(FrequencyAttack, EachLanguageIsReadWithItsOwnModel)
{
    const struct {
        const char* name;
        std::string plain;
        TLanguage language;
    } cases[] = {
        { "Russian prose", CipherSamples::RussianProse(), TLanguage::Russian },
        { "Russian story", CipherSamples::RussianStory(), TLanguage::Russian },
        { "English prose", CipherSamples::EnglishProse(), TLanguage::English },
        { "English story", CipherSamples::EnglishStory(), TLanguage::English },
    };
    for (const auto& c : cases) {
        for (const std::vector<std::string>& messages :
            { std::vector<std::string> { c.plain }, Sentences(c.plain) }) {
            std::vector<std::string> cipher;
            for (const std::string& message : messages)
                cipher.push_back(TMyCrypt::EncryptText(message));
            // The language is not passed in: the call has to choose it from the cipher bytes and
            // return it together with the table.
            const TProposal proposal = ProposeSubstitutionInEitherLanguage(cipher);
            EXPECT_EQ(proposal.Language, c.language) << c.name << ", " << messages.size() << " messages";
            EXPECT_TRUE(IsPermutation(proposal.Guess));
            std::string read;
            for (const std::string& message : cipher)
                read += ReadWithSubstitution(message, proposal.Guess);
            EXPECT_GE(ShareRight(read, c.plain), 0.5)
                << c.name << ", " << messages.size() << " messages: " << FromWin1251(read).toStdString();
            // The other language's model reads far less of the text.
            const TLanguage other
                = c.language == TLanguage::Russian ? TLanguage::English : TLanguage::Russian;
            std::string misread;
            for (const std::string& message : cipher)
                misread += ReadWithSubstitution(message, ProposeSubstitution(cipher, other));
            // The bound is relative: the wrong model may still get some bytes right, the blank for
            // instance, but must stay strictly below the share read with the chosen one.
            EXPECT_LT(ShareRight(misread, c.plain), ShareRight(read, c.plain)) << c.name;
        }
    }
}

TEST(FrequencyAttack, TheAlphabetOfATextNamesItsLanguage)
{
    EXPECT_EQ(LanguageOfAlphabet(CipherSamples::RussianProse()), TLanguage::Russian);
    EXPECT_EQ(LanguageOfAlphabet(CipherSamples::EnglishProse()), TLanguage::English);
    // Three Latin letters stand against fifteen Cyrillic ones, so a foreign abbreviation does not
    // turn a Russian sentence into an English one.
    EXPECT_EQ(
        LanguageOfAlphabet("USB " + ToWin1251(QStringLiteral("подключён к порту"))), TLanguage::Russian);
    // With no letters to count the answer falls back to Russian.
    EXPECT_EQ(LanguageOfAlphabet(""), TLanguage::Russian);
}

// A text gets one proposal whichever standard library the program was built
// with: here what it makes of each cipher byte of the text, most frequent first.
TEST(FrequencyAttack, TheProposalIsTheSameWithEveryStandardLibrary)
{
    // The character at position k is the one proposed for the cipher byte in place k of the
    // frequency order. Both strings therefore start with the blank, and a change in the model or
    // in how ties are broken shows up as a different string.
    const std::pair<std::string, QString> cases[] = {
        { CipherSamples::RussianProse(), QStringLiteral(" оеатснирлкяв,пмдчьбыуг.хйзжшюцЕщОАэИ") },
        { CipherSamples::RussianStory(), QStringLiteral(" оеиатн,рдлмсявкуыпзь.гчйжхшцюбОщЕАэИНТф") },
    };
    for (const auto& [plain, expected] : cases) {
        const std::string cipher = TMyCrypt::EncryptText(plain);
        const TSubstitution guess = ProposeSubstitution({ cipher });
        std::string letters;
        // CountBytes settles equal counts by byte value, so this walk does not depend on how a
        // library's sort orders equal elements.
        for (const TByteCount& count : CountBytes(cipher))
            letters += static_cast<char>(guess[count.Byte]);
        EXPECT_EQ(FromWin1251(letters), expected);
    }
}

TEST(FrequencyAttack, CountsAreSortedByFrequencyThenByValue)
{
    // Only bytes that occur are listed. Here a and 0xFF both occur once, and 0xFF comes last
    // because values are compared unsigned; as a signed char it would be -1 and come before a.
    const std::vector<TByteCount> counts = CountBytes("abcbcc\xFF");
    ASSERT_EQ(counts.size(), 4u);
    const std::pair<std::uint8_t, std::size_t> expected[]
        = { { 'c', 3 }, { 'b', 2 }, { 'a', 1 }, { 0xFF, 1 } };
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i].Byte, expected[i].first) << i;
        EXPECT_EQ(counts[i].Count, expected[i].second) << i;
    }
    EXPECT_TRUE(CountBytes("").empty());
    EXPECT_EQ(RussianByteRanking()[0], ' ');
    EXPECT_EQ(RussianByteRanking()[1], 0xEE); // о
}

// Chat messages hold no line breaks: however the text goes, no cipher byte
// of it is proposed to stand for one, nor for any other control byte.
TEST(FrequencyAttack, OnlyLettersTheBlankAndPunctuationAreProposed)
{
    // The first 300 bytes are tried as well, since a shorter text has other counts and so another
    // order of its bytes.
    for (const std::string& prose :
        { CipherSamples::RussianProse(), CipherSamples::RussianProse().substr(0, 300) }) {
        const std::string cipher = TMyCrypt::EncryptText(prose);
        const TSubstitution guess = ProposeSubstitution({ cipher });
        // Only cipher bytes that occur are checked. The table is a permutation of all 256 values,
        // so the control bytes must stand somewhere, and they may do so only at bytes the text
        // does not use.
        for (const TByteCount& count : CountBytes(cipher)) {
            const std::uint8_t plain = guess[count.Byte];
            EXPECT_FALSE(plain < 0x20 || plain == 0x7F) << int(count.Byte) << " -> " << int(plain);
        }
    }
    for (std::size_t rank = 0; rank < 60; ++rank)
        EXPECT_FALSE(ProposalRanking()[rank] < 0x20) << rank;
    EXPECT_EQ(ProposalRanking()[0], ' ');
}

TEST(FrequencyAttack, CorrectingAPairKeepsTheGuessAPermutation)
{
    TSubstitution guess = ProposeSubstitution({ TMyCrypt::EncryptText(CipherSamples::RussianProse()) });
    const std::uint8_t cipher = TMyCrypt::EncryptByte(0xE0); // а
    const std::uint8_t before = guess[cipher];
    // The holder is the cipher byte that stands for 0xE0 before the correction. It has to be
    // looked up before AssignPair changes the table, and the search finds it because a permutation
    // contains every value.
    const auto holder
        = static_cast<std::uint8_t>(std::find(guess.begin(), guess.end(), 0xE0) - guess.begin());
    AssignPair(guess, cipher, 0xE0);
    EXPECT_EQ(guess[cipher], 0xE0);
    // The correction is a swap: the former holder of 0xE0 takes over the value the corrected byte
    // had. If the guess was right already, both are the same entry and it keeps 0xE0.
    EXPECT_EQ(guess[holder], holder == cipher ? 0xE0 : before);
    EXPECT_TRUE(IsPermutation(guess));
}

TEST(FrequencyAttack, EachMessageIsReadFromItsEnd)
{
    // A table that maps each byte to itself leaves only the change of order visible in the result.
    TSubstitution identity {};
    for (int b = 0; b < 256; ++b)
        identity[b] = static_cast<std::uint8_t>(b);
    EXPECT_EQ(ReadWithSubstitution("abc", identity), "cba");
    EXPECT_EQ(ReadWithSubstitution("", identity), "");
}

} // namespace
