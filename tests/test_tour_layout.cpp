// Every page of both shipped tours, laid out by the real tour window at the size it is shown
// on this process's screen: its text, question and answers are wholly inside the window, or
// the part that does not fit scrolls with its scroll bar shown. CTest runs this once on the
// default small screen, where the tour window stands over the workspace at its designed size,
// and once each full screen on 1920 x 1080, 3840 x 2160 and 3840 x 2160 at a pixel ratio of 2.

#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/duocula_application.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/tour_staging.h"
#include "ui/tour_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTranslator>
#include <QtTest>

namespace {

// Lets the layouts that a page's new contents asked for run, as the event loop would before
// the next paint.
void settleLayouts() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QRect inWindow(const QWidget& part, const QWidget& window) {
    return {part.mapTo(&window, QPoint(0, 0)), part.size()};
}

// A scroll area whose contents reach below its viewport shows its bar, and the bar reaches
// their end.
bool scrollsToTheEnd(const QScrollArea& scroller, int contentsHeight) {
    const QScrollBar* bar = scroller.verticalScrollBar();
    return bar->isVisible() && bar->maximum() + scroller.viewport()->height() >= contentsHeight;
}

// The room the group box's caption needs, as its style lays it out.
QRect captionRect(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                       &box);
}

// Everything on the shown page that the window cuts off, one message each.
QStringList cutOff(const TourWindow& tourWindow) {
    QStringList problems;
    const QRect window = tourWindow.rect();
    const auto outside = [&](const QWidget& part, const char* what) {
        const QRect placed = inWindow(part, tourWindow);
        if (!window.contains(placed)) {
            problems << QStringLiteral("%1 at %2,%3 %4x%5 outside the window")
                            .arg(QLatin1String(what))
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(placed.width())
                            .arg(placed.height());
        }
    };

    outside(*tourWindow.textScroller, "text box");
    const int textHeight = tourWindow.textLabel->heightForWidth(tourWindow.textLabel->width());
    const bool textFits = tourWindow.textScroller->verticalScrollBar()->maximum() == 0 &&
                          textHeight <= tourWindow.textScroller->viewport()->height();
    if (!textFits && !scrollsToTheEnd(*tourWindow.textScroller, textHeight)) {
        problems << QStringLiteral("text needs %1 px, %2 shown, no scroll bar")
                        .arg(textHeight)
                        .arg(tourWindow.textScroller->viewport()->height());
    }

    if (!tourWindow.answerBox->isHidden()) {
        outside(*tourWindow.answerBox, "answer group");
        const QRect caption = captionRect(*tourWindow.answerBox);
        if (!tourWindow.answerBox->rect().contains(caption)) {
            problems << QStringLiteral("question needs %1 px, the group is %2 wide")
                            .arg(caption.right() + 1)
                            .arg(tourWindow.answerBox->width());
        }
        const auto* scroller = tourWindow.answerBox->findChild<QScrollArea*>();
        const bool scrolled = scroller != nullptr && scroller->isVisible();
        for (const QRadioButton* answer : tourWindow.answerBox->findChildren<QRadioButton*>()) {
            // The whole caption beside the mark, and rows no lower than the letters and the
            // mark: the group may squeeze the margins the style would like around them.
            const int mark =
                answer->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, answer);
            const QSize needed(answer->sizeHint().width(),
                               std::max(answer->fontMetrics().height(), mark));
            if (answer->width() < needed.width() || answer->height() < needed.height()) {
                problems << QStringLiteral("'%1' needs %2x%3, has %4x%5")
                                .arg(answer->text())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(answer->width())
                                .arg(answer->height());
            }
            const QRect placed = inWindow(*answer, *tourWindow.answerBox);
            const bool shown = tourWindow.answerBox->contentsRect().contains(placed);
            if (!shown && !(scrolled && scroller->verticalScrollBar()->isVisible())) {
                problems << QStringLiteral("'%1' outside the answer group").arg(answer->text());
            }
        }
    }
    return problems;
}

} // namespace

class TourLayoutTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;
    QTranslator english_;

private slots:
    void initTestCase() {
        static_cast<DuoculaApplication*>(qApp)->setDialogs(&dialogs_);
        isolateSettings();
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
        qInfo("screen %dx%d at a pixel ratio of %g",
              QGuiApplication::primaryScreen()->geometry().width(),
              QGuiApplication::primaryScreen()->geometry().height(),
              QGuiApplication::primaryScreen()->devicePixelRatio());
    }

    void everyPageFits_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("German") << false;
        QTest::newRow("English") << true;
    }
    void everyPageFits() {
        QFETCH(bool, english);
        if (english) {
            QTranslator qt;
            loadLanguage(Language::English, english_, qt);
            QVERIFY(QCoreApplication::installTranslator(&english_));
        }
        const auto restore = qScopeGuard([this] { QCoreApplication::removeTranslator(&english_); });
        QCOMPARE(currentLanguage(), english ? Language::English : Language::German);

        MainWindow mainWindow;
        TourWindow tourWindow(mainWindow.tour(), mainWindow.dialogs(), &mainWindow);
        mainWindow.setTourWindow(&tourWindow);
        QVERIFY(tourWindow.pageCount() > 10);
        showAndWait(mainWindow);
        mainWindow.tour().start();
        waitForFullScreenSwitch(mainWindow);
        QVERIFY(tourWindow.isVisible());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(screen.contains(tourWindow.frameGeometry()));
        qInfo("tour window at scale %.2f, %dx%d", tourWindow.scale(), tourWindow.width(),
              tourWindow.height());

        for (int page = 0; page < tourWindow.pageCount(); ++page) {
            tourWindow.pageIndex = page;
            tourWindow.showPage();
            settleLayouts();
            const QStringList problems = cutOff(tourWindow);
            QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("page %1: %2")
                                                        .arg(page + 1)
                                                        .arg(problems.join(QStringLiteral("; ")))));
        }
        QVERIFY2(dialogs_.errors.isEmpty(), qPrintable(dialogs_.errors.join(QLatin1Char('\n'))));
        tourWindow.cancelTour();
        waitForFullScreenSwitch(mainWindow);
    }
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    TourLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tour_layout.moc"
