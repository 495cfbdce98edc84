// Draws a wiring sheet's SVG as the window does, into a PNG: for the
// picture in docs/ that the sheet test compares the drawing with.
// Usage: sheet_picture SVG PNG [WIDTH]
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include "ui/wiring_dialog.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        QTextStream(stderr) << "usage: sheet_picture SVG PNG [WIDTH]\n";
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "sheet_picture: cannot read " << args[1] << '\n';
        return 1;
    }
    const int width = args.size() > 3 ? args[3].toInt() : 840;
    const QImage picture = pimask::ui::SheetPicture(file.readAll(), width);
    if (picture.isNull() || !picture.save(args[2], "PNG")) {
        QTextStream(stderr) << "sheet_picture: cannot draw " << args[1] << '\n';
        return 1;
    }
    return 0;
}
