// The main window's stereo aids: the anaglyph view of the random-dot pair and the fusion
// guides, in the workspace's context menu "Anzeigen" and remembered between runs.

#include "main_window.h"

#include "scene/stereogram.h"
#include "workspace_view.h"

#include <QAction>
#include <QMenu>

void TForm1::buildStereoAids() {
    View1->addSeparator()->setObjectName(QStringLiteral("N4"));
    Anaglyphe1 = View1->addAction(QStringLiteral("Anaglyphe (rot/cyan)"));
    Anaglyphe1->setObjectName(QStringLiteral("Anaglyphe1"));
    Anaglyphe1->setCheckable(true);
    Anaglyphe1->setChecked(settings_.anaglyph);
    scene_.Aids.anaglyph = settings_.anaglyph;
    connect(Anaglyphe1, &QAction::triggered, this, &TForm1::Anaglyphe1Click);

    Fusionshilfen1 = View1->addAction(QStringLiteral("Fusionshilfen"));
    Fusionshilfen1->setObjectName(QStringLiteral("Fusionshilfen1"));
    Fusionshilfen1->setCheckable(true);
    Fusionshilfen1->setChecked(settings_.fusionGuides);
    scene_.Aids.fusionGuides = settings_.fusionGuides;
    connect(Fusionshilfen1, &QAction::triggered, this, &TForm1::Fusionshilfen1Click);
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
