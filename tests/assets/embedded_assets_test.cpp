// The pictures, the icon and the font face compiled into the program.
#include "assets/embedded_assets.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPalette>
#include <QRawFont>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// Gives an empty string when the list cannot be opened. characterListHoldsAsciiAndLinkCaptions
// reports that with the file's path; the coverage test alone would then have nothing to loop over
// and would pass.
QString ReadCharacterList() {
    QFile file(QStringLiteral(PIMASK_CHARACTER_LIST));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Only one final newline is cut off. Trimming white space instead would also take the leading
    // space, which is itself a character the font must have.
    QString characters = QString::fromUtf8(file.readAll());
    characters.chop(characters.endsWith(u'\n') ? 1 : 0);  // the list starts with a space
    return characters;
}

// Distance between two colours, as the largest difference of a channel.
int ColourDistance(QColor a, QColor b) {
    // Alpha is left out. For (240, 240, 240) and (242, 239, 240) the differences are 2, 1 and 0,
    // so the distance is 2.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table of
// rows for the slot it is named after. QFETCH finds a column by its name and type, so both must
// agree with addColumn. The font tests share the two members at the end, which initTestCase sets.
class EmbeddedAssetsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once before the first test. The family name that Initialise returns is
    // what the font tests ask Qt's font database for, so it has to come first.
    void initTestCase() {
        family_ = pimask::assets::Initialise();
        characters_ = ReadCharacterList();
    }

    // The 2x rows are exactly twice their single ones: 64 x 59 becomes 128 x 118, and 57 x 69
    // becomes 114 x 138. A new size for one picture means changing both of its rows.
    void picturesHaveTheirFormatAndSize_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::newRow("LinuxCNC picture")
            << QString(pimask::assets::kLinuxCncPicture) << QByteArray("jpeg") << QSize(64, 59);
        QTest::newRow("Raspberry Pi picture")
            << QString(pimask::assets::kRaspberryPiPicture) << QByteArray("jpeg") << QSize(57, 69);
        QTest::newRow("LinuxCNC picture, 2x")
            << QString(pimask::assets::kLinuxCncPicture2x) << QByteArray("jpeg") << QSize(128, 118);
        QTest::newRow("Raspberry Pi picture, 2x") << QString(pimask::assets::kRaspberryPiPicture2x)
                                                  << QByteArray("jpeg") << QSize(114, 138);
        QTest::newRow("icon") << QString(pimask::assets::kAppIcon) << QByteArray("png")
                              << QSize(128, 128);
    }

    void picturesHaveTheirFormatAndSize() {
        QFETCH(QString, path);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        // No format is passed, so the reader finds it out itself and the comparison tests the
        // file, not a hint from the table.
        QImageReader reader(path);
        QCOMPARE(reader.format(), format);
        const QImage image = reader.read();
        // A failed check leaves the slot at once. The null and size checks therefore also guard
        // the pixel calls below, whose coordinates must lie inside the image.
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
        // A drawing, not an empty canvas: the centre differs from the corner.
        QVERIFY(image.pixel(0, 0) != image.pixel(size.width() / 2, size.height() / 2));
    }

    // JPEG has no alpha: the corners must show the window's own colour so
    // the pictures sit in the footer without a visible box.
    void jpegCornersMatchTheWindowBackground_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("LinuxCNC picture") << QString(pimask::assets::kLinuxCncPicture);
        QTest::newRow("Raspberry Pi picture") << QString(pimask::assets::kRaspberryPiPicture);
        QTest::newRow("LinuxCNC picture, 2x") << QString(pimask::assets::kLinuxCncPicture2x);
        QTest::newRow("Raspberry Pi picture, 2x") << QString(pimask::assets::kRaspberryPiPicture2x);
    }

    void jpegCornersMatchTheWindowBackground() {
        QFETCH(QString, path);
        const QImage image(path);
        const QColor window = QGuiApplication::palette().color(QPalette::Window);
        // The last valid coordinate is one less than the size: 63 for a picture 64 pixels wide.
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
            // JPEG compression may shift a flat colour by a step or two.
            QVERIFY2(ColourDistance(image.pixelColor(corner), window) <= 3,
                     qPrintable(QStringLiteral("corner (%1, %2) is %3, the window is %4")
                                    .arg(corner.x())
                                    .arg(corner.y())
                                    .arg(image.pixelColor(corner).name(), window.name())));
        }
    }

    // Each picture finds its double-size rendering and its drawing, and the
    // drawing reads through Qt's SVG image plugin as a scaled window needs.
    void picturesHaveTheirRenderings_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("LinuxCNC picture") << QString(pimask::assets::kLinuxCncPicture);
        QTest::newRow("Raspberry Pi picture") << QString(pimask::assets::kRaspberryPiPicture);
    }

    void picturesHaveTheirRenderings() {
        QFETCH(QString, path);
        // size() takes the dimensions from the file without decoding the picture, so this compares
        // the two files' sizes only.
        QCOMPARE(QImageReader(pimask::assets::DoubleSizeOf(path)).size(),
                 QImageReader(path).size() * 2);
        // Asked before the drawing is read, so that a missing plugin is named with its package
        // instead of showing up as a failed read.
        QVERIFY2(QImageReader::supportedImageFormats().contains("svg"),
                 "Qt's SVG image plugin is missing (Debian: libqt6svg6)");
        QImageReader drawing(pimask::assets::DrawingOf(path), "svg");
        // Must be set before read(), which renders the drawing at this size. The square is taken
        // as given, whatever the drawing's own proportions, hence the exact comparison below.
        drawing.setScaledSize(QSize(200, 200));
        const QImage image = drawing.read();
        QVERIFY2(!image.isNull(), qPrintable(drawing.errorString()));
        QCOMPARE(image.size(), QSize(200, 200));
    }

    // The pixels decoded at build time are exactly what the file's reader
    // gives, format and all; the renderings for other screens have none.
    void decodedPixelsAreTheFileAsRead_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("LinuxCNC picture")
            << QString(pimask::assets::kLinuxCncPicture) << QByteArray("jpeg");
        QTest::newRow("Raspberry Pi picture")
            << QString(pimask::assets::kRaspberryPiPicture) << QByteArray("jpeg");
        QTest::newRow("icon") << QString(pimask::assets::kAppIcon) << QByteArray("png");
        QTest::newRow("LinuxCNC picture, 2x")
            << QString(pimask::assets::kLinuxCncPicture2x) << QByteArray();
        QTest::newRow("a drawing") << QString(pimask::assets::kLinuxCncDrawing) << QByteArray();
    }

    void decodedPixelsAreTheFileAsRead() {
        QFETCH(QString, path);
        QFETCH(QByteArray, format);
        const QImage decoded = pimask::assets::DecodedPixels(path);
        // An empty format marks a row that has no pixels decoded at build time. The return keeps
        // such a row from going on to the comparison, where a null image would be held against the
        // file's.
        if (format.isEmpty()) {
            QVERIFY(decoded.isNull());
            return;
        }
        QImageReader reader(path, format);
        // With detection off, the reader uses the handler of the format named and no other, so a
        // file of another kind fails here instead of being read all the same.
        reader.setAutoDetectImageFormat(false);
        const QImage read = reader.read();
        QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
        // Compared on its own first, so that a different pixel format is reported as that and not
        // just as two unequal images.
        QCOMPARE(decoded.format(), read.format());
        QCOMPARE(decoded, read);
    }

    void iconHasAlphaAndTransparentCorners() {
        const QImage icon(pimask::assets::kAppIcon);
        QVERIFY(icon.hasAlphaChannel());
        // A PNG with a colour table can have alpha too, but at 8 bits a pixel; the depth of 32
        // rules that out.
        QCOMPARE(icon.depth(), 32);
        const int right = icon.width() - 1;
        const int bottom = icon.height() - 1;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
            // 0 is fully transparent and 255 fully opaque, so even a faint trace of colour in a
            // corner fails.
            QCOMPARE(qAlpha(icon.pixel(corner)), 0);
        }
        QCOMPARE(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
    }

    void fontFamilyIsRegisteredWithBothWeights_data() {
        QTest::addColumn<bool>("bold");
        QTest::newRow("regular") << false;
        QTest::newRow("bold") << true;
    }

    // Qt quietly takes another family when it lacks the one asked for. QFontInfo tells which font
    // was really matched, so the family is compared as well as the weight.
    void fontFamilyIsRegisteredWithBothWeights() {
        QFETCH(bool, bold);
        QVERIFY(!family_.isEmpty());
        QFont font(family_);
        font.setPixelSize(19);
        font.setBold(bold);
        const QFontInfo info(font);
        QCOMPARE(info.family(), family_);
        QCOMPARE(info.weight(), bold ? QFont::Bold : QFont::Normal);
        // A real face of that weight, not a regular one drawn thicker.
        QVERIFY(QFontDatabase::styles(family_).contains(bold ? "Bold" : "Regular"));
    }

    // Qt shares a font engine between Latin and Chinese text of one size
    // only for a family it counts as Latin: otherwise every size is loaded
    // twice at start-up.
    void fontFamilyCountsAsLatin() {
        QVERIFY(QFontDatabase::writingSystems(family_).contains(QFontDatabase::Latin));
    }

    void characterListHoldsAsciiAndLinkCaptions() {
        QVERIFY2(!characters_.isEmpty(), PIMASK_CHARACTER_LIST);
        QString expected = QStringLiteral(PIMASK_SITE_CAPTION) + PIMASK_SHOP_CAPTION;
        // The printable ASCII characters, 95 from space to tilde. The loop ends with c at 0x7F, or
        // 127, the highest value a signed char holds, so the bound cannot be raised without a
        // wider type.
        for (char c = 0x20; c <= 0x7E; ++c) {
            expected += QLatin1Char(c);
        }
        // Compared as whole code points: in UTF-16 a character beyond U+FFFF would be two halves,
        // neither of which is a character.
        const QList<uint> listed = characters_.toUcs4();
        const QSet<uint> present(listed.begin(), listed.end());
        for (const uint code : expected.toUcs4()) {
            // The message is the code in hexadecimal: a missing 'A' reads 41.
            QVERIFY2(present.contains(code), qPrintable(QString::number(code, 16)));
        }
    }

    void fontFacesCoverEveryListedCharacter_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("weight");
        QTest::newRow("regular") << ":/pimask/fonts/pimask-regular.otf" << int(QFont::Normal);
        // The weight is cast to int because the column is declared as int and QFETCH reads it as
        // one.
        QTest::newRow("bold") << ":/pimask/fonts/pimask-bold.otf" << int(QFont::Bold);
    }

    void fontFacesCoverEveryListedCharacter() {
        QFETCH(QString, path);
        QFETCH(int, weight);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Loaded straight from the file's bytes, past the font database, so no other font can
        // stand in for a missing character.
        const QRawFont face(file.readAll(), 19);
        QVERIFY(face.isValid());
        QCOMPARE(face.familyName(), family_);
        QCOMPARE(face.weight(), weight);
        // Collected over the whole list before the check, so that one run names every missing
        // character.
        QString missing;
        for (const uint code : characters_.toUcs4()) {
            if (!face.supportsCharacter(code)) {
                missing += QChar::fromUcs4(code);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable("not in the font: " + missing));
    }

  private:
    QString family_;
    QString characters_;
};

QTEST_MAIN(EmbeddedAssetsTest)
#include "embedded_assets_test.moc"
