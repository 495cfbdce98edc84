// "接线图  Wiring": the sheet of the cells, with the signals of the
// configuration last opened, in a dialog over the window.
#include "sheet/sheet_svg.h"
#include "ui/main_window.h"
#include "ui/window_sheet.h"
#include "ui/wiring_dialog.h"

namespace pimask::ui {

void MainWindow::ShowWiring() {
    auto* dialog = new WiringDialog(
        sheet::SheetSvg(WindowSheet(form_, driver_, reading_.configuration.get())), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

}  // namespace pimask::ui
