// The tour we ship, page by page: every page reads, stages a known action, asks answerable
// questions, names pictures that exist and fits the tour window's boxes, measured in the
// window's own fonts.

#include "errors/app_error.h"
#include "support/tour_pages.h"
#include "tour/comma_text.h"
#include "tour/tour_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtTest>

using namespace tour_pages;

namespace {

QString dataPath(const QString& name) {
    return QStringLiteral(DUOCULA_DATA_DIR "/") + name;
}

// The pages of the shipped file; none when it cannot be read or has no valid header.
QStringList shippedPages() {
    return readPages(dataPath(QStringLiteral("tour.dat")));
}

} // namespace

class ShippedTourTest : public QObject {
    Q_OBJECT
private slots:
    // Written as the program reads it: Windows-1252, not UTF-8, and CR LF after every line.
    void fileEncoding() {
        QFile file(dataPath(QStringLiteral("tour.dat")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("Tourdata\r\n"));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString asUtf8 = utf8(bytes);
        Q_UNUSED(asUtf8)
        QVERIFY2(utf8.hasError(), "tour.dat holds UTF-8; the program reads Windows-1252");
        QVERIFY(!decodeWindows1252(bytes).contains(QChar(u'\u00C3'))); // UTF-8 read as 1252
    }

    void pages_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("index");
        const QStringList pages = shippedPages();
        QVERIFY(!pages.isEmpty());
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList fields = splitCommaText(pages[i]);
            const QString name = fields.isEmpty() ? QString() : fields.constFirst();
            QTest::addRow("%d %s", i + 1, qPrintable(name)) << pages[i] << i;
        }
    }
    void pages() {
        QFETCH(QString, line);
        QFETCH(int, index);
        PageContent page;
        try {
            page = readPage(line, index);
        } catch (const AppError& e) {
            QFAIL(qPrintable(e.message()));
        }

        QVERIFY2(page.action >= 0 && page.action <= 7, qPrintable(QString::number(page.action)));
        if (page.hasQuestion) {
            QVERIFY(!page.answers.isEmpty());
            QVERIFY2(page.correct >= 0 && page.correct < page.answers.size(),
                     qPrintable(QString::number(page.correct)));
        }
        for (const QString& picture : page.pictures) {
            QVERIFY2(QFileInfo(dataPath(picture)).isFile(), qPrintable(picture));
        }

        const QStringList problems = overflows(page);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(ShippedTourTest)
#include "test_shipped_tour.moc"
