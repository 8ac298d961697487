// The main window's lecture view: the workspace's zoom and the high-contrast view, both in
// the workspace's context menu "Anzeigen" and remembered between runs.

#include "main_window.h"

#include "errors/app_error.h"
#include "workspace_view.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

void TForm1::buildZoom() {
    View1->addSeparator()->setObjectName(QStringLiteral("N2"));
    ZoomGroup = new QActionGroup(this);
    ZoomGroup->setExclusive(true);
    for (std::size_t i = 0; i < kZoomLevels.size(); ++i) {
        const int percent = kZoomLevels[i];
        QAction* level = View1->addAction(tr("%1 %").arg(percent));
        level->setObjectName(QStringLiteral("Zoom%1").arg(percent));
        level->setCheckable(true);
        ZoomGroup->addAction(level);
        connect(level, &QAction::triggered, this, [this, percent] { setZoomLevel(percent); });
        ZoomLevel1[i] = level;
    }
    ZoomLevel1[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    Einpassen1 = View1->addAction(tr("Einpassen"));
    Einpassen1->setObjectName(QStringLiteral("Einpassen1"));
    Einpassen1->setCheckable(true);
    ZoomGroup->addAction(Einpassen1);
    connect(Einpassen1, &QAction::triggered, this, [this] { setZoomLevel(std::nullopt); });

    // Zooming in and out step through the levels; they have no item of their own.
    ZoomIn1 = new QAction(tr("Vergrößern"), this);
    ZoomIn1->setObjectName(QStringLiteral("ZoomIn1"));
    ZoomIn1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOut1 = new QAction(tr("Verkleinern"), this);
    ZoomOut1->setObjectName(QStringLiteral("ZoomOut1"));
    ZoomOut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    // The shortcuts work without the menu open, also while the tour hides the bars.
    for (QAction* action : {ZoomLevel1[0], ZoomIn1, ZoomOut1}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(ZoomIn1, &QAction::triggered, this, &TForm1::zoomInClick);
    connect(ZoomOut1, &QAction::triggered, this, &TForm1::zoomOutClick);

    View1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Kontrastreich1 = addViewOption("Kontrastreich1", tr("Kontrastreich"), settings_.highContrast,
                                   &TForm1::Kontrastreich1Click);
    scene_.setHighContrast(settings_.highContrast);

    showZoomChoice();
    Image1->setZoom(effectiveZoom());
}

void TForm1::showZoomChoice() {
    if (!settings_.zoomPercent) {
        Einpassen1->setChecked(true);
        return;
    }
    for (std::size_t i = 0; i < kZoomLevels.size(); ++i) {
        if (kZoomLevels[i] == *settings_.zoomPercent) {
            ZoomLevel1[i]->setChecked(true);
        }
    }
}

double TForm1::effectiveZoom() {
    if (settings_.zoomPercent) {
        return *settings_.zoomPercent / 100.0;
    }
    if (!fit_.valid || fit_.eyePictureFile != scene_.EyePictureFile ||
        fit_.available != Image1->size()) {
        fit_.eyePictureFile = scene_.EyePictureFile;
        fit_.available = Image1->size();
        fit_.valid = true;
        try {
            const EyePictureOffsets offsets{scene_.LeftLensOffset, scene_.LeftFoveaOffset,
                                            scene_.RightLensOffset, scene_.RightFoveaOffset};
            fit_.zoom = FitZoom(scene_.EyePictureFile, offsets, fit_.available);
        } catch (const AppError&) {
            // The mode entry reports an unreadable eye picture; meanwhile nothing is zoomed.
            fit_.zoom = kMinFitZoom;
        }
    }
    return fit_.zoom;
}

void TForm1::setZoomLevel(std::optional<int> percent) {
    settings_.zoomPercent = percent;
    settings_.save();
    showZoomChoice();
    Image1->setZoom(effectiveZoom());
    if (!Image1->showsScene()) {
        FormResize();
    }
}

void TForm1::zoomInClick() {
    const int level = NextZoomLevel(effectiveZoom(), +1);
    if (std::find(kZoomLevels.begin(), kZoomLevels.end(), level) != kZoomLevels.end()) {
        setZoomLevel(level);
    }
}

void TForm1::zoomOutClick() {
    setZoomLevel(NextZoomLevel(effectiveZoom(), -1));
}

void TForm1::Kontrastreich1Click() {
    settings_.highContrast = Kontrastreich1->isChecked();
    settings_.save();
    scene_.setHighContrast(settings_.highContrast);
    // The mode's scene is drawn afresh in the new look, as after a resize.
    FormResize();
}
