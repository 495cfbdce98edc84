#include "ui/printing_module.h"

#include <QCoreApplication>
#include <QLibrary>

namespace pimask::ui {

QString PrintingModulePath() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/" PIMASK_PRINT_MODULE_RELATIVE_PATH);
}

LoadedPrinting LoadPrinting(const QString& path) {
    // Never unloaded: the printing it makes lives on after this.
    QLibrary module(path);
    if (!module.load()) {
        return {nullptr, module.errorString()};
    }
    const auto newPrinting =
        reinterpret_cast<print::NewPrinting>(module.resolve(print::kNewPrintingEntry));
    if (newPrinting == nullptr) {
        return {nullptr, module.errorString()};
    }
    return {std::unique_ptr<print::Printing>(newPrinting()), {}};
}

}  // namespace pimask::ui
