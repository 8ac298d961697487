#pragma once

// The "Messwerte" panel: a dock at the right of the workspace with the numbers of the
// current scene, one line each with a German label and its unit.

#include "scene/measurements.h"

#include <QDockWidget>
#include <QElapsedTimer>
#include <QTimer>

#include <QHash>
#include <functional>

class QLabel;

class MeasurementPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit MeasurementPanel(QWidget* parent = nullptr);

    // Values of an object point (horopter, autostereogram and fusion modes); the fusion
    // line shows only with `withFusion`.
    void showPoint(const Measurements& m, bool withFusion);
    // The random-dot stereogram's patch.
    void showStereo(const StereoDisparity& d);
    // Nothing to measure: every value "–".
    void showNothing();

    // The text of a value line, by its key (for tests and screen readers alike).
    [[nodiscard]] QString valueText(const QString& key) const;

signals:
    // The user closed the panel with its own close button.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* add(QWidget* group, const QString& key, const QString& label);
    void setRowsVisible(bool point, bool fusion, bool stereo);

    void set(const char* key, const QString& text);
    // Shows new numbers at once when the last ones are old enough, else with the next
    // tick: a fast drag repaints the panel about 30 times a second, always ending on the
    // last values.
    void present(std::function<void()> texts);

    QWidget* body_ = nullptr;
    // The rows of an object point, the fusion verdict, the stereogram's patch.
    QWidget* pointRows_ = nullptr;
    QWidget* fusionRows_ = nullptr;
    QWidget* stereoRows_ = nullptr;
    QHash<QString, QLabel*> values_;
    // Which group of rows is shown: point (0), point with fusion (1), stereogram (2).
    int rows_ = -1;
    std::function<void()> pending_;
    QTimer tick_;
    QElapsedTimer lastShown_;
};
