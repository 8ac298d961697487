#pragma once

// Windows metafiles: 16-bit records of (size in words, function, parameters), after an
// optional 22-byte placeable header that gives the picture's bounds and units per inch.

#include "metafile_player.h"

namespace metafile {

enum WmfFunction : quint16 {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_REALIZEPALETTE = 0x0035,
    META_SETPALENTRIES = 0x0037,
    META_CREATEPALETTE = 0x00F7,
    META_CREATEBRUSH = 0x00F8,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETRELABS = 0x0105,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETSTRETCHBLTMODE = 0x0107,
    META_SETTEXTCHAREXTRA = 0x0108,
    META_RESTOREDC = 0x0127,
    META_INVERTREGION = 0x012A,
    META_PAINTREGION = 0x012B,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_RESIZEPALETTE = 0x0139,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_SETLAYOUT = 0x0149,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETTEXTJUSTIFICATION = 0x020A,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_OFFSETWINDOWORG = 0x020F,
    META_OFFSETVIEWPORTORG = 0x0211,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_OFFSETCLIPRGN = 0x0220,
    META_FILLREGION = 0x0228,
    META_SETMAPPERFLAGS = 0x0231,
    META_SELECTPALETTE = 0x0234,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_CREATEBITMAPINDIRECT = 0x02FD,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_SCALEVIEWPORTEXT = 0x0412,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_FLOODFILL = 0x0419,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_FRAMEREGION = 0x0429,
    META_ANIMATEPALETTE = 0x0436,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_EXTFLOODFILL = 0x0548,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_ESCAPE = 0x0626,
    META_CREATEBITMAP = 0x06FE,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_BITBLT = 0x0922,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHBLT = 0x0B23,
    META_DIBSTRETCHBLT = 0x0B41,
    META_SETDIBTODEV = 0x0D33,
    META_STRETCHDIB = 0x0F43,
};

// One record: its number for messages, its function and its parameters.
struct WmfRecord {
    qint64 number = 0;
    quint16 function = 0;
    Reader params;
};

// Single rectangles and points are stored last coordinate first, unlike point lists.
inline QRectF readWmfRect(Reader& in) { // stored bottom, right, top, left
    const double bottom = in.i16();
    const double right = in.i16();
    const double top = in.i16();
    const double left = in.i16();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

inline QPointF readWmfPoint(Reader& in) { // stored y, x
    const double y = in.i16();
    return QPointF(in.i16(), y);
}

class WmfPlayer final : public Player {
public:
    explicit WmfPlayer(const QByteArray& bytes);
    [[nodiscard]] std::optional<Layout> headerLayout(int maxSide) const override;
    [[nodiscard]] Layout measuringLayout() const override;
    void play(Device& device) const override;

private:
    struct Pass {
        Device& d;
        ObjectTable objects{kMaxObjects};
        qint64 patternPixels = 0;
    };
    void dispatch(Pass& pass, WmfRecord& r) const;
    // metafile_wmf_objects.cpp
    void create(Pass& pass, WmfRecord& r) const;
    void blit(Pass& pass, WmfRecord& r) const;
    void text(Pass& pass, WmfRecord& r) const;

    const QByteArray& bytes_;
    bool placeable_ = false;
    QRectF box_;
    double unitsPerInch_ = 1440;
    qint64 recordsStart_ = 0;
    std::optional<QPointF> extent_;
};

} // namespace metafile
