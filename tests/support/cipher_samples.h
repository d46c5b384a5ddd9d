/*
 * Supplies fixed Russian and English plain texts and turns a plain text into cipher bytes with the
 * scrambler engine. The Russian texts are converted to Windows-1251 and the English ones are plain
 * ASCII, so in both one character is one byte, the unit that ScrambleByte takes. A test can
 * therefore pass a sample straight to Scrambled and compare plain and cipher text position by
 * position.
 */
#pragma once

#include "common/win1251.h"
#include "core/scrembler_engine.h"

#include <QString>
#include <string>
#include <string_view>

// Plain texts and their cipher texts made with the program's own engines.
namespace CipherSamples {

// About sixty characters of a Russian sentence, in Windows-1251.
inline std::string RussianSentence()
{
    // The sentence has 59 characters and so gives 59 bytes; in UTF-8 its 50 letters would take two
    // bytes each, 109 in all.
    return ToWin1251(QStringLiteral("Скремблер складывает данные с гаммой, которую даёт регистр."));
}

// A few hundred characters of Russian prose, in Windows-1251.
inline std::string RussianProse()
{
    // The adjacent literals join into one string before the conversion. Each piece but the last
    // ends in a blank, without which two words would run together.
    return ToWin1251(QStringLiteral(
        "Вечером в классе было тихо. Учитель написал на доске короткое сообщение и предложил "
        "ученикам прочитать его без ключа. Сначала никто не знал, с чего начать, но потом одна "
        "девочка заметила, что один знак встречается в тексте чаще всех остальных. Она решила, "
        "что это пробел, а следующий по частоте знак, скорее всего, буква о. Так шаг за шагом "
        "класс восстановил почти весь текст и понял, что простая замена букв не защищает "
        "переписку, если у противника есть достаточно длинное сообщение."));
}

// Another paragraph, of a story.
inline std::string RussianStory()
{
    return ToWin1251(QStringLiteral(
        "Поезд пришёл на станцию поздно вечером, когда в окнах домов уже горел свет. На платформе было "
        "много людей: одни встречали родных, другие ждали следующего поезда в город. Мы вышли из вагона "
        "и долго стояли под старыми деревьями, не зная, куда идти. Потом к нам подошёл пожилой человек и "
        "спросил, не нужна ли помощь. Он проводил нас до гостиницы на другом берегу реки и рассказал по "
        "дороге о том, как раньше жили в этом маленьком тихом городе."));
}

// A few hundred characters of English prose, and another paragraph.
inline std::string EnglishProse()
{
    return "In the evening the classroom was quiet. The teacher wrote a short message on the board and asked "
           "the students to read it without the key. At first nobody knew where to begin, but then a girl "
           "noticed that one sign occurs in the text more often than all the others. She decided that it "
           "was the blank, and that the next most frequent sign was most likely the letter e. Step by step "
           "the class recovered almost all of the text and saw that a simple substitution of letters does "
           "not protect a message if the other side has a long enough piece of it.";
}

inline std::string EnglishStory()
{
    return "The train came into the station late in the evening, when the lights were already on in the "
           "windows of the houses. There were many people on the platform: some met their families, others "
           "waited for the next train to the city. We got out of the carriage and stood for a long time "
           "under "
           "the old trees, not knowing where to go. Then an old man came up to us and asked if we needed any "
           "help. He took us to the hotel on the other bank of the river and told us on the way how people "
           "used to live in this small and quiet town.";
}

// ScrambleByte wants an owner with every byte. The empty overrides make one that does nothing when
// called, which leaves the returned byte as the only result used here.
class TSilentOwner final : public TScremblerOwner {
public:
    void ByteStarted(std::uint8_t) override { }
    void StepComputed() override { }
    void BitReady(std::uint8_t) override { }
    void RegisterShifted() override { }
    void ByteDone(std::uint8_t) override { }
};

// The cipher bytes of plain scrambled by the engine from start.
inline std::string Scrambled(std::string_view plain, int start)
{
    TScremblerEngine engine;
    // The start value is set once, before the first byte, and the same engine then takes the whole
    // text in order. Setting it inside the loop would hand the engine the start value again for
    // every byte.
    engine.SetStartReg(start);
    TSilentOwner owner;
    std::string cipher;
    // Where char is signed, a Russian letter is negative: the byte 0xD1 reads as -47, and the cast
    // to uint8_t brings back 209. The bits stay the same both ways.
    for (const char c : plain)
        cipher += static_cast<char>(engine.ScrambleByte(static_cast<std::uint8_t>(c), owner));
    // As long as plain, and empty for an empty plain. It may contain zero bytes, so take its
    // length from size(), not from a C string function.
    return cipher;
}

} // namespace CipherSamples
