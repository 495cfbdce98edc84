// The driver choice: where it stands, the driver the window starts on, and
// the line "结果" and "复制" give for each driver, against the line the
// command-line tool writes for the same plan.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "cli/run.h"
#include "tests/ui/window_test_support.h"
#include "ui/application_font.h"
#include "ui/board_driver.h"
#include "ui/column_tables.h"
#include "ui/control_table.h"
#include "ui/main_window.h"
#include "ui/object_names.h"
#include "ui/qt_clipboard.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::ui::test;

namespace {

constexpr std::array<std::string_view, 3> kDriverControls{"标签142", "单选框1", "单选框2"};

// The buttons a user clicks for a line, by its GPIO number.
QString ColumnButton(const SectionColumns& section, int gpio, bool upper) {
    const ColumnNames& column = section.columns.at(static_cast<std::size_t>(gpio - kFirstGpio));
    return Name(upper ? column.upperButton : column.lowerButton);
}
QString Output(int gpio) {
    return ColumnButton(DirColumns(), gpio, true);  // "输出"
}
QString Input(int gpio) {
    return ColumnButton(DirColumns(), gpio, false);  // "输入": back to unused
}
QString Unused(int gpio) {
    return ColumnButton(ExcludeColumns(), gpio, true);  // "不用"
}
QString Used(int gpio) {
    return ColumnButton(ExcludeColumns(), gpio, false);  // "使用": an input, unless an output
}

// The first line `pimask-cli encode` prints for these lists; empty lists
// are left out, as a user would.
QString CliLine(const QString& outputs, const QString& inputs,
                std::vector<std::string> options = {}) {
    std::vector<std::string> args{"encode"};
    args.insert(args.end(), options.begin(), options.end());
    if (!outputs.isEmpty()) {
        args.insert(args.end(), {"--out", outputs.toStdString()});
    }
    if (!inputs.isEmpty()) {
        args.insert(args.end(), {"--in", inputs.toStdString()});
    }
    const cli::Outcome outcome = cli::RunCli(args);
    if (outcome.status != cli::kExitOk) {
        return "pimask-cli failed: " + QString::fromStdString(outcome.err);
    }
    return QString::fromStdString(outcome.out.substr(0, outcome.out.find('\n')));
}

// What the tool reads a load line as: the role of every line.
QString Decoded(const QString& line) {
    const cli::Outcome outcome = cli::RunCli({"decode", line.toStdString()});
    return QString::fromStdString(outcome.out + outcome.err);
}

void Click(const QWidget& window, const QString& name) {
    auto* control = window.findChild<QAbstractButton*>(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    QTest::mouseClick(control, Qt::LeftButton);
}

// A model file as the kernel writes it: the name and a zero byte.
QString WriteModel(const QTemporaryDir& dir, const QString& name, const QByteArray& contents) {
    QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
        return {};
    }
    return path;
}

}  // namespace

class WindowDriverTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { UseEmbeddedFont(); }

    // The choice takes only room the layout leaves free: it covers no other
    // control, so every control of the layout keeps its look.
    void driverChoiceCoversNoOtherControl() {
        MainWindow window(clipboard_);
        for (const std::string_view name : kDriverControls) {
            const QRect place = Control(window, name)->geometry();
            for (const ControlRow& row : ControlTable()) {
                if (row.parent.empty() &&
                    std::ranges::find(kDriverControls, row.name) == kDriverControls.end()) {
                    QVERIFY2(!place.intersects(Control(window, row.name)->geometry()),
                             qPrintable(Name(name) + " covers " + Name(row.name)));
                }
            }
        }
        QCOMPARE(Control<QLabel>(window, "标签142")->text(), "驱动  Driver");
        QCOMPARE(Control<QRadioButton>(window, "单选框1")->text(), "hal_pi_gpio");
        QCOMPARE(Control<QRadioButton>(window, "单选框2")->text(), "hal_gpio");
    }

    // The board's model, as the kernel gives it, chooses the driver the
    // window starts on: hal_gpio only on the boards built around RP1.
    void startDriverFollowsTheBoardModel_data() {
        QTest::addColumn<QByteArray>("model");  // empty: no model file at all
        QTest::addColumn<bool>("gpio");
        QTest::newRow("no model file") << QByteArray() << false;
        QTest::newRow("empty model file") << QByteArray("", 1) << false;
        QTest::newRow("Pi 5") << QByteArray("Raspberry Pi 5 Model B Rev 1.0", 31) << true;
        QTest::newRow("Pi 500") << QByteArray("Raspberry Pi 500 Rev 1.0", 25) << true;
        QTest::newRow("Compute Module 5")
            << QByteArray("Raspberry Pi Compute Module 5 Rev 1.0", 38) << true;
        QTest::newRow("Pi 5, no zero byte")
            << QByteArray("Raspberry Pi 5 Model B Rev 1.1\n") << true;
        QTest::newRow("Pi 4") << QByteArray("Raspberry Pi 4 Model B Rev 1.5", 31) << false;
        QTest::newRow("Pi 400") << QByteArray("Raspberry Pi 400 Rev 1.0", 25) << false;
        QTest::newRow("Compute Module 4")
            << QByteArray("Raspberry Pi Compute Module 4 Rev 1.1", 38) << false;
        QTest::newRow("Pi 3 B+") << QByteArray("Raspberry Pi 3 Model B Plus Rev 1.3", 36) << false;
        QTest::newRow("Zero 2 W") << QByteArray("Raspberry Pi Zero 2 W Rev 1.0", 30) << false;
        QTest::newRow("another board") << QByteArray("Radxa ROCK 5B", 14) << false;
        QTest::newRow("Pi 5 after the zero byte")
            << QByteArray("Other\0Raspberry Pi 5 Model B", 28) << false;
    }

    void startDriverFollowsTheBoardModel() {
        QFETCH(QByteArray, model);
        QFETCH(bool, gpio);
        QTemporaryDir dir;
        const QString path =
            model.isEmpty() ? dir.filePath("none") : WriteModel(dir, "model", model);
        QVERIFY(!path.isEmpty());
        const std::string file = path.toStdString();
        const std::array<std::string_view, 1> files{file};
        const drivers::Driver expected = gpio ? drivers::Driver::Gpio : drivers::Driver::PiGpio;
        QCOMPARE(DriverOfThisBoard(files), expected);

        MainWindow window(clipboard_, WindowScale(), DriverOfThisBoard(files));
        QCOMPARE(window.driver(), expected);
        QCOMPARE(Control<QRadioButton>(window, "单选框2")->isChecked(), gpio);
        QCOMPARE(Control<QRadioButton>(window, "单选框1")->isChecked(), !gpio);
    }

    // The model is read from the first file there is, as the kernel offers
    // it twice; a missing first file falls through to the second.
    void firstModelFileThereIsCounts() {
        QTemporaryDir dir;
        const std::string pi5 =
            WriteModel(dir, "pi5", QByteArray("Raspberry Pi 5 Model B Rev 1.0", 31)).toStdString();
        const std::string pi4 =
            WriteModel(dir, "pi4", QByteArray("Raspberry Pi 4 Model B Rev 1.5", 31)).toStdString();
        const std::string missing = dir.filePath("missing").toStdString();
        QCOMPARE(ReadBoardModel(std::array<std::string_view, 2>{missing, pi5}),
                 "Raspberry Pi 5 Model B Rev 1.0");
        QCOMPARE(DriverOfThisBoard(std::array<std::string_view, 2>{pi4, pi5}),
                 drivers::Driver::PiGpio);
        QCOMPARE(ReadBoardModel(std::array<std::string_view, 1>{missing}), "");
    }

    // A pipe (or anything else but a regular file) at the model's name is
    // passed over unread: the window never waits for a writer.
    void pipeAtTheModelIsPassedOver() {
        QTemporaryDir dir;
        const std::string pipe = dir.filePath("pipe").toStdString();
        QCOMPARE(mkfifo(pipe.c_str(), 0600), 0);
        const std::string folder = dir.path().toStdString();
        const std::string pi5 =
            WriteModel(dir, "pi5", QByteArray("Raspberry Pi 5 Model B Rev 1.0", 31)).toStdString();
        auto readModel = [&] {
            return ReadBoardModel(std::array<std::string_view, 3>{pipe, folder, pi5});
        };
        std::packaged_task<std::string()> read(readModel);
        std::future<std::string> model = read.get_future();
        std::thread(std::move(read)).detach();  // left blocked if it hangs
        QVERIFY2(model.wait_for(std::chrono::seconds(30)) == std::future_status::ready,
                 "reading the board's model waits on a pipe");
        QCOMPARE(model.get(), "Raspberry Pi 5 Model B Rev 1.0");
    }

    // For each plan, set by clicks: with hal_gpio chosen, "结果" and "复制"
    // give exactly the line `pimask-cli encode --driver hal_gpio` writes for
    // it, with this machine's line names; back on hal_pi_gpio, the
    // conversions and "结果" give a line of the same plan.
    void eachDriverGivesTheToolsLine_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("outputs");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("gpioLine");  // with GPIOn names (--names pi5)
        QTest::newRow("none used") << QStringList{} << ""
                                   << ""
                                   << "loadrt hal_gpio";
        QTest::newRow("one output") << QStringList{Output(17)} << "17"
                                    << ""
                                    << "loadrt hal_gpio outputs=GPIO17";
        QTest::newRow("outputs and inputs, clicked out of order")
            << QStringList{Used(23), Output(18), Used(22), Output(17)} << "17,18"
            << "22,23"
            << "loadrt hal_gpio inputs=GPIO22,GPIO23 outputs=GPIO17,GPIO18";
        QString allLines;
        QString allGpio;
        for (int gpio = kFirstGpio; gpio <= kLastGpio; ++gpio) {
            allLines += (gpio > kFirstGpio ? "," : "") + QString::number(gpio);
            allGpio += (gpio > kFirstGpio ? ",GPIO" : "GPIO") + QString::number(gpio);
        }
        QTest::newRow("all outputs: 1 and 0 of the set-all buttons")
            << QStringList{"按钮110", "按钮113"} << allLines << ""
            << "loadrt hal_gpio outputs=" + allGpio;
        QTest::newRow("all inputs: exclude all 0")
            << QStringList{"按钮113"} << "" << allLines << "loadrt hal_gpio inputs=" + allGpio;
        // I2C with its pull-ups, the serial console, and the lines a Pi 4
        // names otherwise; the first and last columns.
        QTest::newRow("risky lines") << QStringList{Output(2), Output(3), Output(14), Used(15),
                                                    Used(4),   Output(7), Used(11),   Output(27)}
                                     << "2,3,7,14,27"
                                     << "4,11,15"
                                     << "loadrt hal_gpio inputs=GPIO4,GPIO11,GPIO15 "
                                        "outputs=GPIO2,GPIO3,GPIO7,GPIO14,GPIO27";
        QTest::newRow("marked, then taken back")
            << QStringList{Output(5), Unused(5), Output(6), Input(6),
                           Used(9),   Unused(9), Output(26)}
            << "26"
            << ""
            << "loadrt hal_gpio outputs=GPIO26";
        QTest::newRow("an output after all 1, the rest unused")
            << QStringList{"按钮110", Output(12)} << "12"
            << ""
            << "loadrt hal_gpio outputs=GPIO12";
    }

    void eachDriverGivesTheToolsLine() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, outputs);
        QFETCH(QString, inputs);
        QFETCH(QString, gpioLine);
        QCOMPARE(CliLine(outputs, inputs, {"--driver", "hal_gpio", "--names", "pi5"}), gpioLine);

        QtClipboard desktop;
        MainWindow window(desktop);
        for (const QString& click : clicks) {
            Click(window, click);
        }
        Click(window, "单选框2");
        QCOMPARE(window.driver(), drivers::Driver::Gpio);
        Click(window, "按钮98");
        Click(window, "按钮109");
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 CliLine(outputs, inputs, {"--driver", "hal_gpio"}));
        // The conversion boxes are the buttons' own: "结果" left them alone.
        for (const char* box : {"二进制编辑框", "十进制编辑框", "二进制编辑框1", "十进制编辑框1"}) {
            QCOMPARE(Control<QLineEdit>(window, box)->text(), "0");
        }

        Click(window, "单选框1");
        for (const char* button :
             {"按钮53", "二到十按钮", "按钮54", "二到十按钮1", "按钮98", "按钮109"}) {
            Click(window, button);
        }
        // Lines left out may keep a dir bit of 1: the same plan, other masks.
        QCOMPARE(Decoded(QGuiApplication::clipboard()->text()), Decoded(CliLine(outputs, inputs)));
    }

    // A cell holding anything but 0 or 1, typed by hand, drives and reads
    // nothing: hal_gpio's line leaves its line out.
    void oddCellsLeaveTheirLineUnused() {
        QtClipboard desktop;
        MainWindow window(desktop, WindowScale(), drivers::Driver::Gpio);
        for (const int gpio : {17, 18, 22, 23}) {
            Click(window, Output(gpio));
        }
        Click(window, Used(24));
        const auto type = [&window](std::string_view cell, const QString& text) {
            auto* box = Control<QLineEdit>(window, cell);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            Type(box, text);
        };
        type(CellName(Section::Dir, *ColumnByGpio(17)), "x");
        type(CellName(Section::Exclude, *ColumnByGpio(18)), "");
        type(CellName(Section::Dir, *ColumnByGpio(22)), "11");
        type(CellName(Section::Exclude, *ColumnByGpio(23)), " 0");
        Click(window, "按钮98");
        QCOMPARE(Control<QLineEdit>(window, "编辑框53")->text(),
                 CliLine("", "24", {"--driver", "hal_gpio"}));
    }

  private:
    RecordingClipboard clipboard_;
};

QTEST_MAIN(WindowDriverTest)
#include "window_driver_test.moc"
