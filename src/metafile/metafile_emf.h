#pragma once

// Enhanced metafiles: 32-bit records of (type, size in bytes, parameters), the first of
// them the header with the picture's frame and the reference device.

#include "metafile_player.h"

namespace metafile {

class EmfPlayer final : public Player {
public:
    explicit EmfPlayer(const QByteArray& bytes);
    [[nodiscard]] std::optional<Layout> headerLayout(int maxSide) const override;
    [[nodiscard]] Layout measuringLayout() const override;
    void play(Device& device) const override;

private:
    struct Pass {
        Device& d;
        ObjectTable objects;
        qint64 patternPixels = 0;
    };
    void dispatch(Pass& pass, quint32 type, Reader& in) const;
    void poly(Pass& pass, quint32 type, Reader& in) const;
    // metafile_emf_objects.cpp
    void create(Pass& pass, quint32 type, Reader& in) const;
    void select(Pass& pass, quint32 index, Reader& in) const;
    [[nodiscard]] std::optional<BrushSpec> brushAt(Pass& pass, quint32 index, Reader& in) const;
    void blit(Pass& pass, quint32 type, Reader& in) const;
    void text(Pass& pass, quint32 type, Reader& in) const;
    void region(Pass& pass, quint32 type, Reader& in) const;

    const QByteArray& bytes_;
    qint64 end_ = 0;
    QRectF bounds_; // device units, inclusive
    QRectF frame_;  // 0.01 mm, inclusive
    QSizeF device_; // reference device in pixels
    QSizeF millimetres_;
    quint32 handles_ = 0;
};

} // namespace metafile
