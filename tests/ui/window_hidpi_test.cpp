// The window on a screen of two device pixels per pixel (QT_SCALE_FACTOR=2
// on a 2560 x 1600 offscreen screen): the layout is the 1x layout, and the
// pictures are drawn from their drawings at the screen's pixel density.
#include <QScreen>
#include <QTest>

#include "tests/ui/window_test_support.h"
#include "ui/application_font.h"
#include "ui/main_window.h"
#include "widgets/picture_box.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::widgets;
using namespace pimask::ui::test;

class WindowHiDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        UseEmbeddedFont();
        QVERIFY2(qFuzzyCompare(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0),
                 "the test runs with QT_SCALE_FACTOR=2");
    }

    void layoutIsTheOneOfTheWindowsOwnSize() {
        MainWindow window(clipboard_);
        QVERIFY(window.scale().isIdentity());
        QCOMPARE(window.size(), QSize(1128, 648));
        QCOMPARE(Control(window, "编辑框53")->geometry(), QRect(328, 592, 512, 40));
    }

    void picturesHaveDevicePixels_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("shown");  // in pixels of the layout
        QTest::newRow("LinuxCNC logo") << 1.0 << "图片框2" << QSize(64, 59);
        QTest::newRow("Raspberry Pi logo") << 1.0 << "图片框1" << QSize(57, 69);
        QTest::newRow("LinuxCNC logo, scaled") << 0.5 << "图片框2" << QSize(32, 30);
        QTest::newRow("Raspberry Pi logo, scaled") << 0.5 << "图片框1" << QSize(29, 35);
    }

    // Twice as many pixels each way, shown at the layout's size: not a 1x
    // bitmap stretched by the style.
    void picturesHaveDevicePixels() {
        QFETCH(double, factor);
        QFETCH(QString, name);
        QFETCH(QSize, shown);
        MainWindow window(clipboard_, WindowScale(factor));
        const QPixmap picture = window.findChild<PictureBox*>(name)->pixmap();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.size(), shown * 2);
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(shown));
        const QImage image = picture.toImage();
        QVERIFY(image.pixelColor(shown.width(), shown.height()).alpha() > 0);
    }

  private:
    RecordingClipboard clipboard_;
};

QTEST_MAIN(WindowHiDpiTest)
#include "window_hidpi_test.moc"
