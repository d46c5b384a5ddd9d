/*
 * Builds a demonstration window whose three boxes hold typed text, its cipher and the decryption,
 * and feeds them by two paths. A key press in Memo_input reaches eventFilter first, which mirrors
 * its bytes into the other two boxes and then lets the input box take the key. Button1 instead
 * encrypts the whole line in Edit_input and appends one result line to each box. The boxes' own
 * text is the demonstration's only record, so a mirrored key reads it, extends it and writes it
 * back.
 */
#include "windows/mycrypt.h"

#include "common/error_report.h"
#include "common/win1251.h"
#include "windows/accessibility.h"
#include "windows/fixed_font.h"
#include "windows/memo.h"
#include "windows/mycrypt_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <string>

namespace {

// Frame and title included. The controls sit at fixed positions ending at x = 624 + 300 = 924 and
// y = 368 + 25 = 393, so moving them outwards means enlarging this too.
constexpr QSize kOuterSize(949, 438);

QPlainTextEdit* NewBox(QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the scroll bars hidden, a long run without spaces must break inside the word or its end
    // would be out of sight.
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setTabChangesFocus(true);
    return box;
}

QLabel* NewLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    label->setFont(font);
    // No layout sizes the label, so it takes its size from the text here, after the font is set.
    label->adjustSize();
    return label;
}

QPushButton* NewButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // No default button: Enter in the input line presses nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

TForm_mycrypt::TForm_mycrypt(TWorkbench&, QWidget* parent)
    : QMdiSubWindow(parent)
{
    // Closing destroys the window and its controls, so a pointer kept to it elsewhere dangles
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_mycrypt"));
    setWindowTitle(tr("Мой вид шифрации: перестановка битов с хешированием"));
    // A sizeable tool window: a title and a close box, no minimise or maximise.
    setWindowFlags(
        Qt::SubWindow | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CreateControls();
    resize(kOuterSize);
}

void TForm_mycrypt::CreateControls()
{
    auto* client = new QWidget;
    client->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    Label1 = NewLabel(tr("Данные ввода"), client);
    Label1->move(8, 16);
    Label2 = NewLabel(tr("Зашифрованные данные:"), client);
    Label2->move(312, 16);
    Label3 = NewLabel(tr("Дешифрованные данные:"), client);
    Label3->move(624, 16);
    Memo_input = NewBox(client);
    Memo_input->setGeometry(8, 40, 273, 305);
    Memo_crypt = NewBox(client);
    Memo_crypt->setGeometry(312, 40, 284, 305);
    Memo_out = NewBox(client);
    Memo_out->setGeometry(624, 40, 300, 305);
    Label4 = NewLabel(tr("Строка ввода"), client);
    Label4->move(8, 368);
    Edit_input = new QLineEdit(tr("Текст который следует передать в секретном виде"), client);
    Edit_input->setGeometry(136, 368, 337, 21);
    NameByLabel(Label1, Memo_input);
    NameByLabel(Label2, Memo_crypt);
    NameByLabel(Label3, Memo_out);
    NameByLabel(Label4, Edit_input);
    Button1 = NewButton(tr("Передача"), client);
    Button1->setGeometry(480, 368, 65, 25);
    Button2 = NewButton(tr("Очистить все"), client);
    Button2->setGeometry(792, 368, 123, 25);

    QWidget::setTabOrder(Memo_input, Memo_crypt);
    QWidget::setTabOrder(Memo_crypt, Memo_out);
    QWidget::setTabOrder(Memo_out, Edit_input);
    QWidget::setTabOrder(Edit_input, Button1);
    QWidget::setTabOrder(Button1, Button2);
    Memo_input->setFocus();

    Memo_input->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });

    KeepLayoutFont(client);
    // The client was made without a parent; from here the sub-window owns it and, through it, the
    // controls.
    setWidget(client);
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
    // Tab moves the focus, Alt chords are accelerators and Delete is an
    // editing key (X11 gives it the text DEL): none of them is a character.
    const bool movesFocus = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // AltGr may be reported as Ctrl+Alt, so that pair still counts as typing a character.
    const bool altChord
        = key->modifiers().testFlag(Qt::AltModifier) && !key->modifiers().testFlag(Qt::ControlModifier);
    // Keys that carry no text, such as the arrows, pass this test but give the loop no bytes.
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
