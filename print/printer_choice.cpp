// The printing module: Qt's print dialog over the window, and a printer
// that keeps the user's choices while the module's owner lives.
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

#include "print/printing.h"

namespace pimask::print {

namespace {

class PrinterChoice final : public Printing {
  public:
    void ChooseAndPrint(QWidget* parent, const QString& dialogName, DrawPage draw,
                        std::function<void()> notPrinted) override {
        auto* dialog = new QPrintDialog(&printer_, parent);
        dialog->setObjectName(dialogName);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, qOverload<>(&QDialog::accepted), dialog,
                         [this, draw = std::move(draw), notPrinted = std::move(notPrinted)] {
                             if (!draw(printer_, printer_.resolution())) {
                                 notPrinted();
                             }
                         });
        dialog->open();
    }

  private:
    QPrinter printer_{QPrinter::HighResolution};
};

}  // namespace

}  // namespace pimask::print

// Found by name (kNewPrintingEntry) when the module is loaded.
extern "C" Q_DECL_EXPORT pimask::print::Printing* pimask_new_printing() {
    return new pimask::print::PrinterChoice;
}
