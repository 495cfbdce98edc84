// The window's own colours hold on any desktop: under a dark theme, whose
// palette draws text light on dark in every state, the labels and edit
// boxes still show the black, red and blue of their rows on white boxes.
#include <QApplication>
#include <QPalette>
#include <QTest>

#include "tests/ui/window_test_support.h"
#include "ui/application_font.h"
#include "ui/control_table.h"
#include "ui/main_window.h"
#include "widgets/colour.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::widgets;
using namespace pimask::ui::test;

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

// Light text on dark, with the disabled state differing from the others.
QPalette DarkTheme() {
    QPalette palette = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        palette.setColor(role, QColor(230, 230, 230));
        palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    }
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::Window, QColor(50, 50, 50));
    return palette;
}

// The first state in which role is not colour; empty when all agree.
QString WrongState(const QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    for (const QPalette::ColorGroup group : kGroups) {
        const QColor shown = widget.palette().color(group, role);
        if (shown != colour) {
            return QStringLiteral("%1: state %2 shows %3, not %4")
                .arg(widget.objectName())
                .arg(group)
                .arg(shown.name(), colour.name());
        }
    }
    return {};
}

}  // namespace

class WindowColoursTest : public QObject {
    Q_OBJECT

  private slots:
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static): QTest runs slots
    void initTestCase() {
        UseEmbeddedFont();
        QApplication::setPalette(DarkTheme());
    }

    void textColoursIgnoreTheDesktopTheme() {
        MainWindow window(clipboard_);
        for (const ControlRow& control : ControlTable()) {
            const QWidget* widget = Control(window, control.name);
            QVERIFY(widget != nullptr);
            QString wrong;
            if (control.kind == ControlKind::Label || control.kind == ControlKind::LinkLabel) {
                wrong = WrongState(*widget, QPalette::WindowText, ToQColor(control.colour));
            } else if (control.kind == ControlKind::EditBox) {
                wrong = WrongState(*widget, QPalette::Text, ToQColor(control.colour));
                if (wrong.isEmpty()) {
                    wrong = WrongState(*widget, QPalette::Base, ToQColor(kWhite));
                }
            }
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }

  private:
    RecordingClipboard clipboard_;
};

QTEST_MAIN(WindowColoursTest)
#include "window_colours_test.moc"
