// One row of the window's control tables: what a control is, where it sits,
// what it says, how it looks, what it runs or shows and where Tab visits it.
// The window is built from a list of these, and nothing else names a control.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/commands.h"
#include "core/form_state.h"
#include "core/pin_table.h"
#include "drivers/driver.h"

namespace pimask::ui {

// What a button of the window itself runs, beside the core's commands:
// reading a configuration or a load line into the window.
enum class WindowAction {
    OpenFile,       // a file chooser, then the chosen file
    ReadClipboard,  // the clipboard's text
    ShowWiring,     // the wiring sheet of the cells, in a dialog
    WritePort,      // the parallel-port configuration read, ported into a new folder
};

enum class ControlKind {
    Label,
    Button,
    EditBox,
    GroupBox,
    SeparatorBar,
    PictureBox,
    LinkLabel,
    OptionButton,  // one of a group of which exactly one is chosen
};

// pixelSize 0 means the application's default font.
struct FontSpec {
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
};

constexpr FontSpec Regular(int pixelSize) {
    return {pixelSize, false, false};
}
constexpr FontSpec Bold(int pixelSize) {
    return {pixelSize, true, false};
}
constexpr FontSpec BoldItalic(int pixelSize) {
    return {pixelSize, true, true};
}

// Colours are written 0xRRGGBB throughout the tables.
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kBlue = 0x0000FF;

// Extra behaviour some controls have, as bit flags.
enum ControlOption : unsigned {
    kNoOption = 0,
    kCentred = 1u << 0,         // edit box: text centred
    kThinBorder = 1u << 1,      // edit box: 1-pixel sunken border instead of the deep one
    kIntegerTyping = 1u << 2,   // edit box: typed characters other than digits and '-' are dropped
    kTakesLeftPress = 1u << 3,  // picture box: a left press is taken and does nothing
};

// The FormState text an edit box shows and edits: a pin cell when column is
// set, else one of the five text boxes.
struct FormText {
    Section section = Section::Dir;
    const PinColumn* column = nullptr;
    TextBox box = TextBox::DirBinary;
};

// Tab visits the groups in this order, and within a group the stops by rank;
// Shift+Tab runs backwards and both wrap around.
enum class FocusGroup { None, DirSection, ExcludeSection, ResultRow, SetAll, Reading };

struct FocusStop {
    FocusGroup group = FocusGroup::None;
    int rank = 0;
};

struct ControlRow {
    std::string_view name;  // also the widget's objectName
    ControlKind kind;
    int x, y, width, height;  // relative to the parent's client area
    std::string text;         // caption; edit boxes take their text from FormState
    FontSpec font{};
    std::uint32_t colour = kBlack;  // text colour; a link label's normal colour
    std::string_view parent{};      // the group box holding the control; empty: the window
    unsigned options = kNoOption;
    std::string_view target{};         // link label: web address; picture box: resource path
    std::optional<Command> command{};  // button: what a click runs
    std::optional<FormText> shows{};   // edit box: the text it shows and edits
    FocusStop focus{};                 // buttons, option buttons and edit boxes
    std::optional<drivers::Driver> chooses{};  // option button: the driver "结果" writes for
    std::optional<WindowAction> action{};      // button: what a click runs instead of a command
};

// A button, with the command it runs and its place in the Tab order.
inline ControlRow Button(std::string_view name, int x, int y, int width, int height,
                         std::string text, FontSpec font, Command command, FocusStop focus) {
    ControlRow row{name, ControlKind::Button, x, y, width, height, std::move(text), font};
    row.command = command;
    row.focus = focus;
    return row;
}

// A button that runs one of the window's own actions.
inline ControlRow ActionButton(std::string_view name, int x, int y, int width, int height,
                               std::string text, WindowAction action, FocusStop focus) {
    ControlRow row{name, ControlKind::Button, x, y, width, height, std::move(text), Bold(12)};
    row.action = action;
    row.focus = focus;
    return row;
}

// An option button choosing the driver whose line "结果" writes.
inline ControlRow DriverOption(std::string_view name, int x, int y, int width, int height,
                               drivers::Driver driver, FocusStop focus) {
    std::string caption(drivers::DriverName(driver));
    ControlRow row{name, ControlKind::OptionButton, x, y, width, height, std::move(caption)};
    row.chooses = driver;
    row.focus = focus;
    return row;
}

}  // namespace pimask::ui
