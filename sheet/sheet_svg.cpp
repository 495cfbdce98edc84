/*
 * Draws a wiring sheet as one SVG text. Draw lets the parts write into a body one below the other,
 * then wraps it in the root element, whose height is known once the last note is placed. The parts
 * share the running y and the list of footnotes, which the pins fill and the notes print, so the
 * pins must come first. Configuration texts are made printable, measured and cut, and escaped
 * last, so that no cut falls inside an entity such as "&amp;".
 */
#include "sheet/sheet_svg.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "core/printable.h"
#include "core/text.h"
#include "core/utf8.h"
#include "drivers/driver.h"

namespace pimask::sheet {

namespace {

// Places, in the drawing's units.
constexpr int kMargin = 30;
// The header must start below the title block, whose third load line piece has its baseline at
// 148, while the board edge line begins at 190 - 16 - 10 = 164.
constexpr int kHeaderTop = 190;
constexpr int kRowHeight = 38;
constexpr int kOddPinX = 400;   // the row nearer the board's middle
constexpr int kEvenPinX = 440;  // the row at the board's edge
constexpr int kEdgeX = 462;
constexpr int kPinRadius = 12;
constexpr int kRoleWidth = 66;
constexpr int kRoleHeight = 24;
constexpr int kStrip = 16;  // the pattern at the role box's left, for black and white
constexpr int kNameWidth = 100;
// Counted in characters of the printable text, before escaping, as are the two other character
// limits.
constexpr std::size_t kLineChars = 96;  // of the load line, per text line
constexpr std::size_t kNameChars = 48;  // of the machine's name
constexpr int kTextLine = 16;
constexpr const char* kFont = "DejaVu Sans, Verdana, Arial, sans-serif";
constexpr const char* kMono = "DejaVu Sans Mono, Consolas, monospace";

// One pass over the input, so the "&" of an entity just written is not escaped again: "a<b"
// becomes "a&lt;b". With both quotes replaced too, the result fits element text and quoted
// attributes alike.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A text from the configuration, safe for the drawing: control characters
// and bytes that are no UTF-8 written out, then escaped.
std::string Shown(std::string_view text) {
    return Escaped(Printable(text));
}

// The first `count` characters of printable UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    // A byte offset that moves by whole characters, so a cut never splits a UTF-8 sequence: with
    // count 1, "é1" gives the two bytes of "é". The step is at least 1, so the loop ends even if a
    // length of 0 comes back. A text shorter than `count` is returned whole.
    std::size_t at = 0;
    for (std::size_t taken = 0; at < text.size() && taken < count; ++taken) {
        at += std::max<std::size_t>(1, Utf8Length(std::string_view(text).substr(at)));
    }
    return text.substr(0, at);
}

// Steps exactly as FirstCharacters does, so a text counted as too long here is really shortened
// there.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        at += std::max<std::size_t>(1, Utf8Length(std::string_view(text).substr(at)));
    }
    return count;
}

std::string Num(int value) {
    return std::to_string(value);
}

using Attributes = std::initializer_list<std::pair<std::string_view, std::string>>;

// "<NAME a="1" b="2"", for the caller to close; the values are numbers,
// colours and names of the program's own, or escaped already.
std::string Tag(std::string_view name, Attributes attributes) {
    // The tag stays open, so Text can still add an attribute and the shapes can end with "/>".
    std::string tag = "<";
    tag += name;
    for (const auto& [key, value] : attributes) {
        tag += ' ';
        tag += key;
        tag += R"(=")";
        tag += value;
        tag += '"';
    }
    return tag;
}

// Collects elements in painting order: SVG paints later ones over earlier ones, so backgrounds
// have to be added before what lies on them.
struct Svg {
    std::string text;

    void Rect(int x, int y, int width, int height, std::string_view fill,
              std::string_view stroke = "#000000", int strokeWidth = 1) {
        text += Tag("rect", {{"x", Num(x)},
                             {"y", Num(y)},
                             {"width", Num(width)},
                             {"height", Num(height)},
                             {"fill", std::string(fill)},
                             {"stroke", std::string(stroke)},
                             {"stroke-width", Num(strokeWidth)}});
        text += "/>\n";
    }
    void Line(int x1, int y1, int x2, int y2, int width = 1) {
        text += Tag("line", {{"x1", Num(x1)},
                             {"y1", Num(y1)},
                             {"x2", Num(x2)},
                             {"y2", Num(y2)},
                             {"stroke", "#000000"},
                             {"stroke-width", Num(width)}});
        text += "/>\n";
    }
    void Circle(int x, int y, int r, std::string_view fill, int strokeWidth = 1) {
        text += Tag("circle", {{"cx", Num(x)},
                               {"cy", Num(y)},
                               {"r", Num(r)},
                               {"fill", std::string(fill)},
                               {"stroke", "#000000"},
                               {"stroke-width", Num(strokeWidth)}});
        text += "/>\n";
    }
    // `shown` is escaped already.
    void Text(int x, int y, const std::string& shown, int size, std::string_view anchor = "start",
              bool bold = false, std::string_view colour = "#000000", const char* font = kFont,
              const std::string& title = {}) {
        // A shortened text keeps its whole self as the group's tooltip.
        if (!title.empty()) {
            // The title is written as given, so the caller must have escaped it, like `shown`.
            text += "<g><title>";
            text += title;
            text += "</title>";
        }
        text += Tag("text", {{"x", Num(x)},
                             {"y", Num(y)},
                             {"font-family", font},
                             {"font-size", Num(size)},
                             {"text-anchor", std::string(anchor)},
                             {"fill", std::string(colour)}});
        // Closes the tag that Tag left open; the weight has to go in before the ">".
        text += bold ? R"( font-weight="bold">)" : ">";
        text += shown;
        text += "</text>";
        text += title.empty() ? "\n" : "</g>\n";
    }
};

std::string_view RoleFill(Role role) {
    switch (role) {
        case Role::Output:
            return kOutputFill;
        case Role::Input:
            return kInputFill;
        case Role::Unused:
            break;
    }
    return kUnusedFill;
}

std::string_view RoleWord(Role role) {
    switch (role) {
        case Role::Output:
            return "OUT";
        case Role::Input:
            return "IN";
        case Role::Unused:
            break;
    }
    return "UNUSED";
}

// The pattern of the role's strip, which tells the roles apart without
// colour: outputs hatched, inputs dotted, unused lines plain.
void Strip(Svg& svg, int x, int y, Role role) {
    if (role == Role::Output) {
        // Starting one box height left of the strip lets the 45 degree lines reach the upper left
        // corner as well. With offset -4 the line would begin left of the strip, so it is clipped
        // to run from (x, y + 20) to (x + 16, y + 4); with offset 11 it runs from (x + 11, y + 24)
        // to (x + 16, y + 19).
        for (int offset = -kRoleHeight; offset < kStrip; offset += 5) {
            // A diagonal from the strip's bottom to its top, clipped to it.
            const int x1 = std::max(x, x + offset);
            // On a diagonal, y falls by as much as x grows, so the distance the clipping moved x
            // gives the matching y.
            const int y1 = y + kRoleHeight - (x1 - (x + offset));
            const int x2 = std::min(x + kStrip, x + offset + kRoleHeight);
            const int y2 = y + kRoleHeight - (x2 - (x + offset));
            svg.Line(x1, y1, x2, y2);
        }
    } else if (role == Role::Input) {
        // Four rows (4, 9, 14, 19) of three dots (4, 9, 14), all inside the 16 by 24 strip.
        for (int dy = 4; dy < kRoleHeight; dy += 5) {
            for (int dx = 4; dx < kStrip; dx += 5) {
                svg.Circle(x + dx, y + dy, 1, "#000000", 0);
            }
        }
    }
    // The dividing line is drawn for each role, so an unused line still shows an empty strip.
    svg.Line(x + kStrip, y, x + kStrip, y + kRoleHeight);
}

void RoleBox(Svg& svg, int x, int y, Role role) {
    // The filled box goes first, or it would cover the pattern and the word.
    svg.Rect(x, y, kRoleWidth, kRoleHeight, RoleFill(role));
    Strip(svg, x, y, role);
    // The word is centred in what the strip leaves free: x + 16 + 50 / 2 = x + 41. "UNUSED" takes
    // a smaller size to fit those 50 units.
    svg.Text(x + kStrip + (kRoleWidth - kStrip) / 2, y + 16, std::string(RoleWord(role)),
             role == Role::Unused ? 9 : 12, "middle", true);
}

struct Supply {
    std::string_view fill;
    std::string_view text;
};

// Fill and text colour are chosen together, so the name stays readable on the dark ground box. For
// a GPIO pin the fill goes unused, since Pin draws no name box there.
Supply SupplyLook(HeaderPinKind kind) {
    switch (kind) {
        case HeaderPinKind::Supply3V3:
            return {"#ffc8a0", "#000000"};
        case HeaderPinKind::Supply5V:
            return {"#ff8080", "#000000"};
        case HeaderPinKind::Ground:
            return {"#303030", "#ffffff"};
        case HeaderPinKind::IdEeprom:
            return {"#d8d8d8", "#000000"};
        case HeaderPinKind::Gpio:
            break;
    }
    return {"#ffffff", "#000000"};
}

// Empty when there are no modifiers, which Pin takes as the sign to centre the signals on the row
// instead of making room for a second line.
std::string ModifiersText(const SheetPin& pin) {
    return pin.modifiers.empty() ? std::string() : "hal_gpio: " + Join(pin.modifiers, ", ");
}

// Draws one sheet once: footnotes_ grows while the pins are drawn and is not reset, so a second
// Draw on the same object would number and print the notes twice. The sheet is held by pointer and
// must outlive the drawing.
class SheetDrawing {
  public:
    explicit SheetDrawing(const WiringSheet& sheet) : sheet_(&sheet) {}

    std::string Draw() {
        Svg body;
        Title(body);
        Board(body);
        for (const SheetPin& pin : sheet_->pins) {
            Pin(body, pin);
        }
        // Below the twenty rows: 190 + 760 + 30 = 980. Legend and Notes each return the y where
        // the next part may start.
        int y = kHeaderTop + 20 * kRowHeight + 30;
        y = Legend(body, y);
        y = Notes(body, y);
        // The legend ends at 1132, so an empty list of notes needs 1162 and the minimum of 1188
        // holds. One note line still fits (1178); two need 1194 and make the sheet taller.
        const int height = std::max(kSheetMinHeight, y + kMargin);
        std::string svg = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                          "\n";
        svg += Tag("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                           {"version", "1.1"},
                           {"width", Num(kSheetWidth)},
                           {"height", Num(height)},
                           {"viewBox", "0 0 " + Num(kSheetWidth) + " " + Num(height)}});
        svg += ">\n<title>Wiring sheet: " + Shown(sheet_->name) + "</title>\n";
        // A white ground under the whole drawing, without which a viewer may show its own
        // background; it has to precede the body.
        svg += Tag("rect", {{"x", "0"},
                            {"y", "0"},
                            {"width", Num(kSheetWidth)},
                            {"height", Num(height)},
                            {"fill", "#ffffff"},
                            {"stroke", "none"}});
        svg += "/>\n" + body.text + "</svg>\n";
        return svg;
    }

  private:
    void Title(Svg& svg) {
        svg.Text(kMargin, 44, "Raspberry Pi 40-pin header: wiring sheet", 13);
        const std::string name = Printable(sheet_->name);
        // A long name keeps 47 characters and the ellipsis is the 48th. The tooltip below carries
        // the full name in either case.
        const std::string shownName =
            CharacterCount(name) > kNameChars ? FirstCharacters(name, kNameChars - 1) + "…" : name;
        svg.Text(kMargin, 76, Escaped(shownName), 24, "start", true, "#000000", kFont,
                 Escaped(name));
        svg.Text(kSheetWidth - kMargin, 76, Shown(sheet_->date), 16, "end", true);
        svg.Text(kMargin, 100,
                 "driver " + std::string(drivers::DriverName(sheet_->driver)) +
                     ": the pins it creates for this load line",
                 12);
        // The load line in up to three pieces, cut after a blank or a comma.
        std::string rest = Printable(sheet_->loadLine);
        std::vector<std::string> pieces;
        // Each round takes at most 96 characters off the front of the rest. The cut falls behind
        // the last blank or comma, which stays at the end of its piece, so the pieces joined give
        // the line again. A stretch with no such place, or with one just at its start, is cut at
        // the full 96, so each piece takes something away.
        while (!rest.empty() && pieces.size() < 3) {
            std::string piece = rest;
            if (CharacterCount(rest) > kLineChars) {
                piece = FirstCharacters(rest, kLineChars);
                const std::size_t cut = piece.find_last_of(" ,");
                if (cut != std::string::npos && cut > 0) {
                    piece.resize(cut + 1);
                }
            }
            rest.erase(0, piece.size());
            pieces.push_back(std::move(piece));
        }
        // What three pieces cannot hold is dropped from the drawing, and the ellipsis replaces the
        // last character so that the piece grows no longer. A rest that is not empty means the
        // loop has run, so back() exists.
        if (!rest.empty()) {
            pieces.back() = FirstCharacters(pieces.back(), CharacterCount(pieces.back()) - 1) + "…";
        }
        int y = 120;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // The first piece carries the whole load line as its tooltip, including what was
            // dropped.
            svg.Text(kMargin, y, Escaped(pieces[i]), 11, "start", false, "#000000", kMono,
                     i == 0 ? Shown(sheet_->loadLine) : std::string());
            y += 14;
        }
    }

    static void Board(Svg& svg) {
        // The board spans y from 174 to 946 and must be drawn before the pins that lie on it. The
        // header's frame, x from 380 to 460, ends just short of the edge line at 462.
        const int top = kHeaderTop - 16;
        const int height = 20 * kRowHeight + 12;
        // The board under the header's inner row, its edge beside the outer row.
        svg.Rect(kMargin / 2, top, kEdgeX - kMargin / 2, height, "#e4f0e4", "none", 0);
        svg.Line(kEdgeX, top - 10, kEdgeX, top + height + 10, 3);
        svg.Text(kEdgeX + 4, top - 2, "board edge", 9);
        svg.Text(kMargin / 2 + 6, top + 14, "the board, seen from above", 10, "start", false,
                 "#406040");
        svg.Rect(kOddPinX - 20, kHeaderTop - 8 - 8, kEvenPinX - kOddPinX + 40, 20 * kRowHeight + 4,
                 "none", "#000000", 2);
    }

    void Pin(Svg& svg, const SheetPin& pin) {
        const HeaderPin& board = *pin.board;
        // Odd pins form the left column, even ones the right, two to a row: pins 1 and 2 are row
        // 0, pins 39 and 40 row 19. Pin 7 falls in row 3, at 190 + 114 + 19 - 8 = 315.
        const bool odd = board.number % 2 == 1;
        const int row = (board.number - 1) / 2;
        const int cy = kHeaderTop + row * kRowHeight + kRowHeight / 2 - 8;
        const int cx = odd ? kOddPinX : kEvenPinX;
        if (board.number == 1) {
            // Pin 1's pad is square on the board; the arrow finds it.
            svg.Rect(cx - kPinRadius, cy - kPinRadius, 2 * kPinRadius, 2 * kPinRadius, "#ffffff",
                     "#000000", 3);
        } else {
            svg.Circle(cx, cy, kPinRadius, "#ffffff", 1);
        }
        svg.Text(cx, cy + 4, Num(board.number), 11, "middle", true);
        // Name, role box and signals run outwards from the pin.
        const int direction = odd ? -1 : 1;
        const int nameNear = cx + direction * (kPinRadius + 8);
        const int nameFar = nameNear + direction * kNameWidth;
        const Supply look = SupplyLook(board.kind);
        if (board.kind != HeaderPinKind::Gpio) {
            // SVG wants the left edge, which is the far end of the name on the odd side and the
            // near end on the even side.
            svg.Rect(std::min(nameNear, nameFar), cy - 12, kNameWidth, 24, look.fill, "#000000");
        }
        const int nameX = odd ? nameNear - 4 : nameNear + 4;
        const std::string_view anchor = odd ? "end" : "start";
        // A name on its own sits in the middle of the row; with a second line below it, it moves
        // up by 6.
        svg.Text(nameX, cy + (board.role.empty() ? 5 : -1), std::string(board.name), 13, anchor,
                 true, look.text);
        if (!board.role.empty()) {
            svg.Text(nameX, cy + 11, std::string(board.role), 9, anchor, false, look.text);
        }
        // Supply and ground pins end here, and so do the ID EEPROM's pins unless the driver is
        // hal_gpio: they have no role or signals to show.
        if (!IsDriverLine(*sheet_, pin)) {
            return;
        }
        const int roleX = odd ? nameFar - 6 - kRoleWidth : nameFar + 6;
        RoleBox(svg, roleX, cy - kRoleHeight / 2, pin.role);
        const int signalX = odd ? roleX - 8 : roleX + kRoleWidth + 8;
        const std::string signals = Printable(SignalsText(pin));
        std::string drawn = signals;
        std::string title;
        // The mark counts towards the 24 characters: " [1]" takes 4 and the ellipsis 1, so 19 of
        // the text remain, and 18 from " [10]" on. The mark is ASCII, so its size in bytes is its
        // length in characters. The number is the entry's place in footnotes_, counted from 1,
        // which Notes prints again.
        if (CharacterCount(signals) > kSignalChars) {
            footnotes_.push_back(signals);
            const std::string mark = " [" + Num(static_cast<int>(footnotes_.size())) + "]";
            drawn = FirstCharacters(signals, kSignalChars - mark.size() - 1) + "…" + mark;
            title = Escaped(signals);
        }
        const std::string modifiers = ModifiersText(pin);
        svg.Text(signalX, cy + (modifiers.empty() ? 5 : -1), Escaped(drawn), 12, anchor, false,
                 "#000000", kFont, title);
        if (!modifiers.empty()) {
            svg.Text(signalX, cy + 11, Escaped(modifiers), 9, anchor, true);
        }
    }

    // Needs nothing of the sheet itself, and returns the y at which the notes begin.
    static int Legend(Svg& svg, int y) {
        svg.Text(kMargin, y, "Legend", 13, "start", true);
        y += 10;
        constexpr std::array kRoles{
            std::pair{Role::Output, "output: the driver drives the line (window: green)"},
            std::pair{Role::Input, "input: the driver reads the line (window: yellow)"},
            std::pair{Role::Unused, "unused: the driver leaves the line alone (window: white)"},
        };
        for (const auto& [role, words] : kRoles) {
            // The samples come from the same RoleBox as the pins, so the legend follows any change
            // of fill, pattern or word.
            RoleBox(svg, kMargin, y, role);
            svg.Text(kMargin + kRoleWidth + 10, y + 16, words, 12);
            y += kRoleHeight + 6;
        }
        svg.Text(kMargin, y + 12,
                 "3V3, 5V: supply;  GND: ground;  ID_SD, ID_SC: the HAT ID EEPROM's bus, keep "
                 "free",
                 11);
        svg.Text(kMargin, y + 12 + kTextLine,
                 "Pin 1 is the square pad. Signals are the HAL signals the configuration's "
                 "nets link to the driver's pins.",
                 11);
        return y + 12 + 2 * kTextLine + 8;
    }

    // Must run after the last pin, since the pins fill footnotes_. The footnotes are stored
    // unescaped and escaped here, whereas the sheet's own notes still need Shown.
    int Notes(Svg& svg, int y) {
        for (std::size_t i = 0; i < footnotes_.size(); ++i) {
            svg.Text(kMargin, y, "[" + Num(static_cast<int>(i + 1)) + "] " + Escaped(footnotes_[i]),
                     11);
            y += kTextLine;
        }
        for (const std::string& note : sheet_->notes) {
            svg.Text(kMargin, y, "Note: " + Shown(note), 11, "start", false, "#c00000");
            y += kTextLine;
        }
        return y;
    }

    const WiringSheet* sheet_;            // never null
    std::vector<std::string> footnotes_;  // printable, not yet escaped
};

}  // namespace

// Keeps the order of pin.linked and returns raw configuration text, so a caller that draws it has
// to make it printable and escape it. A pin without links gives an empty text.
std::string SignalsText(const SheetPin& pin) {
    std::vector<std::string> parts;
    parts.reserve(pin.linked.size());
    for (const SheetSignal& signal : pin.linked) {
        parts.push_back(signal.signal + (signal.halPin.ends_with("-in-not") ? " (not)" : ""));
    }
    return Join(parts, ", ");
}

std::string SheetSvg(const WiringSheet& sheet) {
    return SheetDrawing(sheet).Draw();
}

}  // namespace pimask::sheet
