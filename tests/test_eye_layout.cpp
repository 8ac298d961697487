#include "canvas/picture_file.h"
#include "errors/app_error.h"
#include "scene/eye_model.h"
#include "scene/modes/modes.h"
#include "scene/picture_eyes/eye_layout.h"
#include "scene/scene.h"

#include "support/eye_offsets.h"

#include <QtTest>

#include <sys/resource.h>

#include <cmath>

namespace {

// The files the eye picture reader was asked for, in order.
QStringList& readFiles() {
    static QStringList files;
    return files;
}

QImage countedRead(const QString& fileName) {
    readFiles() << QFileInfo(fileName).fileName();
    return loadBitmapFile(fileName);
}

// The process's largest resident size so far, in megabytes.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

constexpr QRgb kCorner = 0xff123456;
constexpr QRgb kLens = 0xff00aa00;

// A test eye picture: a coloured corner pixel to find its placement, the lens centres
// marked, everything else light grey so that the picture's extent is visible.
QImage eyePicture(int width, int height, QRgb fill = 0xffdddddd) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(fill);
    picture.setPixel(0, 0, kCorner);
    if (width > 208 && height > 20) {
        picture.setPixel(60, 20, kLens);
        picture.setPixel(208, 20, kLens);
    }
    return picture;
}

void prepare(Scene& scene, int width, int height) {
    scene.resizePicture(width, height);
    scene.clearWorkspace();
    scene.canvas().SetBrushColor(NamedColor::Black);
}

} // namespace

class EyeLayoutTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString save(const QString& name, const QImage& picture) {
        const QString path = dir_.filePath(name);
        return picture.save(path, "BMP") ? path : QString();
    }

private slots:
    void placesKeyPointsAndDrawsThePicture() {
        Scene scene;
        setStandardEyes(scene, save(QStringLiteral("eyes.bmp"), eyePicture(268, 100)));
        scene.DirtyRect = TRect{1, 2, 3, 4};
        prepare(scene, 400, 300);
        LayoutEyes(scene);

        QCOMPARE(scene.EyePictureRect, (EyeRect{66, 334, 150, 250}));
        QCOMPARE(scene.DirtyRect, TRect{});
        QCOMPARE(scene.LeftLens, TPointX(126, 170, 0));
        QCOMPARE(scene.LeftFovea, TPointX(107, 246, 0));
        QCOMPARE(scene.RightLens, TPointX(274, 170, 0));
        QCOMPARE(scene.RightFovea, TPointX(292, 246, 0));
        // Both projection lines on the centre column, the left eye's the upper one.
        QCOMPARE(scene.LeftProjectionLine, TPointX(200, 260, 0));
        QCOMPARE(scene.RightProjectionLine, TPointX(200, 280, 0));
        QVERIFY(std::abs(scene.LeftEyeLength - std::sqrt(19.0 * 19 + 76 * 76)) < 1e-12);
        QVERIFY(std::abs(scene.RightEyeLength - std::sqrt(18.0 * 18 + 76 * 76)) < 1e-12);
        // The picture eyes draw an object point's images and marks 5 pixels across the half.
        const ObjectImages images = PictureEyes().imagesOf(scene, TPointX(200, 100), {});
        for (const TPointX& p :
             {images.leftImage, images.rightImage, images.leftMark, images.rightMark}) {
            QCOMPARE(p.r, 5);
        }

        const QImage& shown = scene.picture();
        QCOMPARE(shown.pixel(66, 150), kCorner);
        QCOMPARE(shown.pixel(scene.LeftLens.x, scene.LeftLens.y), kLens);
        QCOMPARE(shown.pixel(scene.RightLens.x, scene.RightLens.y), kLens);
        QCOMPARE(shown.pixel(65, 200), NamedColor::White);
        QCOMPARE(shown.pixel(334, 200), NamedColor::White);
        QCOMPARE(shown.pixel(200, 250), NamedColor::White);
        // Laying out changes neither the pen, the brush, Background nor the state.
        QCOMPARE(scene.canvas().brushColor(), NamedColor::Black);
        QVERIFY(scene.background().isNull());
        QCOMPARE(scene.state, State::NoMode);
    }

    void oddWidthIsDrawnOnePixelNarrower() {
        Scene scene;
        setStandardEyes(scene, save(QStringLiteral("odd.bmp"), eyePicture(269, 100)));
        prepare(scene, 400, 300);
        LayoutEyes(scene);
        QCOMPARE(scene.EyePictureRect, (EyeRect{66, 334, 150, 250}));
        QCOMPARE(scene.LeftLens, TPointX(126, 170, 0));
        QCOMPARE(scene.picture().pixel(333, 200), 0xffdddddd);
        QCOMPARE(scene.picture().pixel(334, 200), NamedColor::White);
    }

    void workspaceSmallerThanThePicture() {
        Scene scene;
        setStandardEyes(scene, save(QStringLiteral("eyes.bmp"), eyePicture(268, 100)));
        prepare(scene, 100, 80);
        LayoutEyes(scene);
        QCOMPARE(scene.EyePictureRect, (EyeRect{-84, 184, -70, 30}));
        QCOMPARE(scene.LeftLens, TPointX(-24, -50, 0));
        QCOMPARE(scene.RightFovea, TPointX(142, 26, 0));
        QCOMPARE(scene.picture().pixel(99, 29), 0xffdddddd);
        QCOMPARE(scene.picture().pixel(50, 30), NamedColor::White);
    }

    void aBadFileChangesNothingButDirtyRect_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing.bmp" << QByteArray() << "Cannot open file ";
        QTest::newRow("corrupt") << "corrupt.bmp" << QByteArray("BM but nothing else")
                                 << "Bitmap image is not valid";
    }
    void aBadFileChangesNothingButDirtyRect() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Scene scene;
        setStandardEyes(scene, save(QStringLiteral("good.bmp"), eyePicture(268, 100)));
        prepare(scene, 400, 300);
        LayoutEyes(scene);
        scene.captureBackground();
        scene.state = State::FusionReady;
        scene.DirtyRect = TRect{5, 5, 50, 50};
        const QImage background = scene.background();
        const TPointX lens = scene.LeftLens;
        const EyeRect rect = scene.EyePictureRect;

        const QString path = dir_.filePath(name);
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        scene.EyePictureFile = path;
        prepare(scene, 400, 300);
        QString error;
        try {
            LayoutEyes(scene);
        } catch (const AppError& e) {
            error = e.message();
        }
        QVERIFY2(error.startsWith(message), qPrintable(error));
        QCOMPARE(scene.DirtyRect, TRect{});
        QCOMPARE(scene.LeftLens, lens);
        QCOMPARE(scene.EyePictureRect, rect);
        QCOMPARE(scene.state, State::FusionReady);
        QCOMPARE(scene.background(), background);
        // The workspace stays as white as the caller left it.
        QCOMPARE(scene.picture().pixel(lens.x, lens.y), NamedColor::White);
    }

    void aReplacedFileTakesEffectAtTheNextLayout() {
        Scene scene;
        const QString path = dir_.filePath(QStringLiteral("replaced.bmp"));
        QVERIFY(eyePicture(268, 100).save(path, "BMP"));
        setStandardEyes(scene, path);
        prepare(scene, 400, 300);
        LayoutEyes(scene);
        QCOMPARE(scene.EyePictureRect.left, 66);

        QVERIFY(eyePicture(300, 120, 0xffcccccc).save(path, "BMP"));
        prepare(scene, 400, 300);
        LayoutEyes(scene);
        QCOMPARE(scene.EyePictureRect, (EyeRect{50, 350, 130, 250}));
        QCOMPARE(scene.LeftLens, TPointX(110, 150, 0));
        QCOMPARE(scene.picture().pixel(60, 140), 0xffcccccc);
    }

    // Every mode entry lays the eyes out again; the file and its finer companion are read
    // once for the scale, not at every entry.
    void theFileIsReadOncePerScale() {
        setEyePictureLoader(countedRead);
        readFiles().clear();
        const QString shipped = QStringLiteral(DUOCULA_EYE_PICTURE);
        Scene scene;
        setStandardEyes(scene, shipped);
        scene.setScale(3.0);
        scene.resizePicture(600, 400);
        EnterHoropterMode(scene);
        const QStringList first = readFiles();
        QCOMPARE(first, (QStringList{"augen.bmp", "augen@3x.bmp"}));
        EnterFusionMode(scene);
        EnterHoropterMode(scene);
        EnterAutostereoMode(scene);
        QCOMPARE(readFiles(), first);
        // Another scale is another picture, made from the files once.
        scene.setScale(2.0);
        scene.resizePicture(600, 400);
        EnterHoropterMode(scene);
        EnterHoropterMode(scene);
        QCOMPARE(readFiles().size(), 4);
        setEyePictureLoader(loadBitmapFile);
    }

    // The largest eye picture the reader takes, at 300 % on a display of pixel ratio 2:
    // scaled it would take 2.4 GB. It is drawn from a picture within the scaling budget and
    // stretched, only where it lands on the workspace.
    void aHugePictureAtAHighScaleStaysWithinBounds() {
        const QString path = save(QStringLiteral("huge.bmp"), eyePicture(8192, 2048, 0xff808080));
        QVERIFY(!path.isEmpty());
        const double before = peakMegabytes();
        Scene scene;
        setStandardEyes(scene, path);
        scene.setScale(6.0);
        prepare(scene, 1280, 700);
        LayoutEyes(scene);
        // Unbounded, the scaled copy alone took 2.4 GB; the picture itself and the reader's
        // buffer take about 130 MB, more in the sanitizer build, which keeps freed blocks
        // for a while.
        QVERIFY2(peakMegabytes() - before < 600,
                 qPrintable(QStringLiteral("%1 MB more").arg(peakMegabytes() - before)));
        // Centred 50 pixels above the bottom: the picture's grey fills the workspace's
        // bottom-left corner above that margin, which the picture covers.
        QCOMPARE(scene.EyePictureRect.left, 640 - 4096);
        QCOMPARE(scene.picture().pixel(0, scene.picture().height() - 50 * 6 - 1), 0xff808080);
        QCOMPARE(scene.picture().pixel(0, scene.picture().height() - 50 * 6 + 1),
                 NamedColor::White);
    }

    void restoreCopiesOnlyItsArea() {
        Scene scene;
        prepare(scene, 40, 30);
        scene.canvas().SetBrushColor(NamedColor::Silver);
        scene.canvas().FillRect(0, 0, 40, 30);
        scene.captureBackground();
        scene.clearWorkspace();
        scene.restoreArea(TRect{10, 5, 20, 15});
        QCOMPARE(scene.picture().pixel(10, 5), NamedColor::Silver);
        QCOMPARE(scene.picture().pixel(19, 14), NamedColor::Silver);
        QCOMPARE(scene.picture().pixel(20, 14), NamedColor::White);
        QCOMPARE(scene.picture().pixel(9, 5), NamedColor::White);
        scene.clearWorkspace();
        scene.restoreArea(TRect{});
        QCOMPARE(scene.picture().pixel(0, 0), NamedColor::White);
    }
};

QTEST_GUILESS_MAIN(EyeLayoutTest)
#include "test_eye_layout.moc"
