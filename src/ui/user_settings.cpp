#include "user_settings.h"

#include "language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>

#include "scene/zoom.h"

#include <algorithm>

namespace {

// The program's settings, whatever the application's names are set to (tests use their own).
const QString kOrganization = QStringLiteral("Duocula");
const QString kApplication = QStringLiteral("Duocula");

double bounded(const QVariant& value, double fallback, double low, double high) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok && v >= low && v <= high ? v : fallback;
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
    const QSettings settings(kOrganization, kApplication);
    UserSettings s;
    PhysicalScale d;
    d.pixelPitchMm = screenPixelPitchMm;
    s.measurementsShown = settings.value(QStringLiteral("view/measurements"), false).toBool();
    s.scale.interocularMm =
        bounded(settings.value(QStringLiteral("scale/interocularMm")), d.interocularMm,
                PhysicalScale::kMinInterocularMm, PhysicalScale::kMaxInterocularMm);
    s.scale.viewingDistanceCm =
        bounded(settings.value(QStringLiteral("scale/viewingDistanceCm")), d.viewingDistanceCm,
                PhysicalScale::kMinViewingDistanceCm, PhysicalScale::kMaxViewingDistanceCm);
    s.scale.pixelPitchMm =
        bounded(settings.value(QStringLiteral("scale/pixelPitchMm")), d.pixelPitchMm,
                PhysicalScale::kMinPixelPitchMm, PhysicalScale::kMaxPixelPitchMm);
    // "fit" or one of the levels; anything else is the default.
    const QString zoom = settings.value(QStringLiteral("view/zoom")).toString();
    if (zoom == QLatin1String("fit")) {
        s.zoomPercent.reset();
    } else {
        bool ok = false;
        const int percent = zoom.toInt(&ok);
        if (ok && std::find(kZoomLevels.begin(), kZoomLevels.end(), percent) != kZoomLevels.end()) {
            s.zoomPercent = percent;
        }
    }
    s.highContrast = settings.value(QStringLiteral("view/highContrast"), false).toBool();
    s.anaglyph = settings.value(QStringLiteral("view/anaglyph"), false).toBool();
    s.fusionGuides = settings.value(QStringLiteral("view/fusionGuides"), false).toBool();
    s.language = rememberedLanguage();
    return s;
}

void UserSettings::save() const {
    QSettings settings(kOrganization, kApplication);
    settings.setValue(QStringLiteral("view/measurements"), measurementsShown);
    settings.setValue(QStringLiteral("scale/interocularMm"), scale.interocularMm);
    settings.setValue(QStringLiteral("scale/viewingDistanceCm"), scale.viewingDistanceCm);
    settings.setValue(QStringLiteral("scale/pixelPitchMm"), scale.pixelPitchMm);
    settings.setValue(QStringLiteral("view/zoom"),
                      zoomPercent ? QString::number(*zoomPercent) : QStringLiteral("fit"));
    settings.setValue(QStringLiteral("view/highContrast"), highContrast);
    settings.setValue(QStringLiteral("view/anaglyph"), anaglyph);
    settings.setValue(QStringLiteral("view/fusionGuides"), fusionGuides);
    if (language) {
        settings.setValue(QStringLiteral("view/language"), languageCode(*language));
    } else {
        settings.remove(QStringLiteral("view/language"));
    }
}

std::optional<Language> UserSettings::rememberedLanguage() {
    const QSettings settings(kOrganization, kApplication);
    return languageFromCode(settings.value(QStringLiteral("view/language")).toString());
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
        if (!value || *value < f.low || *value > f.high) {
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
