#include "view_options.h"
#include "connect_handler.h"

#include "scene/scene.h"
#include "scene/stereo/stereogram.h"
#include "user_settings.h"
#include "workspace_view.h"

#include <QAction>
#include <QMenu>

ViewOptions::ViewOptions(QMenu& viewMenu, Scene& scene, WorkspaceView& view, UserSettings& settings)
    : QObject(&viewMenu), scene_(scene), view_(view), settings_(settings) {
    setObjectName(QStringLiteral("viewOptions"));
    viewMenu.addSeparator()->setObjectName(QStringLiteral("contrastSeparator"));
    highContrastAction_ = addOption(viewMenu, "highContrastAction", tr("Kontrastreich"),
                                    settings_.highContrast, &ViewOptions::setHighContrast);
    scene_.setHighContrast(settings_.highContrast);

    viewMenu.addSeparator()->setObjectName(QStringLiteral("stereoAidsSeparator"));
    anaglyphAction_ = addOption(viewMenu, "anaglyphAction", tr("Anaglyphe (rot/cyan)"),
                                settings_.anaglyph, &ViewOptions::setAnaglyph);
    scene_.stereoAids.anaglyph = settings_.anaglyph;
    addOption(viewMenu, "fusionGuidesAction", tr("Fusionshilfen"), settings_.fusionGuides,
              &ViewOptions::setFusionGuides);
    scene_.stereoAids.fusionGuides = settings_.fusionGuides;

    viewMenu.addSeparator()->setObjectName(QStringLiteral("freeGazeSeparator"));
    freeGazeAction_ = addOption(viewMenu, "freeGazeAction", tr("Freier Blick"), settings_.freeGaze,
                                &ViewOptions::setFreeGaze);
    scene_.freeGaze().setEnabled(settings_.freeGaze);
}

QAction* ViewOptions::addOption(QMenu& menu, const char* name, const QString& caption, bool checked,
                                void (ViewOptions::*handler)(bool)) {
    QAction* option = menu.addAction(caption);
    option->setObjectName(QLatin1String(name));
    option->setCheckable(true);
    option->setChecked(checked);
    connectHandler(option, &QAction::triggered, this, handler);
    return option;
}

void ViewOptions::setHighContrast(bool on) {
    settings_.highContrast = on;
    settings_.save(Setting::HighContrast);
    scene_.setHighContrast(on);
    emit lookChanged();
}

void ViewOptions::setAnaglyph(bool on) {
    settings_.anaglyph = on;
    settings_.save(Setting::Anaglyph);
    // Only the way the pair is shown changes: the pattern, the patch and the refill stay.
    scene_.stereoAids.anaglyph = on;
    view_.update();
    emit anaglyphChanged();
}

void ViewOptions::showStandardLook(bool standard) {
    showLook(!standard && settings_.highContrast, !standard && settings_.anaglyph,
             !standard && settings_.freeGaze);
}

void ViewOptions::showFreeGazeForPage(bool on) {
    freeGazeAction_->setChecked(on);
    scene_.freeGaze().setEnabled(on);
}

// The menu's check marks and the workspace follow; the settings keep the user's choice.
void ViewOptions::showLook(bool highContrast, bool anaglyph, bool freeGaze) {
    highContrastAction_->setChecked(highContrast);
    anaglyphAction_->setChecked(anaglyph);
    freeGazeAction_->setChecked(freeGaze);
    scene_.stereoAids.anaglyph = anaglyph;
    view_.update();
    if (scene_.highContrast() != highContrast || scene_.freeGaze().enabled() != freeGaze) {
        scene_.setHighContrast(highContrast);
        scene_.freeGaze().setEnabled(freeGaze);
        emit lookChanged();
    }
}

void ViewOptions::setFusionGuides(bool on) {
    settings_.fusionGuides = on;
    settings_.save(Setting::FusionGuides);
    SetStereoGuides(scene_, on);
    emit fusionGuidesChanged();
}

void ViewOptions::setFreeGaze(bool on) {
    settings_.freeGaze = on;
    settings_.save(Setting::FreeGaze);
    scene_.freeGaze().setEnabled(on);
    emit lookChanged();
}
