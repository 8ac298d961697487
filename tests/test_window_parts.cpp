// The main window's parts on their own, each on a bare window with a scene and a
// workspace view: the zoom picks its level, remembers it and steps through the levels;
// the view options switch the scene's look and the workspace shows it; the language
// choice is remembered and announced only when it changes something; the bars hide and
// show as one.

#include "scene/scene.h"
#include "scene/zoom.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/command_bars.h"
#include "ui/language_choice.h"
#include "ui/user_settings.h"
#include "ui/view_options.h"
#include "ui/workspace_view.h"
#include "ui/zoom_control.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// A window with only what the parts need around them.
struct BareWindow {
    QMainWindow window;
    Scene scene;
    QMenu viewMenu;
    WorkspaceView* view = nullptr;
    UserSettings settings;

    BareWindow() {
        view = new WorkspaceView(scene, &window);
        window.setCentralWidget(view);
        window.resize(800, 600);
    }
};

QAction* itemNamed(QMenu& menu, const QString& name) {
    for (QAction* action : menu.actions()) {
        if (action->objectName() == name) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

class WindowPartsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { isolateSettings(); }

    void zoomPicksItsLevelAndRemembersIt() {
        BareWindow w;
        ZoomControl zoom(w.window, w.viewMenu, w.scene, *w.view, w.settings);
        QCOMPARE(zoom.level(), std::optional<int>(100));
        QVERIFY(itemNamed(w.viewMenu, "zoom100Action")->isChecked());

        zoom.setLevel(150);
        QCOMPARE(w.view->zoom(), 1.5);
        QVERIFY(itemNamed(w.viewMenu, "zoom150Action")->isChecked());
        QVERIFY(!itemNamed(w.viewMenu, "zoom100Action")->isChecked());
        QCOMPARE(UserSettings::load().zoomPercent, std::optional<int>(150));

        // Ctrl+Plus and Ctrl+Minus go to the neighbouring levels, and no further than the
        // last one.
        zoom.zoomIn();
        QCOMPARE(zoom.level(), std::optional<int>(200));
        zoom.zoomOut();
        zoom.zoomOut();
        QCOMPARE(zoom.level(), std::optional<int>(125));
        zoom.setLevel(kZoomLevels.back());
        zoom.zoomIn();
        QCOMPARE(zoom.level(), std::optional<int>(kZoomLevels.back()));

        // The menu's items choose the same way.
        itemNamed(w.viewMenu, "zoomToFitAction")->trigger();
        QCOMPARE(zoom.level(), std::nullopt);
        QCOMPARE(UserSettings::load().zoomPercent, std::nullopt);
        itemNamed(w.viewMenu, "zoom100Action")->trigger();
        QCOMPARE(UserSettings::load().zoomPercent, std::optional<int>(100));
    }

    void viewOptionsSwitchTheSceneAndAreRemembered() {
        BareWindow w;
        ViewOptions options(w.viewMenu, w.scene, *w.view, w.settings);
        const QSignalSpy looks(&options, &ViewOptions::lookChanged);
        const QSignalSpy guides(&options, &ViewOptions::fusionGuidesChanged);
        QVERIFY(!w.scene.stereoAids.anaglyph);

        itemNamed(w.viewMenu, "highContrastAction")->trigger();
        QCOMPARE(looks.count(), 1); // the mode is drawn afresh in the new look
        QVERIFY(UserSettings::load().highContrast);

        itemNamed(w.viewMenu, "anaglyphAction")->trigger();
        QVERIFY(w.scene.stereoAids.anaglyph);
        QVERIFY(UserSettings::load().anaglyph);
        QCOMPARE(looks.count(), 1); // only the way the pair is shown changes

        itemNamed(w.viewMenu, "fusionGuidesAction")->trigger();
        QVERIFY(w.scene.stereoAids.fusionGuides);
        QCOMPARE(guides.count(), 1);

        // A new window starts with what was chosen.
        BareWindow again;
        again.settings = UserSettings::load();
        const ViewOptions restored(again.viewMenu, again.scene, *again.view, again.settings);
        QVERIFY(again.scene.stereoAids.anaglyph && again.scene.stereoAids.fusionGuides);
        QVERIFY(itemNamed(again.viewMenu, "highContrastAction")->isChecked());

        for (const char* name : {"highContrastAction", "anaglyphAction", "fusionGuidesAction"}) {
            itemNamed(w.viewMenu, name)->trigger();
        }
        const UserSettings off = UserSettings::load();
        QVERIFY(!off.highContrast && !off.anaglyph && !off.fusionGuides);
    }

    void languageChoiceIsRememberedAndAnnouncedWhenItChangesSomething() {
        BareWindow w;
        ScriptedDialogs dialogs;
        LanguageChoice choice(w.window, w.viewMenu, w.settings,
                              [&dialogs]() -> Dialogs& { return dialogs; });
        const Language current = currentLanguage();
        const Language other = current == Language::German ? Language::English : Language::German;

        choice.remember(current);
        QCOMPARE(UserSettings::rememberedLanguage(), std::optional<Language>(current));
        QVERIFY(dialogs.messages.isEmpty());

        choice.remember(other);
        QCOMPARE(UserSettings::rememberedLanguage(), std::optional<Language>(other));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.constFirst().startsWith(QStringLiteral("Sprache / Language|")));
    }

    void barsHideAndShowAsOne() {
        QMainWindow window;
        CommandBars bars(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bars.setBarsVisible(false);
        QVERIFY(!bars.barsVisible());
        QVERIFY(!bars.modeToolBar->isVisible() && !bars.fileToolBar->isVisible());
        QVERIFY(!bars.statusBar->isVisible());
        // A toolbar asked for while the band is hidden stays out of sight until the band
        // comes back.
        bars.showFileToolBarAction->trigger();
        QVERIFY(!bars.fileToolBar->isVisible());
        bars.setBarsVisible(true);
        QVERIFY(bars.modeToolBar->isVisible() && bars.fileToolBar->isVisible());
        QVERIFY(bars.statusBar->isVisible());

        const QSignalSpy modes(&bars, &CommandBars::modeChosen);
        bars.fusionModeButton->click();
        bars.stereoModeAction->trigger();
        QCOMPARE(modes.count(), 2);
        QCOMPARE(modes.at(0).at(0).value<Mode>(), Mode::Fusion);
        QCOMPARE(modes.at(1).at(0).value<Mode>(), Mode::Stereo);
    }
};

QTEST_MAIN(WindowPartsTest)
#include "test_window_parts.moc"
