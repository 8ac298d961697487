#pragma once

// Little-endian reading that never leaves the bytes it was given: every read past the
// end is an AppError naming the record, so the players can read fields without checking
// each one themselves.

#include <QByteArray>
#include <QPolygonF>
#include <QString>

#include <cstdint>
#include <utility>

namespace metafile {

// Throws AppError("Metafile is not valid: " + reason).
[[noreturn]] void invalid(const QString& reason);

class Reader {
public:
    Reader() = default;
    Reader(const char* data, qint64 size, QString where)
        : data_(data), size_(size < 0 ? 0 : size), where_(std::move(where)) {}

    [[nodiscard]] qint64 size() const { return size_; }
    [[nodiscard]] qint64 pos() const { return pos_; }
    [[nodiscard]] qint64 remaining() const { return size_ - pos_; }
    [[nodiscard]] const QString& where() const { return where_; }
    [[nodiscard]] const char* data() const { return data_; }

    void seek(qint64 at);
    void skip(qint64 count);

    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32();

    // A pointer to the next count bytes, which are then consumed.
    const char* take(qint64 count);

    // The bytes [offset, offset + length) of this reader, offset counted from its start.
    [[nodiscard]] Reader slice(qint64 offset, qint64 length) const;

    // Fails unless count items of itemBytes each fit in what is left; checked before
    // anything is multiplied or allocated. `what` names the items in the message.
    void need(qint64 count, qint64 itemBytes, const char* what) const;

    [[noreturn]] void fail(const QString& reason) const;

private:
    const char* data_ = nullptr;
    qint64 size_ = 0;
    qint64 pos_ = 0;
    QString where_;
};

// 8-bit text in the Windows Western code page, up to the first NUL.
QString ansiText(const char* data, qint64 length);

// Points as pairs of 16-bit or 32-bit signed coordinates.
QPolygonF readPoints16(Reader& in, qint64 count);
QPolygonF readPoints32(Reader& in, qint64 count);

} // namespace metafile
