// The program's one window: builds its controls from the control table,
// binds each button to the command its row gives and shows FormState as it
// changes.
#pragma once

#include <QWidget>

#include <array>
#include <string_view>
#include <unordered_map>

#include "core/commands.h"
#include "core/form_state.h"
#include "drivers/driver.h"
#include "ui/window_scale.h"

class QPushButton;
class QRadioButton;

namespace pimask::ui {

class EditBox;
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

  private:
    // The window's controls by object name, kept while they are wired up.
    using Controls = std::unordered_map<std::string_view, QWidget*>;

    Controls CreateControls();
    void BindEditBox(EditBox* box, const FormText& shows);
    void BindButton(QPushButton* button, const Command& command);
    void BindDriverOption(QRadioButton* option, drivers::Driver driver);
    static void SetFocusOrder(const Controls& controls);
    void PlaceOnScreen();
    void RunButtonCommand(const Command& command);

    EditBox* CellBox(Section row, const PinColumn& column) const;

    void CellTextWritten(Section row, const PinColumn& column, const std::string& text) override;
    void CellColourWritten(Section row, const PinColumn& column, CellColour colour) override;
    void TextWritten(TextBox box, const std::string& text) override;

    WindowScale scale_;
    FormState form_;
    Clipboard* clipboard_;  // never null
    drivers::Driver driver_;
    std::array<std::array<EditBox*, kColumnCount>, kSections.size()> cells_{};  // by section
    std::array<EditBox*, kTextBoxCount> textBoxes_{};
};

}  // namespace pimask::ui
