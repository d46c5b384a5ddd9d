#pragma once

#include "app/link_status.h"

#include <QObject>
#include <functional>

class QLabel;
class QStatusBar;
class QTimer;
class TNetLink;

// The link's part of the main window's status bar: four labels (the
// service's port, what Host resolves to, the last refusals, the datagrams
// lost on the way in once there are any), read from
// the link four times a second, which is quicker than anyone reads them
// and costs the link nothing.
class TLinkStatusBar final : public QObject {
    Q_OBJECT

public:
    using TNow = std::function<TLinkStatus::TClock::time_point()>;

    TLinkStatusBar(QStatusBar& bar, const TNetLink& link, TNow now = TLinkStatus::TClock::now);

    // Reads the link and shows what it says now.
    void Refresh();

    QLabel* Label_service = nullptr;
    QLabel* Label_peer = nullptr;
    QLabel* Label_refusal = nullptr;
    QLabel* Label_loss = nullptr;

private:
    const TNetLink& m_link;
    TNow m_now;
    TLinkStatus m_status;
    QTimer* m_timer = nullptr;
};
