// Text as GDI places it: the reference point, the alignment flags, the font's
// escapement, the per-character advances a metafile usually carries (which keep a
// substituted font from running wider or narrower than the original), and the opaque box.

#include "metafile_gdi.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace metafile {

// Where a run's characters go along its baseline, in picture pixels from the reference
// point: the start of each (empty when the font's own advances place them), the whole
// width, and the box's left edge and baseline for the alignment flags.
struct RunPlacement {
    QList<double> starts;
    double total = 0;
    double ascent = 0;
    double descent = 0;
    double left = 0;
    double baseline = 0;
};
namespace {

constexpr quint32 ETO_OPAQUE = 0x2;
constexpr quint32 ETO_CLIPPED = 0x4;
constexpr quint32 TA_UPDATECP = 0x1;
constexpr double kMaxTextPixels = 8192;
// A large glyph is rendered afresh by the font engine for every character: measured, a
// pixel of it costs about thirty times a pixel of a filled shape.
constexpr double kGlyphPixelWork = 30;

QFont realize(const FontSpec& spec, int pixelSize) {
    QFont font;
    switch (spec.pitchAndFamily & 0xF0) {
    case 0x10:
        font.setStyleHint(QFont::Serif);
        break;
    case 0x30:
        font.setStyleHint(QFont::Monospace);
        break;
    case 0x40:
        font.setStyleHint(QFont::Cursive);
        break;
    case 0x50:
        font.setStyleHint(QFont::Decorative);
        break;
    default:
        font.setStyleHint(QFont::SansSerif);
        break;
    }
    if (!spec.face.isEmpty()) {
        font.setFamilies({spec.face});
    }
    if ((spec.pitchAndFamily & 0x3) == 1) {
        font.setFixedPitch(true);
    }
    font.setPixelSize(pixelSize);
    font.setWeight(
        static_cast<QFont::Weight>(spec.weight <= 0 ? 400 : std::clamp(spec.weight, 1, 1000)));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

// The height in picture pixels the metafile's font asks for; none for text too small to
// show. `sy` is the picture's vertical scale, `base` the device's base transform.
std::optional<double> fontPixels(const FontSpec& spec, double sy, const QTransform& base) {
    double pixels = std::abs(spec.height) * sy;
    if (spec.height == 0) {
        pixels = 16 * std::sqrt(std::abs(base.determinant()));
    } else if (spec.height > 0 && pixels >= 0.5) {
        // A positive height is the whole cell, internal leading included.
        const QFontMetricsF probe(realize(spec, 100));
        const double cell = probe.ascent() + probe.descent();
        if (cell > 0) {
            pixels *= 100 / cell;
        }
    }
    if (!(pixels >= 0.5)) {
        return std::nullopt;
    }
    return std::min(pixels, kMaxTextPixels);
}

// The font realized at whole pixels, and the factor `k` from them to the wanted size; a
// character width the metafile's font asks for stretches it to that average width.
struct SizedFont {
    QFont font;
    double k = 1.0;
};
SizedFont sizedFont(const FontSpec& spec, double pixels, double sx) {
    const int pixelSize = std::clamp(qRound(pixels), 1, static_cast<int>(kMaxTextPixels));
    SizedFont sized{realize(spec, pixelSize), pixels / pixelSize};
    if (spec.width != 0) {
        const double average = QFontMetricsF(sized.font).averageCharWidth() * sized.k;
        if (average > 0) {
            const double wanted = std::abs(spec.width) * sx;
            sized.font.setStretch(
                std::clamp(qRound(std::min(100 * wanted / average, 4000.0)), 1, 4000));
        }
    }
    return sized;
}

RunPlacement placeRun(const TextRun& run, const QFontMetricsF& metrics, double k, double sx,
                      quint32 textAlign) {
    RunPlacement place;
    if (!run.dx.isEmpty()) {
        place.starts.reserve(run.text.size());
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            place.starts.append(place.total);
            place.total +=
                i < run.dx.size() ? run.dx[i] * sx : metrics.horizontalAdvance(run.text.at(i)) * k;
        }
    } else {
        place.total = metrics.horizontalAdvance(run.text) * k;
    }
    place.ascent = metrics.ascent() * k;
    place.descent = metrics.descent() * k;
    switch (textAlign & 6U) {
    case 2:
        place.left = -place.total;
        break;
    case 6:
        place.left = -place.total / 2;
        break;
    default:
        break;
    }
    switch (textAlign & 24U) {
    case 0:
        place.baseline = place.ascent;
        break;
    case 8:
        place.baseline = -place.descent;
        break;
    default:
        break;
    }
    return place;
}

} // namespace

void Device::text(const TextRun& run) {
    if (inPath_) {
        return;
    }
    const QTransform t = toPicture();
    if (run.rect && (run.options & ETO_OPAQUE) != 0) {
        QPainterPath box;
        box.addRect(run.rect->normalized());
        BrushSpec background;
        background.colour = dc_.bkColour;
        fillOut(t.map(box), background);
    }
    // Fonts exist only in a GUI application.
    if (run.text.isEmpty() ||
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    const bool updatePosition = (dc_.textAlign & TA_UPDATECP) != 0;
    const QPointF origin = t.map(updatePosition ? dc_.position : run.reference);
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    const FontSpec& spec = dc_.font;
    const std::optional<double> pixels = fontPixels(spec, sy, base_);
    if (!pixels) {
        return;
    }
    const auto [font, k] = sizedFont(spec, *pixels, sx);
    const QFontMetricsF metrics(font);
    const RunPlacement place = placeRun(run, metrics, k, sx, dc_.textAlign);
    if (updatePosition && sx > 0) {
        const double advance = place.total / sx;
        if ((dc_.textAlign & 6U) == 0) {
            dc_.position.rx() += advance;
        } else if ((dc_.textAlign & 6U) == 2) {
            dc_.position.rx() -= advance;
        }
    }

    // A rotating world transform turns the text with it; a mirroring one does not mirror it.
    double angle = -spec.escapement;
    if (t.determinant() > 0) {
        angle += std::atan2(t.m12(), t.m11()) * 180 / std::numbers::pi;
    }
    const QTransform local =
        QTransform().rotate(angle) * QTransform::fromTranslate(origin.x(), origin.y());
    if (measuring()) {
        measureRun(run, place, metrics, k, local);
        return;
    }
    paintRun(run, place, font, k, local);
}

void Device::measureRun(const TextRun& run, const RunPlacement& place, const QFontMetricsF& metrics,
                        double k, const QTransform& local) {
    include(local.mapRect(QRectF(place.left, place.baseline - place.ascent, place.total,
                                 place.ascent + place.descent)));
    // Each glyph is filled on its own where its advance puts it: advances of zero pile them
    // all onto one spot, which the run's box does not show.
    const double glyphWidth = std::max(metrics.maxWidth() * k, 1.0);
    double next = place.left;
    for (qsizetype i = 0; i < run.text.size(); ++i) {
        const double start = place.starts.isEmpty() ? next : place.left + place.starts[i];
        const QRectF glyph = local
                                 .mapRect(QRectF(start, place.baseline - place.ascent, glyphWidth,
                                                 place.ascent + place.descent))
                                 .intersected(QRectF(picture_));
        charge(static_cast<qint64>(glyph.width() * glyph.height() * kGlyphPixelWork) + 64);
        if (place.starts.isEmpty()) {
            next += metrics.horizontalAdvance(run.text.at(i)) * k;
        }
    }
}

void Device::paintRun(const TextRun& run, const RunPlacement& place, const QFont& font, double k,
                      const QTransform& local) {
    const std::optional<QRegion> clip = dc_.clip;
    if (run.rect && (run.options & ETO_CLIPPED) != 0) {
        intersectClip(*run.rect);
    }
    prepare(QPainter::CompositionMode_SourceOver);
    dc_.clip = clip;
    painter_->setTransform(local);
    if (dc_.bkOpaque) {
        painter_->fillRect(QRectF(place.left, place.baseline - place.ascent, place.total,
                                  place.ascent + place.descent),
                           dc_.bkColour);
    }
    painter_->setTransform(QTransform::fromScale(k, k) * local);
    painter_->setFont(font);
    painter_->setPen(dc_.textColour);
    if (place.starts.isEmpty()) {
        painter_->drawText(QPointF(place.left / k, place.baseline / k), run.text);
    } else {
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            const qsizetype length =
                run.text.at(i).isHighSurrogate() && i + 1 < run.text.size() ? 2 : 1;
            painter_->drawText(QPointF((place.left + place.starts[i]) / k, place.baseline / k),
                               run.text.mid(i, length));
            i += length - 1;
        }
    }
    painter_->resetTransform();
}

} // namespace metafile
