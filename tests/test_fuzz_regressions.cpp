// Inputs the fuzzers found crashing, hanging or leaking, and a few hand-made ones of the
// kinds that broke before, replayed through the fuzz targets' own entry points
// (fuzz/fuzz_inputs.h): tests/data/fuzz/<target>/ holds them, one file an input, exactly
// as the fuzzer ran it (a picture input starts with the byte that picks its format).
//
// Each must finish in good time and give either AppError or a picture in which every
// pixel is defined. Pixels a decoder leaves as the heap held them are found by decoding
// twice with the heap painted in two different bytes (glibc's M_PERTURB; the thread cache,
// which skips the painting, is turned off through GLIBC_TUNABLES by CTest) and comparing.

#include "fuzz_inputs.h"
#include "support/heap_paint.h"
#include "support/time_limits.h"

#include <QtTest>

#include <malloc.h>

#include <cstring>
#include <functional>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    return file.readAll();
}

QDir targetDir(const char* target) {
    return QDir(QStringLiteral(DUOCULA_FUZZ_DATA_DIR "/") + QLatin1String(target));
}

void addInputRows(const char* target) {
    QTest::addColumn<QString>("path");
    const QDir dir = targetDir(target);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
}

struct Outcome {
    QImage picture;
    bool refused = false; // AppError
    qint64 milliseconds = 0;
};

Outcome decodeOnPaint(const std::function<QImage()>& decode, int paint) {
    Outcome outcome;
    WorkTimer timer;
    timer.start();
    {
        const HeapPaint painted(paint);
        try {
            outcome.picture = decode();
        } catch (const AppError&) {
            outcome.refused = true;
        }
    }
    outcome.milliseconds = timer.elapsed();
    return outcome;
}

// Where two decodes of the same input differ, if they do.
QString firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) {
        return QStringLiteral("size or format");
    }
    if (a.colorTable() != b.colorTable()) {
        return QStringLiteral("colour table");
    }
    const auto rowBytes = static_cast<std::size_t>(a.width()) * a.depth() / 8;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; a.depth() < 8 && x < a.width(); ++x) {
            if (a.pixelIndex(x, y) != b.pixelIndex(x, y)) {
                return QStringLiteral("pixel (%1, %2)").arg(x).arg(y);
            }
        }
        if (a.depth() >= 8 && std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0) {
            return QStringLiteral("row %1").arg(y);
        }
    }
    return {};
}

// Decodes twice on differently painted heaps, each within the time limit: when both give a
// picture rather than AppError, the two must be the same to the last pixel.
void checkDecodes(const std::function<QImage()>& decode, bool paintWorks) {
    const Outcome first = decodeOnPaint(decode, kFirstPaint);
    const Outcome second = decodeOnPaint(decode, kSecondPaint);
    for (const Outcome* outcome : {&first, &second}) {
        QVERIFY2(outcome->milliseconds < kUserWaitMs,
                 qPrintable(QStringLiteral("took %1 ms").arg(outcome->milliseconds)));
    }
    // The metafile player refuses a picture that keeps it drawing too long by the clock, so
    // on a busy machine one of the two may be refused where the other is not.
    if (first.refused || second.refused) {
        return;
    }
    QVERIFY(!first.picture.isNull());
    const QString difference = firstDifference(first.picture, second.picture);
    QVERIFY2(difference.isEmpty(),
             qPrintable(QStringLiteral("undefined pixels: the decodes differ in ") + difference));
    if (!paintWorks) {
        QSKIP("The heap cannot be painted here (a sanitizer, or glibc's thread cache on), so "
              "undefined pixels may go unnoticed.");
    }
}

} // namespace

class FuzzRegressionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { paintWorks_ = heapPaintWorks(); }

    void everyTargetHasInputs_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("picture") << "picture";
        QTest::newRow("tour") << "tour";
        QTest::newRow("metafile") << "metafile";
    }
    void everyTargetHasInputs() {
        QFETCH(QString, target);
        QVERIFY(!targetDir(qPrintable(target)).entryList(QDir::Files).isEmpty());
    }

    void picture_data() { addInputRows("picture"); }
    void picture() {
        QFETCH(QString, path);
        const QByteArray input = contents(path);
        QVERIFY2(!input.isEmpty(), "an empty input names no format");
        checkDecodes([&] { return fuzz::decodePictureInput(input); }, paintWorks_);
    }

    void metafile_data() { addInputRows("metafile"); }
    void metafile() {
        QFETCH(QString, path);
        const QByteArray input = contents(path);
        checkDecodes([&] { return fuzz::renderMetafileInput(input); }, paintWorks_);
    }

    // Every page either reaches its action code or ends in AppError.
    void tour_data() { addInputRows("tour"); }
    void tour() {
        QFETCH(QString, path);
        const QByteArray input = contents(path);
        WorkTimer timer;
        timer.start();
        fuzz::TourTally tally;
        fuzz::readTourInput(input, tally);
        QVERIFY2(timer.elapsed() < kUserWaitMs,
                 qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));
        QVERIFY(tally.load == TourLoad::Pages || tally.pages == 0);
        QCOMPARE(tally.pagesRead + tally.faultyPages, tally.pages);
    }

private:
    bool paintWorks_ = false;
};

QTEST_MAIN(FuzzRegressionsTest)
#include "test_fuzz_regressions.moc"
