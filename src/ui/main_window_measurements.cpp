// The main window's measurement side: the "Messwerte" panel, the physical scale and the
// export of the horopter trace.

#include "main_window.h"

#include "canvas/data_files.h"
#include "measurement_panel.h"
#include "scale_dialog.h"
#include "workspace_view.h"

#include <QAction>
#include <QMenu>
#include <QScreen>

namespace {

// The size of one device pixel of the screen, as the screen reports its physical size.
double screenPixelPitch(const QScreen* screen) {
    if (screen == nullptr || screen->geometry().width() <= 0) {
        return PhysicalScale{}.pixelPitchMm;
    }
    const double pitch =
        screen->physicalSize().width() / (screen->geometry().width() * screen->devicePixelRatio());
    return pitch >= PhysicalScale::kMinPixelPitchMm && pitch <= PhysicalScale::kMaxPixelPitchMm
               ? pitch
               : PhysicalScale{}.pixelPitchMm;
}

} // namespace

void TForm1::buildMeasurements() {
    settings_ = UserSettings::load(screenPixelPitch(screen()));

    Messwerte = new MeasurementPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, Messwerte);
    Messwerte->hide();

    // The panel's own show/hide action is the menu item, so the two never disagree.
    Messwerte1 = Messwerte->toggleViewAction();
    Messwerte1->setObjectName(QStringLiteral("Messwerte1"));
    Messwerte1->setText(tr("Messwerte"));
    Messwerte1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    Messwerte1->setShortcutContext(Qt::WindowShortcut);
    View1->addAction(Messwerte1);
    addAction(Messwerte1); // the shortcut works without the menu open
    Massstab1 = View1->addAction(tr("Maßstab …"));
    Massstab1->setObjectName(QStringLiteral("Massstab1"));
    SpurSpeichern1 = View1->addAction(tr("Spur speichern …"));
    SpurSpeichern1->setObjectName(QStringLiteral("SpurSpeichern1"));

    // Remembered when the user shows or hides it, not when the window goes away.
    const auto remember = [this](bool shown) {
        settings_.measurementsShown = shown;
        settings_.save();
    };
    connect(Messwerte1, &QAction::triggered, this, remember);
    connect(Messwerte, &MeasurementPanel::closedByUser, this, [remember] { remember(false); });
    connect(Messwerte1, &QAction::toggled, this, [this] { updateMeasurements(); });
    connect(Massstab1, &QAction::triggered, this, &TForm1::Massstab1Click);
    connect(SpurSpeichern1, &QAction::triggered, this, &TForm1::SpurSpeichern1Click);

    if (settings_.measurementsShown) {
        Messwerte->show();
    }
}

std::optional<TPointX> TForm1::fixationPoint() {
    const std::array<int, 10> layout{scene_.LeftLens.x,   scene_.LeftLens.y,   scene_.RightLens.x,
                                     scene_.RightLens.y,  scene_.LeftFovea.x,  scene_.LeftFovea.y,
                                     scene_.RightFovea.x, scene_.RightFovea.y, scene_.W(),
                                     scene_.H()};
    if (!fixation_.valid || fixation_.layout != layout) {
        fixation_.layout = layout;
        fixation_.point = FixationPointOf(scene_);
        fixation_.valid = true;
    }
    return fixation_.point;
}

void TForm1::updateMeasurements() {
    if (Messwerte == nullptr || Messwerte->isHidden()) {
        return;
    }
    switch (scene_.State) {
    case State::HoropterReady:
    case State::HoropterDragging:
    case State::AutostereoReady:
    case State::AutostereoDragging:
    case State::FusionReady:
        if (const std::optional<TPointX> p = interaction_.objectPoint()) {
            const bool fusion = scene_.State == State::FusionReady;
            Messwerte->showPoint(Measure(scene_, *p, fixationPoint(), settings_.scale, fusion),
                                 fusion);
            return;
        }
        break;
    case State::StereoReady:
    case State::StereoDragging:
        if (interaction_.patchMoved()) {
            Messwerte->showStereo(stereoDisparity(scene_.StereoLastX - scene_.StereoAnchorX,
                                                  Image1->scale(), settings_.scale));
            return;
        }
        break;
    default:
        break;
    }
    Messwerte->showNothing();
}

// Context menu "Anzeigen" > "Maßstab …".
void TForm1::Massstab1Click() {
    ScaleDialog dialog(settings_.scale, dialogs(), this);
    if (dialog.exec() == QDialog::Accepted) {
        settings_.scale = dialog.scale();
        settings_.save();
        updateMeasurements();
    }
}

// Context menu "Anzeigen" > "Spur speichern …": the trace dots as CSV.
void TForm1::SpurSpeichern1Click() {
    const QString fileName = dialogs().askFileToSave(this);
    if (fileName.isEmpty()) {
        return;
    }
    saveFileAtomically(fileName, traceCsv(scene_, fixationPoint(), settings_.scale));
}
