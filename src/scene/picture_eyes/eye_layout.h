#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

class Scene;

// Where the lenses and foveae lie inside an eye picture, from its top-left corner.
struct EyePictureOffsets {
    QPoint leftLens;
    QPoint leftFovea;
    QPoint rightLens;
    QPoint rightFovea;
};

// The eye picture the program ships ("augen.bmp"): both eyes from above, the lens centres
// on the front of the eyeballs and the foveae on the retinas behind them.
inline constexpr EyePictureOffsets kStandardEyeOffsets{QPoint(60, 20), QPoint(41, 96),
                                                       QPoint(208, 20), QPoint(226, 96)};

// The name of the standard eye picture, read from the working directory or the
// installed data folder.
inline constexpr char kStandardEyePictureFile[] = "augen.bmp";

// Sets the eye picture every mode entry reads, and where its lenses and foveae lie.
void UseEyePicture(Scene& scene, const QString& file,
                   const EyePictureOffsets& offsets = kStandardEyeOffsets);

// Draws the eye picture centred 50 pixels above the bottom of the workspace and places
// the key points from it. The picture is read and scaled once per file and scale and kept
// while the file stays as it was, so a replaced file shows at the next mode entry; a
// missing or damaged file throws AppError after DirtyRect has been emptied and before
// anything else changes.
void LayoutEyes(Scene& scene);

// Reads an eye picture file (the bitmap reader unless a test counts the reads with its own).
using EyePictureLoader = QImage (*)(const QString&);
void setEyePictureLoader(EyePictureLoader loader);
