#include "lab/practicum_texts.h"

#include "lab/task_kind_texts.h"

#include <QCoreApplication>

QString TaskStateText(const TTaskProgress& progress)
{
    // Solved is tested first because the count of wrong checks survives a later success: two
    // misses and then a right answer read "решено".
    if (progress.Solved)
        return QCoreApplication::translate("Practicum", "решено");
    if (progress.Wrong > 0)
        return QCoreApplication::translate("Practicum", "неверно %n раз", nullptr, progress.Wrong);
    // Hints do not count as a start: a task with a hint taken but no wrong check still lands here.
    return QCoreApplication::translate("Practicum", "не начато");
}

QString TaskStatement(const TLessonTask& task, std::uint32_t seed)
{
    QString text = TaskKindTexts(task.Spec.Kind).Statement(task.Spec, seed);
    if (!task.Note.empty())
        text += QStringLiteral("\n\n") + QString::fromStdString(task.Note);
    return text;
}

QString HintText(const TLessonTask& task, std::uint32_t seed, int n)
{
    return TaskKindTexts(task.Spec.Kind).Hint(task.Spec, seed, n);
}

QString VerdictText(TTaskKind kind, TVerdict verdict)
{
    switch (verdict) {
    case TVerdict::Right:
        return QCoreApplication::translate("Practicum", "Верно!");
    case TVerdict::Wrong:
        return QCoreApplication::translate("Practicum", "Неверно.");
    case TVerdict::Unreadable:
        return QCoreApplication::translate("Practicum", "Ответ не в том виде, в каком его просит задача.");
    case TVerdict::NotReceived:
        if (const char* text = TaskKindTexts(kind).NotReceived)
            return QCoreApplication::translate("Practicum", text);
        return QCoreApplication::translate("Practicum", "Неверно.");
    }
    return {};
}

QString LessonFaultText(const TLessonFileError& error)
{
    const QString key = QString::fromStdString(error.Key());
    QString reason;
    switch (error.Fault()) {
    case TLessonFault::NotALesson:
        reason = QCoreApplication::translate("Practicum", "это не файл практикума");
        break;
    case TLessonFault::NewerVersion:
        reason = QCoreApplication::translate("Practicum", "версия файла новее, чем знает эта программа");
        break;
    case TLessonFault::NotUtf8:
        reason = QCoreApplication::translate("Practicum", "текст не в кодировке UTF-8");
        break;
    case TLessonFault::NoEquals:
        reason = QCoreApplication::translate("Practicum", "строка не вида имя=значение");
        break;
    case TLessonFault::UnknownSection:
        reason = QCoreApplication::translate("Practicum", "неизвестный раздел %1").arg(key);
        break;
    case TLessonFault::UnknownKey:
        reason = QCoreApplication::translate("Practicum", "неизвестный ключ %1").arg(key);
        break;
    case TLessonFault::RepeatedKey:
        reason = QCoreApplication::translate("Practicum", "ключ %1 повторяется").arg(key);
        break;
    case TLessonFault::BadValue:
        reason = QCoreApplication::translate("Practicum", "неверное значение ключа %1").arg(key);
        break;
    case TLessonFault::MissingKey:
        reason = QCoreApplication::translate("Practicum", "нет ключа %1").arg(key);
        break;
    case TLessonFault::TooManyTasks:
        // The limit is taken from the constant, so the message follows it when it changes.
        reason = QCoreApplication::translate("Practicum", "задач больше %1").arg(kMaxLessonTasks);
        break;
    case TLessonFault::NoTasks:
        reason = QCoreApplication::translate("Practicum", "нет ни одной задачи");
        break;
    }
    // The reason is inserted last, so percent signs in a key taken from the file are not mistaken
    // for placeholders.
    return QCoreApplication::translate("Practicum", "строка %1: %2").arg(error.Line()).arg(reason);
}

QString LessonCaption(const TLesson& lesson)
{
    return lesson.Title.empty() ? QCoreApplication::translate("Practicum", "Практикум без названия")
                                : QString::fromStdString(lesson.Title);
}
