#pragma once

// The "Messwerte" panel: a dock at the right of the workspace with the numbers of the
// current scene, one line each with a German label and its unit. Its texts grow with the
// workspace's zoom, drawn in a larger font rather than stretched, so a hall can read them
// from the back as well as the figure.

#include "scene/measure/pair_viewing.h"
#include "scene/measure/point_measurements.h"
#include "scene/measure/scale_presets.h"

#include <QDockWidget>
#include <QElapsedTimer>
#include <QTimer>

#include <QHash>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QSlider;
class QScrollArea;
class QVBoxLayout;

class MeasurementPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit MeasurementPanel(QWidget* parent = nullptr);

    // Values of an object point (horopter, autostereogram and fusion modes); the fusion
    // line shows only with `withFusion`.
    void showPoint(const Measurements& m, bool withFusion);
    // The random-dot stereogram's patch.
    // `parallelImpossible`: viewed in parallel, even the narrowest pair stands farther apart
    // on this screen than the eyes; the panel says so and suggests crossed viewing.
    void showStereo(const StereoDisparity& d, bool parallelImpossible = false);
    // Nothing to measure: every value "–".
    void showNothing();
    // Which scale the numbers use: "Bildschirm", "Hörsaal" or "eigene Werte".
    void showPreset(ScalePreset preset);
    // The free gaze's measured horopter: its Hering-Hillebrand deviation and the kind of
    // object, both for the lecturer to change, and the abathic distance they give (none
    // for H = 0). Hidden outside the free gaze.
    void showGazeModel(bool shown, double heringHillebrand, bool coarseObjects,
                       bool equalDisparityCurves, std::optional<double> abathicCm);
    // The free gaze's F and eyes, for the lecturer to change beside the figure: F's
    // distance from the midpoint between the eyes in centimetres, its direction in degrees
    // from straight ahead (negative to the left), the eye separation in millimetres.
    // Shown, not chosen: nothing is sent back.
    void showFixation(double distanceCm, double directionDegrees, double eyeSeparationMm);

    // Whether the free gaze's second object Q is shown, for its check box.
    void showSecondObject(bool shown);

    // The texts, spacings and widths at `zoom` times their size; at 1 exactly as the
    // window's font makes them.
    void setZoom(double zoom);
    [[nodiscard]] double zoom() const { return zoom_; }

    // The text of a value line, by its key (for tests and screen readers alike).
    [[nodiscard]] QString valueText(const QString& key) const;
    // The texts showPoint gives the rows of an object point, by the same keys.
    [[nodiscard]] static QHash<QString, QString> pointTexts(const Measurements& m);

signals:
    // The user closed the panel with its own close button.
    void closedByUser();
    // The lecturer set the deviation or the kind of object.
    void heringHillebrandChosen(double h);
    void coarseObjectsChosen(bool coarse);
    void equalDisparityCurvesChosen(bool shown);
    // The lecturer showed or hid the second object Q.
    void secondObjectChosen(bool shown);
    // The lecturer set F's distance (a box, the slider or a preset), its direction, or the
    // eye separation.
    void fixationDistanceChosen(double cm);
    void fixationDirectionChosen(double degrees);
    void eyeSeparationChosen(double mm);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildRowGroups();
    void addValueRows();
    void buildGazeRows();
    void addFixationRows();
    void addEyeSeparationRow();
    void addHeringHillebrandRow();
    void addObjectsRow();
    void addEqualDisparityCurvesRow();
    void addSecondObjectRows();
    void connectGazeControls();
    void rememberBaseLook();
    void setUpRepaintTick();
    QLabel* add(QWidget* group, const QString& key, const QString& label);
    // Sizes the value labels and the panel for the font in use.
    void fitWidths();
    // As wide as the rows, and the scroll bar where it shows.
    void fitScrollerWidth();
    // Whether the rows may scroll: with the free gaze's rows only.
    void setScrolling(bool scrolls);
    void nameFixationFrame(bool fromEyes);
    // The disparity's row holds two lines where the free gaze names its tolerance
    // beneath the value, one in the standard look.
    void setDisparityLines(int lines);
    void setRowsVisible(bool point, bool fusion, bool stereo);

    void set(const char* key, const QString& text);
    // Shows new numbers at once when the last ones are old enough, else with the next
    // tick: a fast drag repaints the panel about 30 times a second, always ending on the
    // last values.
    void present(std::function<void()> texts);

    QScrollArea* scroller_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QList<QFormLayout*> forms_;
    // What zoom 1 looks like: the font the panel has from its window, the style's margins
    // and spacings.
    struct Base {
        QFont font;
        QMargins margins;
        int horizontalSpacing = 0;
        int verticalSpacing = 0;
    } base_;
    double zoom_ = 1.0;
    int disparityLines_ = 1;
    // The rows of an object point, the fusion verdict, the stereogram's patch.
    QWidget* pointRows_ = nullptr;
    QWidget* fusionRows_ = nullptr;
    QWidget* stereoRows_ = nullptr;
    QWidget* gazeRows_ = nullptr;
    QDoubleSpinBox* fixationDistance_ = nullptr;
    QSlider* fixationDistanceSlider_ = nullptr;
    QDoubleSpinBox* fixationDirection_ = nullptr;
    QDoubleSpinBox* eyeSeparation_ = nullptr;
    // F's distances at a press: 25 cm, 40 cm, the abathic distance, 2 m.
    QList<QPushButton*> distancePresets_;
    QPushButton* abathicPreset_ = nullptr;
    QDoubleSpinBox* heringHillebrand_ = nullptr;
    QComboBox* objects_ = nullptr;
    QCheckBox* equalDisparityCurves_ = nullptr;
    QCheckBox* secondObject_ = nullptr;
    // Q's disparity, P's relative to it and their changes, shown while Q is.
    QWidget* secondRows_ = nullptr;
    // What the free gaze's rows show now.
    struct GazeModelShown {
        bool shown = false;
        double heringHillebrand = 0.0;
        bool coarseObjects = false;
        bool equalDisparityCurves = false;
        std::optional<double> abathicCm;
        friend bool operator==(const GazeModelShown&, const GazeModelShown&) = default;
    };
    std::optional<GazeModelShown> gazeModelShown_;
    QHash<QString, QLabel*> values_;
    // Which group of rows is shown: point (0), point with fusion (1), stereogram (2).
    int rows_ = -1;
    std::function<void()> pending_;
    QTimer tick_;
    QElapsedTimer lastShown_;
};
