#include "net/net.h"

#include "common/win1251.h"
#include "net/group_notice.h"
#include "net/spin_edit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// The panel's 4-pixel border and 1-pixel bevel.
constexpr int kPanelInset = 5;

} // namespace

TForm_net::TForm_net(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setupUi(this);
    // The two port fields share their label's text; their group tells them apart.
    Edit1->setAccessibleName(Label1->text());
    JvSpinEdit1->setAccessibleName(
        QStringLiteral("%1: %2").arg(GroupBox1->title().simplified(), Label2->text()));
    JvSpinEdit2->setAccessibleName(
        QStringLiteral("%1: %2").arg(GroupBox2->title().simplified(), Label3->text()));
    for (QLabel* label : { Label1, Label2, Label3 })
        label->adjustSize();
    // The notice's text lies 4 pixels inside the panel's border.
    Label_group->setContentsMargins(4, 0, 4, 4);

    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm_net::ShowGroupNotice);
    for (TSpinEdit* port : { JvSpinEdit1, JvSpinEdit2 })
        connect(port, &QSpinBox::textChanged, this, &TForm_net::ShowGroupNotice);

    // Every panel takes its place now, not first when shown.
    for (QLayout* layout : findChildren<QLayout*>())
        layout->activate();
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
    if (notice == Label_group->text() && Label_group->isHidden() == notice.isEmpty())
        return;
    const int before = Label_group->isHidden() ? 0 : GroupNoticeHeight();
    Label_group->setText(notice);
    Label_group->setHidden(notice.isEmpty());
    const int after = notice.isEmpty() ? 0 : GroupNoticeHeight();
    resize(width(), height() + after - before);
}

int TForm_net::GroupNoticeHeight() const
{
    return Label_group->heightForWidth(width() - 2 * kPanelInset);
}

// Writes three fields only; the others, such as MulticastTTL and the keys, keep the caller's
// values.
void TForm_net::TakeSettings(TNetSettings& settings) const
{
    settings.Host = ToWin1251(Edit1->text());
    settings.HostPort = JvSpinEdit1->Value();
    settings.ServerPort = JvSpinEdit2->Value();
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
