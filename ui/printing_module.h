// The window's printing (print/printing.h), loaded from its module at the
// first print, so that Qt's printing library is loaded only by those who
// print. The module lies where the build puts it relative to the program's
// own directory, in the build tree as once installed.
#pragma once

#include <QString>

#include <memory>

#include "print/printing.h"

namespace pimask::ui {

// The module's place: beside the program, as this build installs it.
QString PrintingModulePath();

// A new Printing from the module at `path`, or null and, in `failure`, why
// the module could not be loaded. The module, once loaded, stays loaded.
struct LoadedPrinting {
    std::unique_ptr<print::Printing> printing;
    QString failure;
};
LoadedPrinting LoadPrinting(const QString& path = PrintingModulePath());

}  // namespace pimask::ui
