// The main window's stereo aids: the anaglyph view of the random-dot pair and the fusion
// guides (remembered between runs), and the autostereogram maker, all in the workspace's
// context menu "Anzeigen" so that they are at hand in full screen too.

#include "main_window.h"

#include "picture_viewer.h"
#include "scene/autostereogram.h"
#include "scene/stereogram.h"
#include "workspace_view.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <cmath>

#include <QAction>
#include <QMenu>

void TForm1::buildStereoAids() {
    View1->addSeparator()->setObjectName(QStringLiteral("N4"));
    Anaglyphe1 = addViewOption("Anaglyphe1", tr("Anaglyphe (rot/cyan)"), settings_.anaglyph,
                               &TForm1::Anaglyphe1Click);
    scene_.Aids.anaglyph = settings_.anaglyph;
    Fusionshilfen1 = addViewOption("Fusionshilfen1", tr("Fusionshilfen"), settings_.fusionGuides,
                                   &TForm1::Fusionshilfen1Click);
    scene_.Aids.fusionGuides = settings_.fusionGuides;

    AutostereogrammErzeugen1 = View1->addAction(tr("Autostereogramm erzeugen …"));
    AutostereogrammErzeugen1->setObjectName(QStringLiteral("AutostereogrammErzeugen1"));
    connect(AutostereogrammErzeugen1, &QAction::triggered, this,
            &TForm1::AutostereogrammErzeugen1Click);
    AutostereogrammSpeichern1 = View1->addAction(tr("Autostereogramm speichern …"));
    AutostereogrammSpeichern1->setObjectName(QStringLiteral("AutostereogrammSpeichern1"));
    AutostereogrammSpeichern1->setEnabled(false);
    Image2->addAction(AutostereogrammSpeichern1);
    Image2->setContextMenuPolicy(Qt::NoContextMenu);
    connect(AutostereogrammSpeichern1, &QAction::triggered, this,
            &TForm1::AutostereogrammSpeichern1Click);
}

void TForm1::Anaglyphe1Click() {
    settings_.anaglyph = Anaglyphe1->isChecked();
    settings_.save();
    // Only the way the pair is shown changes: the pattern, the patch and the refill stay.
    scene_.Aids.anaglyph = settings_.anaglyph;
    Image1->update();
}

void TForm1::Fusionshilfen1Click() {
    settings_.fusionGuides = Fusionshilfen1->isChecked();
    settings_.save();
    const RepaintGuard repaint(*this);
    SetStereoGuides(scene_, settings_.fusionGuides);
    // The object the fusion mode shows gets its letters, or loses them, at once.
    if (scene_.State == State::FusionReady && interaction_.objectPoint()) {
        apply(interaction_.placeByKeys());
    }
}

void TForm1::AutostereogrammErzeugen1Click() {
    const std::optional<AutostereogramSettings> chosen =
        dialogs().askAutostereogram(this, autostereogramChoice_);
    if (!chosen) {
        return;
    }
    autostereogramChoice_ = *chosen;
    // As large as the viewer it is shown in, one picture pixel to one screen pixel, with
    // the eyes as far apart on the screen as the scale says they are.
    AutostereogramSettings settings = *chosen;
    const double ratio = Image1->devicePixelRatioF();
    settings.width = static_cast<int>(std::lround(Image1->width() * ratio));
    settings.height = static_cast<int>(std::lround(Image1->height() * ratio));
    settings.eyeSeparation =
        static_cast<int>(std::lround(settings_.scale.interocularMm / settings_.scale.pixelPitchMm));
    settings.seed = static_cast<std::uint64_t>(scene_.Clock());
    QImage picture;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        picture = MakeAutostereogram(settings);
    }
    picture.setDevicePixelRatio(ratio);
    autostereogram_ = picture;
    AutostereogrammSpeichern1->setEnabled(true);
    Image2->setPicture(autostereogram_);
    // In full screen the workspace's menu is out of reach while the viewer is shown, so
    // the viewer offers the save itself, for as long as it shows the autostereogram.
    Image2->setContextMenuPolicy(Qt::ActionsContextMenu);
    showView(true);
}

void TForm1::AutostereogrammSpeichern1Click() {
    if (autostereogram_.isNull()) {
        return;
    }
    const PictureSaveChoice choice = dialogs().askPictureToSave(this);
    if (choice.fileName.isEmpty()) {
        return;
    }
    savePictureFile(autostereogram_, choice.fileName, choice.type);
}
