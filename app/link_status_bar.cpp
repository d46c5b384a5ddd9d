#include "app/link_status_bar.h"

#include "net/netlink.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {

constexpr int kRefreshMs = 250;

QLabel* NewLabel(QStatusBar& bar, const char* name, int stretch)
{
    auto* label = new QLabel(&bar);
    label->setObjectName(QString::fromLatin1(name));
    bar.addWidget(label, stretch);
    return label;
}

} // namespace

TLinkStatusBar::TLinkStatusBar(QStatusBar& bar, const TNetLink& link, TNow now)
    : QObject(&bar)
    , m_link(link)
    , m_now(std::move(now))
{
    Label_service = NewLabel(bar, "LinkServiceLabel", 0);
    Label_peer = NewLabel(bar, "LinkPeerLabel", 0);
    Label_refusal = NewLabel(bar, "LinkRefusalLabel", 1);
    Label_loss = NewLabel(bar, "LinkLossLabel", 0);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TLinkStatusBar::Refresh);
    m_timer->start(kRefreshMs);
    Refresh();
}

void TLinkStatusBar::Refresh()
{
    m_status.Update(
        { m_link.ServicePort(), m_link.PeerAddress(), m_link.AcceptedDatagrams(), m_link.RefusedDatagrams(),
            m_link.LastRefusedSender(), m_link.LastDatagramRefused(), m_link.LastRefusalReason(),
            m_link.LostDatagrams(), m_link.BusiestRefusedSenders() },
        m_now());
    const auto show = [](QLabel* label, const QString& text) {
        if (label->text() != text)
            label->setText(text);
        label->setAccessibleName(text);
    };
    show(Label_service, m_status.ServiceText());
    show(Label_peer, m_status.PeerText());
    show(Label_refusal, m_status.RefusalText());
    Label_refusal->setVisible(!Label_refusal->text().isEmpty());
    show(Label_loss, m_status.LossText());
    Label_loss->setVisible(!Label_loss->text().isEmpty());
    // A flood is said loudly.
    const QString style = m_status.Bulk() ? QStringLiteral("color: #b00000; font-weight: bold;") : QString();
    if (Label_refusal->styleSheet() != style)
        Label_refusal->setStyleSheet(style);
}
