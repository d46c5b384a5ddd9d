// A received chat message goes all the way a user sees it: decrypted,
// turned into text, its control bytes shown as pictures, and appended to
// the chat box of a real window, which keeps at most its last lines.
#include "common/text_box.h"
#include "common/win1251.h"
#include "core/mycrypt_cipher.h"
#include "core/scrembler_engine.h"
#include "net/netlink.h"
#include "windows/chat.h"
#include "windows/memo.h"
#include "windows/workbench.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

struct TChatHost {
    TNetSettings Settings;
    TWindowRegistry Registry;
    TScremblerEngine Scrembler;
    TDescremblerEngine Descrembler;
    TNetLink Link { Settings, nullptr };
    TWorkbench Workbench { Registry, Link, Scrembler, Descrembler };
    TForm_chat Chat { Workbench };
};

TChatHost& Host()
{
    static int argc = 1;
    static char name[] = "fuzz_chat_receive";
    static char* argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both live as long as the process: nothing is torn down at exit.
    static auto* app = new QApplication(argc, argv);
    (void)app;
    static auto* host = new TChatHost;
    return *host;
}

} // namespace

// Fonts are looked up on first use and kept for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libglib\nleak:libdbus\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TChatHost& host = Host();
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
    host.Chat.ReceiveChat(message);
    // The box takes the lines at its next frame; it is checked whenever it
    // has them all.
    QCoreApplication::processEvents();
    if (host.Chat.ReceivedPending())
        return 0;
    // The received line ends the box's text with a line break.
    if (host.Chat.Memo1->document()->lastBlock().length() != 1)
        std::abort();
    return 0;
}
