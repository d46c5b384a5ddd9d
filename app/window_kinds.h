#pragma once

#include <QtGlobal>
#include <span>

class QAction;
class QWidget;
class TForm_main;
struct TWindowRegistry;

// Where an action shows besides the tool bar.
enum class TMenuPlace { None, File, Encryption, EncryptionLog, Service, Lab };

// Which login state enables an action.
enum class TGate { LoggedOut, LoggedIn, Always };

enum TKindFlag : unsigned {
    kOnToolBar = 1,
    kSeparatorBefore = 2,
    kAboutRole = 4,
};

// One action of the main window: a window kind it opens, or a command.
// The main window builds its actions, menus, tool bar, execute path and
// registry from the rows of WindowKinds().
struct TWindowKind {
    const char* Action; // the action's object name
    const char* Caption; // translated in the context "TForm_main"
    TMenuPlace Place;
    TGate Gate;
    unsigned Flags;
    // What the action does; null when the action comes from Adopt.
    void (*Execute)(TForm_main& main);
    // The open window of this kind, or null; null for a command.
    QWidget* (*Window)(const TWindowRegistry& registry);
    // An action made and run by another part of the program, placed here.
    QAction* (*Adopt)(TForm_main& main);
    // The main window's named member that holds the action, if any.
    QAction* TForm_main::*Member;
    // Its key chord ("Ctrl+Shift+M"), or null.
    const char* Keys = nullptr;
};

std::span<const TWindowKind> WindowKinds();
