#pragma once

// The drawing state both players share: GDI objects, the object table, the device
// context with its save stack, and a Device that turns logical drawing calls into
// QPainter calls on the picture (or, with no painter, only measures what would be drawn).

#include "metafile_reader.h"

#include <QBrush>
#include <QColor>
#include <QDeadlineTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <optional>
#include <set>
#include <variant>
#include <vector>

class QPainter;

namespace metafile {

inline constexpr qint64 kMaxObjects = 65535;
inline constexpr int kMaxSaveDepth = 1024;
inline constexpr qint64 kMaxPointsPerRecord = 65535;
inline constexpr qint64 kMaxRecords = 1000000;
// What one file may ask to be drawn, in units of filling one pixel of a plain rectangle
// (about 0.12 ns here); every other kind of drawing is charged by what it was measured to
// cost in those units. Together with reading the file twice and clearing the picture,
// the most a file may ask for takes about a second.
inline constexpr qint64 kMaxDrawingWork = 6'000'000'000;
// What filling a pixel costs with a hatched or pattern brush, and drawing one pixel of a
// scaled bitmap, in those units.
inline constexpr double kTexturedPixelWork = 12;
inline constexpr double kBitmapPixelWork = 100;
// However a file's drawing was charged, its load gives up after this long.
inline constexpr int kMaxDrawingMilliseconds = 1500;
// Shapes whose edges cross more picture rows than this are drawn without antialiasing.
inline constexpr double kMaxSmoothEdgeRows = 20000;
// What all pattern brushes of one file may decode to together.
inline constexpr qint64 kMaxPatternPixels = 64LL * 1024 * 1024;

QColor colourRef(quint32 value);
// HS_HORIZONTAL .. HS_DIAGCROSS; anything else fills solid.
Qt::BrushStyle hatchStyle(quint32 hatch);

struct PenSpec {
    QColor colour = Qt::black;
    double width = 0; // logical units; anything thinner than a pixel is drawn one pixel wide
    int style = 0;    // PS_SOLID .. PS_INSIDEFRAME, PS_USERSTYLE
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    QList<qreal> dashes; // for PS_USERSTYLE, in logical units
};

// The end cap and line join that a pen style's bits ask for (WMF and EMF share them).
inline void setPenEnds(PenSpec& pen, quint32 style) {
    switch (style & 0xF00U) {
    case 0x100:
        pen.cap = Qt::SquareCap;
        break;
    case 0x200:
        pen.cap = Qt::FlatCap;
        break;
    default:
        break;
    }
    switch (style & 0xF000U) {
    case 0x1000:
        pen.join = Qt::BevelJoin;
        break;
    case 0x2000:
        pen.join = Qt::MiterJoin;
        break;
    default:
        break;
    }
}

struct BrushSpec {
    enum class Kind { Solid, Null, Hatched, Pattern };
    Kind kind = Kind::Solid;
    QColor colour = Qt::white;
    Qt::BrushStyle hatch = Qt::SolidPattern;
    QImage pattern;
};

struct FontSpec {
    double height = 0; // < 0: character height, > 0: cell height, 0: a default
    double width = 0;
    double escapement = 0; // degrees, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int pitchAndFamily = 0;
    QString face;
};

// Palettes, regions and whatever else we do not draw with still take their slot.
struct Placeholder {};

using GdiObject = std::variant<std::monostate, PenSpec, BrushSpec, FontSpec, Placeholder>;

class ObjectTable {
public:
    explicit ObjectTable(qint64 capacity) : capacity_(capacity) {}

    // WMF: the lowest free index.
    void addLowestFree(GdiObject object, const Reader& record);
    // EMF: the index the record names.
    void put(quint32 index, GdiObject object, const Reader& record);
    [[nodiscard]] const GdiObject& get(quint32 index, const Reader& record) const;
    void remove(quint32 index, const Reader& record);

private:
    std::vector<GdiObject> slots_;
    std::set<quint32> free_;
    qint64 capacity_;
};

QBrush toQBrush(const BrushSpec& brush, const QColor& colour);

enum MapMode {
    MM_TEXT = 1,
    MM_LOMETRIC,
    MM_HIMETRIC,
    MM_LOENGLISH,
    MM_HIENGLISH,
    MM_TWIPS,
    MM_ISOTROPIC,
    MM_ANISOTROPIC
};

// How logical units become device units.
struct PageRules {
    // WMF has no device of its own: the window always maps onto the picture, whatever the
    // mapping mode says (isotropic still keeps its aspect).
    bool windowIsPicture = false;
    double pixelsPerMmX = 96 / 25.4;
    double pixelsPerMmY = 96 / 25.4;
};

struct DcState {
    PenSpec pen;
    BrushSpec brush;
    FontSpec font;
    QColor textColour = Qt::black;
    QColor bkColour = Qt::white;
    bool bkOpaque = true;
    quint32 textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    int rop2 = 13; // R2_COPYPEN
    int mapMode = MM_TEXT;
    QPointF windowOrg{0, 0};
    QPointF windowExt{1, 1};
    QPointF viewportOrg{0, 0};
    QPointF viewportExt{1, 1};
    QTransform world;
    std::optional<QRegion> clip; // picture pixels; none = everything
    QPointF position;
    bool clockwise = false;
    double miterLimit = 10;
};

struct TextRun {
    QPointF reference;
    QString text;
    QList<double> dx; // logical advance of each character; empty: the font's own
    quint32 options = 0;
    std::optional<QRectF> rect;
};

enum class ArcKind { Arc, Chord, Pie, ArcTo };

struct RunPlacement;

class Device {
public:
    // painter null: nothing is drawn, drawnBounds() collects where it would be.
    Device(QPainter* painter, QSize picture, const QTransform& base, PageRules rules);

    DcState& dc() { return dc_; }
    [[nodiscard]] const QTransform& base() const { return base_; }
    [[nodiscard]] bool measuring() const { return painter_ == nullptr; }
    [[nodiscard]] QRectF drawnBounds() const { return bounds_; }
    [[nodiscard]] bool usedRasterOps() const { return rasterOps_; }
    // Drawing after the deadline is refused as a file that asks for too much.
    void setDeadline(QDeadlineTimer deadline) { deadline_ = deadline; }

    void save(const Reader& record);
    void restore(qint64 which);

    // Zero extents, and extents GDI's 32 bits cannot hold, are refused as GDI refuses
    // them, and leave the mapping as it was.
    void setWindowExt(double x, double y);
    void setViewportExt(double x, double y);
    void setWorld(const QTransform& world, const Reader& record);
    [[nodiscard]] QTransform toPicture() const;

    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void polyline(const QPolygonF& points);
    void polylineTo(const QPolygonF& points);
    void polygons(const QList<QPolygonF>& polygons);
    void polylines(const QList<QPolygonF>& polylines);
    void polyBezier(const QPolygonF& points);
    void polyBezierTo(const QPolygonF& points);
    void rectangle(const QRectF& box);
    void roundRect(const QRectF& box, QSizeF corner);
    void ellipse(const QRectF& box);
    void arc(const QRectF& box, QPointF start, QPointF end, ArcKind kind);
    void angleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees);
    void setPixel(QPointF p, const QColor& colour);
    void text(const TextRun& run);
    // src in the bitmap's pixels (top row 0), dest in logical units; pixels null while
    // measuring. Raster operations that ignore the source become patBlt.
    void bitmap(const QImage& pixels, QSize size, const QRectF& src, const QRectF& dest,
                quint32 rop);
    void patBlt(const QRectF& dest, quint32 rop);
    // Regions are in device units, untouched by the logical mapping.
    void fillRegion(const QList<QRectF>& deviceRects, const BrushSpec& brush);

    void beginPath();
    void endPath() { inPath_ = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void selectClipPath(int mode);

    void intersectClip(const QRectF& logical);
    void excludeClip(const QRectF& logical);
    void offsetClip(QPointF logical);
    // RGN_AND 1, RGN_OR 2, RGN_XOR 3, RGN_DIFF 4, RGN_COPY 5; no region with RGN_COPY: no clip.
    void combineClip(const std::optional<QList<QRectF>>& deviceRects, int mode);

private:
    [[nodiscard]] QTransform page() const;
    void shape(const QPainterPath& logical, bool fill, bool stroke);
    void fillOut(const QPainterPath& out, const BrushSpec& brush);
    void strokeOut(const QPainterPath& out, const PenSpec& pen, const QTransform& t);
    struct ScanCost {
        bool smooth = true;
        double work = 0;
    };
    [[nodiscard]] ScanCost scanCost(const QPainterPath& out, double penWidth) const;
    // fills: the area inside counts as drawn, not only the outline.
    void include(const QRectF& out, bool fills = true);
    void charge(qint64 pixels);
    // A run of text placed by text(): what it would cover, or painted.
    void measureRun(const TextRun& run, const RunPlacement& place, const QFontMetricsF& metrics,
                    double k, const QTransform& local);
    void paintRun(const TextRun& run, const RunPlacement& place, const QFont& font, double k,
                  const QTransform& local);
    void prepare(int compositionMode);
    void combine(const QRegion& region, int mode);
    void continueFigure(const QPainterPath& logicalFromPosition);
    void growPath(const QPainterPath& out);
    [[nodiscard]] QRegion toRegion(const QPainterPath& out) const;
    [[nodiscard]] QRegion fromDevice(const QList<QRectF>& rects) const;
    [[nodiscard]] QPainterPath arcPath(const QRectF& box, QPointF start, QPointF end,
                                       ArcKind kind) const;
    [[nodiscard]] QColor ropColour(const QColor& colour) const;

    QPainter* painter_;
    QRect picture_;
    QTransform base_;
    PageRules rules_;
    DcState dc_;
    std::vector<DcState> saved_;
    bool inPath_ = false;
    bool figureOpen_ = false;
    QPainterPath path_; // picture pixels
    QRectF bounds_;
    bool rasterOps_ = false;
    qint64 work_ = 0;
    QDeadlineTimer deadline_{QDeadlineTimer::Forever};
};

} // namespace metafile
