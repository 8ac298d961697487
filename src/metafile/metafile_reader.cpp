/*
 * Reads little-endian numbers, points and text out of a byte range, throwing an AppError as soon
 * as a read or a claimed count does not fit. The single-value reads and skips all go through take,
 * which checks the range and moves the position, so the limit is enforced in one place. Bulk
 * readers call need first, so that a false count fails before memory is reserved for it. Slices
 * share the underlying bytes, which must therefore outlive every reader made from them.
 */
#include "metafile_reader.h"

#include "errors/app_error.h"

#include <cstring>

namespace metafile {

void invalid(const QString& reason) {
    throw AppError(QStringLiteral("Metafile is not valid: ") + reason);
}

void Reader::fail(const QString& reason) const {
    invalid(where_ + QLatin1Char(' ') + reason);
}

void Reader::seek(qint64 at) {
    // The position just past the last byte is allowed; nothing can be read there.
    if (at < 0 || at > size_) {
        fail(QStringLiteral("points outside itself"));
    }
    pos_ = at;
}

void Reader::skip(qint64 count) {
    take(count);
}

const char* Reader::take(qint64 count) {
    // The count is compared with what is left and not added to the position, so a huge count
    // cannot overflow.
    if (count < 0 || count > remaining()) {
        fail(QStringLiteral("is shorter than its contents"));
    }
    const char* at = data_ + pos_;
    pos_ += count;
    return at;
}

std::uint8_t Reader::u8() {
    return static_cast<std::uint8_t>(*take(1));
}

std::uint16_t Reader::u16() {
    // The bytes are combined by hand, so neither alignment nor the machine's byte order matters:
    // 34 12 in the file reads as 0x1234.
    const auto* p = reinterpret_cast<const unsigned char*>(take(2));
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8U));
}

std::uint32_t Reader::u32() {
    const auto* p = reinterpret_cast<const unsigned char*>(take(4));
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8U) |
           (static_cast<std::uint32_t>(p[2]) << 16U) | (static_cast<std::uint32_t>(p[3]) << 24U);
}

float Reader::f32() {
    const std::uint32_t bits = u32();
    float value = 0;
    // Copying the bits is the well-defined way to reinterpret them. NaN and infinity come through
    // unchanged, so callers must expect them.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

Reader Reader::slice(qint64 offset, qint64 length) const {
    // The offset is checked before size_ - offset is used, which keeps that difference from going
    // negative. The current position plays no part.
    if (offset < 0 || length < 0 || offset > size_ || length > size_ - offset) {
        fail(QStringLiteral("points outside itself"));
    }
    return Reader(data_ + offset, length, where_);
}

void Reader::need(qint64 count, qint64 itemBytes, const char* what) const {
    // Dividing avoids the overflow that count times itemBytes could cause. With 10 bytes left and
    // items of 4, there is room for 2, so a count of 3 fails.
    if (count < 0 || itemBytes <= 0 || count > remaining() / itemBytes) {
        fail(QStringLiteral("claims %1 %2 but holds room for %3")
                 .arg(count)
                 .arg(QLatin1String(what))
                 .arg(itemBytes > 0 ? remaining() / itemBytes : 0));
    }
}

QString ansiText(const char* data, qint64 length) {
    // 0x80..0x9F, where the Western code page differs from Latin-1; 0 where it has no character.
    static constexpr char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QString text;
    text.reserve(length);
    for (qint64 i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c == 0) {
            break;
        }
        // Byte 0x80 becomes U+20AC, while 0x81 has a zero entry and is kept as U+0081.
        const char16_t mapped = c >= 0x80 && c < 0xA0 ? high[c - 0x80] : char16_t{c};
        text.append(QChar(mapped != 0 ? mapped : char16_t{c}));
    }
    return text;
}

QPolygonF readPoints16(Reader& in, qint64 count) {
    in.need(count, 4, "points");
    QPolygonF points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        // x is read in its own statement because C++ does not fix the order in which two arguments
        // are evaluated.
        const double x = in.i16();
        points.append(QPointF(x, in.i16()));
    }
    return points;
}

QPolygonF readPoints32(Reader& in, qint64 count) {
    // Two 32-bit values make 8 bytes a point, and a double holds each of them exactly.
    in.need(count, 8, "points");
    QPolygonF points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const double x = in.i32();
        points.append(QPointF(x, in.i32()));
    }
    return points;
}

} // namespace metafile
