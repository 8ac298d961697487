#pragma once

// Windows metafiles (.wmf, with or without the placeable header) and enhanced metafiles
// (.emf), played record by record onto a white picture of the metafile's own size.
//
// Size of the picture, always at 96 dots per inch:
//   - WMF with the placeable header: its bounding box in its units per inch;
//   - WMF without it: the first non-zero window extent (one logical unit = one pixel),
//     or, when the file sets none, the bounds of what it draws;
//   - EMF: the header's frame (0.01 mm), else its bounds in device units, else the bounds
//     of what it draws.
// A picture larger than kMaxMetafileSide on either side is scaled down to fit.
//
// The whole file is checked before a pixel is drawn; any damage or lie in it is an
// AppError "Metafile is not valid: <reason>", never a half-drawn picture, a crash or an
// allocation the file asks for.

#include <QByteArray>
#include <QImage>
#include <QString>

inline constexpr int kMaxMetafileSide = 4096;

// The file name only names the file in messages; the bytes decide the format.
QImage renderMetafile(const QByteArray& bytes, const QString& fileName);
