// Pictures of the window's captions at a range of window scales, for
// bench/readability/score.py to read back with OCR.
//
//   readability_shots OUTPUT_DIR FACTOR...
//
// For each factor it builds the window at that scale on Qt's offscreen
// platform and writes, for every distinct caption and font of a label,
// button or link label, one picture of that caption drawn in the control's
// font, black on white, as the window's own text is drawn; the control's
// frame is left out, so the reader sees the glyphs alone. The pictures are
// OUTPUT_DIR/<factor>/<n>.png, listed with the caption and control in
// OUTPUT_DIR/<factor>/captions.tsv.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

#include "ui/application_font.h"
#include "ui/main_window.h"
#include "widgets/picture_box.h"

namespace {

class NoClipboard : public pimask::Clipboard {
  public:
    bool SetClipboardText(std::string_view /*text*/) override { return true; }
};

QString Caption(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label != nullptr && qobject_cast<const pimask::widgets::PictureBox*>(widget) == nullptr
               ? label->text()
               : QString();
}

QImage Drawn(const QString& caption, const QFont& font) {
    constexpr int kMargin = 8;
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(caption) + 2 * kMargin, metrics.height() + 2 * kMargin,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(kMargin, kMargin + metrics.ascent(), caption);
    return image;
}

bool WriteShots(const QString& directory, double factor) {
    NoClipboard clipboard;
    const pimask::ui::MainWindow window(clipboard, pimask::ui::WindowScale(factor));
    if (!QDir().mkpath(directory)) {
        return false;
    }
    QFile list(directory + "/captions.tsv");
    if (!list.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return false;
    }
    QTextStream captions(&list);
    QSet<QString> seen;
    int count = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QString caption = Caption(widget);
        const QString key = caption + '\t' + widget->font().toString();
        // Bare numbers are the GPIO and pin labels: all of one font, and
        // too short for a line reader; the captions decide the floor.
        const bool number =
            !caption.isEmpty() && std::ranges::all_of(caption, [](QChar c) { return c.isDigit(); });
        if (caption.isEmpty() || number || seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        const QString file = QString::number(count++) + ".png";
        if (!Drawn(caption, widget->font()).save(directory + '/' + file)) {
            return false;
        }
        captions << file << '\t' << widget->objectName() << '\t' << caption << '\n';
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fputs("usage: readability_shots OUTPUT_DIR FACTOR...\n", stderr);
        return 2;
    }
    pimask::ui::UseEmbeddedFont();
    for (qsizetype i = 2; i < args.size(); ++i) {
        bool ok = false;
        const double factor = args[i].toDouble(&ok);
        if (!ok || factor <= 0 || factor > 1) {
            std::fprintf(stderr, "readability_shots: not a factor: %s\n", qPrintable(args[i]));
            return 2;
        }
        if (!WriteShots(args[1] + '/' + args[i], factor)) {
            std::fprintf(stderr, "readability_shots: cannot write into %s\n", qPrintable(args[1]));
            return 1;
        }
    }
    return 0;
}
