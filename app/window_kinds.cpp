#include "app/window_kinds.h"

#include "app/about.h"
#include "app/lesson_layout.h"
#include "app/main_window.h"
#include "common/win1251.h"
#include "lab/channel.h"
#include "lab/class_window.h"
#include "lab/combiner_window.h"
#include "lab/cryptanalysis.h"
#include "lab/lesson_recording.h"
#include "lab/practicum.h"
#include "lab/register_designer.h"
#include "lab/replay_window.h"
#include "lab/teacher_key.h"
#include "net/net.h"
#include "net/net_config.h"
#include "users/login.h"
#include "windows/chat.h"
#include "windows/descrembler.h"
#include "windows/logOutputDeScrembler.h"
#include "windows/logOutputScrembler.h"
#include "windows/logchat.h"
#include "windows/loginputScrembler.h"
#include "windows/mycrypt.h"
#include "windows/scrembler.h"

#include <QMdiArea>
#include <type_traits>

namespace {

// An open window is left as it is, not even brought to the front.
template <auto Slot> void OpenChild(TForm_main& main)
{
    // Has to be a reference: the assignment below must land in the registry, or the next call
    // would find the slot empty and open a second window.
    auto& slot = main.Registry().*Slot;
    if (slot)
        return;
    using TForm = std::remove_pointer_t<decltype(slot.data())>;
    // The form's type is read off the slot, so a new kind needs just a registry member and a
    // constructor that takes the workbench.
    auto* form = new TForm(main.Workbench());
    // Stored before ShowChild, so code that runs during showing and asks the registry already
    // finds the window.
    slot = form;
    main.ShowChild(form);
}

// Differs from OpenChild in two ways: a log is constructed with the main window instead of the
// workbench, and it is docked instead of shown as a child.
template <auto Slot> void OpenLog(TForm_main& main)
{
    auto& slot = main.Registry().*Slot;
    if (slot)
        return;
    using TLog = std::remove_pointer_t<decltype(slot.data())>;
    auto* log = new TLog(&main);
    slot = log;
    main.DockLogWindow(log);
}

// The form type itself is the key in Labs, so one window per type is open at a time and no named
// registry member is needed.
template <typename TForm> void OpenLab(TForm_main& main)
{
    TWindowSlots& slots = main.Registry().Labs;
    if (slots.Find<TForm>())
        return;
    auto* form = new TForm(main.Workbench());
    slots.Put(form);
    main.ShowChild(form);
}

// The practicum takes the settings (for Teacher=) and the login name too.
void OpenPracticum(TForm_main& main)
{
    TWindowSlots& slots = main.Registry().Labs;
    if (slots.Find<TForm_practicum>())
        return;
    // OpenLab passes the workbench alone and cannot build this form, which is why the practicum's
    // row in the table is written out field by field instead of through LabWindow.
    auto* form = new TForm_practicum(main.Workbench(), main.Settings(), main.UserName());
    slots.Put(form);
    main.ShowChild(form);
}

// The reading side of OpenChild and OpenLog: gives the slot's raw pointer, null while no such
// window is open.
template <auto Slot> QWidget* Named(const TWindowRegistry& registry)
{
    return (registry.*Slot).data();
}

// Finds what OpenLab or OpenPracticum put under the same type; null if there is none.
template <typename TForm> QWidget* Lab(const TWindowRegistry& registry)
{
    return registry.Labs.Find<TForm>();
}

// The builders fill TWindowKind by position, so reordering its fields means changing every return
// below. One Slot feeds both the opener and the lookup, which keeps them on the same window.
template <auto Slot>
constexpr TWindowKind Child(const char* action, const char* caption, TMenuPlace place, unsigned flags,
    QAction* TForm_main::*member = nullptr)
{
    return { action, caption, place, TGate::LoggedIn, flags, &OpenChild<Slot>, &Named<Slot>, nullptr,
        member };
}

// Place and flags are fixed: logs go to the encryption log menu and, with flags 0, stay off the
// tool bar.
template <auto Slot>
constexpr TWindowKind Log(const char* action, const char* caption, QAction* TForm_main::*member = nullptr)
{
    return { action, caption, TMenuPlace::EncryptionLog, TGate::LoggedIn, 0, &OpenLog<Slot>, &Named<Slot>,
        nullptr, member };
}

template <typename TForm>
constexpr TWindowKind LabWindow(
    const char* action, const char* caption, unsigned flags, QAction* TForm_main::*member = nullptr)
{
    return { action, caption, TMenuPlace::Lab, TGate::LoggedIn, flags, &OpenLab<TForm>, &Lab<TForm>, nullptr,
        member };
}

// A null Window marks a row without a window to look up. The lambdas passed as execute must
// capture nothing, or they would not convert to a function pointer.
constexpr TWindowKind Command(const char* action, const char* caption, TMenuPlace place, TGate gate,
    unsigned flags, void (*execute)(TForm_main&), QAction* TForm_main::*member = nullptr)
{
    return { action, caption, place, gate, flags, execute, nullptr, nullptr, member };
}

// Caption and Execute are null here, so whoever reads the table must check for Adopt before using
// either. The gate still applies to the adopted action.
constexpr TWindowKind Adopted(const char* action, TMenuPlace place, unsigned flags,
    QAction* (*adopt)(TForm_main&), QAction* TForm_main::*member)
{
    return { action, nullptr, place, TGate::LoggedIn, flags, nullptr, nullptr, adopt, member };
}

constexpr TWindowKind WithKeys(TWindowKind kind, const char* keys)
{
    kind.Keys = keys;
    return kind;
}

using R = TWindowRegistry;
using M = TForm_main;

// In the order of the menus and the tool bar.
const TWindowKind kWindowKinds[] = {
    Command(
        "ALogin", QT_TRANSLATE_NOOP("TForm_main", "Вход"), TMenuPlace::File, TGate::LoggedOut, 0,
        [](M& main) {
            std::string name;
            const bool accepted = Login(&name);
            main.SetLoggedIn(accepted, name);
            main.OfferFirstUser();
        },
        &M::ALogin),
    Command(
        "ALogout", QT_TRANSLATE_NOOP("TForm_main", "Выход"), TMenuPlace::File, TGate::LoggedIn, 0,
        [](M& main) { main.SetLoggedIn(false); }, &M::ALogout),
    Child<&R::Form_scrembler>("AScrembler", QT_TRANSLATE_NOOP("TForm_main", "Скремблер"),
        TMenuPlace::Encryption, kOnToolBar, &M::AScrembler),
    Child<&R::Form_descrembler>("ADeScrembler", QT_TRANSLATE_NOOP("TForm_main", "Дескремблер"),
        TMenuPlace::Encryption, kOnToolBar, &M::ADeScrembler),
    Child<&R::Form_chat>(
        "AChat", QT_TRANSLATE_NOOP("TForm_main", "Гибрид"), TMenuPlace::Encryption, kOnToolBar, &M::AChat),
    Log<&R::Form_LogimputScrembler>("ALIS", QT_TRANSLATE_NOOP("TForm_main", "Лог скремблер-вход"), &M::ALIS),
    Log<&R::Form_LogOutPutScrembler>(
        "ALOS", QT_TRANSLATE_NOOP("TForm_main", "Лог скремблер-выход"), &M::ALOS),
    Log<&R::Form_LogOutPutDeScrembler>(
        "ALOD", QT_TRANSLATE_NOOP("TForm_main", "Лог дескремблера-выход"), &M::ALOD),
    Log<&R::Form_log_chat>("ALC", QT_TRANSLATE_NOOP("TForm_main", "Лог-Гибрида"), &M::ALC),
    Command(
        "ARegUsers", QT_TRANSLATE_NOOP("TForm_main", "Регистрация пользователей"), TMenuPlace::Service,
        TGate::LoggedIn, 0, [](M&) { EditUsers(); }, &M::ARegUsers),
    Command(
        "ANet", QT_TRANSLATE_NOOP("TForm_main", "Сеть"), TMenuPlace::Service, TGate::LoggedIn, 0,
        [](M& main) {
            // Saved whether the dialog was confirmed or not.
            EditNetSettings(main.Settings());
            SaveNetSettings(main.Settings(), main.Link());
        },
        &M::ANet),
    // The menu offers no item for "Мой шифр"; the tool bar and its key are
    // where users reach it.
    WithKeys(Child<&R::Form_mycrypt>(
                 "AMyCrypt", QT_TRANSLATE_NOOP("TForm_main", "Мой шифр"), TMenuPlace::None, kOnToolBar, &M::AMyCrypt),
        "Ctrl+Shift+M"),
    LabWindow<TForm_channel>("AChannel", QT_TRANSLATE_NOOP("TForm_main", "Канал"), kOnToolBar, &M::AChannel),
    LabWindow<TForm_cryptanalysis>(
        "ACryptanalysis", QT_TRANSLATE_NOOP("TForm_main", "Криптоанализ"), kOnToolBar, &M::ACryptanalysis),
    LabWindow<TForm_register_designer>("ARegisterDesigner", QT_TRANSLATE_NOOP("TForm_main", "Регистр"), 0),
    LabWindow<TForm_combiner>("ACombiner", QT_TRANSLATE_NOOP("TForm_main", "Комбинатор"), 0),
    { "APracticum", QT_TRANSLATE_NOOP("TForm_main", "Практикум"), TMenuPlace::Lab, TGate::LoggedIn, 0,
        &OpenPracticum, &Lab<TForm_practicum>, nullptr, &M::APracticum },
    LabWindow<TForm_class>("AClass", QT_TRANSLATE_NOOP("TForm_main", "Класс"), 0, &M::AClass),
    Command(
        "AArrangeLesson", QT_TRANSLATE_NOOP("TForm_main", "Расположить для урока"), TMenuPlace::Lab,
        TGate::LoggedIn, 0, [](M& main) { ArrangeForLesson(*main.MdiArea, main.Registry()); },
        &M::AArrangeLesson),
    Adopted(
        "ARecordLesson", TMenuPlace::Lab, kOnToolBar, [](M& main) { return main.LessonRecording->ARecord; },
        &M::ARecordLesson),
    Adopted(
        "AReplayLesson", TMenuPlace::Lab, kOnToolBar, [](M& main) { return main.LessonReplay->AReplay; },
        &M::AReplayLesson),
    Command("ATeacherKey", QT_TRANSLATE_NOOP("TForm_main", "Ключ учителя…"), TMenuPlace::Lab, TGate::LoggedIn,
        0,
        [](M& main) {
            ShowTeacherKey(FromWin1251(main.Settings().SignKey), main.Settings().TrustKey, &main);
        }),
    // Last in the lab menu and open to everyone: version, licence and the
    // guide matter before the first login too.
    Command(
        "AAbout", QT_TRANSLATE_NOOP("TForm_main", "О программе"), TMenuPlace::Lab, TGate::Always,
        kSeparatorBefore | kAboutRole, [](M& main) { ShowAbout(&main); }, &M::AAbout),
};

} // namespace

// The span views a static array, so it stays valid while the program runs. Captions in it are
// untranslated source strings, to be translated at the point of use.
std::span<const TWindowKind> WindowKinds()
{
    return kWindowKinds;
}
