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

namespace metafile {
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

    double pixels = std::abs(spec.height) * sy;
    if (spec.height == 0) {
        pixels = 16 * std::sqrt(std::abs(base_.determinant()));
    } else if (spec.height > 0 && pixels >= 0.5) {
        // A positive height is the whole cell, internal leading included.
        const QFontMetricsF probe(realize(spec, 100));
        const double cell = probe.ascent() + probe.descent();
        if (cell > 0) {
            pixels *= 100 / cell;
        }
    }
    if (!(pixels >= 0.5)) {
        return;
    }
    pixels = std::min(pixels, kMaxTextPixels);
    const int pixelSize = std::clamp(qRound(pixels), 1, static_cast<int>(kMaxTextPixels));
    const double k = pixels / pixelSize;
    QFont font = realize(spec, pixelSize);
    if (spec.width != 0) {
        const double average = QFontMetricsF(font).averageCharWidth() * k;
        if (average > 0) {
            const double wanted = std::abs(spec.width) * sx;
            font.setStretch(std::clamp(qRound(std::min(100 * wanted / average, 4000.0)), 1, 4000));
        }
    }
    const QFontMetricsF metrics(font);

    // Where each character starts along the baseline, in picture pixels.
    QList<double> starts;
    double total = 0;
    if (!run.dx.isEmpty()) {
        starts.reserve(run.text.size());
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            starts.append(total);
            total +=
                i < run.dx.size() ? run.dx[i] * sx : metrics.horizontalAdvance(run.text.at(i)) * k;
        }
    } else {
        total = metrics.horizontalAdvance(run.text) * k;
    }
    const double ascent = metrics.ascent() * k;
    const double descent = metrics.descent() * k;
    double left = 0;
    switch (dc_.textAlign & 6U) {
    case 2:
        left = -total;
        break;
    case 6:
        left = -total / 2;
        break;
    default:
        break;
    }
    double baseline = 0;
    switch (dc_.textAlign & 24U) {
    case 0:
        baseline = ascent;
        break;
    case 8:
        baseline = -descent;
        break;
    default:
        break;
    }
    if (updatePosition && sx > 0) {
        const double advance = total / sx;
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
    const QRectF box(left, baseline - ascent, total, ascent + descent);
    if (measuring()) {
        include(local.mapRect(box));
        // Each glyph is filled on its own where its advance puts it: advances of zero pile
        // them all onto one spot, which the run's box does not show.
        const double glyphWidth = std::max(metrics.maxWidth() * k, 1.0);
        double next = left;
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            const double start = starts.isEmpty() ? next : left + starts[i];
            const QRectF glyph =
                local.mapRect(QRectF(start, baseline - ascent, glyphWidth, ascent + descent))
                    .intersected(QRectF(picture_));
            charge(static_cast<qint64>(glyph.width() * glyph.height() * kGlyphPixelWork) + 64);
            if (starts.isEmpty()) {
                next += metrics.horizontalAdvance(run.text.at(i)) * k;
            }
        }
        return;
    }

    const std::optional<QRegion> clip = dc_.clip;
    if (run.rect && (run.options & ETO_CLIPPED) != 0) {
        intersectClip(*run.rect);
    }
    prepare(QPainter::CompositionMode_SourceOver);
    dc_.clip = clip;
    painter_->setTransform(local);
    if (dc_.bkOpaque) {
        painter_->fillRect(box, dc_.bkColour);
    }
    painter_->setTransform(QTransform::fromScale(k, k) * local);
    painter_->setFont(font);
    painter_->setPen(dc_.textColour);
    if (starts.isEmpty()) {
        painter_->drawText(QPointF(left / k, baseline / k), run.text);
    } else {
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            const qsizetype length =
                run.text.at(i).isHighSurrogate() && i + 1 < run.text.size() ? 2 : 1;
            painter_->drawText(QPointF((left + starts[i]) / k, baseline / k),
                               run.text.mid(i, length));
            i += length - 1;
        }
    }
    painter_->resetTransform();
}

} // namespace metafile
