#include "measurement_panel.h"
#include "connect_handler.h"

#include "language.h"
#include "scene/physical_scale.h"
#include "scene/turning_eyes/free_gaze.h"
#include "user_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kNone = QStringLiteral("–");
constexpr int kRepaintMs = 30;
// The free gaze's controls are at least this tall at zoom 1, for a finger on a touch screen.
constexpr int kTouchHeight = 40;
// F's distance slider runs through its positions on a logarithmic scale, so that near
// distances, where the figure changes most, get as much of it as far ones.
constexpr int kSliderSteps = 1000;

int sliderPosition(double distanceCm) {
    const double nearest = kNearestFixationMm / 10.0;
    const double farthest = kFarthestFixationMm / 10.0;
    const double share = std::log(std::clamp(distanceCm, nearest, farthest) / nearest) /
                         std::log(farthest / nearest);
    return static_cast<int>(std::lround(share * kSliderSteps));
}

double sliderDistanceCm(int position) {
    const double nearest = kNearestFixationMm / 10.0;
    const double farthest = kFarthestFixationMm / 10.0;
    return nearest * std::pow(farthest / nearest, static_cast<double>(position) / kSliderSteps);
}

// The value a box with `decimals` places shows for `value`.
double shown(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    return std::round(value * factor) / factor;
}

QString decimal(double value, int decimals) {
    return numberLocale().toString(value, 'f', decimals);
}

// The standard look's angles to a tenth of a degree; the free gaze's, measured exactly, to
// a hundredth.
int degreeDecimals(bool exact) {
    return exact ? 2 : 1;
}

QString degrees(const std::optional<double>& value, bool exact) {
    return value ? decimal(*value, degreeDecimals(exact)) + QStringLiteral("°") : kNone;
}

QString centimetres(const std::optional<double>& value) {
    return value ? decimal(*value, 1) + QStringLiteral(" cm") : kNone;
}

// An exact angle given in arcminutes: in whole arcseconds below one minute of arc, else
// in minutes to a tenth.
QString exactAngle(double arcmin) {
    const double size = std::abs(arcmin);
    if (std::round(size * 10.0) < 10.0) {
        return decimal(std::round(size * 60.0), 0) + QStringLiteral("″");
    }
    return decimal(size, 1) + QStringLiteral("′");
}

[[nodiscard]] bool shownAsZero(double arcmin) {
    return std::round(std::abs(arcmin) * 60.0) == 0.0;
}

// An exact disparity with its kind: crossed or uncrossed.
QString exactKind(double arcmin) {
    QString size = exactAngle(arcmin);
    if (shownAsZero(arcmin)) {
        return size;
    }
    return size + QStringLiteral(" ") +
           (arcmin > 0 ? QCoreApplication::translate("MeasurementPanel", "gekreuzt")
                       : QCoreApplication::translate("MeasurementPanel", "ungekreuzt"));
}

// An exact change, with its sign.
QString exactChange(double arcmin) {
    if (shownAsZero(arcmin)) {
        return exactAngle(arcmin);
    }
    return (arcmin > 0 ? QStringLiteral("+") : QStringLiteral("−")) + exactAngle(arcmin);
}

// The free gaze's disparity, exactly, with the tolerance within which it counts as none.
QString exactDisparity(double arcmin, double toleranceArcmin) {
    QString value = exactKind(arcmin);
    if (std::abs(arcmin) > toleranceArcmin) {
        return value;
    }
    //: %1 the disparity, %2 how close to zero it counts as on the horopter; two lines, to
    //: fit the panel's column.
    return QCoreApplication::translate("MeasurementPanel", "%1\nauf dem Horopter (±%2)")
        .arg(value, exactAngle(toleranceArcmin));
}

QString disparity(const std::optional<double>& arcmin,
                  const std::optional<double>& toleranceArcmin) {
    if (!arcmin) {
        return kNone;
    }
    if (toleranceArcmin) {
        return exactDisparity(*arcmin, *toleranceArcmin);
    }
    const double rounded = std::round(*arcmin * 10.0) / 10.0;
    if (rounded == 0.0) {
        return QCoreApplication::translate("MeasurementPanel", "0′ (auf dem Horopter)");
    }
    return decimal(std::abs(rounded), 1) + QStringLiteral("′ ") +
           (rounded > 0 ? QCoreApplication::translate("MeasurementPanel", "gekreuzt")
                        : QCoreApplication::translate("MeasurementPanel", "ungekreuzt"));
}

QString eccentricity(const std::optional<Eccentricity>& e, bool exact) {
    if (!e) {
        return kNone;
    }
    if (exact && e->side == RetinalSide::Fovea) {
        return QCoreApplication::translate("MeasurementPanel", "0,00° (Fovea)");
    }
    if (!exact && (e->side == RetinalSide::Fovea || std::round(e->degrees * 10.0) == 0.0)) {
        return QCoreApplication::translate("MeasurementPanel", "0,0° (Fovea)");
    }
    return decimal(e->degrees, degreeDecimals(exact)) + QStringLiteral("° ") +
           (e->side == RetinalSide::Nasal
                ? QCoreApplication::translate("MeasurementPanel", "nasal")
                : QCoreApplication::translate("MeasurementPanel", "temporal"));
}

// P's disparity relative to Q's: positive where P is imaged as nearer than Q.
QString relative(double arcmin) {
    if (shownAsZero(arcmin)) {
        return exactAngle(arcmin) +
               QCoreApplication::translate("MeasurementPanel", " (gleiche Disparation)");
    }
    return exactAngle(arcmin) +
           (arcmin > 0 ? QCoreApplication::translate("MeasurementPanel", " (P näher)")
                       : QCoreApplication::translate("MeasurementPanel", " (P ferner)"));
}

// The free gaze's direction of F, after its distance; nothing in the standard way of
// working, whose F lies straight ahead by construction.
QString direction(const std::optional<double>& degrees) {
    if (!degrees) {
        return {};
    }
    const double rounded = std::round(*degrees * 10.0) / 10.0;
    if (rounded == 0.0) {
        return QStringLiteral(", ") + QCoreApplication::translate("MeasurementPanel", "geradeaus");
    }
    return QStringLiteral(", ") +
           (rounded < 0 ? QCoreApplication::translate("MeasurementPanel", "%1° links")
                        : QCoreApplication::translate("MeasurementPanel", "%1° rechts"))
               .arg(decimal(std::abs(rounded), 1));
}

QString presetName(ScalePreset preset) {
    switch (preset) {
    case ScalePreset::Screen:
        return QCoreApplication::translate("MeasurementPanel", "Bildschirm");
    case ScalePreset::LectureHall:
        return QCoreApplication::translate("MeasurementPanel", "Hörsaal");
    case ScalePreset::Custom:
        break;
    }
    return QCoreApplication::translate("MeasurementPanel", "eigene Werte");
}

// `base` at `zoom` times its size. The capitals are what a reader sees of a font's size,
// and a font's pixel size maps to them with rounding that differs between sizes: the
// smallest size from the plain product upwards whose capitals are `zoom` times those of
// `base` (8 pixels at 100 % become 16 at 200 %).
QFont zoomedFont(const QFont& base, double zoom) {
    if (zoom == 1.0) {
        return base;
    }
    QFont font = base;
    const int basePixels = base.pixelSize() > 0 ? base.pixelSize() : QFontInfo(base).pixelSize();
    const long capitals = std::lround(QFontMetrics(base).capHeight() * zoom);
    int pixels = std::max(1, static_cast<int>(std::lround(basePixels * zoom)));
    font.setPixelSize(pixels);
    for (const int largest = pixels + basePixels; pixels < largest; ++pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).capHeight() >= capitals) {
            break;
        }
    }
    return font;
}

int zoomed(int pixels, double zoom) {
    return static_cast<int>(std::lround(pixels * zoom));
}

// A box for a decimal number (the deviation, F's distance and direction, the eye
// separation). It takes a decimal comma or point in either language, as "Maßstab …"
// does (no deviation has a thousands' group to mistake one for), and a number beyond the
// range stays typed and is clamped when it is taken, rather than losing its last digit:
// "0,7" would otherwise be taken as "0,".
class DeviationBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString& text, int& pos) const override {
        const QChar point = locale().decimalPoint().front();
        text.replace(point == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','), point);
        const QValidator::State state = QDoubleSpinBox::validate(text, pos);
        if (state == QValidator::Invalid && beyondRange(text)) {
            return QValidator::Intermediate;
        }
        return state;
    }
    void fixup(QString& text) const override {
        if (beyondRange(text)) {
            text = textFromValue(std::clamp(typed(text), minimum(), maximum()));
            return;
        }
        QDoubleSpinBox::fixup(text);
    }

private:
    [[nodiscard]] double typed(const QString& text) const {
        bool ok = false;
        const double value = locale().toDouble(text.trimmed(), &ok);
        return ok && std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
    }
    [[nodiscard]] bool beyondRange(const QString& text) const {
        const double value = typed(text);
        return value < minimum() || value > maximum();
    }
};

} // namespace

MeasurementPanel::MeasurementPanel(QWidget* parent) : QDockWidget(tr("Messwerte"), parent) {
    setObjectName(QStringLiteral("measurementPanel"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    buildRowGroups();
    addValueRows();
    buildGazeRows();
    rememberBaseLook();
    fitWidths();
    setUpRepaintTick();
    showNothing();
}

// The panel's column of row groups, each a form of its own, above a stretch.
void MeasurementPanel::buildRowGroups() {
    body_ = new QWidget(this);
    column_ = new QVBoxLayout(body_);
    setWidget(body_);
    // The free gaze's many rows stand in a scroll area, so that on a short screen they
    // scroll instead of making the window taller than the screen. It shows nothing of its
    // own; without those rows the rows are the panel's own widget, as they always were.
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("measurementScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setWidgetResizable(true);
    scroller_->viewport()->setAutoFillBackground(false);
    scroller_->hide();
    const auto group = [&] {
        auto* rows = new QWidget(body_);
        auto* form = new QFormLayout(rows);
        form->setContentsMargins(0, 0, 0, 0);
        form->setLabelAlignment(Qt::AlignLeft);
        column_->addWidget(rows);
        forms_.append(form);
        return rows;
    };
    pointRows_ = group();
    secondRows_ = group();
    fusionRows_ = group();
    stereoRows_ = group();
    gazeRows_ = group();
    column_->addStretch(1);
}

// The value lines of an object point, the fusion verdict and the stereogram's patch.
void MeasurementPanel::addValueRows() {
    add(pointRows_, QStringLiteral("vergenceP"), tr("Vergenz am Objektpunkt P:"));
    add(pointRows_, QStringLiteral("vergenceF"), tr("Vergenz am Fixationspunkt F:"));
    add(pointRows_, QStringLiteral("disparity"), tr("Disparation von P:"));
    add(pointRows_, QStringLiteral("left"), tr("Bild im linken Auge:"));
    add(pointRows_, QStringLiteral("right"), tr("Bild im rechten Auge:"));
    add(pointRows_, QStringLiteral("distanceP"), tr("Abstand P von der Linsenlinie:"));
    add(pointRows_, QStringLiteral("distanceF"), tr("Abstand F von der Linsenlinie:"));
    add(fusionRows_, QStringLiteral("fused"), tr("Verschmolzen:"));
    add(stereoRows_, QStringLiteral("cells"), tr("Verschiebung des Quadrats:"));
    add(stereoRows_, QStringLiteral("screenPixels"), tr("auf dem Bildschirm:"));
    add(stereoRows_, QStringLiteral("stereoDisparity"), tr("Disparation:"));
    add(stereoRows_, QStringLiteral("depth"), tr("ergibt eine Tiefe von:"));
    add(stereoRows_, QStringLiteral("viewing"), tr("Betrachtung:"));
    add(stereoRows_, QStringLiteral("surround"), tr("Umgebung gesehen in:"));
    add(stereoRows_, QStringLiteral("preset"), tr("Maßstab:"));
}

// The free gaze's rows, hidden until the free gaze shows them.
void MeasurementPanel::buildGazeRows() {
    addFixationRows();
    addEyeSeparationRow();
    addHeringHillebrandRow();
    add(gazeRows_, QStringLiteral("abathic"), tr("Abathische Distanz:"));
    addObjectsRow();
    addEqualDisparityCurvesRow();
    addSecondObjectRows();
    gazeRows_->setVisible(false);
    connectGazeControls();
}

void MeasurementPanel::addFixationRows() {
    auto* form = static_cast<QFormLayout*>(gazeRows_->layout());
    const auto box = [this](const char* name, double low, double high, double step) {
        auto* box = new DeviationBox(gazeRows_);
        box->setObjectName(QLatin1String(name));
        box->setRange(low, high);
        box->setSingleStep(step);
        box->setDecimals(1);
        box->setLocale(numberLocale());
        // Taken when complete, as the deviation is.
        box->setKeyboardTracking(false);
        return box;
    };
    fixationDistance_ =
        box("fixationDistance", kNearestFixationMm / 10.0, kFarthestFixationMm / 10.0, 1.0);
    form->addRow(tr("Entfernung von F (cm):"), fixationDistance_);
    fixationDistanceSlider_ = new QSlider(Qt::Horizontal, gazeRows_);
    fixationDistanceSlider_->setObjectName(QStringLiteral("fixationDistanceSlider"));
    fixationDistanceSlider_->setRange(0, kSliderSteps);
    fixationDistanceSlider_->setPageStep(kSliderSteps / 20);
    fixationDistanceSlider_->setToolTip(tr("10 cm bis 3 m"));
    form->addRow(QString(), fixationDistanceSlider_);

    // Two by two across the panel, taking the width the other rows give it: the panel
    // keeps its width with the free gaze or without.
    auto* presets = new QWidget(gazeRows_);
    auto* grid = new QGridLayout(presets);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto preset = [&](const char* name, const QString& text, double cm) {
        auto* button = new QPushButton(text, presets);
        button->setObjectName(QLatin1String(name));
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        const auto at = static_cast<int>(distancePresets_.size());
        grid->addWidget(button, at / 2, at % 2);
        distancePresets_.append(button);
        if (cm > 0.0) {
            connectHandler(button, &QPushButton::clicked, this,
                           [this, cm] { emit fixationDistanceChosen(cm); });
        }
        return button;
    };
    preset("fixationPreset25", tr("%1 cm").arg(25), 25.0);
    preset("fixationPreset40", tr("%1 cm").arg(40), 40.0);
    abathicPreset_ = preset("fixationPresetAbathic", tr("Abathische Distanz"), 0.0);
    abathicPreset_->setToolTip(tr("Augenabstand / H: dort ist der gemessene Horopter gerade"));
    connectHandler(abathicPreset_, &QPushButton::clicked, this, [this] {
        if (gazeModelShown_ && gazeModelShown_->abathicCm) {
            emit fixationDistanceChosen(*gazeModelShown_->abathicCm);
        }
    });
    preset("fixationPreset200", tr("%1 m").arg(2), 200.0);
    form->addRow(presets);

    fixationDirection_ =
        box("fixationDirection", -kWidestFixationDegrees, kWidestFixationDegrees, 1.0);
    fixationDirection_->setToolTip(tr("0° = geradeaus, negativ = nach links"));
    form->addRow(tr("Richtung von F (°):"), fixationDirection_);
    fixationDistance_->setValue(40.0);
    fixationDistanceSlider_->setValue(sliderPosition(40.0));
}

void MeasurementPanel::addEyeSeparationRow() {
    eyeSeparation_ = new DeviationBox(gazeRows_);
    eyeSeparation_->setObjectName(QStringLiteral("eyeSeparation"));
    eyeSeparation_->setRange(PhysicalScale::kMinInterocularMm, PhysicalScale::kMaxInterocularMm);
    eyeSeparation_->setSingleStep(0.5);
    eyeSeparation_->setDecimals(1);
    eyeSeparation_->setLocale(numberLocale());
    eyeSeparation_->setKeyboardTracking(false);
    eyeSeparation_->setValue(PhysicalScale{}.interocularMm);
    eyeSeparation_->setToolTip(tr("Derselbe Wert wie unter „Maßstab …“"));
    static_cast<QFormLayout*>(gazeRows_->layout())
        ->addRow(tr("Augenabstand (mm):"), eyeSeparation_);
}

void MeasurementPanel::addHeringHillebrandRow() {
    heringHillebrand_ = new DeviationBox(gazeRows_);
    heringHillebrand_->setObjectName(QStringLiteral("heringHillebrand"));
    heringHillebrand_->setRange(kMinHeringHillebrand, kMaxHeringHillebrand);
    heringHillebrand_->setSingleStep(0.01);
    heringHillebrand_->setDecimals(2);
    heringHillebrand_->setLocale(numberLocale());
    // A number typed digit by digit is taken when it is complete (Return, or the focus
    // leaving the box): taken at its first digit, "0" would be drawn, remembered and
    // written back as "0,00", and the digits after it refused.
    heringHillebrand_->setKeyboardTracking(false);
    heringHillebrand_->setValue(gaze::kTypicalHeringHillebrand);
    static_cast<QFormLayout*>(gazeRows_->layout())
        ->addRow(tr("Hering-Hillebrand-Abweichung H:"), heringHillebrand_);
}

void MeasurementPanel::addObjectsRow() {
    objects_ = new QComboBox(gazeRows_);
    objects_->setObjectName(QStringLiteral("objects"));
    // Each kind of object with the fusion limit it has at the fovea; the tooltip gives the
    // whole rule (scene/turning_eyes/horopter_model.h).
    objects_->addItems({tr("fein, scharf: 10′"), tr("grob, unscharf: 60′")});
    objects_->setItemData(0,
                          tr("Dünne, scharfe Linien: in der Fovea 10′ zu jeder Seite, "
                             "nach außen 7 % der Exzentrizität mehr"),
                          Qt::ToolTipRole);
    objects_->setItemData(1,
                          tr("Ein unscharfer Fleck mit 4° Periode: ein Viertel davon, 60′, "
                             "oder die Grenze feiner Linien, wo diese größer ist"),
                          Qt::ToolTipRole);
    static_cast<QFormLayout*>(gazeRows_->layout())->addRow(tr("Objekte:"), objects_);
}

void MeasurementPanel::addEqualDisparityCurvesRow() {
    equalDisparityCurves_ = new QCheckBox(tr("10′, 30′, 60′"), gazeRows_);
    equalDisparityCurves_->setObjectName(QStringLiteral("equalDisparityCurves"));
    static_cast<QFormLayout*>(gazeRows_->layout())
        ->addRow(tr("Kurven gleicher Disparation:"), equalDisparityCurves_);
}

// Q's check box among the free gaze's controls, and Q's values in a group of their own
// beneath P's.
void MeasurementPanel::addSecondObjectRows() {
    secondObject_ = new QCheckBox(tr("zeigen"), gazeRows_);
    secondObject_->setObjectName(QStringLiteral("secondObject"));
    secondObject_->setToolTip(tr("Q steht 5 cm hinter F und wird an seinem Punkt gezogen"));
    static_cast<QFormLayout*>(gazeRows_->layout())->addRow(tr("Zweites Objekt Q:"), secondObject_);
    add(secondRows_, QStringLiteral("disparityQ"), tr("Disparation von Q:"));
    add(secondRows_, QStringLiteral("relative"), tr("P relativ zu Q:"));
    QLabel* change = add(secondRows_, QStringLiteral("change"), tr("Seit P, Q gesetzt:"));
    change->setToolTip(tr("Wie sich die Disparationen geändert haben, seit P oder Q zuletzt "
                          "gesetzt wurde und F sich seither bewegt hat"));
    secondRows_->setVisible(false);
}

void MeasurementPanel::showSecondObject(bool shown) {
    if (secondObject_->isChecked() != shown) {
        const QSignalBlocker quiet(secondObject_);
        secondObject_->setChecked(shown);
    }
}

void MeasurementPanel::connectGazeControls() {
    connectHandler(fixationDistance_, &QDoubleSpinBox::valueChanged, this,
                   [this](double cm) { emit fixationDistanceChosen(cm); });
    connectHandler(fixationDistanceSlider_, &QSlider::valueChanged, this, [this](int position) {
        emit fixationDistanceChosen(sliderDistanceCm(position));
    });
    connectHandler(fixationDirection_, &QDoubleSpinBox::valueChanged, this,
                   [this](double degrees) { emit fixationDirectionChosen(degrees); });
    connectHandler(eyeSeparation_, &QDoubleSpinBox::valueChanged, this,
                   [this](double mm) { emit eyeSeparationChosen(mm); });
    connectHandler(heringHillebrand_, &QDoubleSpinBox::valueChanged, this,
                   [this](double h) { emit heringHillebrandChosen(h); });
    connectHandler(objects_, &QComboBox::currentIndexChanged, this,
                   [this](int index) { emit coarseObjectsChosen(index == 1); });
    connectHandler(equalDisparityCurves_, &QCheckBox::toggled, this,
                   [this](bool on) { emit equalDisparityCurvesChosen(on); });
    connectHandler(secondObject_, &QCheckBox::toggled, this,
                   [this](bool on) { emit secondObjectChosen(on); });
}

// Zoom 1 as the panel has it now, from its window's font and the style.
void MeasurementPanel::rememberBaseLook() {
    base_.font = font();
    base_.margins = column_->contentsMargins();
    base_.horizontalSpacing = forms_.constFirst()->horizontalSpacing();
    base_.verticalSpacing = forms_.constFirst()->verticalSpacing();
}

// The timer that shows the values held back by present().
void MeasurementPanel::setUpRepaintTick() {
    tick_.setSingleShot(true);
    connectHandler(&tick_, &QTimer::timeout, this, [this] {
        if (pending_) {
            auto texts = std::move(pending_);
            pending_ = nullptr;
            texts();
            lastShown_.restart();
        }
    });
}

void MeasurementPanel::present(std::function<void()> texts) {
    // The clock is read once: read again for the wait, it may have passed the interval
    // meanwhile on a busy machine, and the timer refuses a negative wait, so the last
    // values would never show.
    const qint64 since = lastShown_.isValid() ? lastShown_.elapsed() : kRepaintMs;
    if (since >= kRepaintMs) {
        tick_.stop();
        pending_ = nullptr;
        texts();
        lastShown_.restart();
        return;
    }
    pending_ = std::move(texts);
    if (!tick_.isActive()) {
        tick_.start(static_cast<int>(kRepaintMs - since));
    }
}

QLabel* MeasurementPanel::add(QWidget* group, const QString& key, const QString& label) {
    auto* value = new QLabel(kNone, group);
    value->setObjectName(key);
    value->setTextFormat(Qt::PlainText);
    static_cast<QFormLayout*>(group->layout())->addRow(label, value);
    values_.insert(key, value);
    return value;
}

void MeasurementPanel::fitWidths() {
    // A fixed size: a new number during a drag repaints the label and lays out nothing.
    const QFontMetrics metrics(font());
    const QSize valueSize(metrics.horizontalAdvance(QCoreApplication::translate(
                              "MeasurementPanel", "0′ (auf dem Horopter)")) +
                              zoomed(24, zoom_),
                          metrics.height() + zoomed(2, zoom_));
    for (QLabel* value : std::as_const(values_)) {
        value->setFixedSize(valueSize);
    }
    if (QLabel* disparity = values_.value(QStringLiteral("disparity"))) {
        disparity->setFixedHeight(metrics.height() * disparityLines_ + zoomed(2, zoom_));
    }
    // P's, Q's and the relative change, on two lines.
    if (QLabel* change = values_.value(QStringLiteral("change"))) {
        change->setFixedHeight(metrics.height() * 2 + zoomed(2, zoom_));
    }
    const int touch = zoomed(kTouchHeight, zoom_);
    for (QWidget* editor :
         {static_cast<QWidget*>(fixationDistance_), static_cast<QWidget*>(fixationDistanceSlider_),
          static_cast<QWidget*>(fixationDirection_), static_cast<QWidget*>(eyeSeparation_),
          static_cast<QWidget*>(heringHillebrand_), static_cast<QWidget*>(objects_),
          static_cast<QWidget*>(equalDisparityCurves_), static_cast<QWidget*>(secondObject_)}) {
        editor->setFont(font());
        editor->setFixedWidth(valueSize.width());
        editor->setMinimumHeight(touch);
    }
    for (QPushButton* button : std::as_const(distancePresets_)) {
        button->setFont(font());
        button->setMinimumHeight(touch);
    }
    // The free gaze's labels stand in the middle of their controls' height.
    auto* gazeForm = static_cast<QFormLayout*>(gazeRows_->layout());
    for (int row = 0; row < gazeForm->rowCount(); ++row) {
        const QLayoutItem* field = gazeForm->itemAt(row, QFormLayout::FieldRole);
        const QLayoutItem* item = gazeForm->itemAt(row, QFormLayout::LabelRole);
        auto* label = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        if (label != nullptr && field != nullptr &&
            qobject_cast<QLabel*>(field->widget()) == nullptr) {
            label->setMinimumHeight(touch);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // One label column for all the groups: each group is a form of its own, and a group
    // with short labels ("Verschmolzen:") would otherwise start its values further left.
    QList<QWidget*> labels;
    int labelWidth = 0;
    for (QFormLayout* form : std::as_const(forms_)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            const QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole);
            if (item != nullptr && item->widget() != nullptr) {
                QWidget* label = item->widget();
                labels.append(label);
                // Its own width at this zoom, not the one it was given at the last.
                label->setMinimumWidth(0);
                label->setMaximumWidth(QWIDGETSIZE_MAX);
                labelWidth = std::max(labelWidth, label->sizeHint().width());
            }
        }
    }
    for (QWidget* label : std::as_const(labels)) {
        label->setFixedWidth(labelWidth);
    }
    const QMargins& m = base_.margins;
    column_->setContentsMargins(zoomed(m.left(), zoom_), zoomed(m.top(), zoom_),
                                zoomed(m.right(), zoom_), zoomed(m.bottom(), zoom_));
    int widest = 0;
    for (QFormLayout* form : std::as_const(forms_)) {
        form->setHorizontalSpacing(zoomed(base_.horizontalSpacing, zoom_));
        form->setVerticalSpacing(zoomed(base_.verticalSpacing, zoom_));
        form->invalidate();
        widest = std::max(widest, form->sizeHint().width());
    }
    // As wide as its widest rows whatever it shows: a panel that changed its width with
    // the mode would resize the workspace, which starts the mode afresh.
    const QMargins margins = column_->contentsMargins();
    body_->setFixedWidth(widest + margins.left() + margins.right());
    fitScrollerWidth();
}

void MeasurementPanel::fitScrollerWidth() {
    // The scroll bar's width stays kept beside the rows, shown or not: a panel that changed
    // its width as the bar came and went would resize the workspace.
    if (widget() == scroller_) {
        scroller_->setFixedWidth(body_->width() +
                                 scroller_->verticalScrollBar()->sizeHint().width());
    }
}

void MeasurementPanel::setScrolling(bool scrolls) {
    if ((widget() == scroller_) == scrolls) {
        return;
    }
    if (scrolls) {
        setWidget(scroller_);
        scroller_->setWidget(body_);
        scroller_->show();
    } else {
        scroller_->takeWidget();
        setWidget(body_);
        scroller_->hide();
    }
    body_->show();
    fitScrollerWidth();
}

void MeasurementPanel::setZoom(double zoom) {
    if (zoom <= 0.0 || zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    setFont(zoomedFont(base_.font, zoom_));
    fitWidths();
}

void MeasurementPanel::showGazeModel(bool shown, double heringHillebrand, bool coarseObjects,
                                     bool equalDisparityCurves, std::optional<double> abathicCm) {
    // Asked at every step of a drag; the rows change only with the model.
    const GazeModelShown now{shown, heringHillebrand, coarseObjects, equalDisparityCurves,
                             abathicCm};
    if (now == gazeModelShown_) {
        return;
    }
    gazeModelShown_ = now;
    gazeRows_->setVisible(shown);
    setScrolling(shown);
    if (!shown) {
        return;
    }
    // Set from the scene, not chosen: nothing is sent back.
    const QSignalBlocker quietH(heringHillebrand_);
    const QSignalBlocker quietObjects(objects_);
    const QSignalBlocker quietCurves(equalDisparityCurves_);
    equalDisparityCurves_->setChecked(equalDisparityCurves);
    // Setting a value rewrites the box's text: only for a deviation it does not show yet,
    // so that what the lecturer is typing stays.
    if (heringHillebrand_->value() != heringHillebrand) {
        heringHillebrand_->setValue(heringHillebrand);
    }
    objects_->setCurrentIndex(coarseObjects ? 1 : 0);
    // F at the abathic distance, where there is one within F's reach.
    abathicPreset_->setVisible(abathicCm.has_value());
    abathicPreset_->setEnabled(abathicCm && *abathicCm >= kNearestFixationMm / 10.0 &&
                               *abathicCm <= kFarthestFixationMm / 10.0);
    set("abathic", abathicCm ? centimetres(*abathicCm) : tr("– (in jeder Entfernung gekrümmt)"));
}

void MeasurementPanel::showFixation(double distanceCm, double directionDegrees,
                                    double eyeSeparationMm) {
    const QSignalBlocker quietDistance(fixationDistance_);
    const QSignalBlocker quietSlider(fixationDistanceSlider_);
    const QSignalBlocker quietDirection(fixationDirection_);
    const QSignalBlocker quietSeparation(eyeSeparation_);
    // As the deviation's box: only a value the box does not show yet rewrites its text.
    for (const auto& [box, value] :
         {std::pair{fixationDistance_, distanceCm}, std::pair{fixationDirection_, directionDegrees},
          std::pair{eyeSeparation_, eyeSeparationMm}}) {
        if (box->value() != shown(value, box->decimals())) {
            box->setValue(value);
        }
    }
    // Under the lecturer's pointer the slider goes where it is pulled.
    if (!fixationDistanceSlider_->isSliderDown()) {
        fixationDistanceSlider_->setValue(sliderPosition(distanceCm));
    }
}

void MeasurementPanel::showPreset(ScalePreset preset) {
    set("preset", presetName(preset));
}

QString MeasurementPanel::valueText(const QString& key) const {
    const QLabel* value = values_.value(key);
    return value != nullptr ? value->text() : QString();
}

void MeasurementPanel::set(const char* key, const QString& text) {
    if (QLabel* value = values_.value(QLatin1String(key))) {
        value->setText(text);
    }
}

void MeasurementPanel::setRowsVisible(bool point, bool fusion, bool stereo) {
    const int rows = stereo ? 2 : (fusion ? 1 : 0);
    if (rows == rows_) {
        return;
    }
    rows_ = rows;
    pointRows_->setVisible(point);
    fusionRows_->setVisible(fusion);
    stereoRows_->setVisible(stereo);
}

QHash<QString, QString> MeasurementPanel::pointTexts(const Measurements& m) {
    const bool exact = m.exact;
    return {
        {QStringLiteral("vergenceP"), degrees(m.vergenceAtP, exact)},
        {QStringLiteral("vergenceF"), degrees(m.vergenceAtF, exact)},
        {QStringLiteral("disparity"), disparity(m.disparity, m.horopterToleranceArcmin)},
        {QStringLiteral("left"), eccentricity(m.leftImage, exact)},
        {QStringLiteral("right"), eccentricity(m.rightImage, exact)},
        {QStringLiteral("distanceP"), centimetres(m.distanceOfP)},
        {QStringLiteral("distanceF"), centimetres(m.distanceOfF) + direction(m.directionOfF)},
        {QStringLiteral("disparityQ"), m.disparityOfQ ? exactKind(*m.disparityOfQ) : kNone},
        {QStringLiteral("relative"), m.relativeDisparity ? relative(*m.relativeDisparity) : kNone},
        {QStringLiteral("change"), m.changeSincePlacement
                                       ? tr("P %1, Q %2\nP relativ zu Q %3")
                                             .arg(exactChange(m.changeSincePlacement->p),
                                                  exactChange(m.changeSincePlacement->q),
                                                  exactChange(m.changeSincePlacement->relative))
                                       : tr("– (F seither nicht bewegt)")},
        {QStringLiteral("fused"),
         !m.fused ? kNone
                  : (*m.fused ? tr("ja") : tr("nein")) +
                        // The free gaze's band widens with eccentricity: its limit at P.
                        (m.fusionLimitArcmin
                             ? tr(" (Grenze %1′)").arg(decimal(*m.fusionLimitArcmin, 0))
                             : tr(" (Toleranz %1°)").arg(decimal(fusionToleranceDegrees(), 1)))},
    };
}

void MeasurementPanel::showPoint(const Measurements& m, bool withFusion) {
    present([this, texts = pointTexts(m), withFusion, fromEyes = m.directionOfF.has_value(),
             exact = m.exact, withQ = m.disparityOfQ.has_value()] {
        setRowsVisible(true, withFusion, false);
        setDisparityLines(exact ? 2 : 1);
        secondRows_->setVisible(withQ);
        for (auto row = texts.cbegin(); row != texts.cend(); ++row) {
            if (QLabel* value = values_.value(row.key())) {
                value->setText(row.value());
            }
        }
        nameFixationFrame(fromEyes);
    });
}

void MeasurementPanel::setDisparityLines(int lines) {
    if (lines == disparityLines_) {
        return;
    }
    disparityLines_ = lines;
    fitWidths();
}

void MeasurementPanel::nameFixationFrame(bool fromEyes) {
    // The free gaze places F by its distance and direction from the midpoint between the
    // eyes' centres of rotation, and its row says so; the standard look's F stands straight
    // ahead, measured from the line through the lenses.
    auto* label = qobject_cast<QLabel*>(
        static_cast<QFormLayout*>(pointRows_->layout())->labelForField(values_.value("distanceF")));
    const QString text =
        fromEyes ? tr("Abstand F von der Augenmitte:") : tr("Abstand F von der Linsenlinie:");
    if (label == nullptr || label->text() == text) {
        return;
    }
    label->setText(text);
    label->setToolTip(fromEyes ? tr("Die Augenmitte liegt mitten zwischen den Drehpunkten "
                                    "beider Augen; die Richtung zählt von geradeaus.")
                               : QString());
    fitWidths();
}

void MeasurementPanel::showStereo(const StereoDisparity& d, bool parallelImpossible) {
    present([this, d, parallelImpossible] {
        setRowsVisible(false, false, true);
        secondRows_->setVisible(false);
        const QString kind = d.arcminutes > 0   ? tr(" gekreuzt")
                             : d.arcminutes < 0 ? tr(" ungekreuzt")
                                                : QString();
        set("cells", decimal(d.cells, 2) + tr(" Zellen"));
        set("screenPixels", decimal(d.screenPixels, 0) + tr(" Pixel"));
        set("stereoDisparity", decimal(std::abs(d.arcminutes), 1) + QStringLiteral("′") + kind);
        // The anaglyph's surround lies in the picture; free viewing sees it in front of the
        // screen (crossed) or behind it (parallel), and the depth counts from there.
        const bool anaglyph = d.viewing == PairViewing::Anaglyph;
        const bool parallelFails = d.viewing == PairViewing::Parallel && parallelImpossible;
        set("viewing", parallelFails ? tr("Parallelblick: so nicht möglich, Kreuzblick wählen")
                       : d.viewing == PairViewing::Parallel ? tr("Parallelblick")
                       : d.viewing == PairViewing::Crossed  ? tr("Kreuzblick")
                                                            : tr("Anaglyphe"));
        set("surround", d.surroundCm ? decimal(*d.surroundCm, 1) + tr(" cm vor den Augen")
                                     : tr("– (Bilder weiter auseinander als die Augen)"));
        if (!d.depthCm) {
            set("depth", kNone);
            return;
        }
        const double depth = *d.depthCm;
        const QString before = anaglyph ? tr(" vor dem Bild") : tr(" vor der Umgebung");
        const QString behind = anaglyph ? tr(" hinter dem Bild") : tr(" hinter der Umgebung");
        set("depth", decimal(std::abs(depth), 1) + QStringLiteral(" cm") +
                         (depth > 0   ? before
                          : depth < 0 ? behind
                                      : QString()));
    });
}

void MeasurementPanel::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    emit closedByUser();
}

void MeasurementPanel::showNothing() {
    showPoint(Measurements{}, false);
}
