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
    ServiceLabel = NewLabel(bar, "LinkServiceLabel", 0);
    PeerLabel = NewLabel(bar, "LinkPeerLabel", 0);
    RefusalLabel = NewLabel(bar, "LinkRefusalLabel", 1);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TLinkStatusBar::Refresh);
    m_timer->start(kRefreshMs);
    Refresh();
}

void TLinkStatusBar::Refresh()
{
    m_status.Update(
        { m_link.ServicePort(), m_link.PeerAddress(), m_link.AcceptedDatagrams(), m_link.RefusedDatagrams(),
            m_link.LastRefusedSender(), m_link.LastDatagramRefused(), m_link.LastRefusalReason() },
        m_now());
    const auto show = [](QLabel* label, const QString& text) {
        if (label->text() != text)
            label->setText(text);
        label->setAccessibleName(text);
    };
    show(ServiceLabel, m_status.ServiceText());
    show(PeerLabel, m_status.PeerText());
    show(RefusalLabel, m_status.RefusalText());
    RefusalLabel->setVisible(!RefusalLabel->text().isEmpty());
}
