#include "widgets/pasted_text.h"

namespace pimask::widgets {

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
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsLineBreak(text[i])) {
            return text.left(i);
        }
    }
    return text;
}

}  // namespace pimask::widgets
