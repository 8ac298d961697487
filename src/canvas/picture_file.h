#pragma once

// Picture files chosen by extension (letter case ignored): bmp, jpg, jpeg and ico through
// Qt's readers, guarded so that a damaged or hostile file is an AppError with a clear
// message and never a crash, a huge allocation or a picture of uninitialised memory.

#include <QImage>
#include <QString>

#include <cstdint>

// Nothing larger is decoded: both limits are checked against the file's header first.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr qint64 kMaxPicturePixels = 16LL * 1024 * 1024;
// A progressive JPEG with thousands of scans takes minutes to decode.
inline constexpr int kMaxJpegScans = 100;

// Reads a Windows bitmap whatever the file's extension.
QImage loadBitmapFile(const QString& fileName);

// Reads a picture in the format its extension names. Only a regular file is read, and
// never whole before its header has shown the picture to be within the limits; a file too
// large for any picture within them is refused from its size. The file dialog's preview
// calls this for whatever file is under the cursor.
QImage loadPicture(const QString& fileName);

// The picture of `fileName` (read by `load`) brought to `scale` device pixels per logical
// pixel and carrying that pixel ratio. It is drawn from the finest of the file's 2x and 3x
// companions ("name@2x.ext", "name@3x.ext") that the scale needs, smoothly scaled in
// between; a companion that is missing, damaged or not exactly 2 or 3 times the size of
// the file itself is passed over. At scale 1 this is `load(fileName)`. A picture too large
// for the scale comes at the lower scale boundedScale allows, carrying that pixel ratio.
QImage loadPictureForScale(const QString& fileName, double scale,
                           QImage (*load)(const QString&) = loadPicture);

// Decodes a file's bytes as the picture format the extension (lower case, no dot) names;
// the file name only names the file in messages.
QImage decodePicture(const QByteArray& bytes, const QString& extension, const QString& fileName);

// The formats a picture is saved in.
enum class PictureFileType : std::uint8_t { Bitmap, Png };

// Where a save of the workspace goes and in which format: a name that ends in .png or .bmp
// (in any letter case) is written in that format whatever type was chosen; any other name
// gets the chosen type's extension added.
struct PictureSaveTarget {
    QString fileName;
    PictureFileType type = PictureFileType::Bitmap;
};
[[nodiscard]] PictureSaveTarget pictureSaveTarget(const QString& typedName, PictureFileType chosen);

// Writes the picture in the given format whatever the name's extension, replacing an
// existing file only once the new one is complete: a failed write leaves the old file as
// it was and no temporary file behind.
void savePictureFile(const QImage& picture, const QString& fileName, PictureFileType type);

// The same as a Windows bitmap.
void saveBitmapFile(const QImage& picture, const QString& fileName);

// The extensions loadPicture accepts, in lower case.
QStringList pictureExtensions();
