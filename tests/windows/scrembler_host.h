#pragma once

#include "core/scrembler_engine.h"
#include "net/datagram_receivers.h"
#include "net/net_settings.h"
#include "net/netlink.h"
#include "windows/descrembler.h"
#include "windows/logOutputDeScrembler.h"
#include "windows/logOutputScrembler.h"
#include "windows/loginputScrembler.h"
#include "windows/memo.h"
#include "windows/scrembler.h"
#include "windows/workbench.h"

#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

// What the main window gives the scrambler and descrambler: a real link
// whose service listens on a free port and which sends to that same port
// on localhost, the registry (bit datagrams go to the open descrambler),
// the two engines, a client area and the three byte logs on demand.
class TScremblerHost final : private TDatagramReceivers {
public:
    TScremblerHost()
    {
        Settings.Host = "localhost";
        Link.RestartService(0);
        Settings.HostPort = Link.ServicePort();
        Area.resize(700, 700);
        Area.show();
    }

    ~TScremblerHost()
    {
        delete Registry.Form_LogimputScrembler.data();
        delete Registry.Form_LogOutPutScrembler.data();
        delete Registry.Form_LogOutPutDeScrembler.data();
    }

    TForm_scrembler* OpenScrembler()
    {
        auto* form = new TForm_scrembler(Workbench);
        Area.addSubWindow(form);
        form->show();
        Registry.Form_scrembler = form;
        return form;
    }

    TForm_descrembler* OpenDescrembler()
    {
        auto* form = new TForm_descrembler(Workbench);
        Area.addSubWindow(form);
        form->show();
        Registry.Form_descrembler = form;
        return form;
    }

    void OpenLogs()
    {
        Registry.Form_LogimputScrembler = new TForm_LogimputScrembler;
        Registry.Form_LogOutPutScrembler = new TForm_LogOutPutScrembler;
        Registry.Form_LogOutPutDeScrembler = new TForm_LogOutPutDeScrembler;
    }

    // The text of a log, or empty when it is not open.
    template <typename Log> static QString LogText(const QPointer<Log>& log)
    {
        return log ? MemoText(log->Memo1) : QString();
    }

    // Bit and chat datagrams dispatched so far, whether a window took them
    // or not; OnBitDispatch runs at each bit, before it is handed on.
    int BitsDispatched = 0;
    int ChatsDispatched = 0;
    std::function<void()> OnBitDispatch;

    TNetSettings Settings;
    TWindowRegistry Registry;
    TScremblerEngine Scrembler;
    TDescremblerEngine Descrembler;
    TNetLink Link { Settings, this };
    TWorkbench Workbench { Registry, Link, Scrembler, Descrembler };
    QMdiArea Area;

private:
    TBitReceiver* BitReceiver() override
    {
        ++BitsDispatched;
        if (OnBitDispatch)
            OnBitDispatch();
        return Registry.Form_descrembler.data();
    }
    TChatReceiver* ChatReceiver() override
    {
        ++ChatsDispatched;
        return nullptr;
    }
};
