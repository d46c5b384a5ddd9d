/*
 * Turns task kinds, progress, verdicts and lesson-file faults into the translated sentences the
 * student reads. Nothing is stored here: statements and hints draw their values again from the
 * seed, through the same functions that TPracticumSession::Check uses. The caller must therefore
 * pass the session's SeedOf for that task, or the text would describe a different exercise from
 * the one being checked. The switches have no default branch; a value outside the enumeration
 * falls through to an empty string, or to an empty reason in a fault text.
 */
#include "lab/practicum_texts.h"

#include "common/win1251.h"
#include "core/scrembler_engine.h"

#include <QCoreApplication>

namespace {

// Two is the least width, filled with zeros: 10 gives "0A" and 255 gives "FF".
QString Hex(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// A Windows-1251 letter as the user sees it.
QString Letter(std::uint8_t c)
{
    return FromWin1251(std::string(1, static_cast<char>(c)));
}

} // namespace

QString TaskKindTitle(TTaskKind kind)
{
    switch (kind) {
    case TTaskKind::RegisterStep:
        return QCoreApplication::translate("Practicum", "Шаг регистра");
    case TTaskKind::ByteByHand:
        return QCoreApplication::translate("Practicum", "Байт вручную");
    case TTaskKind::FindStart:
        return QCoreApplication::translate("Practicum", "Найди начальное значение");
    case TTaskKind::ReadChat:
        return QCoreApplication::translate("Practicum", "Прочитай чат");
    case TTaskKind::FindLoss:
        return QCoreApplication::translate("Practicum", "Найди потерю");
    }
    return {};
}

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

// Builds the statement from the task's settings and, for the kinds with drawn values, from the
// seed. FindStart and ReadChat use no seed, since their material comes from the teacher's traffic.
QString TaskStatement(const TLessonTask& task, std::uint32_t seed)
{
    const TTaskSpec& spec = task.Spec;
    QString text;
    switch (spec.Kind) {
    case TTaskKind::RegisterStep:
        // No values are put into this text; it sends the reader to the cells shown below it.
        text = QCoreApplication::translate("Practicum",
            "Ячейки регистра скремблера (от 7 до 0) и входной бит показаны ниже. Найдите выходной "
            "бит и следующее значение регистра: 8 двоичных цифр, начиная с ячейки 7.");
        break;
    case TTaskKind::ByteByHand: {
        const THandByte byte = HandByteOf(seed);
        // The same drawn byte serves both directions: in reverse the cipher byte is given and the
        // symbol asked for, otherwise the symbol and its code are given and the cipher byte asked
        // for. Only the given side may appear in the text, or it would reveal the answer.
        if (spec.Reverse)
            text = QCoreApplication::translate("Practicum",
                "Начальное значение регистра %1. Принят шифробайт %2 (шестнадцатеричный). Какой "
                "символ был отправлен?")
                       .arg(byte.Start)
                       .arg(Hex(byte.Cipher));
        else
            text = QCoreApplication::translate("Practicum",
                "Начальное значение регистра %1, символ «%2» (код %3). Зашифруйте его скремблером "
                "вручную и введите шифробайт в шестнадцатеричном виде.")
                       .arg(byte.Start)
                       .arg(Letter(byte.Plain))
                       .arg(Hex(byte.Plain));
        break;
    }
    case TTaskKind::FindStart: {
        // lupdate loses a message whose count is a template cast.
        const int length = static_cast<int>(spec.Length);
        text = QCoreApplication::translate("Practicum",
            "Учитель отправит скремблером предложение из %n символов с секретным начальным значением. "
            "Держите практикум открытым, пока оно идёт, и найдите начальное значение (0–255).",
            nullptr, length);
        break;
    }
    case TTaskKind::ReadChat:
        text = QCoreApplication::translate("Practicum",
            "Учитель отправит строку в «Гибрид». Введите её открытый текст (регистр букв и пробелы "
            "по краям не важны).");
        break;
    case TTaskKind::FindLoss:
        // Only the symbol to type is taken from the drawn loss; the position of the lost bit is
        // the answer and stays out of the text.
        text = QCoreApplication::translate("Practicum",
            "Скремблер этой копии должен отправлять самой себе, дескремблер открыт. Нажмите «Начать»: "
            "канал потеряет один бит следующего байта. Затем наберите в скремблере символ «%1». "
            "Какой по счёту бит байта потерян (0–7, от первого отправленного)?")
                   .arg(Letter(LossOf(seed).Plain));
        break;
    }
    // The note is joined on after all arg() calls, so a "%1" written by the teacher stays as
    // typed. fromStdString reads it as UTF-8.
    if (!task.Note.empty())
        text += QStringLiteral("\n\n") + QString::fromStdString(task.Note);
    return text;
}

// Any n other than 1 gives the second hint, so the caller has to keep n within range. For the two
// computed kinds the first hint explains the method and the second gives away a value from this
// student's own exercise.
QString HintText(const TLessonTask& task, std::uint32_t seed, int n)
{
    const bool first = n == 1;
    switch (task.Spec.Kind) {
    case TTaskKind::RegisterStep:
        // An example of the rule in these two hints: with cells 01000000, cell 6 is 1 and cell 5
        // is 0, so the feedback bit is 1. Input bit 1 then gives output 1 XOR 1 = 0, and the
        // register shifts left to 10000001.
        return first
            ? QCoreApplication::translate("Practicum", "Бит обратной связи — сумма по модулю 2 ячеек 6 и 5.")
            : QCoreApplication::translate("Practicum",
                "Бит обратной связи здесь %1. Выходной бит — входной XOR бит обратной связи; "
                "регистр сдвигается влево, бит обратной связи входит в ячейку 0.")
                  .arg(FeedbackOf(RegisterStepOf(seed).Reg));
    case TTaskKind::ByteByHand:
        // For code 41 hexadecimal, 01000001 in binary, the first bit to encrypt is the lowest, 1;
        // a first feedback bit of 1 would make the lowest bit of the cipher byte 0.
        return first ? QCoreApplication::translate("Practicum",
                   "Биты шифруются по одному, начиная с младшего; после каждого регистр сдвигается.")
                     : QCoreApplication::translate("Practicum", "Первый бит обратной связи равен %1.")
                           .arg(HandByteOf(seed).FirstFeedback);
    case TTaskKind::FindStart:
        return first ? QCoreApplication::translate(
                   "Practicum", "Окно «Криптоанализ» переберёт все 256 значений по принятым байтам.")
                     : QCoreApplication::translate(
                         "Practicum", "Верное значение даёт осмысленный текст с самого первого символа.");
    case TTaskKind::ReadChat:
        return first ? QCoreApplication::translate(
                   "Practicum", "Окно «Криптоанализ», вкладка гибрида: подстановка по частотам букв.")
                     : QCoreApplication::translate("Practicum",
                         "Шифр гибрида переворачивает строку: первый шифробайт — последняя буква.");
    case TTaskKind::FindLoss:
        return first ? QCoreApplication::translate(
                   "Practicum", "Сравните отправленные и принятые биты на ленте окна «Канал».")
                     : QCoreApplication::translate(
                         "Practicum", "Потеря сдвигает все следующие биты: ищите первое расхождение.");
    }
    return {};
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
        // The kind matters for this verdict alone: a chat answer failed to match a received line,
        // while the other traffic task compares a whole decoded sentence, where lost bits can
        // spoil even a right value.
        return kind == TTaskKind::ReadChat
            ? QCoreApplication::translate("Practicum", "Такой строки этот компьютер не получал.")
            : QCoreApplication::translate("Practicum",
                "Принятый текст не совпадает с заданием: значение неверно или часть битов не дошла.");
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
