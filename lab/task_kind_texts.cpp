#include "lab/task_kind_texts.h"

#include "common/win1251.h"
#include "core/register_tasks.h"
#include "core/scrembler_engine.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("Practicum", text);
}

QString Hex(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// A Windows-1251 letter as the user sees it.
QString Letter(std::uint8_t c)
{
    return FromWin1251(std::string(1, static_cast<char>(c)));
}

QString StepStatement(const TTaskSpec&, std::uint32_t)
{
    return Tr(QT_TRANSLATE_NOOP("Practicum",
        "Ячейки регистра скремблера (от 7 до 0) и входной бит показаны ниже. Найдите выходной "
        "бит и следующее значение регистра: 8 двоичных цифр, начиная с ячейки 7."));
}

QString StepHint(const TTaskSpec&, std::uint32_t seed, int n)
{
    if (n == 1)
        return Tr(QT_TRANSLATE_NOOP("Practicum", "Бит обратной связи — сумма по модулю 2 ячеек 6 и 5."));
    return Tr(QT_TRANSLATE_NOOP("Practicum",
                  "Бит обратной связи здесь %1. Выходной бит — входной XOR бит обратной связи; "
                  "регистр сдвигается влево, бит обратной связи входит в ячейку 0."))
        .arg(FeedbackOf(RegisterStepOf(seed).Reg));
}

QString ByteStatement(const TTaskSpec& spec, std::uint32_t seed)
{
    const THandByte byte = HandByteOf(seed);
    if (spec.Reverse)
        return Tr(QT_TRANSLATE_NOOP("Practicum",
                      "Начальное значение регистра %1. Принят шифробайт %2 (шестнадцатеричный). Какой "
                      "символ был отправлен?"))
            .arg(byte.Start)
            .arg(Hex(byte.Cipher));
    return Tr(QT_TRANSLATE_NOOP("Practicum",
                  "Начальное значение регистра %1, символ «%2» (код %3). Зашифруйте его скремблером "
                  "вручную и введите шифробайт в шестнадцатеричном виде."))
        .arg(byte.Start)
        .arg(Letter(byte.Plain))
        .arg(Hex(byte.Plain));
}

QString ByteHint(const TTaskSpec&, std::uint32_t seed, int n)
{
    if (n == 1)
        return Tr(QT_TRANSLATE_NOOP(
            "Practicum", "Биты шифруются по одному, начиная с младшего; после каждого регистр сдвигается."));
    return Tr(QT_TRANSLATE_NOOP("Practicum", "Первый бит обратной связи равен %1.")).arg(HandByteOf(seed).FirstFeedback);
}

QString StartStatement(const TTaskSpec& spec, std::uint32_t)
{
    // lupdate loses a message whose count is a template cast.
    const int length = static_cast<int>(spec.Length);
    return QCoreApplication::translate("Practicum",
        "Учитель отправит скремблером предложение из %n символов с секретным начальным значением. "
        "Держите практикум открытым, пока оно идёт, и найдите начальное значение (0–255).",
        nullptr, length);
}

QString StartHint(const TTaskSpec&, std::uint32_t, int n)
{
    if (n == 1)
        return Tr(QT_TRANSLATE_NOOP("Practicum", "Окно «Криптоанализ» переберёт все 256 значений по принятым байтам."));
    return Tr(QT_TRANSLATE_NOOP("Practicum", "Верное значение даёт осмысленный текст с самого первого символа."));
}

QString ChatStatement(const TTaskSpec&, std::uint32_t)
{
    return Tr(QT_TRANSLATE_NOOP("Practicum",
        "Учитель отправит строку в «Гибрид». Введите её открытый текст (регистр букв и пробелы "
        "по краям не важны)."));
}

QString ChatHint(const TTaskSpec&, std::uint32_t, int n)
{
    if (n == 1)
        return Tr(QT_TRANSLATE_NOOP("Practicum", "Окно «Криптоанализ», вкладка гибрида: подстановка по частотам букв."));
    return Tr(QT_TRANSLATE_NOOP("Practicum", "Шифр гибрида переворачивает строку: первый шифробайт — последняя буква."));
}

QString LossStatement(const TTaskSpec&, std::uint32_t seed)
{
    return Tr(QT_TRANSLATE_NOOP("Practicum",
                  "Скремблер этой копии должен отправлять самой себе, дескремблер открыт. Нажмите «Начать»: "
                  "канал потеряет один бит следующего байта. Затем наберите в скремблере символ «%1». "
                  "Какой по счёту бит байта потерян (0–7, от первого отправленного)?"))
        .arg(Letter(LossOf(seed).Plain));
}

QString LossHint(const TTaskSpec&, std::uint32_t, int n)
{
    if (n == 1)
        return Tr(QT_TRANSLATE_NOOP("Practicum", "Сравните отправленные и принятые биты на ленте окна «Канал»."));
    return Tr(QT_TRANSLATE_NOOP("Practicum", "Потеря сдвигает все следующие биты: ищите первое расхождение."));
}

QString BitString(const std::vector<std::uint8_t>& bits)
{
    QString text;
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (i > 0 && i % 8 == 0)
            text += QLatin1Char(' ');
        text += QLatin1Char(bits[i] ? '1' : '0');
    }
    return text;
}

QString TapsStatement(const TTaskSpec&, std::uint32_t seed)
{
    const TTapsTask task = TapsTaskOf(seed);
    return Tr(QT_TRANSLATE_NOOP("Practicum",
                  "Регистр Фибоначчи из %1 ячеек выдал 2L = %2 битов, первый слева: %3. Найдите его "
                  "многочлен связи C(x) (например x^5 + x^2 + 1) и начальное значение (число, бит i − 1 "
                  "которого — ячейка i, как в окне «Регистр»)."))
        .arg(task.Cells)
        .arg(task.Bits.size())
        .arg(BitString(task.Bits));
}

QString TapsHint(const TTaskSpec&, std::uint32_t seed, int n)
{
    if (n == 1)
        return Tr(QT_TRANSLATE_NOOP("Practicum",
            "Алгоритм Берлекэмпа — Мэсси (окно «Криптоанализ», вкладка «Сложность») находит C(x) по 2L битам."));
    return Tr(QT_TRANSLATE_NOOP("Practicum",
                  "Первые %1 битов выхода — ячейки %1, %2, …, 1 начального значения: выход берётся из последней ячейки."))
        .arg(TapsTaskOf(seed).Cells)
        .arg(TapsTaskOf(seed).Cells - 1);
}

QString CorrelatedStatement(const TTaskSpec&, std::uint32_t seed)
{
    const TCorrelatedTask task = CorrelatedTaskOf(seed);
    QStringList registers;
    for (std::size_t j = 0; j < task.Combiner.Registers.size(); ++j) {
        const TLfsr& reg = task.Combiner.Registers[j];
        registers << QStringLiteral("%1: C(x) = %2").arg(j + 1).arg(
            QString::fromStdString(PolynomialString(ConnectionPolynomial(reg.Cells, reg.Taps))));
    }
    return Tr(QT_TRANSLATE_NOOP("Practicum",
                  "Три регистра Фибоначчи (%1) объединены функцией z = %2. Вот %3 битов гаммы, первый "
                  "слева: %4. Какой регистр выдаёт гамму — совпадает с ней заметно чаще половины, — и "
                  "каково его начальное значение?"))
        .arg(registers.join(QStringLiteral("; ")))
        .arg(QString::fromStdString(AnfString(task.Combiner.Function)))
        .arg(task.Keystream.size())
        .arg(BitString(task.Keystream));
}

QString CorrelatedHint(const TTaskSpec&, std::uint32_t, int n)
{
    if (n == 1)
        return Tr(QT_TRANSLATE_NOOP("Practicum",
            "Один вход стоит в формуле отдельным слагаемым: с ним z совпадает в трёх случаях из четырёх."));
    return Tr(QT_TRANSLATE_NOOP("Practicum",
        "Окно «Комбинатор»: регистры и функция — как в задании (АНФ), биты — на вкладку «Корреляционная атака»."));
}

constexpr const char* kMismatch = QT_TRANSLATE_NOOP(
    "Practicum", "Принятый текст не совпадает с заданием: значение неверно или часть битов не дошла.");

constexpr std::array<TTaskKindTexts, kTaskKindCount> kTexts { {
    { TTaskKind::RegisterStep, QT_TRANSLATE_NOOP("Practicum", "Шаг регистра"), &StepStatement, &StepHint,
        QT_TRANSLATE_NOOP("Practicum", "Вых&одной бит"), nullptr,
        QT_TRANSLATE_NOOP("Practicum", "Следу&ющий регистр"), nullptr, TTaskPanel::RegisterCells },
    { TTaskKind::ByteByHand, QT_TRANSLATE_NOOP("Practicum", "Байт вручную"), &ByteStatement, &ByteHint,
        QT_TRANSLATE_NOOP("Practicum", "Шифр&обайт"), QT_TRANSLATE_NOOP("Practicum", "Симв&ол"), nullptr,
        nullptr, TTaskPanel::None },
    { TTaskKind::FindStart, QT_TRANSLATE_NOOP("Practicum", "Найди начальное значение"), &StartStatement,
        &StartHint, QT_TRANSLATE_NOOP("Practicum", "Начальн&ое значение"), nullptr, nullptr, kMismatch,
        TTaskPanel::None },
    { TTaskKind::ReadChat, QT_TRANSLATE_NOOP("Practicum", "Прочитай чат"), &ChatStatement, &ChatHint,
        QT_TRANSLATE_NOOP("Practicum", "&Открытый текст"), nullptr, nullptr,
        QT_TRANSLATE_NOOP("Practicum", "Такой строки этот компьютер не получал."), TTaskPanel::None },
    { TTaskKind::FindLoss, QT_TRANSLATE_NOOP("Practicum", "Найди потерю"), &LossStatement, &LossHint,
        QT_TRANSLATE_NOOP("Practicum", "Н&омер бита"), nullptr, nullptr, nullptr, TTaskPanel::LossStart },
    { TTaskKind::FindTaps, QT_TRANSLATE_NOOP("Practicum", "Найди отводы"), &TapsStatement, &TapsHint,
        QT_TRANSLATE_NOOP("Practicum", "Мн&огочлен C(x)"), nullptr, QT_TRANSLATE_NOOP("Practicum", "Начал&ьное значение"),
        nullptr, TTaskPanel::None },
    { TTaskKind::FindCorrelated, QT_TRANSLATE_NOOP("Practicum", "Какой регистр выдаёт гамму"), &CorrelatedStatement,
        &CorrelatedHint, QT_TRANSLATE_NOOP("Practicum", "Н&омер регистра"), nullptr,
        QT_TRANSLATE_NOOP("Practicum", "Начальное значение (&целое)"), nullptr, TTaskPanel::None },
} };

constexpr bool TextsComplete()
{
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        const TTaskKindTexts& row = kTexts[i];
        if (static_cast<std::size_t>(row.Kind) != i || !row.Title || !row.Statement || !row.Hint || !row.Answer)
            return false;
    }
    return true;
}
static_assert(TextsComplete(), "every task kind needs its texts, in the enumerators' order");

} // namespace

const TTaskKindTexts& TaskKindTexts(TTaskKind kind)
{
    return kTexts.at(static_cast<std::size_t>(kind));
}

QString TaskKindTitle(TTaskKind kind)
{
    return Tr(TaskKindTexts(kind).Title);
}

QString AnswerCaption(const TTaskSpec& spec)
{
    const TTaskKindTexts& texts = TaskKindTexts(spec.Kind);
    return Tr(spec.Reverse && texts.ReverseAnswer ? texts.ReverseAnswer : texts.Answer);
}
