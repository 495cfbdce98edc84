// The window beside the main one that shows what was read from a machine
// configuration: check's findings, one per row, and the choice between the
// file's own plan and fit's plan for the cells.
#pragma once

#include <QWidget>

#include "ui/window_port.h"
#include "ui/window_reading.h"
#include "ui/window_scale.h"

class QLabel;
class QListView;
class QRadioButton;
class QTableWidget;

namespace pimask::ui {

class FindingsModel;

enum class PlanChoice { File, Fitted };

// The screen rows of the main window that the findings window may cover
// from, when it finds no room beside it: its footer's top, and the end of
// its lowest row of cells, which it never covers.
struct CoverLimits {
    int footerTop = 0;
    int cellsEnd = 0;
};

class FindingsWindow : public QWidget {
    Q_OBJECT

  public:
    // parent: the main window, which it stays above; its scale sizes the
    // fonts and the window alike.
    FindingsWindow(const WindowScale& scale, QWidget* parent);

    // Shows the reading's findings and plans; `chosen` is checked, when it
    // has a plan.
    void Show(const WindowReading& reading, PlanChoice chosen);

    // A parallel-port configuration's port: a line that says what it is
    // (or, after "移植  Port…", where it was written and check's verdict,
    // or why nothing was), over its wiring table. Both hidden for null.
    void ShowPort(const WindowPort* port, const WrittenPort* written);

    // In the roomiest free strip of the screen beside the main window's
    // frame (below, right, left or above it), shrunk to fit it. Where none
    // has room, over the main window's lower part, within `cover`, down to
    // the bottom of the screen.
    void PlaceBeside(const QWidget& mainWindow, const CoverLimits& cover);

  signals:
    void planChosen(PlanChoice choice);
    // Its "复制" was pressed: the chosen plan's line goes to the clipboard,
    // as the main window's "复制" puts it there, which this window may cover.
    void copyChosen();

  private:
    WindowScale scale_;
    QLabel* source_;
    QListView* findings_;
    FindingsModel* model_;
    QLabel* portStatus_;
    QTableWidget* wiring_;
    QRadioButton* filePlan_;
    QRadioButton* fittedPlan_;
};

}  // namespace pimask::ui
