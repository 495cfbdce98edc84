// The window's printing, which lives in a module of its own: the window
// loads it when the user first prints (ui/printing_module.h), so that Qt's
// printing library is loaded only by those who print, not at every start.
// This header is all the window and the module share: no Qt printing type
// crosses it.
#pragma once

#include <QString>

#include <functional>

class QPaintDevice;
class QWidget;

namespace pimask::print {

// Draws the page onto `page`, a printer of `dotsPerInch` dots per inch;
// false when it could not.
using DrawPage = std::function<bool(QPaintDevice& page, int dotsPerInch)>;

// One printer and its settings, kept from one print to the next.
class Printing {
  public:
    Printing() = default;
    virtual ~Printing() = default;
    Printing(const Printing&) = delete;
    Printing& operator=(const Printing&) = delete;
    Printing(Printing&&) = delete;
    Printing& operator=(Printing&&) = delete;

    // Opens the print dialog, named `dialogName`, over `parent`, without
    // waiting for it; once the user accepts it, `draw` draws the page on the
    // printer chosen, and `notPrinted` runs when it could not.
    virtual void ChooseAndPrint(QWidget* parent, const QString& dialogName, DrawPage draw,
                                std::function<void()> notPrinted) = 0;
};

// The module's one entry, found by this name: a new Printing, which the
// caller owns.
using NewPrinting = Printing* (*)();
inline constexpr char kNewPrintingEntry[] = "pimask_new_printing";

}  // namespace pimask::print
