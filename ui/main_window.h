// The program's one window: builds its controls from the control table,
// binds each button to the command its row gives and shows FormState as it
// changes.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/commands.h"
#include "core/form_state.h"
#include "drivers/driver.h"
#include "ui/control_row.h"
#include "ui/findings_window.h"
#include "ui/window_port.h"
#include "ui/window_reading.h"
#include "ui/window_scale.h"

class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QPushButton;
class QRadioButton;

namespace pimask::widgets {
class EditBox;
}  // namespace pimask::widgets

namespace pimask::ui {

struct FormText;

class MainWindow : public QWidget, private FormObserver {
    Q_OBJECT

  public:
    // clipboard: where the copy button puts the result; must outlive the
    // window. scale: how much smaller than its own size the window is shown,
    // by default as much as it takes to fit the screen it opens on. driver: the
    // one chosen at first, whose line "结果" writes until another is chosen.
    explicit MainWindow(Clipboard& clipboard,
                        const WindowScale& scale = WindowScale::ForWindowScreen(),
                        drivers::Driver driver = drivers::Driver::PiGpio,
                        QWidget* parent = nullptr);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    MainWindow(MainWindow&&) = delete;
    MainWindow& operator=(MainWindow&&) = delete;

    const WindowScale& scale() const { return scale_; }
    drivers::Driver driver() const { return driver_; }
    const FormState& form() const { return form_; }
    FormState& form() { return form_; }

    // Reads an INI or HAL file (or a text holding a load line) into the
    // window: the cells show its load line's plan, the line below the title
    // says what was read or why nothing was, and a configuration's findings
    // open beside the window. Nothing changes when nothing could be read.
    void OpenFile(const QString& path);
    // The same for a path given as its bytes, which need not be UTF-8.
    void OpenPath(const std::string& path);
    void ReadText(const QString& text);
    // Says on the line below the title why nothing was read.
    void ShowRefusal(const QString& why);
    // Asked before the clipboard is read: why it is not to be read (an
    // owner that does not answer would freeze the window), or empty.
    void SetClipboardCheck(std::function<QString()> check) { clipboardCheck_ = std::move(check); }
    // The window beside this one with the last configuration's findings;
    // null until one was read.
    FindingsWindow* findingsWindow() const { return findingsWindow_; }
    // "移植  Port…": writes the parallel-port configuration read last,
    // ported to the chosen driver, as a new folder at `destination`, and
    // says on the line below the title where it went and check's verdict,
    // or why nothing was written.
    void WritePortTo(const QString& destination);
    // The port of the parallel-port configuration read last, for the
    // driver chosen; null when the last configuration was none.
    const WindowPort* port() const { return port_ ? &*port_ : nullptr; }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The window's controls by object name, kept while they are wired up.
    using Controls = std::unordered_map<std::string_view, QWidget*>;

    Controls CreateControls();
    void BindEditBox(widgets::EditBox* box, const FormText& shows);
    void BindButton(QPushButton* button, const Command& command);
    void BindDriverOption(QRadioButton* option, drivers::Driver driver);
    void BindAction(QPushButton* button, WindowAction action);
    void AddReadingShortcuts();
    void RunAction(WindowAction action);
    void ChooseFile();
    void ShowWiring();
    void ChoosePortFolder();
    void ProposePortOf(const WindowReading& reading);
    void ShowProposal(const std::string& source);
    void ShowPortInFindings();
    void ReproposePort();
    void ReadClipboard();
    void ShowReading(WindowReading reading);
    void ShowPlan(const LinePlan& plan);
    void ChoosePlan(PlanChoice choice);
    void ShowFindings();
    void SetNote(const QString& note, bool refused);
    static void SetFocusOrder(const Controls& controls);
    void PlaceOnScreen();
    void RunButtonCommand(const Command& command);

    widgets::EditBox* CellBox(Section row, const PinColumn& column) const;

    void CellTextWritten(Section row, const PinColumn& column, const std::string& text) override;
    void CellColourWritten(Section row, const PinColumn& column, CellColour colour) override;
    void TextWritten(TextBox box, const std::string& text) override;

    WindowScale scale_;
    FormState form_;
    Clipboard* clipboard_;  // never null
    drivers::Driver driver_;
    std::array<std::array<widgets::EditBox*, kColumnCount>, kSections.size()>
        cells_{};  // by section
    std::array<widgets::EditBox*, kTextBoxCount> textBoxes_{};
    std::array<QRadioButton*, 2> driverOptions_{};  // by driver
    QLabel* readingNote_ = nullptr;
    FindingsWindow* findingsWindow_ = nullptr;
    WindowReading reading_;               // the last configuration read, for its two plans
    std::optional<LinePlan> shown_;       // the plan last read into the cells, for "结果"
    std::optional<WindowPort> port_;      // the parallel-port configuration's port
    std::optional<WrittenPort> written_;  // what "移植  Port…" wrote last, or why not
    bool findingsPending_ = false;        // read before the window was shown
    std::function<QString()> clipboardCheck_;
};

// What `pimask FILE` opens: the one file named, or, for more, a note that
// the window opens one (a configuration of several HAL files is opened by
// its INI file).
void OpenCommandLineFiles(MainWindow& window, const std::vector<std::string>& files);

}  // namespace pimask::ui
