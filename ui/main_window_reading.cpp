// The main window's ways of reading what the user has: a file named on the
// command line or chosen, a file or text dropped on the window, the
// clipboard's text. What is read is worked out by ReadFileForWindow and
// ReadTextForWindow; this shows it.
#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSysInfo>

#include <optional>
#include <utility>

#include "ui/control_table.h"
#include "ui/dropped_files.h"
#include "ui/main_window.h"
#include "ui/plan_clicks.h"
#include "ui/qt_text.h"
#include "widgets/colour.h"

namespace pimask::ui {

namespace {

constexpr std::uint32_t kReadColour = 0x008000;
constexpr std::uint32_t kRefusedColour = kRed;

// The keys that read: the clipboard's text, and the file chooser (Ctrl+O).
// The platform's keys are known only once the application exists.
QKeySequence ReadClipboardKey() {
    return {Qt::CTRL | Qt::SHIFT | Qt::Key_V};
}
QKeySequence OpenFileKey() {
    return {QKeySequence::Open};
}
QKeySequence WritePortKey() {
    return {Qt::CTRL | Qt::Key_P};
}

// The key of each of the window's own actions that has one.
std::optional<QKeySequence> ActionKey(WindowAction action) {
    switch (action) {
        case WindowAction::OpenFile:
            return OpenFileKey();
        case WindowAction::ReadClipboard:
            return ReadClipboardKey();
        case WindowAction::WritePort:
            return WritePortKey();
        case WindowAction::ShowWiring:
            return std::nullopt;
    }
    return std::nullopt;
}

QString FileChooserFilter() {
    return QStringLiteral(
        "HAL 与 INI 文件  HAL and INI files (*.hal *.ini);;"
        "所有文件  All files (*)");
}

QString Described(const WindowReading& reading) {
    const QString source =
        reading.source.empty() ? QStringLiteral("text") : ToQString(reading.source);
    if (!reading.own) {
        return QStringLiteral("未读入方案  No plan read from ") + source + QStringLiteral(": ") +
               ToQString(reading.ownProblem);
    }
    QString note = QStringLiteral("已读入  Read from ") + source + QStringLiteral(": ") +
                   PrintableText(reading.own->line);
    if (reading.isConfiguration) {
        note += QStringLiteral("  (") + QString::number(reading.findings.size()) +
                QStringLiteral(" findings)");
    } else if (!reading.lineWarnings.empty()) {
        // A file's findings hold these; a text has no other place for them.
        note += QStringLiteral("  warning: ") + ToQString(reading.lineWarnings.front());
        if (reading.lineWarnings.size() > 1) {
            note += QStringLiteral(" (+%1 more)").arg(reading.lineWarnings.size() - 1);
        }
    }
    return note;
}

}  // namespace

void MainWindow::BindAction(QPushButton* button, WindowAction action) {
    const std::optional<QKeySequence> key = ActionKey(action);
    button->setToolTip(key ? key->toString(QKeySequence::NativeText)
                           : QStringLiteral("接线图  The wiring sheet of the header"));
    connect(button, &QPushButton::clicked, this, [this, action] { RunAction(action); });
}

void MainWindow::AddReadingShortcuts() {
    // Each action with a key: a shortcut of the window's, which owns it.
    for (const WindowAction action : {WindowAction::ReadClipboard, WindowAction::OpenFile,
                                      WindowAction::WritePort, WindowAction::ShowWiring}) {
        if (const std::optional<QKeySequence> key = ActionKey(action)) {
            addAction(QString(), *key, this, [this, action] { RunAction(action); });
        }
    }
}

void MainWindow::RunAction(WindowAction action) {
    switch (action) {
        case WindowAction::OpenFile:
            ChooseFile();
            return;
        case WindowAction::ReadClipboard:
            ReadClipboard();
            return;
        case WindowAction::ShowWiring:
            ShowWiring();
            return;
        case WindowAction::WritePort:
            ChoosePortFolder();
            return;
    }
}

void MainWindow::ReadClipboard() {
    if (clipboardCheck_) {
        if (const QString silence = clipboardCheck_(); !silence.isEmpty()) {
            ShowRefusal(silence);
            return;
        }
    }
    ReadText(QGuiApplication::clipboard()->text());
}

// A chooser that does not block: the chosen file is read once it closes.
void MainWindow::ChooseFile() {
    auto* chooser = new QFileDialog(this, QStringLiteral("打开配置  Open a configuration"),
                                    QString(), FileChooserFilter());
    chooser->setObjectName(QStringLiteral("文件选择"));
    // Without this, each chooser would stay in memory as a child of the window until the window
    // goes.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setFileMode(QFileDialog::ExistingFile);
    // The signal comes only when a file is accepted, so cancelling changes nothing.
    connect(chooser, &QFileDialog::fileSelected, this, &MainWindow::OpenFile);
    chooser->open();
}

void MainWindow::OpenFile(const QString& path) {
    OpenPath(QFile::encodeName(path).toStdString());
}

void MainWindow::OpenPath(const std::string& path) {
    ShowReading(ReadFileForWindow(path));
}

// The name's bytes as they came, never through a QString: a name that is
// not UTF-8 would lose its bytes there.
void OpenCommandLineFiles(MainWindow& window, const std::vector<std::string>& files) {
    if (files.size() == 1) {
        window.OpenPath(files.front());
    } else if (files.size() > 1) {
        window.ShowRefusal(OneFileOnly());
    }
}

void MainWindow::ReadText(const QString& text) {
    ShowReading(ReadTextForWindow(text.toStdString()));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    // Qt delivers the drop only if the drag was accepted here. The test is loose on purpose of the
    // drag alone: dropEvent decides what can be read.
    if (data->hasUrls() || data->hasText()) {
        event->acceptProposedAction();
    }
}

// A dropped file is opened; a dropped text is read as a load line.
void MainWindow::dropEvent(QDropEvent* event) {
    const Drop drop = ReadDrop(*event->mimeData(), QSysInfo::machineHostName());
    switch (drop.kind) {
        case Drop::Kind::File:
            OpenPath(drop.path);
            break;
        case Drop::Kind::Text:
            ReadText(drop.text);
            break;
        case Drop::Kind::Refused:
            ShowRefusal(drop.text);
            break;
    }
    event->acceptProposedAction();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (findingsPending_) {
        // Cleared first, so that a later show event, such as one after hiding the window, does not
        // bring the findings up again.
        findingsPending_ = false;
        ShowFindings();
    }
}

void MainWindow::ShowRefusal(const QString& why) {
    SetNote(QStringLiteral("未读入  Not read: ") + why, true);
}

// Taken by value: a configuration's findings are moved, not copied, into
// reading_.
void MainWindow::ShowReading(WindowReading reading) {
    if (!reading.refusal.empty()) {
        ShowRefusal(ToQString(reading.refusal));
        return;
    }
    // Before ShowPlan: choosing the file's driver must not propose again
    // the port of the configuration read before.
    port_.reset();
    written_.reset();
    if (reading.own) {
        ShowPlan(*reading.own);
    }
    SetNote(Described(reading), !reading.own);
    // A parallel-port configuration: its port's mapping in the cells.
    ProposePortOf(reading);
    if (!reading.lineWarnings.empty() && !reading.isConfiguration) {
        QString all = readingNote_->text();
        for (const std::string& warning : reading.lineWarnings) {
            all += QStringLiteral("\nwarning: ") + ToQString(warning);
        }
        readingNote_->setToolTip(all);
    }
    // The findings and plans of an earlier file are not the text's.
    if (!reading.isConfiguration && findingsWindow_ != nullptr) {
        findingsWindow_->hide();
        reading_ = {};
    }
    if (reading.isConfiguration) {
        reading_ = std::move(reading);
        if (isVisible()) {
            ShowFindings();
        } else {
            findingsPending_ = true;
        }
    }
}

// The driver choice follows the line's driver, so that "结果" writes a line
// of the same driver.
void MainWindow::ShowPlan(const LinePlan& plan) {
    driverOptions_[static_cast<std::size_t>(plan.driver)]->setChecked(true);
    driver_ = plan.driver;
    shown_ = plan;
    for (const Command& click : ClicksForPlan(plan)) {
        RunButtonCommand(click);
    }
}

void MainWindow::ChoosePlan(PlanChoice choice) {
    const std::optional<LinePlan>& plan =
        choice == PlanChoice::File ? reading_.own : reading_.fitted;
    if (!plan) {
        return;
    }
    ShowPlan(*plan);
    SetNote(choice == PlanChoice::File
                ? Described(reading_)
                : QStringLiteral("适配的方案  Fitted plan of ") + ToQString(reading_.source) +
                      QStringLiteral(": ") + PrintableText(plan->line),
            false);
}

void MainWindow::ShowFindings() {
    const bool first = findingsWindow_ == nullptr;
    if (first) {
        findingsWindow_ = new FindingsWindow(scale_, this);
        connect(findingsWindow_, &FindingsWindow::planChosen, this, &MainWindow::ChoosePlan);
        connect(findingsWindow_, &FindingsWindow::copyChosen, this,
                [this] { RunButtonCommand({CommandKind::CopyResult}); });
    }
    ShowPortInFindings();
    findingsWindow_->Show(reading_, PlanChoice::File);
    if (first) {
        const auto row = [this](int y) { return mapToGlobal(QPoint(0, scale_.Length(y))).y(); };
        findingsWindow_->PlaceBeside(*this, {row(kFooterTop), row(kCellsEnd)});
    }
}

void MainWindow::SetNote(const QString& note, bool refused) {
    QPalette palette = readingNote_->palette();
    palette.setColor(QPalette::WindowText,
                     widgets::ToQColor(refused ? kRefusedColour : kReadColour));
    readingNote_->setPalette(palette);
    readingNote_->setText(note);
    readingNote_->setToolTip(note);
}

}  // namespace pimask::ui
