/*
 * Turns two blank-separated word lists into sets for lookup and lowers letters byte by byte. The
 * Russian list goes from UTF-8 through ToWin1251 to WordSet, so its words compare equal to text
 * held as Windows-1251 bytes; the English list goes straight to WordSet. Each set is built on
 * first use and then shared. The sets hold lower case only, so a word has to pass through
 * LowerWin1251 before a lookup.
 */
#include "core/common_words.h"

#include <cstdint>
#include <string_view>

namespace {

// The Snowball project's Russian stop word list (snowballstem.org): the
// words so frequent that a search engine ignores them.
constexpr std::string_view kWords
    = "и в во не что он на я с со как а то все она так его но да ты к у же вы за бы по только ее мне было "
      "вот от меня еще нет о из ему теперь когда даже ну вдруг ли если уже или ни быть был него до вас "
      "нибудь опять уж вам ведь там потом себя ничего ей может они тут где есть надо ней для мы тебя их "
      "чем была сам чтоб без будто чего раз тоже себе под будет ж тогда кто этот того потому этого какой "
      "совсем ним здесь этом один почти мой тем чтобы нее сейчас были куда зачем всех никогда можно при "
      "наконец два об другой хоть после над больше тот через эти нас про всего них какая много разве три "
      "эту моя впрочем хорошо свою этой перед иногда лучше чуть том нельзя такой им более всегда конечно "
      "всю между";

// The words that make up about half of running English prose.
constexpr std::string_view kEnglishWords
    = "the of and to a in is it you that he was for on are with as i his they be at one have this from or "
      "had by not but what all were we when your can said there use an each which she do how their if will "
      "up other about out many then them these so some her would make like him into has two more no way "
      "could my than been who its now did get come made may over also after back only just any where "
      "most our us me should very well here must much before through such because those while both again "
      "under never why own off same being does few shall upon yet";

// The Cyrillic letters of the UTF-8 source text in Windows-1251.
std::string ToWin1251(std::string_view utf8)
{
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            continue;
        }
        // A lead byte from 0x80 up is taken to open a two-byte sequence, so the text must hold
        // nothing but ASCII, а to я in either case, and ё. For и, D0 B8 gives 0x438, and 0x438 -
        // 0x410 + 0xC0 = 0xE8; ё lies outside that run and needs its own case.
        const auto next = static_cast<std::uint8_t>(utf8[++i]);
        const int code = ((lead & 0x1F) << 6) | (next & 0x3F);
        bytes += static_cast<char>(code == 0x451 ? 0xB8 : code - 0x410 + 0xC0);
    }
    return bytes;
}

std::unordered_set<std::string> WordSet(const std::string& bytes)
{
    std::unordered_set<std::string> set;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find(' ', start);
        if (end == std::string::npos)
            end = bytes.size();
        // Words must be parted by exactly one blank: a second one would put an empty word into the
        // set.
        set.insert(bytes.substr(start, end - start));
        start = end + 1;
    }
    return set;
}

} // namespace

const std::unordered_set<std::string>& RussianCommonWords()
{
    static const std::unordered_set<std::string> words = WordSet(ToWin1251(kWords));
    return words;
}

const std::unordered_set<std::string>& EnglishCommonWords()
{
    // ASCII letters have the same bytes in Windows-1251, so no conversion is needed.
    static const std::unordered_set<std::string> words = WordSet(std::string(kEnglishWords));
    return words;
}

const std::unordered_set<std::string>& CommonWords(TLanguage language)
{
    return language == TLanguage::Russian ? RussianCommonWords() : EnglishCommonWords();
}

char LowerWin1251(char c)
{
    // Where char is signed, Cyrillic bytes would compare as negative, hence the unsigned copy.
    const auto b = static_cast<std::uint8_t>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF))
        return static_cast<char>(b + 32);
    // Ё stands outside the block whose cases are 32 apart.
    if (b == 0xA8)
        return static_cast<char>(0xB8);
    return c;
}
