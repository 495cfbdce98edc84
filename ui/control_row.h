// One row of the window's control tables: what a control is, where it sits,
// what it says and how it looks. The window is built from a list of these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pimask::ui {

enum class ControlKind { Label, Button, EditBox, GroupBox, SeparatorBar, PictureBox, LinkLabel };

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

struct ControlRow {
    std::string_view name;  // also the widget's objectName
    ControlKind kind;
    int x, y, width, height;  // relative to the parent's client area
    std::string text;         // caption; edit boxes take their text from FormState
    FontSpec font{};
    std::uint32_t colour = kBlack;  // text colour; a link label's normal colour
    std::string_view parent{};      // the group box holding the control; empty: the window
    unsigned options = kNoOption;
    std::string_view target{};  // link label: web address; picture box: resource path
};

}  // namespace pimask::ui
