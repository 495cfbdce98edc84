// "接线图  Wiring": the sheet of the window's cells, the same SVG as
// pimask-cli draws, valid XML whatever the configuration's names, drawn
// within a tolerance of the picture in docs/, saved whole, printed on one
// page, and the dialog within the screen (also the 800 x 480 panel).
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <stdexcept>
#include <string>
#include <vector>

#include "cli/run.h"
#include "hal/configuration.h"
#include "sheet/sheet_svg.h"
#include "sheet/wiring_sheet.h"
#include "tests/ui/window_test_support.h"
#include "ui/application_font.h"
#include "ui/main_window.h"
#include "ui/printing_module.h"
#include "ui/wiring_dialog.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::ui::test;

namespace {

const QString kFixtures = QStringLiteral(PIMASK_UI_FIXTURES);
const QString kDocs = QStringLiteral(PIMASK_DOCS);

// The sheet drawn, or a test failure where it was refused.
const sheet::WiringSheet& Drawn(const sheet::ConfigurationSheet& drawn) {
    if (!drawn.sheet) {
        throw std::runtime_error("no sheet drawn");
    }
    return *drawn.sheet;
}

// The mill of docs/sheet-mill.png, as the library draws it on that day.
std::string MillSheet() {
    const std::string ini = (kFixtures + "/sheet-mill/mill.ini").toStdString();
    const sheet::ConfigurationSheet drawn = sheet::SheetOfConfiguration(
        hal::LoadConfigurations({ini}, std::nullopt, hal::LoadSettings{}).front(), std::nullopt,
        nullptr);
    sheet::WiringSheet mill = Drawn(drawn);
    mill.date = "2027-01-02";
    return sheet::SheetSvg(mill);
}

// The share of pixels whose colour differs by more than a quarter of the
// scale in any channel: anti-aliasing and a font's hinting stay well
// under a hundredth, a role or a signal of its own does not.
double DifferentShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return 1.0;
    }
    qint64 different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb l = a.pixel(x, y);
            const QRgb r = b.pixel(x, y);
            if (std::abs(qRed(l) - qRed(r)) > 64 || std::abs(qGreen(l) - qGreen(r)) > 64 ||
                std::abs(qBlue(l) - qBlue(r)) > 64) {
                ++different;
            }
        }
    }
    return static_cast<double>(different) / (static_cast<double>(a.width()) * a.height());
}

constexpr double kTolerance = 0.01;

// The text of every <text> element, and whether the document parsed.
QStringList Texts(const QByteArray& svg, QString& error) {
    QXmlStreamReader reader(svg);
    QStringList texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text") {
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    error = reader.hasError() ? reader.errorString() : QString();
    return texts;
}

int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QString text = QString::fromLatin1(file.readAll());
    return static_cast<int>(
        text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

void SetPlan(MainWindow& window, const std::vector<int>& outputs, const std::vector<int>& inputs) {
    for (const PinColumn& column : PinTable) {
        const bool out = std::find(outputs.begin(), outputs.end(), column.gpio) != outputs.end();
        const bool in = std::find(inputs.begin(), inputs.end(), column.gpio) != inputs.end();
        window.form().SetCellText(Section::Dir, column, out ? "1" : "0");
        window.form().SetCellText(Section::Exclude, column, out || in ? "0" : "1");
    }
}

// Clicks "接线图  Wiring" and finds the dialog it opens.
WiringDialog& OpenWiring(MainWindow& window) {
    Control<QPushButton>(window, "按钮116")->click();
    auto* dialog = window.findChild<WiringDialog*>(QStringLiteral("接线图"));
    if (dialog == nullptr) {
        throw std::runtime_error("接线图 opens no dialog");
    }
    return *dialog;
}

}  // namespace

class WiringDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseEmbeddedFont(); }

    // The committed SVG is the library's drawing of the mill, and its
    // rendering stays within the tolerance of the committed picture; a
    // sheet with one line changed does not.
    void millSheetMatchesTheDocsPicture() {
        const std::string svg = MillSheet();
        QFile committed(kDocs + "/sheet-mill.svg");
        QVERIFY(committed.open(QIODevice::ReadOnly));
        QCOMPARE(committed.readAll(), QByteArray::fromStdString(svg));

        const QImage picture(kDocs + "/sheet-mill.png");
        QVERIFY(!picture.isNull());
        const QImage drawn = SheetPicture(QByteArray::fromStdString(svg), picture.width());
        QVERIFY(!drawn.isNull());
        QVERIFY2(DifferentShare(drawn, picture) < kTolerance,
                 qPrintable(QString::number(DifferentShare(drawn, picture))));

        std::string changed = svg;
        const std::string output = "fill=\"#00ff00\"";
        changed.replace(changed.find(output), output.size(), "fill=\"#ffff00\"");
        const QImage other = SheetPicture(QByteArray::fromStdString(changed), picture.width());
        QVERIFY(DifferentShare(other, picture) > DifferentShare(drawn, picture));
        QVERIFY(DifferentShare(SheetPicture(QByteArray::fromStdString(changed), 840),
                               SheetPicture(QByteArray::fromStdString(svg), 840)) > 0.0005);
    }

    // Names with markup and control characters parse back as the printable
    // text, wherever they land: the title, a pin, a footnote.
    void configurationTextsStayValidXml() {
        QTemporaryDir dir;
        QFile hal(dir.filePath("io.hal"));
        QVERIFY(hal.open(QIODevice::WriteOnly));
        hal.write(
            "loadrt hal_pi_gpio dir=32768 exclude=33521663\n"
            "addf hal_pi_gpio.read t\naddf hal_pi_gpio.write t\n"
            "net </text>&amp;\x1b]0;x\x07 hal_pi_gpio.pin-11-out\n"
            "net <!--a-very-long-name-that-is-cut--> hal_pi_gpio.pin-13-in\n");
        hal.close();
        QFile ini(dir.filePath("m.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[EMC]\nMACHINE = Tom's \"<mill>\" & co\x01\n[HAL]\nHALFILE = io.hal\n");
        ini.close();
        const sheet::ConfigurationSheet drawn = sheet::SheetOfConfiguration(
            hal::LoadConfigurations({dir.filePath("m.ini").toStdString()}, std::nullopt,
                                    hal::LoadSettings{})
                .front(),
            std::nullopt, nullptr);
        QVERIFY(drawn.sheet.has_value());
        QString error;
        const QStringList texts = Texts(QByteArray::fromStdString(SheetSvg(Drawn(drawn))), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(texts.contains(QStringLiteral("Tom's \"<mill>\" & co\\x01")));
        QVERIFY(texts.contains(QStringLiteral("</text>&amp;\\e]0;x\\a")));
        QVERIFY(texts.contains(QStringLiteral("[1] <!--a-very-long-name-that-is-cut-->")));
    }

    // The window's sheet is pimask-cli's for the cells' plan; with a
    // configuration opened, its signals and name come along.
    void showsTheSheetOfTheCells() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        SetPlan(window, {17, 18}, {22});
        WiringDialog& dialog = OpenWiring(window);
        QCOMPARE(dialog.svg(), QByteArray::fromStdString(
                                   cli::RunCli({"sheet", "--out", "17,18", "--in", "22"}).out));
        dialog.close();
        QTRY_VERIFY(window.findChild<WiringDialog*>(QStringLiteral("接线图")) == nullptr);

        window.OpenFile(kFixtures + "/sheet-mill/mill.ini");
        WiringDialog& opened = OpenWiring(window);
        QString error;
        const QStringList texts = Texts(opened.svg(), error);
        QVERIFY(texts.contains(QStringLiteral("Pi mill")));
        QVERIFY(texts.contains(QStringLiteral("xstep")));
        QVERIFY(texts.contains(QStringLiteral("estop-ext")));
    }

    void fitsTheScreen() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.show();
        WiringDialog& dialog = OpenWiring(window);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(available.contains(dialog.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())));
        // The sheet is as wide as the dialog allows, never a stamp.
        const auto* picture = dialog.findChild<QLabel*>(QStringLiteral("接线图图片"));
        QVERIFY(picture->width() > dialog.width() * 3 / 4);
        // Drawn at the screen's density, sharp at QT_SCALE_FACTOR=2.
        QCOMPARE(picture->pixmap().devicePixelRatio(), dialog.devicePixelRatioF());
    }

    void savesTheSvgOrAPictureWholeOrNothing() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        WiringDialog& dialog = OpenWiring(window);
        QTemporaryDir dir;
        QVERIFY(dialog.Save(dir.filePath("sheet.svg")));
        QFile svg(dir.filePath("sheet.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QCOMPARE(svg.readAll(), dialog.svg());
        QVERIFY(dialog.Save(dir.filePath("sheet.PNG")));
        const QImage png(dir.filePath("sheet.PNG"), "PNG");
        QCOMPARE(png.width(), 1680);
        QVERIFY(!dialog.Save(dir.filePath("missing/sheet.svg")));
        QVERIFY(!QFile::exists(dir.filePath("missing/sheet.svg")));
        QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("接线图状态"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("未保存")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void printsOnOnePage_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("A4") << static_cast<int>(QPageSize::A4);
        QTest::newRow("Letter") << static_cast<int>(QPageSize::Letter);
    }
    void printsOnOnePage() {
        QFETCH(int, page);
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        WiringDialog& dialog = OpenWiring(window);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("sheet.pdf"));
        printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(page)));
        QVERIFY(dialog.Print(printer, printer.resolution()));
        QCOMPARE(PdfPages(dir.filePath("sheet.pdf")), 1);
    }

    // "打印  Print…" loads the printing module, whose print dialog opens
    // over the wiring dialog, one at a time.
    void printingModuleOpensThePrintDialog() {
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        WiringDialog& dialog = OpenWiring(window);
        LoadedPrinting loaded = LoadPrinting(QStringLiteral(PIMASK_PRINT_MODULE));
        QVERIFY2(loaded.printing != nullptr, qPrintable(loaded.failure));
        bool failed = false;
        loaded.printing->ChooseAndPrint(
            &dialog, QStringLiteral("打印选择"), [](QPaintDevice&, int) { return true; },
            [&failed] { failed = true; });
        auto* chooser = dialog.findChild<QDialog*>(QStringLiteral("打印选择"));
        QVERIFY(chooser != nullptr);
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->windowModality(), Qt::WindowModal);
        chooser->reject();
        QTRY_VERIFY(dialog.findChild<QDialog*>(QStringLiteral("打印选择")) == nullptr);
        QVERIFY(!failed);
    }

    // Without its module, printing says so on the dialog and the dialog
    // goes on; a file that is no module is refused alike.
    void printingWithoutItsModuleIsRefused_data() {
        QTest::addColumn<QString>("module");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/libpimask_print.so");
        QTest::newRow("not a module") << QStringLiteral(PIMASK_DOCS "/window.png");
    }
    void printingWithoutItsModuleIsRefused() {
        QFETCH(QString, module);
        const LoadedPrinting loaded = LoadPrinting(module);
        QVERIFY(loaded.printing == nullptr);
        QVERIFY(!loaded.failure.isEmpty());
        // The test program's own directory has no module beside it.
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        WiringDialog& dialog = OpenWiring(window);
        dialog.findChild<QPushButton*>(QStringLiteral("接线图打印"))->click();
        QVERIFY(dialog.findChild<QDialog*>(QStringLiteral("接线图打印选择")) == nullptr);
        QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("接线图状态"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("未打印")));
        QVERIFY(dialog.isVisible());
    }
};

QTEST_MAIN(WiringDialogTest)
#include "wiring_dialog_test.moc"
