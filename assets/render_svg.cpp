// Build-time tool: renders one of our SVG drawings into a picture file of an
// exact pixel size, so the program ships JPEG and PNG files made from sources
// that live in the repository.
//
//   pimask_render_svg <drawing.svg> <output.jpg|.png> <width> <height> [background]
//                     [--pixels <pixels.cpp> <name>]
//
// The drawing keeps its proportions and is centred; whatever it leaves
// uncovered shows the background colour (any name QColor knows, such as
// "#efefef"), or stays transparent when none is given. JPEG has no alpha
// channel, so a JPEG output needs a background.
//
// With --pixels it also writes the picture file back as Qt's reader of its
// format decodes it, as a C++ source defining the DecodedPicture `name`
// (assets/decoded_picture.h): the program then shows those pixels without
// decoding the file, and without loading the image plugin, at start.
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdint>
#include <optional>
#include <span>

namespace {

struct Request {
    QString drawing;
    QString output;
    QSize size;
    std::optional<QColor> background;
    QString pixels;  // the C++ source of the decoded picture, if any
    QString pixelsName;
};

std::optional<Request> ParseArguments(QStringList args, QString& error) {
    QString pixels;
    QString pixelsName;
    if (const qsizetype option = args.indexOf("--pixels"); option >= 0) {
        if (option + 3 != args.size()) {
            error = "--pixels takes the source to write and a name, after the other arguments";
            return std::nullopt;
        }
        pixels = args[option + 1];
        pixelsName = args[option + 2];
        args.resize(option);
    }
    if (args.size() != 5 && args.size() != 6) {
        error =
            "usage: pimask_render_svg <drawing.svg> <output> <width> <height> [background] "
            "[--pixels <pixels.cpp> <name>]";
        return std::nullopt;
    }
    bool widthOk = false;
    bool heightOk = false;
    Request request{args[1],      args[2], QSize(args[3].toInt(&widthOk), args[4].toInt(&heightOk)),
                    std::nullopt, pixels,  pixelsName};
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

// The picture file as the program's reader decodes it (only its format's
// reader, as assets' users read it), written as a C++ source.
bool WritePixels(const Request& request, QString& error) {
    const QByteArray format = QFileInfo(request.output).suffix().toLower().toLatin1();
    QImageReader reader(request.output, format);
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull() || image.depth() != 32) {
        error = "cannot read back " + request.output + " as 32-bit pixels: " + reader.errorString();
        return false;
    }
    QString text;
    QTextStream out(&text);
    out << "// Made at build time by pimask_render_svg: " << QFileInfo(request.output).fileName()
        << " as Qt's reader decodes it.\n"
        << "#include \"assets/decoded_picture.h\"\n\n"
        << "namespace pimask::assets {\n\nnamespace {\n\n"
        << "constexpr std::uint32_t kPixels[] = {";
    const auto width = static_cast<std::size_t>(image.width());
    for (int y = 0; y < image.height(); ++y) {
        // A 32-bit image's scan line holds whole pixels.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        const std::span<const std::uint32_t> row(pixels, width);
        for (std::size_t x = 0; x < row.size(); ++x) {
            out << (x % 8 == 0 ? "\n    " : " ") << "0x" << Qt::hex << row[x] << "u,";
        }
    }
    out << Qt::dec << "\n};\n\n}  // namespace\n\n"
        << "const DecodedPicture " << request.pixelsName << "{" << image.width() << ", "
        << image.height() << ", static_cast<QImage::Format>(" << static_cast<int>(image.format())
        << "), kPixels};\n\n}  // namespace pimask::assets\n";
    out.flush();
    QFile file(request.pixels);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 ||
        !file.flush()) {
        error = "cannot write " + request.pixels + ": " + file.errorString();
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
    if (!request || !Render(*request, error) ||
        (!request->pixels.isEmpty() && !WritePixels(*request, error))) {
        QTextStream(stderr) << "pimask_render_svg: " << error << '\n';
        return 1;
    }
    return 0;
}
