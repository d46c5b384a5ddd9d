// Results and a class list as a teacher's "Класс" takes them: the input is
// a class list (up to the first zero byte) and then result datagrams, each
// after a byte of its signer and a byte of its length, taken by a real
// window (offscreen) of a lesson of two tasks. A signer byte of 0 leaves
// the datagram as read, 255 approves the key of a row instead, any other
// seals the result as signed by a key of that byte (a fuzzer forges no
// Ed25519 signature). Whatever arrives, no row holds more than the lesson
// is worth, rows stay within their bound, a row of a pinned name is in
// conflict unless it has that name's key, and the table and the gradebook
// come out as CSV of one width.
#include "common/app_error.h"
#include "core/class_list.h"
#include "core/csv_table.h"
#include "lab/class_window.h"
#include "lab/gradebook_csv.h"
#include "net/datagram_format.h"
#include "tests/fuzz/window_fuzz_host.h"

#include <QTableWidget>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Fonts are looked up on first use and kept for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libglib\nleak:libdbus\n";
}

namespace {

TLesson TwoTasks()
{
    TLesson lesson;
    lesson.Title = "fuzz";
    lesson.Salt = std::string(16, '\x01');
    lesson.Tasks.push_back({ { TTaskKind::FindLoss, 3, 1 } });
    lesson.Tasks.push_back({ { TTaskKind::RegisterStep, 5, 2 } });
    return lesson;
}

bool OneWidth(const std::string& csv, char separator)
{
    const std::vector<TCsvRow> rows = ReadCsv(csv, separator);
    for (const TCsvRow& row : rows)
        if (row.size() != rows[0].size())
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& host = WindowFuzzHost<TForm_class>();
    if (host.Workbench.GivenLessons.empty())
        host.Workbench.GivenLessons.push_back(TwoTasks());
    TForm_class& window = host.Window;
    window.Button_clearClick();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    std::size_t listed = 0;
    if (zero != std::string_view::npos) {
        try {
            TClassList list = ReadClassList(input.substr(0, zero));
            listed = list.Students.size();
            if (listed > kMaxClassList)
                std::abort();
            window.SetClassList(std::move(list));
        } catch (const TClassListError&) {
            window.SetClassList(TClassList {});
        }
        input.remove_prefix(zero + 1);
    }
    std::uint32_t from = 0xC6120000;
    while (input.size() >= 2) {
        const auto signer = static_cast<unsigned char>(input[0]);
        const std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(input[1]), input.size() - 2);
        if (signer == 255) {
            window.ShowNow();
            if (window.Grid->rowCount() > 0)
                window.Grid->setCurrentCell(static_cast<int>(n % static_cast<std::size_t>(window.Grid->rowCount())), 0);
            try {
                window.Button_approveClick();
            } catch (const TAppError&) {
                // No row, or an unsigned one.
            }
        } else if (auto result = ResultOf(input.substr(2, n))) {
            if (signer != 0) {
                result->Seal = TResultSeal::Signed;
                result->Key.fill(signer);
            }
            window.ReceiveResult({ from++ & 0xC61200FF, 5000 }, *result);
        }
        input.remove_prefix(n + 2);
    }
    window.ShowNow();
    const TClassRoll& roll = window.Roll();
    if (roll.Rows().size() > listed + TClassRoll::kMaxStrangers)
        std::abort();
    for (const TRollRow& row : roll.Rows()) {
        if (row.Points < 0 || row.Points > 8 || row.Solved > 2)
            std::abort();
        const TPublicKey* pinned = roll.PinnedKey(row.Name);
        if (pinned && row.Checks > 0 && !row.Conflict && !(row.Seal == TResultSeal::Signed && row.Key == *pinned))
            std::abort();
    }
    if (window.Grid->rowCount() != static_cast<int>(roll.Rows().size()))
        std::abort();
    if (!OneWidth(window.TableCsv(), ','))
        std::abort();
    for (const char separator : { ',', ';' })
        if (!OneWidth(GradebookCsv(roll, nullptr, separator).Csv, separator))
            std::abort();
    return 0;
}
