// Records every write FormState reports, as readable lines, for tests that
// check which writes a command makes and in what order.
#pragma once

#include <string>
#include <vector>

#include "core/form_state.h"
#include "ui/object_names.h"

namespace pimask::testing {

inline std::string ColourName(CellColour colour) {
    switch (colour) {
        case CellColour::White:
            return "White";
        case CellColour::Green:
            return "Green";
        case CellColour::Yellow:
            return "Yellow";
    }
    return "?";
}

class RecordingObserver : public FormObserver {
  public:
    void CellTextWritten(Section row, const PinColumn& column, const std::string& text) override {
        writes.push_back(std::string(ui::CellName(row, column)) + " text " + text);
    }
    void CellColourWritten(Section row, const PinColumn& column, CellColour colour) override {
        writes.push_back(std::string(ui::CellName(row, column)) + " colour " + ColourName(colour));
    }
    void TextWritten(TextBox box, const std::string& text) override {
        writes.push_back(std::string(ui::BoxName(box)) + " text " + text);
    }

    std::vector<std::string> writes;
};

}  // namespace pimask::testing
