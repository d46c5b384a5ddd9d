#include "net/sequence_store.h"

#include "common/app_error.h"
#include "common/file_io.h"
#include "common/namevalue_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>
#include <utility>

namespace {

constexpr std::string_view kSentName = "Sent";
constexpr std::string_view kChainedMark = " chained";

[[noreturn]] void ThrowDamaged(const QString& path, std::string_view line)
{
    throw TAppError(QCoreApplication::translate("LessonKey",
        "Файл \"%1\" с номерами подписанных датаграмм повреждён (строка \"%2\"); "
        "удалите его, чтобы начать счёт заново.")
                        .arg(FullPath(path), QString::fromLatin1(line.data(), static_cast<qsizetype>(std::min<std::size_t>(line.size(), 80)))));
}

std::optional<std::uint64_t> Number(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

TSequenceStore::TSequenceStore(QString path)
    : m_path(std::move(path))
{
    if (!QFileInfo::exists(m_path) && !QFileInfo(m_path).isSymLink())
        return;
    Parse(ReadWholeFile(m_path), m_path);
}

void TSequenceStore::Parse(std::string_view text, const QString& path)
{
    const TNameValueList list = TNameValueList::Parse(text);
    for (const std::string& line : list.Lines()) {
        if (line.empty() || line[0] == ';')
            continue;
        const std::optional<TNameValue> entry = SplitEntry(line);
        if (!entry)
            ThrowDamaged(path, line);
        std::string_view value = entry->Value;
        if (NamesEqual(entry->Name, kSentName)) {
            const std::optional<std::uint64_t> sent = Number(value);
            if (!sent)
                ThrowDamaged(path, line);
            m_sent = std::max(m_sent, *sent);
            continue;
        }
        std::vector<TPublicKey> key;
        try {
            key = ParseTrustedKeys(entry->Name);
        } catch (const TAppError&) {
            ThrowDamaged(path, line);
        }
        if (key.size() != 1)
            ThrowDamaged(path, line);
        const bool chained = value.ends_with(kChainedMark);
        if (chained)
            value.remove_suffix(kChainedMark.size());
        const std::optional<std::uint64_t> limit = Number(value);
        if (!limit)
            ThrowDamaged(path, line);
        TKeyState& state = m_keys[key[0]];
        state.Limit = std::max(state.Limit, *limit);
        state.Chained = state.Chained || chained;
    }
}

std::uint64_t TSequenceStore::SentLimit() const
{
    const std::lock_guard lock(m_mutex);
    return m_sent;
}

void TSequenceStore::ReserveSent(std::uint64_t upTo)
{
    const std::lock_guard lock(m_mutex);
    if (upTo <= m_sent)
        return;
    m_sent = upTo;
    Write();
}

std::uint64_t TSequenceStore::TakenLimit(const TPublicKey& key) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_keys.find(key);
    return found == m_keys.end() ? 0 : found->second.Limit;
}

void TSequenceStore::ReserveTaken(const TPublicKey& key, std::uint64_t upTo)
{
    const std::lock_guard lock(m_mutex);
    TKeyState& state = m_keys[key];
    if (upTo <= state.Limit)
        return;
    state.Limit = upTo;
    Write();
}

bool TSequenceStore::Chained(const TPublicKey& key) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_keys.find(key);
    return found != m_keys.end() && found->second.Chained;
}

void TSequenceStore::MarkChained(const TPublicKey& key)
{
    const std::lock_guard lock(m_mutex);
    TKeyState& state = m_keys[key];
    if (state.Chained)
        return;
    state.Chained = true;
    Write();
}

QString TSequenceStore::Failure() const
{
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

void TSequenceStore::Write()
{
    if (m_path.isEmpty())
        return;
    std::string text = "; Sequence numbers of signed lessons already used: kept so that nothing is taken twice.\r\n";
    if (m_sent != 0)
        text += std::string(kSentName) + '=' + std::to_string(m_sent) + "\r\n";
    for (const auto& [key, state] : m_keys)
        text += KeyHex(key) + '=' + std::to_string(state.Limit) + (state.Chained ? std::string(kChainedMark) : "")
            + "\r\n";
    try {
        WriteFileAtomic(m_path, text);
        m_failure.clear();
    } catch (const std::exception& error) {
        m_failure = ErrorText(error);
    }
}
