/*
 * Cuts a pasted text down to what stands before its first line break.
 */
#include "ui/pasted_text.h"

#include <algorithm>

namespace pimask::ui {

namespace {

bool IsLineBreak(QChar character) {
    switch (character.unicode()) {
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            return true;
        default:
            return false;
    }
}

}  // namespace

QString PastedLine(const QString& text) {
    const auto end = std::find_if(text.begin(), text.end(), IsLineBreak);
    // "ab\r\ncd" gives "ab"; a text that begins with a break gives an empty string.
    return end == text.end() ? text : text.left(end - text.begin());
}

}  // namespace pimask::ui
