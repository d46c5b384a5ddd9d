#include "core/lesson_file.h"

#include "core/answer_hash.h"
#include "core/task_kinds.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <utility>

namespace {

// The trailing space belongs to the mark: what follows it on the first line must be the version
// number and nothing else.
constexpr std::string_view kMagic = "Streamlab practicum ";

// Decodes each character instead of only checking its byte pattern, because overlong forms,
// surrogates and values above 0x10FFFF have a valid pattern too. A zero byte is refused as well.
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            return false;
        std::size_t more = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + more, so it must lie inside the text before the
        // loop below reads it.
        if (i + more >= text.size())
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The least code that needs 0, 1, 2 or 3 continuation bytes. C0 AF decodes to 0x2F, which
        // is below 0x80 and would fit in one byte, so it is refused.
        constexpr std::array<std::uint32_t, 4> kLeast { 0, 0x80, 0x800, 0x10000 };
        if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

// Accepts digits only, up to the limit most. from_chars stops quietly at the first foreign
// character, so the check that it reached the end is what refuses "12x"; a sign or a leading space
// fails too.
std::optional<std::uint32_t> UnsignedOf(std::string_view text, std::uint32_t most)
{
    std::uint32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value > most)
        return std::nullopt;
    return value;
}

std::optional<bool> YesNoOf(std::string_view text)
{
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return std::nullopt;
}

// The length must match exactly, so a shortened hash or salt is refused and not padded.
std::optional<std::string> BytesOfHex(std::string_view text, std::size_t bytes)
{
    if (text.size() != 2 * bytes)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [stop, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // The stop check catches a pair such as "1g", where from_chars succeeds after one digit.
        if (error != std::errc() || stop != text.data() + i + 2)
            return std::nullopt;
        out += static_cast<char>(value);
    }
    return out;
}

// Writes lower case, while BytesOfHex reads either case. The cast to unsigned char keeps bytes
// from 0x80 up from giving a negative index.
std::string HexOf(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += kDigits[static_cast<unsigned char>(c) >> 4];
        out += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

std::optional<TTaskKind> KindOf(std::string_view name)
{
    for (const TTaskKindRow& row : TaskKindRows())
        if (row.FileName == name)
            return row.Kind;
    return std::nullopt;
}

// The version a lesson needs: the first knows neither tries nor their cost.
int VersionOf(const TLesson& lesson)
{
    if (lesson.Mode != TLessonMode::Practice)
        return 3;
    const bool scored = std::any_of(lesson.Tasks.begin(), lesson.Tasks.end(),
        [](const TLessonTask& task) { return task.Spec.Tries != 0 || task.Spec.WrongCost != 0; });
    return scored ? 2 : 1;
}

// The name=value lines of one section, each with its line number.
struct TSection {
    std::size_t Line = 1;
    // Key to value and line number. std::less<> lets Find look up a string_view without building a
    // string.
    std::map<std::string, std::pair<std::string, std::size_t>, std::less<>> Values;

    void Add(std::string key, std::string value, std::size_t line)
    {
        // A repeated key is an error, so neither the first nor the last value silently wins.
        if (Values.contains(key))
            throw TLessonFileError(line, TLessonFault::RepeatedKey, key);
        Values.emplace(std::move(key), std::pair { std::move(value), line });
    }

    // Every key must be one of known.
    void OnlyKeys(const std::vector<std::string_view>& known) const
    {
        for (const auto& [key, value] : Values)
            if (std::find(known.begin(), known.end(), key) == known.end())
                throw TLessonFileError(value.second, TLessonFault::UnknownKey, key);
    }

    const std::pair<std::string, std::size_t>* Find(std::string_view key) const
    {
        const auto it = Values.find(key);
        return it == Values.end() ? nullptr : &it->second;
    }

    const std::pair<std::string, std::size_t>& Need(std::string_view key) const
    {
        if (const auto* found = Find(key))
            return *found;
        throw TLessonFileError(Line, TLessonFault::MissingKey, std::string(key));
    }

    // UnsignedOf enforces the upper bound and this method the lower one; both failures are
    // reported as BadValue at the value's own line.
    std::uint32_t Number(std::string_view key, std::uint32_t least, std::uint32_t most) const
    {
        const auto& [text, line] = Need(key);
        const std::optional<std::uint32_t> value = UnsignedOf(text, most);
        if (!value || *value < least)
            throw TLessonFileError(line, TLessonFault::BadValue, std::string(key));
        return *value;
    }

    // An absent key means no, but a present one must be exactly "yes" or "no".
    bool YesNo(std::string_view key) const
    {
        const auto* found = Find(key);
        if (!found)
            return false;
        const std::optional<bool> value = YesNoOf(found->first);
        if (!value)
            throw TLessonFileError(found->second, TLessonFault::BadValue, std::string(key));
        return *value;
    }

    std::string Bytes(std::string_view key, std::size_t count) const
    {
        const auto& [text, line] = Need(key);
        std::optional<std::string> bytes = BytesOfHex(text, count);
        if (!bytes)
            throw TLessonFileError(line, TLessonFault::BadValue, std::string(key));
        return *bytes;
    }

    // An absent key gives an empty text. The limit counts bytes, so 500 allow 250 Cyrillic letters
    // of two bytes each.
    std::string Text(std::string_view key) const
    {
        const auto* found = Find(key);
        if (!found)
            return {};
        if (found->first.size() > kMaxLessonText)
            throw TLessonFileError(found->second, TLessonFault::BadValue, std::string(key));
        return found->first;
    }
};

TLessonTask TaskOf(const TSection& section, int version, TLessonMode mode)
{
    const bool secrets = mode != TLessonMode::TestStudent;
    TLessonTask task;
    TTaskSpec& spec = task.Spec;
    const auto& [kindName, kindLine] = section.Need("kind");
    const std::optional<TTaskKind> kind = KindOf(kindName);
    if (!kind)
        throw TLessonFileError(kindLine, TLessonFault::BadValue, "kind");
    spec.Kind = *kind;
    const TTaskKindRow& row = TaskKindRow(spec.Kind);
    if (mode != TLessonMode::Practice && !row.InTest)
        throw TLessonFileError(kindLine, TLessonFault::BadValue, "kind");
    std::vector<std::string_view> keys { "kind", "points", "note" };
    if (version >= 2)
        keys.insert(keys.end(), { "tries", "wrong-cost" });
    switch (row.Source) {
    case TTaskSource::Seed:
        keys.push_back("each-student");
        keys.push_back(secrets ? "seed" : "draw");
        break;
    case TTaskSource::Sentence:
        keys.push_back("length");
        if (secrets)
            keys.push_back("hash");
        break;
    case TTaskSource::ChatLine:
        if (secrets)
            keys.push_back("hash");
        break;
    }
    if (row.HasReverse)
        keys.push_back("reverse");
    section.OnlyKeys(keys);

    spec.Points = static_cast<int>(section.Number("points", 1, 100));
    task.Note = section.Text("note");
    if (section.Find("tries"))
        spec.Tries = static_cast<int>(section.Number("tries", 0, 99));
    if (section.Find("wrong-cost"))
        spec.WrongCost = static_cast<int>(section.Number("wrong-cost", 0, 100));
    switch (row.Source) {
    case TTaskSource::Seed:
        spec.Seed = section.Number(secrets ? "seed" : "draw", 0, 0xFFFFFFFFu);
        spec.EachStudent = section.YesNo("each-student");
        break;
    case TTaskSource::Sentence:
        spec.Length = section.Number("length", 1, 1000);
        if (secrets)
            spec.AnswerHash = section.Bytes("hash", kAnswerHashBytes);
        break;
    case TTaskSource::ChatLine:
        if (secrets)
            spec.AnswerHash = section.Bytes("hash", kAnswerHashBytes);
        break;
    }
    spec.Reverse = row.HasReverse && section.YesNo("reverse");
    return task;
}

} // namespace

// The message is fixed; callers get the details from Line(), Fault() and Key().
TLessonFileError::TLessonFileError(std::size_t line, TLessonFault fault, std::string key)
    : std::runtime_error("malformed lesson file")
    , m_line(line)
    , m_fault(fault)
    , m_key(std::move(key))
{
}

std::uint32_t TLesson::Id() const
{
    std::uint32_t id = 0;
    // The first salt byte becomes the lowest: 01 02 03 04 gives 0x04030201. A salt shorter than
    // four bytes leaves the upper bytes zero.
    for (std::size_t i = 0; i < 4 && i < Salt.size(); ++i)
        id |= std::uint32_t { static_cast<unsigned char>(Salt[i]) } << (8 * i);
    return id;
}

TLesson ReadLesson(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF")) // a byte order mark some editors write
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    if (lines.empty() || !lines[0].starts_with(kMagic))
        throw TLessonFileError(1, TLessonFault::NotALesson);
    const std::optional<std::uint32_t> version = UnsignedOf(lines[0].substr(kMagic.size()), 1000000);
    if (!version || *version == 0)
        throw TLessonFileError(1, TLessonFault::NotALesson);
    if (*version > kLessonVersion)
        throw TLessonFileError(1, TLessonFault::NewerVersion);

    TSection head;
    std::vector<TSection> tasks;
    TSection* current = &head;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t number = i + 1;
        const std::string_view line = lines[i];
        if (!IsUtf8(line))
            throw TLessonFileError(number, TLessonFault::NotUtf8);
        if (line.empty() || line.starts_with('#'))
            continue;
        if (line.starts_with('[')) {
            if (line != "[task]")
                throw TLessonFileError(number, TLessonFault::UnknownSection, std::string(line));
            if (tasks.size() == kMaxLessonTasks)
                throw TLessonFileError(number, TLessonFault::TooManyTasks);
            tasks.emplace_back().Line = number;
            current = &tasks.back();
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            throw TLessonFileError(number, TLessonFault::NoEquals);
        current->Add(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)), number);
    }

    TLesson lesson;
    if (*version >= 3)
        head.OnlyKeys({ "title", "salt", "test" });
    else
        head.OnlyKeys({ "title", "salt" });
    lesson.Title = head.Text("title");
    if (const auto* test = head.Find("test")) {
        if (test->first == "teacher")
            lesson.Mode = TLessonMode::TestTeacher;
        else if (test->first == "student")
            lesson.Mode = TLessonMode::TestStudent;
        else
            throw TLessonFileError(test->second, TLessonFault::BadValue, "test");
    }
    lesson.Salt = head.Bytes("salt", kLessonSaltBytes);
    if (tasks.empty())
        throw TLessonFileError(lines.size(), TLessonFault::NoTasks);
    for (const TSection& section : tasks)
        lesson.Tasks.push_back(TaskOf(section, static_cast<int>(*version), lesson.Mode));
    return lesson;
}

std::string WriteLesson(const TLesson& lesson)
{
    std::string out = std::string(kMagic) + std::to_string(VersionOf(lesson)) + "\n";
    out += "title=" + lesson.Title + "\n";
    if (lesson.Mode == TLessonMode::TestTeacher)
        out += "test=teacher\n";
    else if (lesson.Mode == TLessonMode::TestStudent)
        out += "test=student\n";
    out += "salt=" + HexOf(lesson.Salt) + "\n";
    const bool secrets = lesson.Mode != TLessonMode::TestStudent;
    for (const TLessonTask& task : lesson.Tasks) {
        const TTaskSpec& spec = task.Spec;
        const TTaskKindRow& row = TaskKindRow(spec.Kind);
        out += "\n[task]\n";
        out += "kind=" + std::string(row.FileName) + "\n";
        out += "points=" + std::to_string(spec.Points) + "\n";
        if (!task.Note.empty())
            out += "note=" + task.Note + "\n";
        if (spec.Tries != 0)
            out += "tries=" + std::to_string(spec.Tries) + "\n";
        if (spec.WrongCost != 0)
            out += "wrong-cost=" + std::to_string(spec.WrongCost) + "\n";
        switch (row.Source) {
        case TTaskSource::Seed:
            out += (secrets ? "seed=" : "draw=") + std::to_string(spec.Seed) + "\n";
            out += std::string("each-student=") + (spec.EachStudent ? "yes" : "no") + "\n";
            break;
        case TTaskSource::Sentence:
            out += "length=" + std::to_string(spec.Length) + "\n";
            if (secrets)
                out += "hash=" + HexOf(spec.AnswerHash) + "\n";
            break;
        case TTaskSource::ChatLine:
            if (secrets)
                out += "hash=" + HexOf(spec.AnswerHash) + "\n";
            break;
        }
        if (row.HasReverse)
            out += std::string("reverse=") + (spec.Reverse ? "yes" : "no") + "\n";
    }
    return out;
}

bool IsTest(const TLesson& lesson)
{
    return lesson.Mode != TLessonMode::Practice;
}

TLesson StudentCopyOf(TLesson lesson)
{
    if (lesson.Mode == TLessonMode::Practice)
        return lesson;
    if (lesson.Mode == TLessonMode::TestStudent)
        return lesson;
    for (std::size_t i = 0; i < lesson.Tasks.size(); ++i) {
        TTaskSpec& spec = lesson.Tasks[i].Spec;
        spec.Seed = DrawnSpec(lesson, i).Seed;
        spec.AnswerHash.clear();
    }
    lesson.Mode = TLessonMode::TestStudent;
    return lesson;
}

std::uint32_t DrawOf(std::string_view salt, std::uint32_t seed)
{
    const std::string hash = AnswerHash(salt, "draw " + std::to_string(seed));
    std::uint32_t draw = 0;
    for (std::size_t i = 0; i < 4; ++i)
        draw |= std::uint32_t { static_cast<unsigned char>(hash[i]) } << (8 * i);
    return draw;
}

TTaskSpec DrawnSpec(const TLesson& lesson, std::size_t task)
{
    TTaskSpec spec = lesson.Tasks.at(task).Spec;
    if (lesson.Mode == TLessonMode::TestTeacher && TaskKindRow(spec.Kind).Source == TTaskSource::Seed)
        spec.Seed = DrawOf(lesson.Salt, spec.Seed);
    return spec;
}
