// The four log windows, long-lived and shown offscreen, take received and
// sent bytes: whatever the bytes, each keeps its first line and at most
// 101 lines after every input.
#include "common/text_box.h"
#include "windows/logOutputDeScrembler.h"
#include "windows/logOutputScrembler.h"
#include "windows/logchat.h"
#include "windows/loginputScrembler.h"
#include "windows/memo.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Fonts are looked up on first use and kept for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libglib\nleak:libdbus\n";
}

namespace {

struct TLogs {
    TForm_LogimputScrembler Input;
    TForm_LogOutPutScrembler Output;
    TForm_LogOutPutDeScrembler Descrambled;
    TForm_log_chat Chat;
    TLogWindow* const All[4] { &Input, &Output, &Descrambled, &Chat };
    QString FirstLines[4];

    TLogs()
    {
        for (TLogWindow* log : All)
            log->show();
    }
};

TLogs& Logs()
{
    static int argc = 1;
    static char name[] = "fuzz_log_windows";
    static char* argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both live as long as the process: nothing is torn down at exit.
    static auto* app = new QApplication(argc, argv);
    (void)app;
    static auto* logs = new TLogs;
    return *logs;
}

void CheckRules(TLogs& logs)
{
    TLogWindow* const* all = logs.All;
    for (int i = 0; i < 4; ++i) {
        const QString text = MemoText(all[i]->Memo1);
        if (TextBox::LineCount(text) > TLogWindow::kMaxLinesBeforeRemoval + 1)
            std::abort();
        const QString first = all[i]->Memo1->document()->firstBlock().text();
        if (logs.FirstLines[i].isEmpty())
            logs.FirstLines[i] = first;
        else if (first != logs.FirstLines[i])
            std::abort();
    }
}

} // namespace

// The first byte's low two bits choose the log. A byte log takes every
// further byte as one byte logged; the chat log takes the rest as one
// message, sent when bit 2 is set, received otherwise.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    TLogs& logs = Logs();
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] & 3) {
    case 3:
        if (data[0] & 4)
            logs.Chat.LogSent(rest);
        else
            logs.Chat.LogReceived(rest);
        break;
    default: {
        TByteLogWindow* log = (data[0] & 3) == 0 ? static_cast<TByteLogWindow*>(&logs.Input)
            : (data[0] & 3) == 1                 ? static_cast<TByteLogWindow*>(&logs.Output)
                                                 : static_cast<TByteLogWindow*>(&logs.Descrambled);
        for (const char byte : rest)
            log->LogByte(static_cast<std::uint8_t>(byte));
        break;
    }
    }
    QCoreApplication::processEvents();
    CheckRules(logs);
    return 0;
}
