/*
 * Lays a wiring sheet out as text: a title, the load line, a table of the header's pins, then the
 * notes. Rows of six cells are gathered first and padded together by FormatTable. Names, signals
 * and notes pass through Printable on their way in.
 */
#include "cli/sheet_table.h"

#include "cli/printable.h"
#include "cli/text_table.h"
#include "core/text.h"

namespace pimask::cli {

std::string SheetTable(const sheet::WiringSheet& sheet) {
    std::string text = "Wiring sheet: " + Printable(sheet.name) + ", " + sheet.date + "\n" +
                       Printable(sheet.loadLine) + "\n\n";
    std::vector<TextRow> rows{{"PIN", "BOARD", "BUS", "ROLE", "HAL PIN", "SIGNAL"}};
    for (const sheet::SheetPin& pin : sheet.pins) {
        // Every pin must have its board entry set; it is read without a null test.
        const HeaderPin& board = *pin.board;
        TextRow row{std::to_string(board.number),
                    std::string(board.name),
                    board.role.empty() ? "-" : std::string(board.role),
                    "-",
                    "-",
                    "-"};
        // Pins that are not lines of the driver keep "-" in the last three columns.
        if (!sheet::IsDriverLine(sheet, pin)) {
            rows.push_back(std::move(row));
            continue;
        }
        row[3] = std::string(RoleName(pin.role));
        if (!pin.modifiers.empty()) {
            row[3] += " (" + Join(pin.modifiers, ", ") + ")";
        }
        if (pin.halPins.empty()) {
            rows.push_back(std::move(row));
            continue;
        }
        for (std::size_t i = 0; i < pin.halPins.size(); ++i) {
            // Each HAL pin gets a row, and only the first repeats the header pin's cells. With two
            // HAL pins, the second row starts with four empty cells.
            TextRow line = i == 0 ? row : TextRow{"", "", "", "", "", ""};
            line[4] = pin.halPins[i];
            line[5] = "-";
            // A HAL pin without a linked signal keeps its "-".
            for (const sheet::SheetSignal& signal : pin.linked) {
                if (signal.halPin == pin.halPins[i]) {
                    line[5] = Printable(signal.signal);
                }
            }
            rows.push_back(std::move(line));
        }
    }
    text += FormatTable(rows);
    for (const std::string& note : sheet.notes) {
        text += "note: " + Printable(note) + "\n";
    }
    return text;
}

}  // namespace pimask::cli
