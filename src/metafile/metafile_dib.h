#pragma once

// Device-independent bitmaps as metafiles carry them: 1, 4 and 8 bits per pixel through a
// colour table, 16 and 32 through bit masks, 24 as plain BGR, uncompressed.

#include "metafile_gdi.h"
#include "metafile_reader.h"

#include <QImage>
#include <QSize>

namespace metafile {

// Larger bitmaps are refused before anything is allocated.
inline constexpr qint64 kMaxDibPixels = 16LL * 1024 * 1024;

struct Dib {
    QSize size;
    QImage pixels;         // top row first, Format_RGB32; null unless decoded
    bool supported = true; // false: well formed but not drawn (run-length, JPEG, palette indices)
    bool bottomUp = true;  // as stored: source rectangles of StretchDIBits count from the bottom
};

// colourUsage: 0 = the colour table holds RGB colours, 1 = 16-bit palette indices.
// Everything is checked either way; the pixels are decoded only when decodePixels is set,
// so that the first, checking pass over a file allocates nothing.
// A packed DIB: header, colour table and rows one after the other, to the reader's end.
Dib readPackedDib(const Reader& in, quint32 colourUsage, bool decodePixels);
// Header and colour table in `info`, the rows in `bits`.
Dib readSplitDib(const Reader& info, const Reader& bits, quint32 colourUsage, bool decodePixels);

// A brush of the bitmap's pixels. Pattern bitmaps of one file count against one budget;
// where the pixels cannot be used the brush is the pattern's grey average.
BrushSpec patternBrush(const Dib& dib, qint64& patternPixels, const Reader& in);

} // namespace metafile
