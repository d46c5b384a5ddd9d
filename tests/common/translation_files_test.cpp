// The English translation is complete and every Russian text of the
// sources reaches the translator.

#include "common/interface_language.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Paths found below this folder begin with it; its length plus one for the slash is cut off to get
// the names used in kRussianDataFiles.
const QString kSourceDir = QStringLiteral(STREAMLAB_SOURCE_DIR);

// One character from U+0400 to U+04FF is enough, so Cyrillic letters outside the Russian alphabet
// count as well.
bool HasCyrillic(const QString& text)
{
    return std::any_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4FF; });
}

// Calls whose string arguments lupdate collects.
const QSet<QString> kTranslationCalls { QStringLiteral("tr"), QStringLiteral("translate"),
    QStringLiteral("QT_TR_NOOP"), QStringLiteral("QT_TR_N_NOOP"), QStringLiteral("QT_TRANSLATE_NOOP"),
    QStringLiteral("QT_TRANSLATE_NOOP3"), QStringLiteral("QT_TRANSLATE_N_NOOP"),
    QStringLiteral("QT_TRANSLATE_N_NOOP3") };

// Files whose Russian literals are data, not captions: the letter and word
// tables of the Russian language model, the column names of a class list
// export, the sample lesson's chat and the fuzz targets' seeds.
const QSet<QString> kRussianDataFiles { QStringLiteral("core/letter_frequencies.cpp"),
    QStringLiteral("core/common_words.cpp"), QStringLiteral("core/class_list.cpp"),
    QStringLiteral("tools/lesson_sample.cpp"), QStringLiteral("tools/fuzz_corpus.cpp") };

// The line is the one where the literal opens, even if a raw string runs over several. Escapes in
// an ordinary literal stay in the text as written.
struct TLiteral {
    int line;
    QString text;
};

// The string literals with Cyrillic letters in source that are no argument
// of a translation call. Comments, character literals and raw strings are
// read as C++ reads them.
std::vector<TLiteral> StrayRussianLiterals(const QString& source)
{
    // One pass over the characters, in which each branch leaves i on the last character it used
    // up, since the loop steps on by itself. A literal is judged by the innermost open bracket
    // alone: in tr("a").arg(QStringLiteral("b")) the tr bracket is already closed when "b" comes,
    // so "b" belongs to QStringLiteral and is stray if it is Cyrillic.
    std::vector<TLiteral> stray;
    QStringList calls; // the function each open bracket belongs to
    // The identifier just read, which names the call if a round bracket follows. Spaces, line
    // breaks, colons and block comments leave it standing; other characters clear it, so a bracket
    // after an operator has no name.
    QString lastWord;
    int line = 1;
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source[i];
        const QChar next = i + 1 < n ? source[i + 1] : QChar();
        if (c == u'\n') {
            ++line;
        } else if (c == u'/' && next == u'/') {
            // The inner loop stops on the line break and the outer step skips it, so the break has
            // to be counted here.
            while (i < n && source[i] != u'\n')
                ++i;
            ++line;
            lastWord.clear();
        } else if (c == u'/' && next == u'*') {
            for (i += 2; i + 1 < n && !(source[i] == u'*' && source[i + 1] == u'/'); ++i)
                line += source[i] == u'\n';
            ++i;
        } else if (c == u'\'') {
            // A backslash adds one to i and so skips the character it escapes. Without this the
            // quote in '\'' would end the literal early, and the real closing quote would open
            // another.
            for (++i; i < n && source[i] != u'\''; ++i)
                i += source[i] == u'\\';
            lastWord.clear();
        } else if (c == u'"') {
            static const QSet<QString> rawPrefixes { QStringLiteral("R"), QStringLiteral("uR"),
                QStringLiteral("UR"), QStringLiteral("LR"), QStringLiteral("u8R") };
            // The whole word before the quote must be a raw prefix and must touch it. An
            // identifier that merely ends in R, or an R with a space after it, does not start a
            // raw string.
            const bool raw = source[i - 1] == u'R' && rawPrefixes.contains(lastWord);
            const int startLine = line;
            QString text;
            if (raw) {
                // The delimiter between the quote and the bracket is part of the end mark:
                // R"x(a)x" ends at )x" and not at the first bracket or quote. Breaks inside are
                // added to the line count because i jumps past them.
                const qsizetype open = source.indexOf(u'(', i);
                const QString end = u')' + source.mid(i + 1, open - i - 1) + u'"';
                const qsizetype close = source.indexOf(end, open);
                text = source.mid(open + 1, close - open - 1);
                line += int(text.count(u'\n'));
                i = close + end.size() - 1;
            } else {
                for (++i; i < n && source[i] != u'"'; ++i) {
                    // The backslash and the character after it are both copied, so an escaped
                    // quote doesn't end the literal.
                    if (source[i] == u'\\')
                        text += source[i++];
                    text += source[i];
                }
            }
            if (HasCyrillic(text) && (calls.isEmpty() || !kTranslationCalls.contains(calls.last())))
                stray.push_back({ startLine, text });
            lastWord.clear();
        } else if (c.isLetterOrNumber() || c == u'_') {
            // A word starts where the character before it is no letter, digit or underscore, so
            // TForm_login::tr leaves just "tr".
            if (i == 0 || !(source[i - 1].isLetterOrNumber() || source[i - 1] == u'_'))
                lastWord.clear();
            lastWord += c;
        } else if (c == u'(' || c == u'{' || c == u'[') {
            // Braces and square brackets go on the stack without a name. That keeps the closing
            // brackets matched, and a literal in braces inside a call is not taken for the call's
            // own argument.
            calls.append(c == u'(' ? lastWord : QString());
            lastWord.clear();
        } else if (c == u')' || c == u'}' || c == u']') {
            // A closing bracket with no partner is ignored, so removeLast never meets an empty
            // list.
            if (!calls.isEmpty())
                calls.removeLast();
            lastWord.clear();
        } else if (!c.isSpace() && c != u':') {
            lastWord.clear();
        }
    }
    return stray;
}

TEST(RussianLiterals, TheScannerTellsTranslatedTextsFromStrayOnes)
{
    // The count is of literals, not of calls: the array of two words gives 2.
    struct Row {
        const char* source;
        int stray;
    };
    const Row rows[] = {
        { "setWindowTitle(tr(\"Скремблер\"));", 0 },
        { "QCoreApplication::translate(\"Ctx\", \"Сеть\").arg(n);", 0 },
        { "TForm_login::tr(\"Вход\")", 0 },
        { "{ QT_TRANSLATE_NOOP(\"Ctx\", \"Лог\"), 3 },", 0 },
        { "tr(\"первая строка \"\n   \"вторая строка\")", 0 },
        { "tr(\"%n датаграмм\", nullptr, n)", 0 },
        { "// \"Вход\" in a comment\n/* \"Выход\" */ x = '\"';", 0 },
        { "label->setText(QStringLiteral(\"Вход\"));", 1 },
        { "tr(\"Сеть: %1\").arg(QStringLiteral(\"нет\"))", 1 },
        { "auto s = R\"(Сырой \"текст\")\";", 1 },
        { "const char* words[] = { \"и\", \"в\" };", 2 },
        { "QString(u\"Привет\")", 1 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(StrayRussianLiterals(QString::fromUtf8(row.source)).size(), std::size_t(row.stray))
            << row.source;
}

TEST(RussianLiterals, EveryRussianTextOfTheProgramGoesThroughTranslation)
{
    QStringList found;
    // The folders come as one comma-separated list relative to the source folder. The iterator
    // doesn't descend, so a subfolder is scanned only if it is listed itself.
    for (const QString& folder : QStringLiteral(STREAMLAB_TRANSLATED_FOLDERS).split(u',')) {
        QDirIterator it(
            kSourceDir + u'/' + folder, { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(kSourceDir.size() + 1);
            if (kRussianDataFiles.contains(relative))
                continue;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            // Finds are gathered over all files, so one run names every stray text. The literal is
            // filled in last because it may hold a %1 that a later arg() would replace.
            for (const TLiteral& literal : StrayRussianLiterals(QString::fromUtf8(file.readAll())))
                found << QStringLiteral("%1:%2: \"%3\"").arg(relative).arg(literal.line).arg(literal.text);
        }
    }
    EXPECT_TRUE(found.isEmpty()) << "Russian texts outside tr()/translate()/QT_TRANSLATE_NOOP():\n"
                                 << found.join(u'\n').toStdString();
}

struct TMessage {
    QString context;
    QString source;
    QString type; // of the translation: "", "unfinished", "vanished", "obsolete"
    QStringList forms; // one, or the numerus forms
    bool numerus = false;
};

std::vector<TMessage> ReadTs(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty list and no failure here;
    // HoldsEveryTextOfTheSourcesAndNoOther checks for that.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<TMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            // The name comes before the messages of its context and is carried over to each of
            // them until the next one.
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            TMessage message { context, {}, {}, {}, xml.attributes().value(QStringLiteral("numerus")) == u"yes" };
            // The loop ends at the message's closing tag, which works only if each child is read
            // to its own end.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"source") {
                    message.source = xml.readElementText();
                } else if (xml.name() == u"translation") {
                    message.type = xml.attributes().value(QStringLiteral("type")).toString();
                    if (message.numerus) {
                        while (xml.readNextStartElement())
                            message.forms << xml.readElementText();
                    } else {
                        message.forms << xml.readElementText();
                    }
                } else {
                    // An element left unread would have its children taken for the message's, and
                    // its closing tag would end the loop early.
                    xml.skipCurrentElement();
                }
            }
            messages.push_back(message);
        }
    }
    // A syntax error also ends the loop, with the messages read so far. A fatal check can't stand
    // in a function that returns a value.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// Yields a set, so a translation may reorder or repeat placeholders. The digits are taken
// greedily: %12 is one placeholder, not %1 and a 2.
QSet<QString> Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+|n)"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
        found.insert(m.captured());
    return found;
}

// A .ts of translations/ brought up to date with the sources in a scratch
// copy, as the update_translations target would do it.
void UpdatedCopy(const QTemporaryDir& scratch, const QString& name, const QStringList& options,
    std::vector<TMessage>& messages)
{
    ASSERT_TRUE(scratch.isValid());
    const QString ts = scratch.filePath(name);
    ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/translations/") + name, ts));
    QStringList arguments = QStringLiteral(STREAMLAB_LUPDATE_OPTIONS).split(u',');
    arguments << options << QStringLiteral("-extensions") << QStringLiteral("cpp,h,ui") << QStringLiteral("-I")
              << kSourceDir;
    for (const QString& folder : QStringLiteral(STREAMLAB_TRANSLATED_FOLDERS).split(u','))
        arguments << kSourceDir + u'/' + folder;
    arguments << QStringLiteral("-ts") << ts;
    QProcess lupdate;
    lupdate.start(QStringLiteral(STREAMLAB_LUPDATE), arguments);
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    messages = ReadTs(ts);
}

class EnglishTranslation : public ::testing::Test {
protected:
    void SetUp() override { UpdatedCopy(m_scratch, QStringLiteral("streamlab_en.ts"), {}, m_messages); }

    QTemporaryDir m_scratch;
    std::vector<TMessage> m_messages;
};

TEST_F(EnglishTranslation, HoldsEveryTextOfTheSourcesAndNoOther)
{
    // With no messages both lists below would stay empty and the test would pass without having
    // checked anything.
    ASSERT_FALSE(m_messages.empty());
    QStringList unfinished;
    QStringList vanished;
    for (const TMessage& m : m_messages) {
        // Both values go in with a single arg() call, so a %1 inside the source text is left
        // alone.
        const QString shown = QStringLiteral("%1: \"%2\"").arg(m.context, m.source);
        // Asked first, so a text gone from the sources is not also reported as untranslated. A
        // message with no forms, or with one empty form, counts as untranslated whatever its type
        // says.
        if (m.type == u"vanished" || m.type == u"obsolete")
            vanished << shown;
        else if (m.type == u"unfinished" || m.forms.isEmpty()
            || std::any_of(m.forms.begin(), m.forms.end(), [](const QString& f) { return f.isEmpty(); }))
            unfinished << shown;
    }
    const char* refresh = "cmake --build <build> --target update_translations, then translate "
                          "translations/streamlab_en.ts (linguist)";
    EXPECT_TRUE(unfinished.isEmpty()) << "Not translated yet (" << refresh << "):\n"
                                      << unfinished.join(u'\n').toStdString();
    EXPECT_TRUE(vanished.isEmpty()) << "No longer in the sources (" << refresh << "):\n"
                                    << vanished.join(u'\n').toStdString();
}

TEST_F(EnglishTranslation, IsEnglishAndKeepsEveryPlaceholder)
{
    for (const TMessage& m : m_messages) {
        // These are the other test's business; their forms may be empty or out of date.
        if (m.type == u"vanished" || m.type == u"obsolete" || m.type == u"unfinished")
            continue;
        QSet<QString> expected = Placeholders(m.source);
        for (qsizetype i = 0; i < m.forms.size(); ++i) {
            const QString& form = m.forms[i];
            EXPECT_FALSE(HasCyrillic(form)) << m.context.toStdString() << ": " << form.toStdString();
            QSet<QString> wanted = expected;
            // English says "one" in its singular instead of the number.
            if (m.numerus && i == 0)
                wanted.remove(QStringLiteral("%n"));
            QSet<QString> got = Placeholders(form);
            if (m.numerus && i == 0)
                got.remove(QStringLiteral("%n"));
            EXPECT_EQ(got, wanted) << m.context.toStdString() << ": " << m.source.toStdString() << " -> "
                                   << form.toStdString();
        }
    }
}

} // namespace

// Russian needs a translation only for its plural forms: the file holds
// the "%n" texts and nothing else, each with its three forms, and the
// program says "104 шага", "101 шаг", "111 шагов".
TEST(RussianPlurals, HoldOnlyTheNumberedTextsEachInItsThreeForms)
{
    QTemporaryDir scratch;
    std::vector<TMessage> messages;
    UpdatedCopy(scratch, QStringLiteral("streamlab_ru.ts"),
        { QStringLiteral("-pluralonly"), QStringLiteral("-target-language"), QStringLiteral("ru_RU") }, messages);
    ASSERT_FALSE(messages.empty());
    for (const TMessage& m : messages) {
        const std::string shown = (m.context + QStringLiteral(": ") + m.source).toStdString();
        EXPECT_TRUE(m.numerus) << shown;
        EXPECT_TRUE(m.type.isEmpty()) << shown << " is " << m.type.toStdString()
                                      << " (cmake --build <build> --target update_translations, then translate "
                                         "translations/streamlab_ru.ts)";
        ASSERT_EQ(m.forms.size(), 3) << shown;
        for (const QString& form : m.forms)
            EXPECT_EQ(Placeholders(form), Placeholders(m.source)) << shown << " -> " << form.toStdString();
    }

    const TInterfaceTranslation russian(QStringLiteral("ru"));
    const char* steps = "Гамма = шифр xor открытый текст. После 8 битов гаммы (символ %1) регистр равен им самим: "
                        "%2. Обратный ход на %n шагов (бит 7 прежнего регистра = бит 0 xor бит 6): %3. %4 Найдено "
                        "за %5 мс.";
    for (const auto& [n, words] : std::vector<std::pair<int, const char*>> {
             { 104, "на 104 шага " }, { 101, "на 101 шаг " }, { 111, "на 111 шагов " }, { 5, "на 5 шагов " } })
        EXPECT_TRUE(QCoreApplication::translate("TScremblerAttackTab", steps, nullptr, n)
                        .contains(QString::fromUtf8(words)))
            << n;
}
