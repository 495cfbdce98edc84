/*
 * Shows a wiring sheet held as SVG bytes, and saves or prints it. The bytes stay as the
 * constructor got them, and the view, a PNG file and the printed page are each drawn from them
 * afresh at a width of their own, so none is a stretched copy of another. The file chooser hands
 * its path to Save, and the printing module calls back into Print with a page to draw on. Outcomes
 * of saving, and failures to print, go to the status label beside the buttons.
 */
#include "ui/wiring_dialog.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "ui/printing_module.h"

namespace pimask::ui {

namespace {

// The dialog's widest, on a screen with room: the sheet a little larger
// than its own units.
constexpr int kWidestDialog = 900;
// A saved picture has twice the drawing's own width, sharp when printed.
constexpr int kPictureWidth = 1680;
// Printing draws the sheet at most this many dots per inch.
constexpr int kPrintDpi = 300;

// The size the SVG gives itself, read without drawing it; invalid where the image plugin cannot
// read it.
QSize SvgSize(const QByteArray& svg) {
    QBuffer buffer;
    buffer.setData(svg);
    QImageReader reader(&buffer, "svg");
    return reader.size();
}

}  // namespace

QImage SheetPicture(const QByteArray& svg, int width) {
    QBuffer buffer;
    buffer.setData(svg);
    QImageReader reader(&buffer, "svg");
    const QSize size = reader.size();
    if (!size.isValid() || width <= 0) {
        return {};
    }
    // Multiplied before dividing, so whole numbers keep the proportions: a sheet of 840 x 1200 at
    // width 1680 becomes 1200 * 1680 / 840 = 2400 high.
    reader.setScaledSize(QSize(width, size.height() * width / size.width()));
    return reader.read();
}

WiringDialog::WiringDialog(const std::string& svg, QWidget* parent)
    : QDialog(parent), svg_(QByteArray::fromStdString(svg)), status_(new QLabel(this)) {
    setObjectName(QStringLiteral("接线图"));
    setWindowTitle(QStringLiteral("接线图  Wiring sheet"));
    const QRect available = (parent != nullptr ? parent->screen() : screen())->availableGeometry();
    // Room for the frame, the buttons and the scroll bar.
    const int width = std::min(kWidestDialog, available.width() - 24);
    // On an available area of 1920 x 1040 the width is 900, and the height is 992, the smaller of
    // 992 and 1350.
    const int height = std::min(available.height() - 48, width * 3 / 2);

    auto* view = new QScrollArea(this);
    view->setObjectName(QStringLiteral("接线图视图"));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignHCenter);
    auto* picture = new QLabel(view);
    picture->setObjectName(QStringLiteral("接线图图片"));
    // The horizontal scroll bar is off, so a picture wider than this would have a part nobody can
    // scroll to.
    const int pictureWidth = width - view->verticalScrollBar()->sizeHint().width() - 24;
    const qreal density = devicePixelRatioF();
    // Drawn in device pixels, then marked with the density: at 1.5 a width of 800 is drawn as 1200
    // pixels and still takes up 800 in the layout.
    QImage image = SheetPicture(svg_, static_cast<int>(pictureWidth * density));
    image.setDevicePixelRatio(density);
    picture->setPixmap(QPixmap::fromImage(image));
    view->setWidget(picture);

    auto* save = new QPushButton(QStringLiteral("保存  Save…"), this);
    save->setObjectName(QStringLiteral("接线图保存"));
    auto* print = new QPushButton(QStringLiteral("打印  Print…"), this);
    print->setObjectName(QStringLiteral("接线图打印"));
    auto* close = new QPushButton(QStringLiteral("关闭  Close"), this);
    close->setObjectName(QStringLiteral("接线图关闭"));
    status_->setObjectName(QStringLiteral("接线图状态"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(print);
    buttons->addWidget(status_, 1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(view, 1);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &WiringDialog::ChooseSaveFile);
    connect(print, &QPushButton::clicked, this, &WiringDialog::ChoosePrinter);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    resize(width, height);
    // After resize(), because rect() must already have the final size for the centre to be right.
    move(available.center() - rect().center());
}

// Defined here because the header only declares Printing, and deleting it through the unique_ptr
// needs the whole type.
WiringDialog::~WiringDialog() = default;

void WiringDialog::ChooseSaveFile() {
    auto* chooser =
        new QFileDialog(this, QStringLiteral("保存接线图  Save the wiring sheet"),
                        QStringLiteral("wiring.svg"), QStringLiteral("SVG (*.svg);;PNG (*.png)"));
    chooser->setObjectName(QStringLiteral("接线图文件选择"));
    // open() returns at once, so the chooser outlives this method and deletes itself when it
    // closes.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending, such as sheet, becomes sheet.svg; Save picks the format by
    // that ending.
    chooser->setDefaultSuffix(QStringLiteral("svg"));
    connect(chooser, &QFileDialog::fileSelected, this, &WiringDialog::Save);
    chooser->open();
}

bool WiringDialog::Save(const QString& path) {
    QByteArray bytes = svg_;
    if (QFileInfo(path).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0) {
        const QImage picture = SheetPicture(svg_, kPictureWidth);
        QBuffer buffer(&bytes);
        // Empties this copy only; svg_ keeps the sheet.
        bytes.clear();
        if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) ||
            !picture.save(&buffer, "PNG")) {
            SetStatus(QStringLiteral("未保存  Not saved: the sheet cannot be drawn as PNG"), true);
            return false;
        }
    }
    // Written beside the file and renamed over it: never half a file.
    QSaveFile file(path);
    // Until commit() succeeds an existing file at path stays as it was; leaving after a failed
    // step drops the temporary one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        SetStatus(QStringLiteral("未保存  Not saved: ") + path + QStringLiteral(": ") +
                      file.errorString(),
                  true);
        return false;
    }
    SetStatus(QStringLiteral("已保存  Saved: ") + path, false);
    return true;
}

void WiringDialog::ChoosePrinter() {
    // A failed load leaves printing_ null, so the next click tries again.
    if (!printing_) {
        LoadedPrinting loaded = LoadPrinting();
        if (!loaded.printing) {
            SetStatus(
                QStringLiteral("未打印  Not printed: printing is not installed: ") + loaded.failure,
                true);
            return;
        }
        printing_ = std::move(loaded.printing);
    }
    // Both callbacks hold a bare pointer to this dialog, so they must not be called once it is
    // gone.
    printing_->ChooseAndPrint(
        this, QStringLiteral("接线图打印选择"),
        [this](QPaintDevice& page, int dotsPerInch) { return Print(page, dotsPerInch); },
        [this] { SetStatus(QStringLiteral("未打印  Not printed"), true); });
}

bool WiringDialog::Print(QPaintDevice& page, int dotsPerInch) const {
    // Checked before begin(), so a sheet without a size starts no page.
    const QSize drawing = SvgSize(svg_);
    if (!drawing.isValid()) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&page)) {
        return false;
    }
    const QRect area = painter.viewport();
    // A drawing of 840 x 1200 on a page of 2400 x 3300 is limited by the height: it becomes 2310 x
    // 3300, 45 dots in from the left. A sheet limited by the width starts at the top edge.
    const QSize fitted = drawing.scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.x() + (area.width() - fitted.width()) / 2, area.y(), fitted.width(),
                       fitted.height());
    // The picture at the printer's resolution, but no finer than kPrintDpi.
    const int dots = std::max(1, dotsPerInch);
    // At 600 dots per inch a target 4620 wide gets a picture of 2310 pixels, which drawImage
    // enlarges; at 300 or fewer the picture has the target's own width. This bounds the memory a
    // fine printer would otherwise need.
    const int width = std::min(fitted.width(), fitted.width() * kPrintDpi / dots);
    const QImage picture = SheetPicture(svg_, width);
    if (picture.isNull()) {
        painter.end();
        return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return painter.end();
}

void WiringDialog::SetStatus(const QString& text, bool failed) {
    status_->setStyleSheet(failed ? QStringLiteral("color: #c00000")
                                  : QStringLiteral("color: #008000"));
    status_->setText(text);
    status_->setToolTip(text);
}

}  // namespace pimask::ui
