// One table of oddly written load lines, each read by every face of the
// program: decode, check, fit, fit --in-place and the window must agree
// on what the line makes (the plan) or that halcmd refuses it. Each row's
// configuration uses exactly the pins of the plan decode reads, so check
// finds no error in it and fit's line has that plan too.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/run.h"
#include "drivers/pin_names.h"
#include "ui/application_font.h"
#include "ui/main_window.h"
#include "ui/object_names.h"
#include "window_test_support.h"

using namespace pimask;
using namespace pimask::ui;
using namespace pimask::ui::test;

namespace {

struct OddLine {
    const char* name;
    std::string inFile;  // the load line as the HAL file holds it
    // What a user gives decode for it: the same, but with what the shell
    // substitutes already substituted, and nothing after a NUL byte (halcmd
    // reads nothing of the line after it).
    std::string forDecode;
    const char* ini = "";  // the [GPIO] section's entries, when it has one
    bool refused = false;  // halcmd refuses the line, or reads it as several
    // check's error for a line halcmd reads only in part.
    bool partly = false;
    // A line fit --in-place does not rewrite: one it cannot check, one read
    // in part, or one whose length would move where halcmd cuts it.
    bool kept = false;
};

const char* const kEnvName = "PIMASK_ODD_DIR";
const char* const kEnvValue = "32768";

std::vector<OddLine> OddLines() {
    const std::string pi = "loadrt hal_pi_gpio dir=32768";
    std::vector<OddLine> rows{
        {"blank", pi + " exclude=66027519", {}},
        {"tab", pi + "\texclude=66027519", {}},
        {"vertical tab", "loadrt\vhal_pi_gpio dir=32768\vexclude=66027519", {}},
        {"form feed", pi + "\fexclude=66027519", {}},
        {"runs of every kind",
         " \t\v\floadrt \t\v\f hal_gpio\v\foutputs=GPIO17\t \finputs=GPIO22 ",
         {}},
        {"DOS line end", pi + " exclude=66027519\r", {}},
        {"double quotes", R"(loadrt hal_gpio outputs="GPIO17,GPIO18" "inputs=GPIO22")", {}},
        {"# inside quotes", R"(loadrt hal_gpio outputs="GPIO17" inputs=GPIO22 # "x)", {}},
        {"comment", pi + " exclude=66027519 # spindle\vand\fmore", {}},
        {"NUL after the line", pi + " exclude=66027519" + std::string(1, '\0') + " dir=5",
         pi + " exclude=66027519", "", false, true, true},
        {"environment variable", "loadrt hal_pi_gpio dir=$(PIMASK_ODD_DIR) exclude=66027519",
         pi + " exclude=66027519"},
        {"INI entry", "loadrt hal_gpio outputs=[GPIO]OUTPUTS inputs=[GPIO]INPUTS",
         "loadrt hal_gpio outputs=GPIO17,GPIO18 inputs=GPIO22",
         "OUTPUTS = GPIO17,GPIO18\n"
         "INPUTS = GPIO22\n"},
        // halcmd reads 1022 characters of a line at once, and the rest as
        // the next line.
        {"as long as halcmd reads",
         pi + std::string(1022 - pi.size() - 16, ' ') + "exclude=66027519",
         {}},
        {"its line end in the next piece",
         pi + std::string(1023 - pi.size() - 16, ' ') + "exclude=66027519",
         {},
         "",
         false,
         false,
         true},
        {"blanks in the next piece",
         pi + " exclude=66027519" + std::string(1100, ' '),
         {},
         "",
         false,
         false,
         true},
        {"a word in the next piece",
         pi + std::string(1024 - pi.size() - 16, ' ') + "exclude=66027519",
         {},
         "",
         true},
        {"unclosed quote", R"(loadrt hal_pi_gpio dir="32768 exclude=0)", {}, "", true},
        {"carriage return inside", pi + "\rexclude=66027519", {}, "", true},
    };
    for (OddLine& row : rows) {
        if (row.forDecode.empty()) {
            row.forDecode = row.inFile;
        }
    }
    return rows;
}

// decode's ROLE column for GPIO 2 to 27, or its error.
QStringList DecodedRoles(const std::string& line) {
    const cli::Outcome decoded = cli::RunCli({"decode", line});
    if (decoded.status != 0) {
        return {QStringLiteral("refused")};
    }
    QStringList rows = QString::fromStdString(decoded.out).split(u'\n', Qt::SkipEmptyParts);
    QStringList roles;
    for (const QString& row : rows.mid(1)) {
        roles << row.simplified().section(u' ', 2, 2);
    }
    return roles;
}

QStringList CellRoles(const MainWindow& window) {
    QStringList roles;
    for (const PinColumn& column : PinTable) {
        const std::string& dir = window.form().CellAt(Section::Dir, column).text;
        const std::string& exclude = window.form().CellAt(Section::Exclude, column).text;
        roles << (exclude != "0" ? "unused" : dir == "1" ? "output" : "input");
    }
    return roles;
}

// The nets that use exactly the pins of the roles, for the driver.
std::string NetsFor(const QStringList& roles, drivers::Driver driver) {
    std::string nets;
    for (const PinColumn& column : PinTable) {
        const QString& role = roles[static_cast<int>(Index(column))];
        if (role == "unused") {
            continue;
        }
        const Role asRole = role == "output" ? Role::Output : Role::Input;
        nets += "net n" + std::to_string(column.gpio) + " " +
                drivers::HalPinNames(driver, column, asRole).front() + "\n";
    }
    return nets;
}

void Write(const QString& path, const std::string& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text.data(), static_cast<qint64>(text.size())),
             static_cast<qint64>(text.size()));
}

}  // namespace

class OddLoadLinesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        UseEmbeddedFont();
        qputenv(kEnvName, kEnvValue);
    }

    void everyFaceAgrees_data() {
        QTest::addColumn<int>("row");
        const std::vector<OddLine> rows = OddLines();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QTest::newRow(rows[i].name) << static_cast<int>(i);
        }
    }
    void everyFaceAgrees() {
        QFETCH(int, row);
        const OddLine line = OddLines()[static_cast<std::size_t>(row)];
        const bool gpio = line.forDecode.find("hal_gpio ") != std::string::npos ||
                          line.forDecode.find("hal_gpio\v") != std::string::npos;
        const drivers::Driver driver = gpio ? drivers::Driver::Gpio : drivers::Driver::PiGpio;
        const std::string prefix = gpio ? "hal_gpio" : "hal_pi_gpio";

        const QStringList roles = DecodedRoles(line.forDecode);
        QCOMPARE(roles == QStringList{QStringLiteral("refused")}, line.refused);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString hal = dir.filePath(QStringLiteral("odd.hal"));
        std::string text = "loadrt threads name1=t period1=1000000\n" + line.inFile + "\naddf " +
                           prefix + ".read t\naddf " + prefix + ".write t\n";
        if (!line.refused) {
            text += NetsFor(roles, driver);
        }
        Write(hal, text);
        QString opened = hal;
        if (*line.ini != '\0') {
            opened = dir.filePath(QStringLiteral("odd.ini"));
            Write(opened, std::string("[GPIO]\n") + line.ini + "[HAL]\nHALFILE = odd.hal\n");
        }
        const std::string path = opened.toStdString();

        // check: no error where the line is read, an error where halcmd refuses it.
        const cli::Outcome checked = cli::RunCli({"check", path});
        QVERIFY2(checked.status == (line.refused || line.partly ? 1 : 0), checked.out.c_str());

        // fit: a line of the same plan, which --in-place writes or keeps.
        const cli::Outcome fitted = cli::RunCli({"fit", path});
        if (!line.refused) {
            QVERIFY2(fitted.status == 0, fitted.err.c_str());
            QCOMPARE(DecodedRoles(fitted.out.substr(0, fitted.out.find('\n'))), roles);
        }
        const cli::Outcome inPlace = cli::RunCli({"fit", "--in-place", path});
        if (line.refused || line.kept) {
            QVERIFY2(inPlace.status != 0 && !inPlace.rewrite, inPlace.out.c_str());
        } else {
            QVERIFY2(inPlace.status == 0, inPlace.err.c_str());
            if (inPlace.rewrite) {
                Write(QString::fromStdString(inPlace.rewrite->path), inPlace.rewrite->contents);
                const cli::Outcome again = cli::RunCli({"check", path});
                QVERIFY2(again.status == 0, again.out.c_str());
            }
        }

        // The window: the file's plan in the cells, or no plan.
        Write(hal, text);
        RecordingClipboard clipboard;
        MainWindow window(clipboard);
        window.OpenFile(opened);
        const QString note = Control<QLabel>(window, kReadingNote)->text();
        if (line.refused) {
            // halcmd reads a line too long for it in pieces, the first of
            // which the window may show; check's errors are then among the
            // findings.
            QVERIFY2(note.contains(QStringLiteral("No plan read")) ||
                         note.contains(QStringLiteral("findings")),
                     qPrintable(note));
        } else {
            QVERIFY2(note.startsWith(QStringLiteral("已读入")), qPrintable(note));
            QCOMPARE(CellRoles(window), roles);
        }
    }
};

QTEST_MAIN(OddLoadLinesTest)
#include "odd_load_lines_test.moc"
