#include "tests/monkey/random_text.h"

#include <span>

namespace pimask::monkey {

namespace {

struct CharacterRange {
    int weight;
    char16_t first;
    char16_t last;
};

// clang-format off
constexpr CharacterRange kTypable[] = {
    {20, u'0',      u'1'},       // binary digits, so that rows and bit strings mean something
    {15, u'0',      u'9'},
    { 8, u'-',      u'-'},
    {15, u' ',      u'~'},       // printable ASCII
    {12, u'\u4E00', u'\u9FA5'},  // CJK ideographs
    {10, u'\uFF10', u'\uFF19'},  // full-width digits
    { 4, u'\uFF0B', u'\uFF0B'},  // full-width plus sign
    { 4, u'\uFF0D', u'\uFF0D'},  // full-width hyphen-minus
    { 4, u'\u3000', u'\u3000'},  // ideographic space
};

constexpr CharacterRange kControls[] = {
    {4, u'\n',      u'\n'},
    {3, u'\r',      u'\r'},
    {3, u'\t',      u'\t'},
    {3, u'\x01',    u'\x1F'},
    {1, u'\x7F',    u'\x7F'},
    {1, u'\u2028',  u'\u2029'},  // line and paragraph separators
};

// A box takes a paste only up to its first line break: a long text has
// other control characters only, so that all of it arrives.
constexpr CharacterRange kControlsWithinALine[] = {
    {3, u'\t',      u'\t'},
    {3, u'\x01',    u'\x08'},
    {3, u'\x0E',    u'\x1F'},
    {1, u'\x7F',    u'\x7F'},
};
// clang-format on

QChar Pick(Dice& dice, std::span<const CharacterRange> ranges) {
    int total = 0;
    for (const CharacterRange& range : ranges) {
        total += range.weight;
    }
    qsizetype roll = dice.Below(total);
    for (const CharacterRange& range : ranges) {
        if (roll < range.weight) {
            return QChar(
                static_cast<char16_t>(range.first + dice.Below(range.last - range.first + 1)));
        }
        roll -= range.weight;
    }
    return QChar(ranges.front().first);
}

qsizetype Utf8Length(QChar character) {
    const char16_t code = character.unicode();
    return code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
}

}  // namespace

QChar TypableCharacter(Dice& dice) {
    return Pick(dice, kTypable);
}

QString RandomText(Dice& dice, qsizetype length, bool withControls) {
    QString text;
    text.reserve(length);
    for (qsizetype i = 0; i < length; ++i) {
        text.append(withControls && dice.Percent(10) ? Pick(dice, kControls)
                                                     : Pick(dice, kTypable));
    }
    return text;
}

QString LongText(Dice& dice, qsizetype utf8Bytes) {
    // Runs of one kind of character, as real long texts have them; they
    // also keep the box's text layout down to a manageable number of runs.
    QString text;
    text.reserve(utf8Bytes);
    qsizetype bytes = 0;
    while (bytes < utf8Bytes) {
        const CharacterRange& range = kTypable[dice.Index(std::size(kTypable))];
        const qsizetype run = 1 + dice.Below(2000);
        for (qsizetype i = 0; i < run && bytes < utf8Bytes; ++i) {
            const QChar character =
                dice.Percent(1) ? Pick(dice, kControlsWithinALine)
                                : QChar(static_cast<char16_t>(
                                      range.first + dice.Below(range.last - range.first + 1)));
            text.append(character);
            bytes += Utf8Length(character);
        }
    }
    return text;
}

}  // namespace pimask::monkey
