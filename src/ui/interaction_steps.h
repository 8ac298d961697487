#pragma once

// The steps the main window's handlers run on the interaction model, and what each step
// changed brought to the screen: the damage on the workspace view (also when the step
// ends with an error), the mode in the status bar, the panel's numbers, a notice, the
// caption menu at the right-click position.

#include "scene/interaction/interaction.h"

#include <QScopeGuard>

class CommandBars;
class MeasurementsControl;
class Scene;
class WorkspaceView;
class ZoomControl;

class InteractionSteps {
public:
    InteractionSteps(Scene& scene, Interaction& interaction, WorkspaceView& view, CommandBars& bars,
                     ZoomControl& zoom, MeasurementsControl& measurements);

    // Runs a step, a function object that returns the model's response, and shows it.
    template <class Step> void run(Step step) {
        const auto repaint = qScopeGuard([this] { showDamage(); });
        apply(step());
    }
    // The mode drawn afresh at the workspace's size and zoom, as after a resize.
    void redrawAfterResize();
    // The fusion guides were switched: the object the fusion mode shows gets its letters,
    // or loses them, at once; the guides drawn on the random-dot pair are shown.
    void showFusionGuides();

private:
    void apply(const InteractionResponse& response);
    void showDamage();

    Scene& scene_;
    Interaction& interaction_;
    WorkspaceView& view_;
    CommandBars& bars_;
    ZoomControl& zoom_;
    MeasurementsControl& measurements_;
};
