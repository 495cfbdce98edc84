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
    const QFunctionPointer entry = module.resolve(print::kNewPrintingEntry);
    if (entry == nullptr) {
        return {nullptr, module.errorString()};
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): QLibrary's untyped entry
    const auto newPrinting = reinterpret_cast<print::NewPrinting>(entry);
    return {std::unique_ptr<print::Printing>(newPrinting()), {}};
}

}  // namespace pimask::ui
