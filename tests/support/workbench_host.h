#pragma once

#include "core/scrembler_engine.h"
#include "net/datagram_receivers.h"
#include "net/net_settings.h"
#include "net/netlink.h"
#include "windows/chat.h"
#include "windows/descrembler.h"
#include "windows/logOutputDeScrembler.h"
#include "windows/logOutputScrembler.h"
#include "windows/logchat.h"
#include "windows/loginputScrembler.h"
#include "windows/memo.h"
#include "windows/scrembler.h"
#include "windows/workbench.h"

#include <QMdiArea>
#include <QPointer>
#include <functional>

// What the main window gives its child windows: the settings, the registry,
// the two engines, a client area and the logs on demand, and a real link
// whose service listens on a free port and which sends to that same port on
// localhost until a test says otherwise. The windows a test opens register
// for the datagrams they take, as in the program.
class TWorkbenchHost final : private TBitReceiver, private TChatReceiver {
public:
    TWorkbenchHost()
    {
        Settings.Host = "localhost";
        Link.RestartService(0);
        Settings.HostPort = Link.ServicePort();
        Area.resize(800, 700);
        Area.show();
    }

    // The logs are top-level windows, not children of the client area.
    ~TWorkbenchHost()
    {
        delete Registry.Form_LogimputScrembler.data();
        delete Registry.Form_LogOutPutScrembler.data();
        delete Registry.Form_LogOutPutDeScrembler.data();
        delete Registry.Form_log_chat.data();
    }

    TForm_scrembler* OpenScrembler() { return Open(new TForm_scrembler(Workbench), Registry.Form_scrembler); }
    TForm_descrembler* OpenDescrembler()
    {
        return Open(new TForm_descrembler(Workbench), Registry.Form_descrembler);
    }
    TForm_chat* OpenChat() { return Open(new TForm_chat(Workbench), Registry.Form_chat); }

    // The three byte logs of the scrambler and descrambler.
    void OpenScremblerLogs()
    {
        Registry.Form_LogimputScrembler = new TForm_LogimputScrembler;
        Registry.Form_LogOutPutScrembler = new TForm_LogOutPutScrembler;
        Registry.Form_LogOutPutDeScrembler = new TForm_LogOutPutDeScrembler;
    }

    TForm_log_chat* OpenChatLog()
    {
        auto* log = new TForm_log_chat;
        log->show();
        Registry.Form_log_chat = log;
        return log;
    }

    // The text of a log, or empty when it is not open.
    template <typename Log> static QString LogText(const QPointer<Log>& log)
    {
        return log ? MemoText(log->Memo1) : QString();
    }

    // Bit and chat datagrams dispatched so far, whether a window took them
    // or not; OnBitDispatch runs at each bit, before any window has it.
    int BitsDispatched = 0;
    int ChatsDispatched = 0;
    std::function<void()> OnBitDispatch;

    TNetSettings Settings;
    TWindowRegistry Registry;
    TScremblerEngine Scrembler;
    TDescremblerEngine Descrembler;
    TNetLink Link { Settings };
    TWorkbench Workbench { Registry, Link, Scrembler, Descrembler };
    QMdiArea Area;

private:
    template <typename Form> Form* Open(Form* form, QPointer<Form>& slot)
    {
        Area.addSubWindow(form);
        form->show();
        slot = form;
        return form;
    }

    void ReceiveBit(int) override
    {
        ++BitsDispatched;
        if (OnBitDispatch)
            OnBitDispatch();
    }
    void ReceiveChat(std::string_view) override { ++ChatsDispatched; }

    // Before any window's, so they count every datagram first.
    TDatagramReceivers::TRegistration m_bits { Link.Receivers().Add<TBitReceiver>(*this) };
    TDatagramReceivers::TRegistration m_chats { Link.Receivers().Add<TChatReceiver>(*this) };
};
