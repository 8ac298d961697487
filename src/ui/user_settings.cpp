#include "user_settings.h"

#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include "scene/turning_eyes/free_gaze.h"
#include "scene/zoom.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The program's settings, whatever the application's names are set to (tests use their own).
const QString kOrganization = QStringLiteral("Duocula");
const QString kApplication = QStringLiteral("Duocula");

// The file the choices are kept in, where QSettings keeps an organisation's and
// application's file (a test may move the folder with QSettings::setPath). QSettings reads
// its files as soon as it is made, and reading a FIFO blocks until something writes to it,
// so the place is found through a name that has no files and the file is looked at first.
QString settingsFilePath() {
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("duocula-settings-location"), kApplication);
    const QDir folder = QFileInfo(probe.fileName()).dir();
    return QDir::cleanPath(
        folder.filePath(QStringLiteral("../%1/%2.conf").arg(kOrganization, kApplication)));
}

// The settings, or none when the file is there but is not a regular file: then nothing is
// read or written and `unusable` names it.
std::unique_ptr<QSettings> openSettings(QString* unusable = nullptr) {
    const QString path = settingsFilePath();
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        if (unusable != nullptr) {
            *unusable = path;
        }
        return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// A number within [low, high]; NaN and the infinities are not numbers here.
bool inRange(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

double bounded(const QVariant& value, double fallback, double low, double high) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok && inRange(v, low, high) ? v : fallback;
}

// A switch as QSettings writes one ("true", "false"), or as a hand-edited file may have
// it ("1", "0"); anything else, which QVariant::toBool would mostly take as on, is the
// default.
bool flag(const QSettings& settings, const QString& key, bool fallback) {
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    if (value.typeId() != QMetaType::QString) {
        return fallback;
    }
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
        text == QLatin1String("1")) {
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
        text == QLatin1String("0")) {
        return false;
    }
    return fallback;
}

const QString kScalePresetKey = QStringLiteral("scale/preset");

QString presetCode(ScalePreset preset) {
    switch (preset) {
    case ScalePreset::Screen:
        return QStringLiteral("screen");
    case ScalePreset::LectureHall:
        return QStringLiteral("lectureHall");
    case ScalePreset::Custom:
        break;
    }
    return QStringLiteral("custom");
}

// The code as presetCode writes it; anything else is the screen's.
ScalePreset presetFromCode(const QString& code) {
    for (const ScalePreset preset : {ScalePreset::LectureHall, ScalePreset::Custom}) {
        if (code == presetCode(preset)) {
            return preset;
        }
    }
    return ScalePreset::Screen;
}

std::optional<double> parse(const QString& text) {
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString number(double value) {
    return numberLocale().toString(value, 'g', 4);
}

} // namespace

UserSettings UserSettings::load(double screenPixelPitchMm) {
    UserSettings s;
    s.scale.pixelPitchMm = screenPixelPitchMm;
    const std::unique_ptr<QSettings> file = openSettings(&s.unusableFile);
    if (!file) {
        return s;
    }
    const QSettings& settings = *file;
    const PhysicalScale d = s.scale;
    s.measurementsShown = flag(settings, QStringLiteral("view/measurements"), false);
    s.scale.interocularMm =
        bounded(settings.value(QStringLiteral("scale/interocularMm")), d.interocularMm,
                PhysicalScale::kMinInterocularMm, PhysicalScale::kMaxInterocularMm);
    s.scale.viewingDistanceCm =
        bounded(settings.value(QStringLiteral("scale/viewingDistanceCm")), d.viewingDistanceCm,
                PhysicalScale::kMinViewingDistanceCm, PhysicalScale::kMaxViewingDistanceCm);
    s.scale.pixelPitchMm =
        bounded(settings.value(QStringLiteral("scale/pixelPitchMm")), d.pixelPitchMm,
                PhysicalScale::kMinPixelPitchMm, PhysicalScale::kMaxPixelPitchMm);
    // Without the key (settings from before the presets), values of the user's own stay
    // as they are; a key of no preset is the screen's.
    s.scalePreset = settings.contains(kScalePresetKey)
                        ? presetFromCode(settings.value(kScalePresetKey).toString())
                        : presetOf(s.scale, ScreenFacts{screenPixelPitchMm, 0});
    // "fit" or one of the levels; anything else is the default.
    const QString zoom = settings.value(QStringLiteral("view/zoom")).toString();
    if (zoom == QLatin1String("fit")) {
        s.zoomPercent.reset();
        s.zoomChosen = true;
    } else {
        bool ok = false;
        const int percent = zoom.toInt(&ok);
        if (ok && std::find(kZoomLevels.begin(), kZoomLevels.end(), percent) != kZoomLevels.end()) {
            s.zoomPercent = percent;
            s.zoomChosen = true;
        }
    }
    s.highContrast = flag(settings, QStringLiteral("view/highContrast"), false);
    s.anaglyph = flag(settings, QStringLiteral("view/anaglyph"), false);
    const QString viewing = settings.value(QStringLiteral("view/pairViewing")).toString();
    if (viewing == QLatin1String("parallel")) {
        s.pairViewing = PairViewing::Parallel;
    } else if (viewing == QLatin1String("crossed")) {
        s.pairViewing = PairViewing::Crossed;
    }
    s.fusionGuides = flag(settings, QStringLiteral("view/fusionGuides"), false);
    s.freeGaze = flag(settings, QStringLiteral("view/freeGaze"), false);
    s.heringHillebrand =
        bounded(settings.value(QStringLiteral("view/heringHillebrand")),
                gaze::kTypicalHeringHillebrand, kMinHeringHillebrand, kMaxHeringHillebrand);
    s.coarseObjects = flag(settings, QStringLiteral("view/coarseObjects"), false);
    s.equalDisparityCurves = flag(settings, QStringLiteral("view/equalDisparityCurves"), false);
    s.fixationDistanceMm = bounded(settings.value(QStringLiteral("view/fixationDistanceMm")),
                                   s.fixationDistanceMm, kNearestFixationMm, kFarthestFixationMm);
    s.fixationDirectionDegrees =
        bounded(settings.value(QStringLiteral("view/fixationDirectionDegrees")),
                s.fixationDirectionDegrees, -kWidestFixationDegrees, kWidestFixationDegrees);
    s.language = languageFromCode(settings.value(QStringLiteral("view/language")).toString());
    return s;
}

void UserSettings::save(Setting choice) const {
    const std::unique_ptr<QSettings> file = openSettings();
    if (!file) {
        return;
    }
    QSettings& settings = *file;
    switch (choice) {
    case Setting::MeasurementsShown:
        settings.setValue(QStringLiteral("view/measurements"), measurementsShown);
        break;
    case Setting::Scale:
        settings.setValue(QStringLiteral("scale/interocularMm"), scale.interocularMm);
        settings.setValue(QStringLiteral("scale/viewingDistanceCm"), scale.viewingDistanceCm);
        settings.setValue(QStringLiteral("scale/pixelPitchMm"), scale.pixelPitchMm);
        settings.setValue(kScalePresetKey, presetCode(scalePreset));
        break;
    case Setting::Zoom:
        settings.setValue(QStringLiteral("view/zoom"),
                          zoomPercent ? QString::number(*zoomPercent) : QStringLiteral("fit"));
        break;
    case Setting::HighContrast:
        settings.setValue(QStringLiteral("view/highContrast"), highContrast);
        break;
    case Setting::PairViewing:
        if (pairViewing) {
            settings.setValue(QStringLiteral("view/pairViewing"),
                              *pairViewing == PairViewing::Crossed ? QStringLiteral("crossed")
                                                                   : QStringLiteral("parallel"));
        }
        break;
    case Setting::Anaglyph:
        settings.setValue(QStringLiteral("view/anaglyph"), anaglyph);
        break;
    case Setting::FusionGuides:
        settings.setValue(QStringLiteral("view/fusionGuides"), fusionGuides);
        break;
    case Setting::FreeGaze:
        settings.setValue(QStringLiteral("view/freeGaze"), freeGaze);
        break;
    case Setting::HeringHillebrand:
        settings.setValue(QStringLiteral("view/heringHillebrand"), heringHillebrand);
        break;
    case Setting::CoarseObjects:
        settings.setValue(QStringLiteral("view/coarseObjects"), coarseObjects);
        break;
    case Setting::EqualDisparityCurves:
        settings.setValue(QStringLiteral("view/equalDisparityCurves"), equalDisparityCurves);
        break;
    case Setting::Fixation:
        settings.setValue(QStringLiteral("view/fixationDistanceMm"), fixationDistanceMm);
        settings.setValue(QStringLiteral("view/fixationDirectionDegrees"),
                          fixationDirectionDegrees);
        break;
    case Setting::Language:
        if (language) {
            settings.setValue(QStringLiteral("view/language"), languageCode(*language));
        } else {
            settings.remove(QStringLiteral("view/language"));
        }
        break;
    }
}

std::optional<Language> UserSettings::rememberedLanguage() {
    const std::unique_ptr<QSettings> settings = openSettings();
    return settings ? languageFromCode(settings->value(QStringLiteral("view/language")).toString())
                    : std::nullopt;
}

QString unusableSettingsMessage(const QString& fileName) {
    return QCoreApplication::translate("UserSettings",
                                       "Die Einstellungen können nicht aus %1 gelesen werden: Das "
                                       "ist keine gewöhnliche Datei. Duocula beginnt mit den "
                                       "Voreinstellungen und merkt sich in dieser Sitzung keine "
                                       "Wahl.")
        .arg(fileName);
}

QString setScaleFromText(PhysicalScale& scale, const QString& interocularMm,
                         const QString& viewingDistanceCm, const QString& pixelPitchMm) {
    struct Field {
        const QString& text;
        const char* name;
        const char* unit;
        double low;
        double high;
    };
    const Field fields[] = {
        {interocularMm, QT_TRANSLATE_NOOP("UserSettings", "Augenabstand"), "mm",
         PhysicalScale::kMinInterocularMm, PhysicalScale::kMaxInterocularMm},
        {viewingDistanceCm, QT_TRANSLATE_NOOP("UserSettings", "Betrachtungsabstand"), "cm",
         PhysicalScale::kMinViewingDistanceCm, PhysicalScale::kMaxViewingDistanceCm},
        {pixelPitchMm, QT_TRANSLATE_NOOP("UserSettings", "Pixelabstand"), "mm",
         PhysicalScale::kMinPixelPitchMm, PhysicalScale::kMaxPixelPitchMm},
    };
    double values[3] = {0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const Field& f = fields[i];
        const std::optional<double> value = parse(f.text);
        if (!value || !inRange(*value, f.low, f.high)) {
            return QCoreApplication::translate("UserSettings",
                                               "Der %1 muss eine Zahl zwischen %2 und %3 %4 "
                                               "sein; der bisherige Wert bleibt.")
                .arg(QCoreApplication::translate("UserSettings", f.name), number(f.low),
                     number(f.high), QLatin1String(f.unit));
        }
        values[i] = *value;
    }
    scale.interocularMm = values[0];
    scale.viewingDistanceCm = values[1];
    scale.pixelPitchMm = values[2];
    return {};
}
