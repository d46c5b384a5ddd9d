/*
 * Builds the network settings dialog and places its widgets by hand, without Qt's layout classes.
 * ShowSettings fills the fields and TakeSettings reads them back; EditNetSettings runs the two
 * around a modal exec, so a cancelled dialog leaves the settings alone. Changes to the fields also
 * run ShowGroupNotice, which shows or hides a note and alters the window's height to fit, after
 * which Layout places everything anew. The host is Windows-1251 in the settings and Unicode in its
 * field, and is converted on the way in and out.
 */
#include "net/net.h"

#include "common/win1251.h"
#include "net/group_notice.h"
#include "net/spin_edit.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// The outer 255 x 231 of the dialog less the frame of a sizeable tool
// window (4 pixels on each side) and its 19-pixel caption.
constexpr int kClientWidth = 247;
// 231 - 2 * 4 - 19 = 204, as the width is 255 - 2 * 4 = 247.
constexpr int kClientHeight = 204;
// A 25-pixel button with 8 pixels above and below it.
constexpr int kButtonStripHeight = 41;
constexpr int kPanelInset = 5; // 4-pixel border inside the 1-pixel bevel

} // namespace

TForm_net::TForm_net(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form_net"));
    setWindowTitle(tr("Установка сети"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    GroupBox1 = new QGroupBox(tr(" Подключение к удал.хосту (UDP протокол) "), Panel1);
    Label1 = new QLabel(tr("Хост/адрес"), GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    Label2 = new QLabel(tr("Порт"), GroupBox1);
    JvSpinEdit1 = new TSpinEdit(GroupBox1);
    GroupBox2 = new QGroupBox(tr(" Порт этого сервиса (UDP протокол) "), Panel1);
    Label3 = new QLabel(tr("Порт"), GroupBox2);
    JvSpinEdit2 = new TSpinEdit(GroupBox2);
    Panel3 = new QWidget(this);
    Button2 = new QPushButton(tr("Вход"), Panel3);
    Button1 = new QPushButton(tr("Отмена"), Panel3);
    Label_group = new QLabel(Panel1);
    Label_group->setObjectName(QStringLiteral("Label_group"));
    Label_group->setWordWrap(true);
    // Hidden explicitly, because the later code asks isHidden(), which tells of the label's own
    // state even while the dialog itself is not yet on screen.
    Label_group->hide();

    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The two port fields share their label's text; their group tells them apart.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(JvSpinEdit1);
    Label3->setBuddy(JvSpinEdit2);
    Edit1->setAccessibleName(Label1->text());
    JvSpinEdit1->setAccessibleName(
        QStringLiteral("%1: %2").arg(GroupBox1->title().simplified(), Label2->text()));
    // simplified() drops the spaces at the ends of the group's title, which are there only for its
    // looks.
    JvSpinEdit2->setAccessibleName(
        QStringLiteral("%1: %2").arg(GroupBox2->title().simplified(), Label3->text()));
    JvSpinEdit1->setObjectName(QStringLiteral("JvSpinEdit1"));
    JvSpinEdit2->setObjectName(QStringLiteral("JvSpinEdit2"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1->setObjectName(QStringLiteral("Button1"));
    // Push buttons in a QDialog start out auto-default, and Enter in a field would then press one
    // of them.
    for (QPushButton* button : { Button2, Button1 }) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(Edit1, JvSpinEdit1);
    setTabOrder(JvSpinEdit1, JvSpinEdit2);
    setTabOrder(JvSpinEdit2, Button2);
    setTabOrder(Button2, Button1);

    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm_net::ShowGroupNotice);
    for (TSpinEdit* port : { JvSpinEdit1, JvSpinEdit2 })
        connect(port, &QSpinBox::textChanged, this, &TForm_net::ShowGroupNotice);

    resize(kClientWidth, kClientHeight);
    // A window not yet shown gets its resizeEvent only when it is shown, so the first placing is
    // done here.
    Layout();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm_net::ShowSettings(const TNetSettings& settings)
{
    Edit1->setText(FromWin1251(settings.Host));
    JvSpinEdit1->SetValue(settings.HostPort);
    JvSpinEdit2->SetValue(settings.ServerPort);
    // Setting a field to what it already holds sends no signal, so the notice is brought up to
    // date here in any case.
    ShowGroupNotice();
}

// The notice takes rows of its own under the fields: the window grows by
// them, so every field keeps its place.
void TForm_net::ShowGroupNotice()
{
    const QString notice = GroupNotice(ToWin1251(Edit1->text()), JvSpinEdit1->Value(), JvSpinEdit2->Value());
    // Most keystrokes change nothing in the notice; leaving here spares the window a needless
    // resize.
    if (notice == Label_group->text() && Label_group->isHidden() == notice.isEmpty())
        return;
    // Measured before the text changes, since the height depends on the text. From a 30-pixel note
    // to a 43-pixel one, a window 234 high becomes 234 + 43 - 30 = 247.
    const int before = Label_group->isHidden() ? 0 : GroupNoticeHeight();
    Label_group->setText(notice);
    Label_group->setHidden(notice.isEmpty());
    const int after = notice.isEmpty() ? 0 : GroupNoticeHeight();
    resize(width(), height() + after - before);
    // Needed besides resizeEvent, which does not come when the size stays the same or the window
    // is still hidden.
    Layout();
}

int TForm_net::GroupNoticeHeight() const
{
    // The width must be the one Layout gives the label, 247 - 10 - 8 = 229 at the designed size,
    // or the text would wrap differently from what was measured.
    return Label_group->heightForWidth(width() - 2 * kPanelInset - 8) + 4;
}

// Writes three fields only; the others, such as MulticastTTL and the keys, keep the caller's
// values.
void TForm_net::TakeSettings(TNetSettings& settings) const
{
    settings.Host = ToWin1251(Edit1->text());
    settings.HostPort = JvSpinEdit1->Value();
    settings.ServerPort = JvSpinEdit2->Value();
}

void TForm_net::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Layout();
}

// Positions as designed for the 247 x 204 client area; the panels follow
// the window's size and the buttons keep their distance from its right
// and bottom edges.
void TForm_net::Layout()
{
    const int w = width();
    const int h = height();
    // Negative when the window is narrower than designed; the buttons then move left.
    const int grow = w - kClientWidth;
    const int panelHeight = h - kButtonStripHeight;
    const int notice = Label_group->isHidden() ? 0 : GroupNoticeHeight();

    Panel1->setGeometry(0, 0, w, panelHeight);
    GroupBox1->setGeometry(kPanelInset, kPanelInset, w - 2 * kPanelInset, 92);
    Label1->move(16, 24);
    Edit1->setGeometry(104, 24, 121, 21);
    Label2->move(16, 56);
    JvSpinEdit1->setGeometry(104, 56, 121, 21);
    // The notice's height is taken off again, so the box keeps its size: 163 - 10 - 92 = 61
    // without a notice, and 193 - 10 - 92 - 30 = 61 when a 30-pixel one has made the window
    // taller.
    GroupBox2->setGeometry(
        kPanelInset, kPanelInset + 92, w - 2 * kPanelInset, panelHeight - 2 * kPanelInset - 92 - notice);
    Label_group->setGeometry(
        kPanelInset + 4, panelHeight - kPanelInset - notice, w - 2 * kPanelInset - 8, notice);
    Label3->move(16, 24);
    JvSpinEdit2->setGeometry(104, 24, 121, 21);

    Panel3->setGeometry(0, panelHeight, w, kButtonStripHeight);
    Button2->setGeometry(89 + grow, 8, 75, 25);
    Button1->setGeometry(169 + grow, 8, 75, 25);
}

void EditNetSettings(TNetSettings& settings)
{
    TForm_net Form_net;
    Form_net.ShowSettings(settings);
    // Changes only the settings in memory; writing net.cfg and restarting the service are left to
    // SaveNetSettings.
    if (Form_net.exec() == QDialog::Accepted)
        Form_net.TakeSettings(settings);
}
