// A received chat message goes all the way a user sees it: decrypted,
// turned into text, its control bytes shown as pictures, and appended to
// the chat box of a real window, which keeps at most its last lines.
#include "common/text_box.h"
#include "common/win1251.h"
#include "core/mycrypt_cipher.h"
#include "tests/fuzz/window_fuzz_host.h"
#include "windows/chat.h"
#include "windows/memo.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

// Fonts are looked up on first use and kept for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libglib\nleak:libdbus\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& host = WindowFuzzHost<TForm_chat>();
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    const std::string plain = TMyCrypt::DecryptText(message);
    if (plain.size() != size || TMyCrypt::EncryptText(plain) != message)
        std::abort();
    const QString text = FromWin1251(plain);
    if (ToWin1251(text) != plain)
        std::abort();
    const QString shown = TextBox::ShowControlCharacters(text);
    if (shown.size() != text.size())
        std::abort();
    host.Window.ReceiveChat(message);
    // The box takes the lines at its next frame, brought forward so that
    // every input is checked.
    QCoreApplication::processEvents();
    FlushFrames(host.Window);
    if (host.Window.ReceivedPending())
        std::abort();
    // The received line ends the box's text with a line break.
    if (host.Window.Memo1->document()->lastBlock().length() != 1)
        std::abort();
    return 0;
}
