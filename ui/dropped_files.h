// What a drop on the window brings, told apart before anything is read: a
// file of this machine to open, a text to read, or why it is neither.
#pragma once

#include <QString>

#include <string>

class QMimeData;

namespace pimask::ui {

struct Drop {
    enum class Kind { File, Text, Refused };
    Kind kind = Kind::Refused;
    std::string path;  // File: the path's bytes, as the address spells them
    QString text;      // Text: the text; Refused: why, one sentence
};

// The one file:// address of the drop, when its host is empty, "localhost"
// or `hostName` (this machine's); else its text. Several addresses are
// refused as `pimask A B` is, any other address or host with the reason.
Drop ReadDrop(const QMimeData& data, const QString& hostName);

// What the window says when it is given more than one file to open.
QString OneFileOnly();

}  // namespace pimask::ui
