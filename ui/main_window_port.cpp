// "移植  Port…" (and Ctrl+P): the parallel-port configuration read last,
// ported to the chosen driver and written as a new folder, which a chooser
// names. What is ported and written is worked out by ui/window_port.cpp on
// the port library, as pimask-cli port does; this shows it.
#include <QFile>
#include <QFileDialog>

#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace pimask::ui {

// Called with no port left from an earlier reading (ShowReading drops it).
void MainWindow::ProposePortOf(const WindowReading& reading) {
    if (reading.configuration) {
        port_ = ProposePort(reading.path, *reading.configuration, driver_);
    }
    ShowProposal(reading.source);
}

// Another driver chosen: the port is proposed for it, and its mapping
// fills the cells where it has one.
void MainWindow::ReproposePort() {
    if (!port_ || !reading_.configuration || port_->driver == driver_) {
        return;
    }
    port_ = ProposePort(port_->path, *reading_.configuration, driver_);
    written_.reset();
    ShowProposal(reading_.source);
    ShowPortInFindings();
}

// The proposed port's mapping in the cells, where it has one, and the note
// that says so or why there is no port.
void MainWindow::ShowProposal(const std::string& source) {
    if (!port_) {
        return;
    }
    if (port_->plan) {
        ShowPlan(*port_->plan);
    }
    SetNote(ToQString(ProposalNote(*port_, source)), !port_->plan);
}

void MainWindow::ChoosePortFolder() {
    if (!port_) {
        SetNote(ToQString(PortReport(NothingToPort())), true);
        return;
    }
    auto* chooser = new QFileDialog(this, QStringLiteral("移植到新文件夹  Port into a new folder"));
    chooser->setObjectName(QStringLiteral("移植选择"));
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setAcceptMode(QFileDialog::AcceptSave);
    chooser->setFileMode(QFileDialog::AnyFile);
    // The port never goes over what exists: the writer refuses it with the
    // reason, so the chooser need not ask.
    chooser->setOption(QFileDialog::DontConfirmOverwrite);
    chooser->selectFile(
        QFile::decodeName(QByteArray::fromStdString(DefaultPortFolder(port_->path))));
    connect(chooser, &QFileDialog::fileSelected, this, &MainWindow::WritePortTo);
    chooser->open();
}

void MainWindow::WritePortTo(const QString& destination) {
    const WrittenPort written =
        port_
            ? WritePortForWindow(port_->path, driver_, QFile::encodeName(destination).toStdString())
            : NothingToPort();
    written_ = written;
    if (written.port.plan) {
        port_ = written.port;
        ShowPlan(*written.port.plan);
    }
    SetNote(ToQString(PortReport(written)), !written.refusal.empty() || !written.clean);
    ShowPortInFindings();
}

void MainWindow::ShowPortInFindings() {
    if (findingsWindow_ != nullptr) {
        findingsWindow_->ShowPort(port(), written_ ? &*written_ : nullptr);
    }
}

}  // namespace pimask::ui
