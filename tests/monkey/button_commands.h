// The command each of the window's buttons ought to run, worked out from
// what the user sees: its caption, the band of the window it stands in
// (dir section, exclude section, result row) and, for a per-pin button, the
// pin cell it stands over or under.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <vector>

#include "core/commands.h"

namespace pimask::monkey {

struct ButtonCommand {
    QPushButton* button = nullptr;
    Command command;
};

// Every push button of the window with its command, but for the title
// band's, which read files and the clipboard. Fills `problem` and
// returns nothing when a button's caption and place call for no command,
// or two buttons for the same one.
std::vector<ButtonCommand> ExpectedButtonCommands(const QWidget& window, QString& problem);

// For failure messages: "MarkUnused GPIO 6", "BuildBinary dir", ...
QString Describe(const Command& command);

}  // namespace pimask::monkey
