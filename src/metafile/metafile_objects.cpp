// GDI objects and the table that numbers them.

#include "metafile_gdi.h"

namespace metafile {

// Turns a brush description into a Qt brush. The colour only matters when no pattern image takes
// over: a usable pattern is painted with its own pixels, and a null one falls back to a solid
// brush so the shape is still filled.
QBrush toQBrush(const BrushSpec& b, const QColor& colour) {
    switch (b.kind) {
    case BrushSpec::Kind::Hatched:
        return QBrush(colour, b.hatch);
    case BrushSpec::Kind::Pattern:
        return b.pattern.isNull() ? QBrush(colour) : QBrush(b.pattern);
    default:
        return QBrush(colour);
    }
}

Qt::BrushStyle hatchStyle(quint32 hatch) {
    switch (hatch) {
    case 0:
        return Qt::HorPattern;
    case 1:
        return Qt::VerPattern;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::BDiagPattern;
    case 4:
        return Qt::CrossPattern;
    case 5:
        return Qt::DiagCrossPattern;
    // A hatch number above 4 is not refused but fills solid.
    default:
        return Qt::SolidPattern;
    }
}

// The lowest byte is red, then green, then blue; the top byte is ignored. For example 0x00FF8040
// gives red 64, green 128, blue 255.
QColor colourRef(quint32 value) {
    return QColor(static_cast<int>(value & 0xFFU), static_cast<int>((value >> 8U) & 0xFFU),
                  static_cast<int>((value >> 16U) & 0xFFU));
}

void ObjectTable::addLowestFree(GdiObject object, const Reader& record) {
    if (!free_.empty()) {
        const quint32 index = *free_.begin();
        free_.erase(free_.begin());
        slots_[index] = std::move(object);
        return;
    }
    // Only growth is checked against the capacity, since reusing a freed slot leaves the table's
    // size unchanged.
    if (static_cast<qint64>(slots_.size()) >= capacity_) {
        record.fail(QStringLiteral("creates more than %1 objects").arg(capacity_));
    }
    slots_.push_back(std::move(object));
}

void ObjectTable::put(quint32 index, GdiObject object, const Reader& record) {
    if (index >= capacity_) {
        record.fail(
            QStringLiteral("uses object index %1 in a table of %2").arg(index).arg(capacity_));
    }
    // An index past the end grows the table to reach it: index 5 in a table of 2 slots makes it 6
    // long.
    if (index >= slots_.size()) {
        slots_.resize(index + 1);
    }
    // A slot that was deleted and is now filled by index must leave the free list, or
    // addLowestFree would later overwrite this object.
    free_.erase(index);
    slots_[index] = std::move(object);
}

const GdiObject& ObjectTable::get(quint32 index, const Reader& record) const {
    if (index >= slots_.size() || std::holds_alternative<std::monostate>(slots_[index])) {
        record.fail(QStringLiteral("selects object %1, which does not exist").arg(index));
    }
    return slots_[index];
}

void ObjectTable::remove(quint32 index, const Reader& record) {
    if (index >= slots_.size() || std::holds_alternative<std::monostate>(slots_[index])) {
        record.fail(QStringLiteral("deletes object %1, which was never created").arg(index));
    }
    // The slot is emptied and not erased, because erasing it would shift the index of every later
    // object.
    slots_[index] = std::monostate{};
    free_.insert(index);
}

} // namespace metafile
