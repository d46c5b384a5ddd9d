#pragma once

#include "core/scrembler_engine.h"
#include "net/datagram_receivers.h"
#include "net/net_settings.h"
#include "net/netlink.h"
#include "windows/chat.h"
#include "windows/logchat.h"
#include "windows/workbench.h"

#include <QMdiArea>

// What the main window gives its child windows: the settings, the registry,
// a real link whose service listens on a free loopback-reachable port and
// routes chat datagrams to the open chat window, and a client area.
class TWorkbenchHost final : private TDatagramReceivers {
public:
    TWorkbenchHost()
    {
        Settings.Host = "localhost";
        Link.RestartService(0);
        Area.resize(800, 600);
        Area.show();
    }
    // The log is a top-level window, not a child of the client area.
    ~TWorkbenchHost() { delete Registry.Form_log_chat.data(); }

    TForm_chat* OpenChat()
    {
        auto* form = new TForm_chat(Workbench);
        Area.addSubWindow(form);
        form->show();
        Registry.Form_chat = form;
        return form;
    }

    TForm_log_chat* OpenLog()
    {
        auto* log = new TForm_log_chat;
        log->show();
        Registry.Form_log_chat = log;
        return log;
    }

    // Chat datagrams dispatched so far, whether a window took them or not.
    int Dispatched() const { return m_dispatched; }

    TNetSettings Settings;
    TWindowRegistry Registry;
    TScremblerEngine Scrembler;
    TDescremblerEngine Descrembler;
    TNetLink Link { Settings, this };
    TWorkbench Workbench { Registry, Link, Scrembler, Descrembler };
    QMdiArea Area;

private:
    TBitReceiver* BitReceiver() override { return nullptr; }
    TChatReceiver* ChatReceiver() override
    {
        ++m_dispatched;
        return Registry.Form_chat.data();
    }

    int m_dispatched = 0;
};
