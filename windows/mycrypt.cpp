#include "windows/mycrypt.h"

#include "common/error_report.h"
#include "common/win1251.h"
#include "windows/form_setup.h"
#include "windows/memo.h"
#include "windows/mycrypt_text.h"

#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <string>

namespace {

// Frame and title included. The controls sit at fixed positions ending at x = 624 + 300 = 924 and
// y = 368 + 25 = 393, so moving them outwards means enlarging this too.
constexpr QSize kOuterSize(949, 438);

} // namespace

TForm_mycrypt::TForm_mycrypt(TWorkbench&, QWidget* parent)
    : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_mycrypt"));
    setWindowTitle(tr("Мой вид шифрации: перестановка битов с хешированием"));
    // A sizeable tool window: a title and a close box, no minimise or maximise.
    setWindowFlags(
        Qt::SubWindow | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* client = new QWidget;
    setupUi(client);
    SetUpForm(*client);
    setWidget(client);
    Memo_input->setFocus();
    Memo_input->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
    resize(kOuterSize);
}

void TForm_mycrypt::Button1Click()
{
    // All three lines come from one conversion to bytes, so they describe the same input.
    const MyCryptText::TTransferLines lines = MyCryptText::TransferLines(ToWin1251(Edit_input->text()));
    MemoAddLine(Memo_input, lines.Input);
    MemoAddLine(Memo_crypt, lines.Crypt);
    MemoAddLine(Memo_out, lines.Out);
}

void TForm_mycrypt::Button2Click()
{
    Memo_input->clear();
    Memo_crypt->clear();
    Memo_out->clear();
}

void TForm_mycrypt::Memo_inputKeyPress(std::uint8_t k)
{
    // Both boxes are rewritten whole, which lets a lone CR or LF shown as a picture become a line
    // break on the next key.
    SetMemoText(Memo_crypt, MyCryptText::CryptAfterKey(MemoText(Memo_crypt), k));
    SetMemoText(Memo_out, MyCryptText::OutAfterKey(MemoText(Memo_out), k));
}

bool TForm_mycrypt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Memo_input || event->type() != QEvent::KeyPress)
        return QMdiSubWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab moves the focus (Ctrl+Tab comes as a Tab that does not), Alt
    // chords are accelerators and Delete is an editing key (X11 gives it the
    // text DEL): none of them is a character.
    const bool movesFocus
        = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && Memo_input->tabChangesFocus();
    const bool altChord
        = key->modifiers().testFlag(Qt::AltModifier) && !key->modifiers().testFlag(Qt::ControlModifier);
    if (!movesFocus && !altChord && key->key() != Qt::Key_Delete) {
        Guarded([&] {
            for (const char k : ToWin1251(key->text()))
                Memo_inputKeyPress(static_cast<std::uint8_t>(k));
        });
    }
    // The box then handles the key as usual.
    return false;
}

void TForm_mycrypt::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    // Without a parent the flag stays unset, so a later show inside one still centres the window;
    // after that, showing it again keeps its position.
    if (m_shownBefore || !parentWidget())
        return;
    m_shownBefore = true;
    // Centred in the client area, halves dropped, never off its top left.
    const QSize area = parentWidget()->size();
    // An area of 1200 by 700 gives (1200 - 949) / 2 = 125 and (700 - 438) / 2 = 131; one 800 wide
    // gives -74, raised to 0.
    move(std::max(0, (area.width() - kOuterSize.width()) / 2),
        std::max(0, (area.height() - kOuterSize.height()) / 2));
}
