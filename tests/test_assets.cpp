#include "canvas/picture_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QLineF>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

QString sourcePath(const QString& relative) {
    return QStringLiteral(DUOCULA_SOURCE_DIR "/") + relative;
}

QStringList committedAssets() {
    QStringList files;
    for (const QString& folder : {QStringLiteral("data"), QStringLiteral("resources/icons"),
                                  QStringLiteral("resources/fusion"),
                                  QStringLiteral("resources/about"), QStringLiteral("data/tour")}) {
        const QDir dir(sourcePath(folder));
        for (const QString& name : dir.entryList(
                 {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp")},
                 QDir::Files)) {
            files << folder + QLatin1Char('/') + name;
        }
    }
    return files;
}

// "data/augen.bmp" at scale 2 is "data/augen@2x.bmp".
QString scaledName(const QString& file, int scale) {
    const auto dot = file.lastIndexOf(QLatin1Char('.'));
    return file.left(dot) + QStringLiteral("@%1x").arg(scale) + file.mid(dot);
}

// Through the program's own loader where it reads the file from disk.
QImage readPicture(const QString& file) {
    const QString path = sourcePath(file);
    return file.endsWith(QStringLiteral(".png")) ? QImage(path) : loadPicture(path);
}

// Pixel (x, y) of the plain picture as a block of scale x scale.
QImage enlarged(const QImage& plain, int scale) {
    QImage out(plain.size() * scale, plain.format());
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, plain.pixel(x / scale, y / scale));
    return out;
}

// Each block of scale x scale averaged, premultiplied, into one pixel: how the finer
// picture looks at the plain picture's resolution.
QImage reduced(const QImage& fine, int scale) {
    const QImage in = fine.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(fine.size() / scale, QImage::Format_ARGB32_Premultiplied);
    const int n = scale * scale;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb p = in.pixel(x * scale + dx, y * scale + dy);
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                    sum[3] += qAlpha(p);
                }
            }
            out.setPixel(x, y,
                         qRgba((sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n,
                               (sum[3] + n / 2) / n));
        }
    }
    return out;
}

// The largest difference of any channel, premultiplied.
int difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// Blocks of scale x scale whose pixels differ clearly among themselves: detail finer
// than the plain picture's pixels.
int detailedBlocks(const QImage& fine, int scale) {
    const QImage in = fine.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int count = 0;
    for (int y = 0; y + scale <= in.height(); y += scale) {
        for (int x = 0; x + scale <= in.width(); x += scale) {
            int spread = 0;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    spread = std::max(spread, difference(in.pixel(x, y), in.pixel(x + dx, y + dy)));
            count += spread > 32 ? 1 : 0;
        }
    }
    return count;
}

// The picture written and read back in the file format `file` is in, as the generator
// writes it.
QImage roundTrip(const QImage& image, const QString& file) {
    const bool jpeg = file.endsWith(QStringLiteral(".jpg"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer,
               jpeg                                    ? "JPEG"
               : file.endsWith(QStringLiteral(".png")) ? "PNG"
                                                       : "BMP",
               jpeg ? 90 : -1);
    return QImage::fromData(bytes);
}

struct EyeMarks {
    QPointF lens;
    QPointF fovea;
};
// Pixel indices in the plain picture; the marks lie on those pixels' centres.
const EyeMarks kEyes[] = {{{60, 20}, {41, 96}}, {{208, 20}, {226, 96}}};

// Centroid, in continuous picture coordinates, of the pixels within `radius` of
// `around` that `weight` picks.
template <typename Weight>
QPointF centroid(const QImage& image, QPointF around, double radius, Weight weight) {
    double sum = 0.0;
    QPointF at(0.0, 0.0);
    for (int y = static_cast<int>(around.y() - radius); y <= around.y() + radius; ++y) {
        for (int x = static_cast<int>(around.x() - radius); x <= around.x() + radius; ++x) {
            const QPointF centre(x + 0.5, y + 0.5);
            if (!image.valid(x, y) || QLineF(centre, around).length() > radius)
                continue;
            const double w = weight(image.pixel(x, y));
            sum += w;
            at += centre * w;
        }
    }
    return sum > 0.0 ? at / sum : QPointF(-1.0, -1.0);
}

// The lens centre is a dark dot inside the pale lens; only it is darker than gray 110.
double lensCentreWeight(QRgb p) {
    return std::max(0, 110 - qGray(p));
}

// The darker pink of the foveal pit, apart from the retina's paler pink.
double maculaWeight(QRgb p) {
    return std::abs(qRed(p) - 214) + std::abs(qGreen(p) - 138) + std::abs(qBlue(p) - 140) <= 12
               ? 1.0
               : 0.0;
}

} // namespace

class AssetsTest : public QObject {
    Q_OBJECT
private slots:
    // Every picture we ship comes from our generator; re-running it must give the
    // committed files byte for byte, and nothing committed may lack its recipe.
    void generatorReproducesTheCommittedFiles() {
        QTemporaryDir out;
        QProcess generator;
        generator.start(QStringLiteral(MAKE_ASSETS), {out.path()});
        QVERIFY(generator.waitForFinished(120000));
        QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
        QCOMPARE(generator.exitCode(), 0);
        const QStringList files = committedAssets();
        // Eye picture, toolbar icons, application icon, fusion, about and tour pictures.
        QVERIFY(files.size() >= 3 + 3 * 11 + 7 + 3 * 3 + 2 + 3 * 6);
        for (const QString& file : files) {
            QFile made(out.filePath(file));
            QFile committed(sourcePath(file));
            QVERIFY2(made.open(QIODevice::ReadOnly), qPrintable(file + " was not generated"));
            QVERIFY(committed.open(QIODevice::ReadOnly));
            QVERIFY2(made.readAll() == committed.readAll(), qPrintable(file + " differs"));
        }
    }

    // The install puts the application icon into the icon theme's folder for each of
    // these sizes, and a theme uses a file only at the size its folder names.
    void applicationIconComesInEveryThemeSize() {
        for (int side : {16, 24, 32, 48, 64, 128, 256}) {
            const QString file = QStringLiteral("resources/icons/duocula-%1.png").arg(side);
            const QImage icon(sourcePath(file));
            QVERIFY2(!icon.isNull(), qPrintable(file));
            QCOMPARE(icon.size(), QSize(side, side));
            // A rounded tile: the corners stay see-through on any panel.
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        }
    }

    // Every picture the workspace, the tour or the about window shows comes at 2x and 3x
    // (the about picture at 2x): exactly that many times the size, in the same file
    // format, and the same drawing, not the plain picture enlarged.
    void finerPicturesAreTheSameDrawingAtTheirScale_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("scale");
        QStringList plain{QStringLiteral("data/augen.bmp"),
                          QStringLiteral("resources/fusion/bowling-0.png"),
                          QStringLiteral("resources/fusion/bowling-1.png"),
                          QStringLiteral("resources/fusion/bowling-2.png")};
        const QDir tour(sourcePath(QStringLiteral("data/tour")));
        for (const QString& name :
             tour.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.bmp")}, QDir::Files)) {
            if (!name.contains(QLatin1Char('@')))
                plain << QStringLiteral("data/tour/") + name;
        }
        QVERIFY(plain.size() >= 4 + 6);
        for (const QString& file : plain) {
            for (int scale : {2, 3})
                QTest::addRow("%s@%dx", qPrintable(file), scale) << file << scale;
        }
        QTest::addRow("about@2x") << QStringLiteral("resources/about/stereo.jpg") << 2;
        QTest::addRow("English about@2x") << QStringLiteral("resources/about/stereo-en.jpg") << 2;
    }
    void finerPicturesAreTheSameDrawingAtTheirScale() {
        QFETCH(QString, plain);
        QFETCH(int, scale);
        const QString file = scaledName(plain, scale);
        const QImage one = readPicture(plain);
        const QImage fine = readPicture(file);
        QVERIFY2(!fine.isNull(), qPrintable(file + " is missing"));
        QCOMPARE(fine.size(), one.size() * scale);
        QCOMPARE(QImageReader(sourcePath(file)).format(), QImageReader(sourcePath(plain)).format());
        QCOMPARE(fine.format(), one.format());

        // Seen at the plain picture's resolution it is the plain picture: only edges,
        // sampled afresh, differ a little, and JPEG's noise everywhere.
        const bool jpeg = plain.endsWith(QStringLiteral(".jpg"));
        const QImage back = reduced(fine, scale);
        const QImage ref = one.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        qint64 total = 0;
        int far = 0;
        for (int y = 0; y < ref.height(); ++y) {
            for (int x = 0; x < ref.width(); ++x) {
                // Where the finer mask's edge cuts a block, the block is partly
                // see-through; the plain mask decided that pixel as a whole.
                const int alpha = qAlpha(back.pixel(x, y));
                if (alpha != 0 && alpha != 255)
                    continue;
                const int d = difference(back.pixel(x, y), ref.pixel(x, y));
                total += d;
                far += d > 64 ? 1 : 0;
            }
        }
        const qint64 pixels = qint64(ref.width()) * ref.height();
        QVERIFY2(total <= (jpeg ? 8 : 1) * pixels,
                 qPrintable(QStringLiteral("mean difference %1").arg(double(total) / pixels)));
        QVERIFY2(far <= pixels / (jpeg ? 500 : 2000),
                 qPrintable(QStringLiteral("%1 pixels far off").arg(far)));

        // The random-dot stereogram's cells are whole pixels: finer ones would make a
        // different stereogram, so there every pixel is a block.
        if (plain.contains(QStringLiteral("zufallspunkte"))) {
            QCOMPARE(fine, enlarged(one, scale));
            return;
        }
        // Drawn at the finer resolution, edges cut through the blocks that stand for one
        // plain pixel. An enlarged plain picture, stored the same way, has none of that
        // but JPEG's ringing.
        const int drawn = detailedBlocks(fine, scale);
        const int copied = detailedBlocks(roundTrip(enlarged(one, scale), file), scale);
        QVERIFY2(
            qint64{drawn} >= 2 * qint64{copied} + pixels / 100,
            qPrintable(
                QStringLiteral("%1 detailed blocks, %2 when enlarged").arg(drawn).arg(copied)));
    }

    // The program draws the fusion pictures through a mask that treats every alpha but 0
    // as opaque, at every scale.
    void fusionPicturesHaveABinaryMaskAtEveryScale() {
        for (int index = 0; index < 3; ++index) {
            for (int scale : {1, 2, 3}) {
                QString file = QStringLiteral("resources/fusion/bowling-%1.png").arg(index);
                if (scale > 1)
                    file = scaledName(file, scale);
                const QImage picture(sourcePath(file));
                QVERIFY2(picture.format() == QImage::Format_ARGB32, qPrintable(file));
                QCOMPARE(picture.size(), QSize(81, 126) * scale);
                int seeThrough = 0;
                for (int y = 0; y < picture.height(); ++y) {
                    for (int x = 0; x < picture.width(); ++x) {
                        const int alpha = qAlpha(picture.pixel(x, y));
                        QVERIFY2(alpha == 0 || alpha == 255, qPrintable(file));
                        seeThrough += alpha == 0 ? 1 : 0;
                    }
                }
                // The fused picture has a few holes, the half-pictures a cloud's outline.
                QVERIFY2(seeThrough > 0, qPrintable(file));
            }
        }
    }

    // Toolbar icons at 16, 32 and 48 pixels (1x, 2x and 3x). 48 is the 32 pixel design
    // redrawn: brought down to 32 pixels it looks more like its own 32 pixel icon than
    // like any other.
    void toolbarIconsComeAtThreeSizes() {
        const QStringList names{"fullscreen", "horopter", "fusion", "autostereo",
                                "stereo",     "pencil",   "folder", "floppy",
                                "tour",       "freeze",   "picture"};
        auto icon = [](const QString& name, int side) {
            return QImage(
                sourcePath(QStringLiteral("resources/icons/%1-%2.png").arg(name).arg(side)));
        };
        for (const QString& name : names) {
            for (int side : {16, 32, 48}) {
                const QImage picture = icon(name, side);
                QVERIFY2(!picture.isNull(), qPrintable(name));
                QCOMPARE(picture.size(), QSize(side, side));
                QVERIFY(picture.hasAlphaChannel());
            }
        }
        auto distance = [](const QImage& a, const QImage& b) {
            qint64 total = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    total += difference(a.pixel(x, y), b.pixel(x, y));
            return total;
        };
        for (const QString& name : names) {
            const QImage three =
                icon(name, 48)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const qint64 own = distance(
                three, icon(name, 32).convertToFormat(QImage::Format_ARGB32_Premultiplied));
            for (const QString& other : names) {
                if (other == name)
                    continue;
                const qint64 apart = distance(
                    three, icon(other, 32).convertToFormat(QImage::Format_ARGB32_Premultiplied));
                QVERIFY2(own < apart, qPrintable(name + QStringLiteral("-48 looks like ") + other));
            }
        }
    }

    // The optics place retinal images on the circle with the lens-fovea segment as its
    // diameter, so the drawn eyeball has to run along exactly that circle, at every scale.
    void eyeballsRunAlongTheRetinaCircles_data() {
        QTest::addColumn<int>("scale");
        for (int scale : {1, 2, 3})
            QTest::addRow("%dx", scale) << scale;
    }
    void eyeballsRunAlongTheRetinaCircles() {
        QFETCH(int, scale);
        const QString file = scale == 1 ? QStringLiteral("data/augen.bmp")
                                        : scaledName(QStringLiteral("data/augen.bmp"), scale);
        const QImage eyes = loadBitmapFile(sourcePath(file));
        QCOMPARE(eyes.size(), QSize(268, 100) * scale);
        const QPointF half(0.5, 0.5);
        for (const EyeMarks& eye : kEyes) {
            // In continuous coordinates of this picture.
            const QPointF centre = ((eye.lens + eye.fovea) / 2.0 + half) * scale;
            const double radius = QLineF(eye.lens, eye.fovea).length() / 2.0 * scale;
            int onOutline = 0;
            constexpr int samples = 72;
            for (int i = 0; i < samples; ++i) {
                const double a = 2.0 * std::numbers::pi * i / samples;
                const int x = static_cast<int>(std::floor(centre.x() + radius * std::cos(a)));
                const int y = static_cast<int>(std::floor(centre.y() + radius * std::sin(a)));
                // Near the outline (within a pixel) something darker than the paper is drawn.
                bool dark = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (eyes.valid(x + dx, y + dy) && qGray(eyes.pixel(x + dx, y + dy)) < 160) {
                            dark = true;
                        }
                    }
                }
                onOutline += dark ? 1 : 0;
            }
            QVERIFY2(onOutline >= samples * 8 / 10, qPrintable(QString::number(onOutline)));
        }
        // Nothing below the eyeballs but the optic nerves and the nose; the top row is paper.
        for (int x = 0; x < eyes.width(); ++x) {
            QCOMPARE(eyes.pixel(x, 0), qRgb(255, 255, 255));
        }
    }

    // The program puts its lines of sight through the lens centres and foveae; in the
    // finer pictures they lie, in continuous picture coordinates, at `scale` times their
    // place in the plain one (the centre of pixel (60, 20) is at (60.5, 20.5)).
    void lensesAndFoveaeSitAtScaledPositions() {
        const QImage plain = loadBitmapFile(sourcePath(QStringLiteral("data/augen.bmp")));
        const QPointF half(0.5, 0.5);
        for (int scale : {1, 2, 3}) {
            const QImage eyes =
                scale == 1 ? plain
                           : loadBitmapFile(
                                 sourcePath(scaledName(QStringLiteral("data/augen.bmp"), scale)));
            for (const EyeMarks& eye : kEyes) {
                const QPointF lens = (eye.lens + half) * scale;
                const QPointF dot = centroid(eyes, lens, 1.5 * scale, lensCentreWeight);
                QVERIFY2(QLineF(dot, lens).length() <= 0.5,
                         qPrintable(QStringLiteral("%1x: lens centre at %2, %3")
                                        .arg(scale)
                                        .arg(dot.x())
                                        .arg(dot.y())));
                // The darker pit lies just inside the wall round the fovea; wherever
                // exactly, at `scale` times its place in the plain picture.
                const QPointF fovea = (eye.fovea + half) * scale;
                const QPointF pit = centroid(eyes, fovea, 8.0 * scale, maculaWeight);
                const QPointF plainPit = centroid(plain, eye.fovea + half, 8.0, maculaWeight);
                QVERIFY(QLineF(plainPit, eye.fovea + half).length() <= 3.0);
                QVERIFY2(QLineF(pit, plainPit * scale).length() <= 1.0,
                         qPrintable(QStringLiteral("%1x: pit at %2, %3, plain at %4, %5")
                                        .arg(scale)
                                        .arg(pit.x())
                                        .arg(pit.y())
                                        .arg(plainPit.x())
                                        .arg(plainPit.y())));
            }
        }
    }
};

QTEST_GUILESS_MAIN(AssetsTest)
#include "test_assets.moc"
