// A lesson datagram as a student's copy receives it: through the link's
// dispatch into a real practicum window (offscreen). Whatever arrives, the
// window shows the lesson it took, whose file reads back as itself, or
// keeps the one it had.
#include "core/lesson_file.h"
#include "core/scrembler_engine.h"
#include "lab/practicum.h"
#include "lab/practicum_student_page.h"
#include "net/datagram_format.h"
#include "net/netlink.h"
#include "windows/workbench.h"

#include <QApplication>
#include <QListWidget>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Fonts are looked up on first use and kept for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libglib\nleak:libdbus\n";
}

namespace {

struct THost {
    TNetSettings Settings;
    TWindowRegistry Registry;
    TScremblerEngine Scrembler;
    TDescremblerEngine Descrembler;
    TNetLink Link { Settings, nullptr };
    TWorkbench Workbench { Registry, Link, Scrembler, Descrembler };
    TForm_practicum Window { Workbench, Settings, "fuzz" };
};

THost& Host()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both live as long as the process: nothing is torn down at exit.
    static auto* app = new QApplication(argc, argv);
    (void)app;
    static auto* host = [] {
        auto* created = new THost;
        created->Window.show();
        return created;
    }();
    return *host;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    THost& host = Host();
    const std::string_view text(reinterpret_cast<const char*>(data), std::min(size, kMaxLessonBytes));
    TPracticumSession& session = host.Window.Tasks->Session();
    const bool had = session.HasLesson();
    const std::uint32_t hadId = had ? session.Lesson().Id() : 0;
    host.Link.DispatchDatagram(LessonDatagram(4242, text), { 0xC6120001, 5555 });
    bool valid = true;
    try {
        const TLesson lesson = ReadLesson(text);
        if (ReadLesson(WriteLesson(lesson)).Id() != lesson.Id())
            std::abort();
    } catch (const TLessonFileError&) {
        valid = false;
    }
    if (!valid && (session.HasLesson() != had || (had && session.Lesson().Id() != hadId)))
        std::abort();
    if (valid && !session.HasLesson())
        std::abort();
    if (session.HasLesson()
        && host.Window.Tasks->ListBox_tasks->count() != static_cast<int>(session.TaskCount()))
        std::abort();
    return 0;
}
