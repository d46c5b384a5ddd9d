#include "core/lesson_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Any text is either refused at a line it really has, or is a lesson that
// writes out and reads back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TLesson lesson;
    try {
        lesson = ReadLesson(text);
    } catch (const TLessonFileError& error) {
        if (error.Line() == 0 || error.Line() > size + 1)
            std::abort();
        return 0;
    }
    if (lesson.Tasks.empty() || lesson.Tasks.size() > kMaxLessonTasks)
        std::abort();
    const std::string written = WriteLesson(lesson);
    const TLesson again = ReadLesson(written);
    if (WriteLesson(again) != written || again.Id() != lesson.Id())
        std::abort();
    return 0;
}
