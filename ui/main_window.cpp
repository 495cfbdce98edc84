#include "ui/main_window.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "assets/embedded_assets.h"
#include "ui/control_factory.h"
#include "ui/control_table.h"
#include "ui/driver_result.h"
#include "ui/resource_pictures.h"
#include "widgets/colour.h"
#include "widgets/edit_box.h"

namespace pimask::ui {

namespace {

QString Caption() {
    return QStringLiteral("Tolvane") + QString(14, u' ') + QStringLiteral("Raspberry pi LinuxCNC");
}

// The window finds its controls by name; a missing one, or one of another
// kind, is a table error.
template <typename Widget>
Widget* FindControl(const std::unordered_map<std::string_view, QWidget*>& controls,
                    std::string_view name) {
    const auto found = controls.find(name);
    auto* widget = found == controls.end() ? nullptr : qobject_cast<Widget*>(found->second);
    if (widget == nullptr) {
        throw std::logic_error("no control named " + std::string(name));
    }
    return widget;
}

QIcon WindowIcon() {
    // Decoded at build time: no PNG reader at start.
    return QIcon(QPixmap::fromImage(assets::DecodedPixels(QString::fromUtf8(assets::kAppIcon))));
}

// Setting the same text again would move the cursor of the box being typed in.
void ShowText(widgets::EditBox* box, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (box->text() != shown) {
        box->showText(shown);
    }
}

}  // namespace

MainWindow::MainWindow(Clipboard& clipboard, const WindowScale& scale, drivers::Driver driver,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      scale_(scale),
      clipboard_(&clipboard),
      driver_(driver) {
    setWindowTitle(Caption());
    setWindowIcon(WindowIcon());
    setFixedSize(scale_.ClientSize());
    const Controls controls = CreateControls();
    SetFocusOrder(controls);
    // Esc closes the window from whichever control has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    AddReadingShortcuts();
    readingNote_ = FindControl<QLabel>(controls, kReadingNote);
    // Files and texts dropped outside the edit boxes (which take their own).
    setAcceptDrops(true);
    PlaceOnScreen();
    form_.SetObserver(this);
}

MainWindow::~MainWindow() {
    form_.SetObserver(nullptr);
}

MainWindow::Controls MainWindow::CreateControls() {
    // The window keeps the palette it inherits, and each label sets its own
    // black (control_factory.cpp): a palette set here would give every
    // control a copy of its own, and the style, which keeps one drawn button
    // per size and palette, would then draw each of its buttons anew.
    const std::vector<ControlRow>& table = ControlTable();
    Controls controls;
    controls.reserve(table.size());
    for (const ControlRow& control : table) {
        QWidget* parent =
            control.parent.empty() ? this : FindControl<QWidget>(controls, control.parent);
        QWidget* widget = CreateControl(control, parent, scale_);
        controls.emplace(control.name, widget);
        if (control.command) {
            BindButton(FindControl<QPushButton>(controls, control.name), *control.command);
        }
        if (control.shows) {
            BindEditBox(FindControl<widgets::EditBox>(controls, control.name), *control.shows);
        }
        if (control.chooses) {
            BindDriverOption(FindControl<QRadioButton>(controls, control.name), *control.chooses);
        }
        if (control.action) {
            BindAction(FindControl<QPushButton>(controls, control.name), *control.action);
        }
    }
    // Every FormState text needs a box: the observer writes into them all.
    const auto bound = [](const auto& boxes) {
        return std::ranges::find(boxes, nullptr) == boxes.end();
    };
    if (!bound(textBoxes_) || !std::ranges::all_of(cells_, bound)) {
        throw std::logic_error("a FormState text has no edit box in the control table");
    }
    return controls;
}

// The box shows its FormState text, and what the user types becomes it.
void MainWindow::BindEditBox(widgets::EditBox* box, const FormText& shows) {
    if (shows.column != nullptr) {
        const Section section = shows.section;
        const PinColumn& column = *shows.column;
        cells_[Index(section)][Index(column)] = box;
        const Cell& cell = form_.CellAt(section, column);
        box->showText(QString::fromStdString(cell.text));
        box->setBackgroundColour(widgets::ToQColor(static_cast<std::uint32_t>(cell.colour)));
        connect(box, &widgets::EditBox::textEdited, this,
                [this, section, &column](const QString& text) {
                    form_.SetCellText(section, column, text.toStdString());
                });
        return;
    }
    const TextBox textBox = shows.box;
    textBoxes_[Index(textBox)] = box;
    box->showText(QString::fromStdString(form_.Text(textBox)));
    connect(box, &widgets::EditBox::textEdited, this,
            [this, textBox](const QString& text) { form_.SetText(textBox, text.toStdString()); });
}

void MainWindow::BindButton(QPushButton* button, const Command& command) {
    connect(button, &QPushButton::clicked, this, [this, command] { RunButtonCommand(command); });
}

// The option shows whether its driver is the chosen one, and choosing it
// makes it so.
void MainWindow::BindDriverOption(QRadioButton* option, drivers::Driver driver) {
    driverOptions_[static_cast<std::size_t>(driver)] = option;
    option->setChecked(driver == driver_);
    connect(option, &QRadioButton::toggled, this, [this, driver](bool chosen) {
        if (chosen) {
            driver_ = driver;
            ReproposePort();
        }
    });
}

void MainWindow::RunButtonCommand(const Command& command) {
    RunWindowCommand(command, driver_, form_, *clipboard_, shown_ ? &*shown_ : nullptr);
}

void MainWindow::SetFocusOrder(const Controls& controls) {
    const std::vector<const ControlRow*> order = FocusOrder();
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        setTabOrder(FindControl<QWidget>(controls, order[i]->name),
                    FindControl<QWidget>(controls, order[i + 1]->name));
    }
}

// On its screen; a window scaled to fit its available area ends up inside
// that area. With no screen that has an area, the window stays where it is.
void MainWindow::PlaceOnScreen() {
    const QScreen* screen = ScreenForWindow();
    if (screen != nullptr) {
        move(scale_.FramePlace(screen->geometry(), screen->availableGeometry()));
    }
}

widgets::EditBox* MainWindow::CellBox(Section row, const PinColumn& column) const {
    return cells_[Index(row)][Index(column)];
}

void MainWindow::CellTextWritten(Section row, const PinColumn& column, const std::string& text) {
    ShowText(CellBox(row, column), text);
}

void MainWindow::CellColourWritten(Section row, const PinColumn& column, CellColour colour) {
    CellBox(row, column)
        ->setBackgroundColour(widgets::ToQColor(static_cast<std::uint32_t>(colour)));
}

void MainWindow::TextWritten(TextBox box, const std::string& text) {
    ShowText(textBoxes_[Index(box)], text);
}

}  // namespace pimask::ui
