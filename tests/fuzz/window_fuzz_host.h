// A workbench window for a fuzz target: an offscreen application and the
// objects a window is built on, shown once and alive for the whole process.
#pragma once

#include "core/scrembler_engine.h"
#include "net/netlink.h"
#include "windows/workbench.h"

#include "windows/screen_frame.h"

#include <QApplication>

template <class TWindow> struct TWindowFuzzHost {
    TNetSettings Settings;
    TWindowRegistry Registry;
    TScremblerEngine Scrembler;
    TDescremblerEngine Descrembler;
    TNetLink Link { Settings, nullptr };
    TWorkbench Workbench { Registry, Link, Scrembler, Descrembler };
    TWindow Window { Workbench };
};

template <class TWindow> TWindowFuzzHost<TWindow>& WindowFuzzHost()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both live as long as the process: nothing is torn down at exit.
    static auto* app = new QApplication(argc, argv);
    (void)app;
    static auto* host = [] {
        auto* created = new TWindowFuzzHost<TWindow>;
        created->Window.show();
        return created;
    }();
    return *host;
}

// Runs now the display work a window has waiting for its next frame, so that
// a target checks the state every input leaves.
inline void FlushFrames(QObject& window)
{
    for (QObject* child : window.findChildren<QObject*>()) {
        if (auto* job = dynamic_cast<TFrameJob*>(child))
            job->Flush();
    }
}
