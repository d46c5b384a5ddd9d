#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A text file of single-byte lines in which a line holding "=" is an entry
// name=value (name before the first "=", nothing trimmed). Names compare
// without regard to letter case, Cyrillic and Latin alike; of several
// lines with one name the first counts. Used for login.psw and net.cfg.
class TNameValueList final {
public:
    TNameValueList() = default;
    explicit TNameValueList(std::vector<std::string> lines, std::string tail = {});

    // Splits text into lines: CR LF, a lone CR and a lone LF each end a
    // line, a last line without a break counts, a byte 0 ends the text.
    // The bytes from that byte 0 on are kept as the tail.
    static TNameValueList Parse(std::string_view text);

    // Reads the file whole; throws "Cannot open file "%s". %s".
    static TNameValueList Load(const QString& path);

    const std::vector<std::string>& Lines() const { return m_lines; }

    // What follows the lines in the file, from its first byte 0 on (empty
    // without one): never read, and written back unchanged, so that a save
    // loses nothing a reader did not see.
    const std::string& Tail() const { return m_tail; }

    // Index of the first entry with this name.
    std::optional<std::size_t> IndexOf(std::string_view name) const;
    // Value of the first entry with this name.
    std::optional<std::string> Value(std::string_view name) const;

    // A non-empty value replaces the first line of that name by name=value
    // (the name written as given) or appends it; an empty value removes
    // every line of that name.
    void Set(std::string_view name, std::string_view value);

    // Every line followed by CR LF, the last included, then the tail.
    std::string Serialize() const;

    // Replaces the file atomically (see WriteFileAtomic).
    void Save(const QString& path) const;

private:
    std::vector<std::string> m_lines;
    std::string m_tail;
};

// The bytes to write for a file's text so that Load reads the text back:
// a text that itself begins with the bytes of a UTF-8 byte-order mark (a
// first name "п»ї..." in Windows-1251) gets a mark before it for Load to
// drop.
std::string FileBytesOf(std::string text);

// Name and value of an entry line; nothing when the line holds no "=".
struct TNameValue {
    std::string Name;
    std::string Value;
};
std::optional<TNameValue> SplitEntry(std::string_view line);

// Case-insensitive comparison of two Windows-1251 names, as QString
// compares their text without regard to case.
bool NamesEqual(std::string_view a, std::string_view b);

// A key under which names that NamesEqual holds equal are equal byte for
// byte: for sets and maps of names.
std::string NameKey(std::string_view name);
