// "接线图  Wiring": the wiring sheet of the window's plan in a dialog that
// fits the screen (the sheet as wide as the dialog, scrolled down), with
// "保存  Save…" (SVG, or PNG) and "打印  Print…" (one page of any paper).
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>

#include <memory>
#include <string>

class QLabel;
class QPaintDevice;

namespace pimask::print {
class Printing;
}  // namespace pimask::print

namespace pimask::ui {

// The sheet's SVG drawn `width` pixels wide, through Qt's SVG image plugin
// (loaded only when a sheet is drawn); a null image where it cannot be.
QImage SheetPicture(const QByteArray& svg, int width);

class WiringDialog : public QDialog {
    Q_OBJECT

  public:
    // svg: the sheet, as SheetSvg draws it; parent: the main window, whose
    // screen the dialog fits.
    WiringDialog(const std::string& svg, QWidget* parent);
    ~WiringDialog() override;
    WiringDialog(const WiringDialog&) = delete;
    WiringDialog& operator=(const WiringDialog&) = delete;
    WiringDialog(WiringDialog&&) = delete;
    WiringDialog& operator=(WiringDialog&&) = delete;

    const QByteArray& svg() const { return svg_; }

    // Writes the sheet to `path`, whole or not at all: a PNG picture for a
    // name ending in .png, else the SVG itself. Says on the dialog what was
    // written, or why nothing was.
    bool Save(const QString& path);

    // Draws the sheet on one page of a printer of `dotsPerInch` dots per
    // inch, as large as the page allows without changing its proportions.
    bool Print(QPaintDevice& page, int dotsPerInch) const;

  private:
    void ChooseSaveFile();
    void ChoosePrinter();
    void SetStatus(const QString& text, bool failed);

    QByteArray svg_;
    QLabel* status_ = nullptr;
    // Loaded at the first print (ui/printing_module.h), with the printer
    // chosen then, kept for the next.
    std::unique_ptr<print::Printing> printing_;
};

}  // namespace pimask::ui
