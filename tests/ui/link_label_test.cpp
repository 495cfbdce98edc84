// The two link labels: their colours and opening their address on a press.
#include <QDesktopServices>
#include <QEnterEvent>
#include <QTest>
#include <QUrl>

#include "tests/ui/window_test_support.h"
#include "ui/application_font.h"
#include "ui/main_window.h"
#include "widgets/link_label.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::widgets;
using namespace pimask::ui::test;

// Stands in for the browser: records what the desktop was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> opened;

  public slots:
    // QDesktopServices calls this by name, so it has to stay a slot called open that takes a QUrl.
    void open(const QUrl& url) { opened << url; }
};

namespace {

// Sent straight to the label, the event is handled before the call returns, and where the real
// pointer is does not matter.
void Enter(LinkLabel* label) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(label, &event);
}

void Leave(LinkLabel* label) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(label, &event);
}

}  // namespace

class LinkLabelTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        UseEmbeddedFont();
        // Handlers hold for the whole process: from here on an http or https address given to
        // QDesktopServices reaches browser_ instead of a real browser.
        QDesktopServices::setUrlHandler("http", &browser_, "open");
        QDesktopServices::setUrlHandler("https", &browser_, "open");
    }

    // browser_ goes away with the test object, so the handlers must not keep pointing at it.
    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }

    // Runs before every data row, so the counts below cover one row only.
    void init() { browser_.opened.clear(); }

    void pointerOverShowsTheHoverColour_data() { AddLinkRows(); }
    void pointerOverShowsTheHoverColour() {
        QFETCH(QString, name);
        QFETCH(QColor, normal);
        MainWindow window(clipboard_);
        auto* label = window.findChild<LinkLabel*>(name);
        QCOMPARE(label->textColour(), normal);
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        Enter(label);
        QCOMPARE(label->textColour(), QColor(51, 153, 255));
        Leave(label);
        QCOMPARE(label->textColour(), normal);
    }

    // The press opens a web address (a bare domain too), the release adds
    // nothing, and from then on the label shows the visited colour.
    void pressOpensTheAddress_data() { AddLinkRows(); }
    void pressOpensTheAddress() {
        QFETCH(QString, name);
        MainWindow window(clipboard_);
        auto* label = window.findChild<LinkLabel*>(name);
        QTest::mousePress(label, Qt::RightButton);
        QVERIFY(browser_.opened.isEmpty());
        // The pointer is put over the label before the press, because the hover colour hides the
        // visited one until Leave.
        Enter(label);
        QTest::mousePress(label, Qt::LeftButton);
        QCOMPARE(browser_.opened.size(), 1);
        QTest::mouseRelease(label, Qt::LeftButton);
        QCOMPARE(browser_.opened.size(), 1);
        const QUrl url = browser_.opened.first();
        // A bare domain parsed as it stands has no scheme and is all path, with an empty host;
        // these two checks hold only if the address was completed before it was opened.
        QVERIFY2(url.scheme() == "http" || url.scheme() == "https", qPrintable(url.toString()));
        QVERIFY(!url.host().isEmpty());
        QCOMPARE(label->textColour(), QColor(51, 153, 255));  // still under the pointer
        Leave(label);
        // Both links turn to the same visited colour, whatever their normal one.
        QCOMPARE(label->textColour(), QColor(128, 0, 0));
        Enter(label);
        QCOMPARE(label->textColour(), QColor(51, 153, 255));
    }

    void failedOpeningChangesNothing_data() { AddLinkRows(); }
    void failedOpeningChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QColor, normal);
        MainWindow window(clipboard_);
        auto* label = window.findChild<LinkLabel*>(name);
        int attempts = 0;
        // Returning false plays a desktop that could not open the address; the press must then
        // leave the label unvisited.
        label->setOpener([&attempts](const QUrl&) {
            ++attempts;
            return false;
        });
        QTest::mousePress(label, Qt::LeftButton);
        QCOMPARE(attempts, 1);
        QVERIFY(!label->visited());
        // No Enter was sent, so the normal colour is due here, not the hover one.
        QCOMPARE(label->textColour(), normal);
        QVERIFY(window.form() == FormState());
    }

  private:
    // Shared by the three _data functions; the column names and types must match the QFETCH calls.
    static void AddLinkRows() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("normal");
        QTest::newRow("web site") << "超级链接框1" << QColor(0, 0, 255);
        QTest::newRow("shop") << "超级链接框2" << QColor(255, 0, 0);
    }

    UrlRecorder browser_;
    RecordingClipboard clipboard_;
};

QTEST_MAIN(LinkLabelTest)
#include "link_label_test.moc"
