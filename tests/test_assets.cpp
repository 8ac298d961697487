#include "canvas/picture_file.h"

#include <QtTest>

#include <cmath>
#include <numbers>

namespace {

QString sourcePath(const QString& relative) {
    return QStringLiteral(DUOCULA_SOURCE_DIR "/") + relative;
}

QStringList committedAssets() {
    QStringList files{QStringLiteral("data/augen.bmp")};
    for (const QString& folder :
         {QStringLiteral("resources/icons"), QStringLiteral("resources/fusion"),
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
        QVERIFY(files.size() >= 1 + 2 * 11 + 7 + 3 + 1 + 4);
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

    // The optics place retinal images on the circle with the lens-fovea segment as its
    // diameter, so the drawn eyeball has to run along exactly that circle.
    void eyeballsRunAlongTheRetinaCircles() {
        const QImage eyes = loadBitmapFile(sourcePath(QStringLiteral("data/augen.bmp")));
        QCOMPARE(eyes.size(), QSize(268, 100));
        struct Eye {
            QPointF lens;
            QPointF fovea;
        };
        for (const Eye& eye : {Eye{{60, 20}, {41, 96}}, Eye{{208, 20}, {226, 96}}}) {
            const QPointF centre = (eye.lens + eye.fovea) / 2.0;
            const double radius =
                std::hypot(eye.lens.x() - eye.fovea.x(), eye.lens.y() - eye.fovea.y()) / 2.0;
            int onOutline = 0;
            constexpr int samples = 72;
            for (int i = 0; i < samples; ++i) {
                const double a = 2.0 * std::numbers::pi * i / samples;
                const int x = static_cast<int>(std::lround(centre.x() + radius * std::cos(a)));
                const int y = static_cast<int>(std::lround(centre.y() + radius * std::sin(a)));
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
};

QTEST_GUILESS_MAIN(AssetsTest)
#include "test_assets.moc"
