// Build-time tool: renders one of our SVG drawings into a picture file of an
// exact pixel size, so the program ships JPEG and PNG files made from sources
// that live in the repository.
//
//   pimask_render_svg <drawing.svg> <output.jpg|.png> <width> <height> [background]
//
// The drawing keeps its proportions and is centred; whatever it leaves
// uncovered shows the background colour (any name QColor knows, such as
// "#efefef"), or stays transparent when none is given. JPEG has no alpha
// channel, so a JPEG output needs a background.
#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>

#include <optional>

namespace {

struct Request {
    QString drawing;
    QString output;
    QSize size;
    std::optional<QColor> background;
};

std::optional<Request> ParseArguments(const QStringList& args, QString& error) {
    if (args.size() != 5 && args.size() != 6) {
        error = "usage: pimask_render_svg <drawing.svg> <output> <width> <height> [background]";
        return std::nullopt;
    }
    bool widthOk = false;
    bool heightOk = false;
    Request request{args[1], args[2], QSize(args[3].toInt(&widthOk), args[4].toInt(&heightOk)),
                    std::nullopt};
    if (!widthOk || !heightOk || request.size.isEmpty()) {
        error = "width and height must be positive whole numbers";
        return std::nullopt;
    }
    if (args.size() == 6) {
        const QColor colour = QColor::fromString(args[5]);
        if (!colour.isValid()) {
            error = "unknown background colour " + args[5];
            return std::nullopt;
        }
        request.background = colour;
    }
    return request;
}

// The largest rectangle with the drawing's proportions that fits the
// picture, centred in it.
QRectF CentredBounds(QSizeF drawing, QSize picture) {
    const QSizeF fitted = drawing.scaled(QSizeF(picture), Qt::KeepAspectRatio);
    return QRectF(QPointF((picture.width() - fitted.width()) / 2.0,
                          (picture.height() - fitted.height()) / 2.0),
                  fitted);
}

bool Render(const Request& request, QString& error) {
    QSvgRenderer renderer(request.drawing);
    if (!renderer.isValid()) {
        error = "cannot read the drawing " + request.drawing;
        return false;
    }
    const QByteArray format = QFileInfo(request.output).suffix().toLower().toLatin1();
    const bool opaqueFormat = format == "jpg" || format == "jpeg";
    if (opaqueFormat && !request.background) {
        error = "a JPEG picture needs a background colour";
        return false;
    }

    QImage image(request.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(request.background.value_or(Qt::transparent));
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, CentredBounds(renderer.viewBoxF().size(), request.size));
    }

    QImageWriter writer(request.output, format);
    if (opaqueFormat) {
        // Best quality: the pictures are a few kilobytes either way, and
        // compression artefacts show at once on such small flat drawings.
        writer.setQuality(100);
    }
    const QImage::Format pixels = opaqueFormat ? QImage::Format_RGB32 : QImage::Format_ARGB32;
    if (!writer.write(image.convertToFormat(pixels))) {
        error = "cannot write " + request.output + ": " + writer.errorString();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The application object lets Qt find its image-format plugins (JPEG).
    QCoreApplication app(argc, argv);
    QString error;
    const std::optional<Request> request = ParseArguments(QCoreApplication::arguments(), error);
    if (!request || !Render(*request, error)) {
        QTextStream(stderr) << "pimask_render_svg: " << error << '\n';
        return 1;
    }
    return 0;
}
