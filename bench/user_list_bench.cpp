// Loading and saving login.psw of 1, 4 and 16 MB (about 380 bytes an entry,
// as with real hashes; one name in fifty repeated in capitals, which the
// registration dialog keeps as hidden lines), next to a plain read and a
// plain write-and-sync of the same bytes to a new file, measured in the
// same run. The
// times should grow as the baseline does: linearly.
#include "common/file_io.h"
#include "users/login_users.h"
#include "users/user_grid_view.h"
#include "users/user_list.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// An entry takes 385 bytes: 11 of name, the equals sign, 371 of hash text and CR LF. Whole entries
// are added until the size is reached, so the text runs over by less than one entry: 1 MB gives
// 2724 of them.
std::string UserFile(std::size_t bytes)
{
    const std::string hash = "$argon2id$v=19$m=65536,t=2,p=1$" + std::string(340, 'h');
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) {
        char name[32];
        // The last line of each fifty repeats the name before it in capitals: 48 gives user0000048
        // and 49 gives USER0000048.
        std::snprintf(name, sizeof name, i % 50 == 49 ? "USER%07d" : "user%07d", i % 50 == 49 ? i - 1 : i);
        text.append(name).append(1, '=').append(hash).append("\r\n");
    }
    return text;
}

// Best of three runs, in milliseconds.
template <typename Action> double Milliseconds(Action action)
{
    // Starts above any real duration, so the first run always replaces it.
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        action();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede QApplication, which chooses its platform plugin when it is constructed. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("login.psw"));
    const QString plainPath = dir.filePath(QStringLiteral("plain.psw"));
    std::printf("%6s %8s | %10s %10s %12s | %10s %16s\n", "MB", "entries", "plain read", "LoadUser",
        "LoadUserFile", "SaveUser", "plain write+sync");
    for (const std::size_t megabytes : { 1u, 4u, 16u }) {
        const std::string text = UserFile(megabytes << 20);
        WriteFileAtomic(path, text);
        const std::size_t entries = LoadUserList(path).size();

        const double plainRead = Milliseconds([&] { (void)ReadWholeFile(path); });
        const double load = Milliseconds([&] { (void)LoadUserList(path); });
        const double loadFile = Milliseconds([&] { (void)LoadUserFile(path); });
        // Loaded outside the timing, so that the next figure covers the saving alone.
        const TUserFile file = LoadUserFile(path);
        const double save = Milliseconds([&] { SaveUserList(file.Rows, file.Rest, path); });
        // A new file each time, as the atomic save makes one.
        const double plainWrite = Milliseconds([&] {
            QFile::remove(plainPath);
            QFile plain(plainPath);
            // The chain stops at the first step that fails. flush comes before fsync because fsync
            // covers only what has reached the kernel, not the bytes still in QFile's own buffer.
            if (!plain.open(QIODevice::WriteOnly)
                || plain.write(text.data(), static_cast<qint64>(text.size())) < 0 || !plain.flush()
                || fsync(plain.handle()) != 0)
                std::perror("plain write");
        });
        std::printf("%6zu %8zu | %8.1f ms %7.1f ms %9.1f ms | %7.1f ms %13.1f ms\n", megabytes, entries,
            plainRead, load, loadFile, save, plainWrite);
    }

    std::printf("\n%8s | %16s | %11s %9s\n", "rows", "bare table fill", "dialog open", "one move");
    for (const std::size_t megabytes : { 1u, 4u, 16u }) {
        WriteFileAtomic(path, UserFile(megabytes << 20));
        const std::vector<TUserRow> rows = LoadUserFile(path).Rows;
        const int count = static_cast<int>(rows.size());
        // The baseline has as many rows as the dialog is given. The table and the items it owns
        // are destroyed inside the action, so their release is part of this time, while the
        // dialog's opening time below stops before its destruction.
        const double bare = Milliseconds([&] {
            QTableWidget table(count, 2);
            for (int row = 0; row < count; ++row) {
                table.setItem(row, 0, new QTableWidgetItem(QStringLiteral("user")));
                table.setItem(row, 1, new QTableWidgetItem(QStringLiteral("********")));
            }
            table.show();
            QApplication::processEvents();
        });
        // Each run yields two intervals, which Milliseconds cannot give, so the best of three is
        // kept by hand. The two minima may come from different runs.
        double open = 1e30;
        double move = 1e30;
        for (int run = 0; run < 3; ++run) {
            const auto start = Clock::now();
            TForm_login_users form(rows);
            form.show();
            // show leaves work to queued events; running them here counts it as part of the
            // opening and keeps it out of the move.
            QApplication::processEvents();
            const auto opened = Clock::now();
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            // sendEvent returns once the key has been handled; the call after it runs what the
            // handling queued, so the move includes that too.
            QApplication::sendEvent(form.ValueListEditor1->Editor(), &down);
            QApplication::processEvents();
            open = std::min(open, std::chrono::duration<double, std::milli>(opened - start).count());
            move = std::min(move, std::chrono::duration<double, std::milli>(Clock::now() - opened).count());
        }
        std::printf("%8d | %13.1f ms | %8.1f ms %6.1f ms\n", count, bare, open, move);
    }
    return 0;
}
