#include "app/printable_text.h"

#include <QChar>

#include <array>

namespace pimask::app {

namespace {

// The letter of a control character's own escape, or 0 for none.
char NamedEscape(char32_t character) {
    constexpr std::array<char, 14> kNamed{0, 0, 0, 0, 0, 0, 0, 'a', 'b', 't', 'n', 'v', 'f', 'r'};
    if (character == 0x1B) {
        return 'e';
    }
    return character < kNamed.size() ? kNamed.at(character) : '\0';
}

// Each UTF-8 byte of the character as \xHH. By hand: Qt's own conversions
// drop a U+FEFF at the start as a byte order mark.
void AppendHexBytes(QString& out, char32_t character) {
    std::array<unsigned, 4> bytes{};
    std::size_t count = 1;
    if (character < 0x80) {
        bytes[0] = character;
    } else if (character < 0x800) {
        bytes = {0xC0 | (character >> 6), 0x80 | (character & 0x3F)};
        count = 2;
    } else if (character < 0x10000) {
        bytes = {0xE0 | (character >> 12), 0x80 | ((character >> 6) & 0x3F),
                 0x80 | (character & 0x3F)};
        count = 3;
    } else {
        bytes = {0xF0 | (character >> 18), 0x80 | ((character >> 12) & 0x3F),
                 0x80 | ((character >> 6) & 0x3F), 0x80 | (character & 0x3F)};
        count = 4;
    }
    for (std::size_t i = 0; i < count; ++i) {
        out += QStringLiteral("\\x%1").arg(bytes.at(i), 2, 16, QChar(u'0'));
    }
}

}  // namespace

QString PrintableText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // By code point, for the same reason.
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t character =
            pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        if (character == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (QChar::isPrint(character)) {
            out += QStringView(text).mid(i, length);
        } else if (const char named = NamedEscape(character); named != '\0') {
            out += u'\\';
            out += QLatin1Char(named);
        } else {
            AppendHexBytes(out, character);
        }
        i += length;
    }
    return out;
}

}  // namespace pimask::app
