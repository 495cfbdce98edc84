// The window on screens smaller than itself. It runs on an offscreen screen
// of 800 x 480, the size of the official 7-inch panel: the window must
// shrink to fit it, and keep its layout, fonts, focus order and commands.
// Other factors (a 1024 x 600 panel, 720 x 1280 upright) are injected.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <vector>

#include "tests/ui/window_test_support.h"
#include "ui/application_font.h"
#include "ui/control_table.h"
#include "ui/main_window.h"
#include "widgets/edit_box.h"
#include "widgets/picture_box.h"
#include "widgets/separator_bar.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::widgets;
using namespace pimask::ui::test;

namespace {

// The available area the tests below are written for, and the factor its
// 447 pixels of height (480 less the title bar and border) give.
const QRect kPanel(0, 0, 800, 480);
constexpr double kPanelFactor = 447.0 / 648.0;

// The three edges' order between every two controls: -1, 0 or 1 each.
struct EdgeOrder {
    int left, top, right, bottom;
    bool operator==(const EdgeOrder&) const = default;
};

int Sign(int value) {
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

EdgeOrder Order(const QRect& a, const QRect& b) {
    return {Sign(a.left() - b.left()), Sign(a.top() - b.top()), Sign(a.right() - b.right()),
            Sign(a.bottom() - b.bottom())};
}

// Each edge of `shown` lies within a pixel of the row's rectangle times factor.
bool IsScaledFrom(const QRect& shown, const ControlRow& row, double factor) {
    const auto near = [factor](int shownEdge, int rowEdge) {
        return std::abs(shownEdge - rowEdge * factor) <= 1.0;
    };
    return near(shown.x(), row.x) && near(shown.y(), row.y) &&
           near(shown.x() + shown.width(), row.x + row.width) &&
           near(shown.y() + shown.height(), row.y + row.height);
}

std::vector<QString> FocusChain(const QWidget& window) {
    const QWidget* start = Control(window, "十进制编辑框");
    std::vector<QString> names{start->objectName()};
    for (const QWidget* stop = start->nextInFocusChain(); stop != start;
         stop = stop->nextInFocusChain()) {
        if ((stop->focusPolicy() & Qt::TabFocus) != 0) {
            names.push_back(stop->objectName());
        }
    }
    return names;
}

}  // namespace

class WindowScalingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        UseEmbeddedFont();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(available == kPanel,
                 "the offscreen platform did not take the screen of tests/screens/"
                 "panel-800x480.json");
    }

    // The client area for a screen's available area: its own size wherever
    // the 1135 x 681 frame fits, else shrunk until the frame (7 x 33 pixels
    // more than the client area, not shrinking) fits the tighter direction.
    void factorFitsTheFrameIntoTheAvailableArea_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("client");
        QTest::newRow("1280 x 720") << QRect(0, 0, 1280, 720) << QSize(1128, 648);
        QTest::newRow("frame exactly") << QRect(0, 0, 1135, 681) << QSize(1128, 648);
        QTest::newRow("a pixel too narrow") << QRect(0, 0, 1134, 681) << QSize(1127, 647);
        QTest::newRow("1280 x 720, 36-pixel panel") << QRect(0, 36, 1280, 684) << QSize(1128, 648);
        QTest::newRow("1024 x 600") << QRect(0, 0, 1024, 600) << QSize(987, 567);
        QTest::newRow("800 x 480") << QRect(0, 0, 800, 480) << QSize(778, 447);
        QTest::newRow("720 x 1280") << QRect(0, 0, 720, 1280) << QSize(713, 410);
        QTest::newRow("no screen area") << QRect() << QSize(1128, 648);
    }

    void factorFitsTheFrameIntoTheAvailableArea() {
        QFETCH(QRect, available);
        QFETCH(QSize, client);
        const WindowScale scale = WindowScale::ToFit(available);
        QCOMPARE(scale.ClientSize(), client);
        QVERIFY(available.isEmpty() || scale.OuterSize().width() <= available.width());
        QVERIFY(available.isEmpty() || scale.OuterSize().height() <= available.height());
    }

    // Centred on the screen, and moved off a panel or an edge it would
    // reach under; the frame is 1135 x 681 at factor 1, 785 x 480 at the
    // panel's factor.
    void framePlaceIsCentredInsideTheAvailableArea_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        const QRect desktop(0, 0, 1280, 800);
        QTest::newRow("no panel") << 1.0 << desktop << desktop << QPoint(72, 59);
        QTest::newRow("panel clear of the frame")
            << 1.0 << desktop << QRect(0, 40, 1280, 760) << QPoint(72, 59);
        QTest::newRow("tall top panel")
            << 1.0 << desktop << QRect(0, 100, 1280, 700) << QPoint(72, 100);
        QTest::newRow("right-hand panel")
            << 1.0 << desktop << QRect(0, 0, 1180, 800) << QPoint(45, 59);
        QTest::newRow("second screen")
            << 1.0 << QRect(1920, 0, 1280, 800) << QRect(1920, 0, 1280, 800) << QPoint(1992, 59);
        QTest::newRow("fitted to the panel") << kPanelFactor << kPanel << kPanel << QPoint(7, 0);
    }

    void framePlaceIsCentredInsideTheAvailableArea() {
        QFETCH(double, factor);
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        QCOMPARE(WindowScale(factor).FramePlace(screen, available), place);
    }

    // The frame, title bar included, fits the screen and stands inside it.
    void windowShrinksToFitTheScreen() {
        MainWindow window(clipboard_);
        QCOMPARE(window.scale().factor(), kPanelFactor);
        QCOMPARE(window.size(), QSize(778, 447));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(kPanel.contains(QRect(window.pos(), window.scale().OuterSize())));
    }

    void everyControlIsItsRowScaled_data() {
        QTest::addColumn<double>("factor");
        QTest::newRow("800 x 480") << kPanelFactor;
        QTest::newRow("1024 x 600") << 567.0 / 648.0;
        QTest::newRow("720 x 1280") << 713.0 / 1128.0;
        QTest::newRow("half size") << 0.5;
    }

    // Every control keeps its place, scaled, inside the scaled client area
    // and inside its group box; fonts shrink by the same factor.
    void everyControlIsItsRowScaled() {
        QFETCH(double, factor);
        MainWindow window(clipboard_, WindowScale(factor));
        const QRect client(QPoint(0, 0), window.size());
        QCOMPARE(client.size(), QSize(static_cast<int>(std::lround(1128 * factor)),
                                      static_cast<int>(std::lround(648 * factor))));
        const double defaultPoints = QApplication::font().pointSizeF();
        for (const ControlRow& row : ControlTable()) {
            const QString name = Name(row.name);
            const QWidget* widget = Control(window, row.name);
            QVERIFY2(widget != nullptr, qPrintable(name));
            QVERIFY2(IsScaledFrom(widget->geometry(), row, factor), qPrintable(name));
            QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), qPrintable(name));
            const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
            QVERIFY2(client.contains(inWindow), qPrintable(name));
            if (row.font.pixelSize > 0) {
                QCOMPARE(widget->font().pixelSize(),
                         static_cast<int>(std::lround(row.font.pixelSize * factor)));
                QCOMPARE(widget->font().bold(), row.font.bold);
                QCOMPARE(widget->font().italic(), row.font.italic);
            } else {
                QCOMPARE(widget->font().pointSizeF(), defaultPoints * factor);
            }
        }
    }

    // No control overtakes another: wherever one edge stood left of (or
    // above, or level with) another control's edge, it still does.
    void relativePositionsAreKept() {
        MainWindow scaled(clipboard_);
        MainWindow full(clipboard_, WindowScale());
        std::vector<std::pair<QRect, QRect>> places;  // full size, scaled
        for (const ControlRow& row : ControlTable()) {
            if (row.parent.empty()) {
                places.emplace_back(Control(full, row.name)->geometry(),
                                    Control(scaled, row.name)->geometry());
            }
        }
        for (const auto& [fullA, scaledA] : places) {
            for (const auto& [fullB, scaledB] : places) {
                const EdgeOrder before = Order(fullA, fullB);
                const EdgeOrder after = Order(scaledA, scaledB);
                // Two edges a pixel or two apart may meet; none may cross.
                for (const auto& [was, is] : {std::pair{before.left, after.left},
                                              {before.top, after.top},
                                              {before.right, after.right},
                                              {before.bottom, after.bottom}}) {
                    QVERIFY(was * is >= 0);
                    QVERIFY(was != 0 || is == 0);
                }
            }
        }
    }

    void edgesAndLinesAreThinner() {
        MainWindow window(clipboard_);
        for (const EditBox* box : window.findChildren<EditBox*>()) {
            QCOMPARE(box->edgeWidth(), 1);  // 2 x 0.69 and 1 x 0.69 both round to 1
        }
        // A 2-pixel line centred on the top edge leaves one row of it inside.
        const QImage strip = Control(window, "外形框1")->grab().toImage();
        QCOMPARE(strip.pixelColor(strip.width() / 2, 0), QColor(Qt::black));
        QCOMPARE(strip.pixelColor(strip.width() / 2, 1), window.palette().color(QPalette::Window));
    }

    void picturesAreDrawnAtTheScaledSize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("natural");
        QTest::newRow("LinuxCNC logo") << "图片框2" << QSize(64, 59);
        QTest::newRow("Raspberry Pi logo") << "图片框1" << QSize(57, 69);
    }

    void picturesAreDrawnAtTheScaledSize() {
        QFETCH(QString, name);
        QFETCH(QSize, natural);
        MainWindow window(clipboard_);
        const QPixmap picture = window.findChild<PictureBox*>(name)->pixmap();
        const QSize scaled(static_cast<int>(std::lround(natural.width() * kPanelFactor)),
                           static_cast<int>(std::lround(natural.height() * kPanelFactor)));
        QCOMPARE(picture.size(), scaled);
        // Drawn, not blank: the drawing covers its middle.
        const QImage image = picture.toImage();
        QVERIFY(image.pixelColor(scaled.width() / 2, scaled.height() / 2).alpha() > 0);
    }

    void focusOrderIsUnchanged() {
        MainWindow scaled(clipboard_);
        MainWindow full(clipboard_, WindowScale());
        QCOMPARE(FocusChain(scaled), FocusChain(full));
    }

    // The typical use by mouse, at the scaled places of the buttons.
    void buttonsRunTheirCommandsWhereTheyAreShown() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char* name :
             {"按钮16", "按钮53", "二到十按钮", "按钮54", "二到十按钮1", "按钮98", "按钮109"}) {
            const QWidget* button = Control(window, name);
            const QPoint centre = button->geometry().center();
            QWidget* hit = window.childAt(centre);
            QVERIFY2(hit == button, name);
            QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->rect().center());
        }
        QCOMPARE(clipboard.texts,
                 std::vector<std::string>{"loadrt hal_pi_gpio dir=32768 exclude=67076095"});
    }

  private:
    RecordingClipboard clipboard_;
};

QTEST_MAIN(WindowScalingTest)
#include "window_scaling_test.moc"
