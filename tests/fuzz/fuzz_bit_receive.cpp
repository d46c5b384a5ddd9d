// Received bits go into a real descrambler window: whatever the bits, its
// text keeps the box's rules after every input (at most 1000 characters
// after the cut, one more where the cut fell between a CR and its LF, and a
// line break; at most 101 rows) and the shown text is the kept one.
#include "tests/fuzz/window_fuzz_host.h"
#include "tests/windows/memo_shown_rows.h"
#include "windows/descrambled_text.h"
#include "windows/descrembler.h"
#include "windows/memo.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <cstdint>
#include <cstdlib>

// Fonts are looked up on first use and kept for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libglib\nleak:libdbus\n";
}

// The first byte is the start value, every further byte one received
// digit; a byte with bit 7 set appends its low seven bits as a character.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto& host = WindowFuzzHost<TForm_descrembler>();
    host.Descrembler.SetStartReg(data[0]);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] & 0x80)
            host.Window.AppendText(static_cast<std::uint8_t>(data[i] ^ 0x80));
        else
            host.Window.ReceiveBit(data[i] % 10);
    }
    // The box takes the text at its next frame; the frame is brought forward
    // so that the rules are checked after every input, not only after those
    // that happen to end on a frame.
    QCoreApplication::processEvents();
    FlushFrames(host.Window);
    if (host.Window.TextPending())
        std::abort();
    const QString text = MemoText(host.Window.Memo1);
    if (text.size() > TDescrambledText::kMaxChars + 3)
        std::abort();
    if (MemoRowCount(host.Window.Memo1) > TDescrambledText::kMaxLines + 2)
        std::abort();
    return 0;
}
