#pragma once

// The tour data file: single-byte Windows-1252 text, lines ending in CR LF, LF or CR,
// a NUL byte ending the text; the first line must be exactly "Tourdata".

#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows-1252 to Unicode, all 256 byte values (the five the code page leaves undefined
// become the C1 controls of the same number, as Windows does).
QString decodeWindows1252(const QByteArray& bytes);

// The lines of a text: CR LF, LF and CR each end a line; a final line end adds no empty
// line; a NUL byte ends the text.
QStringList splitLines(const QString& text);

// All lines of a file, decoded. Throws AppError with the system's reason when the file
// cannot be opened or read.
QStringList readTourLines(const QString& fileName);

inline constexpr char kTourHeader[] = "Tourdata";

// What a loaded file holds: no lines at all, a wrong first line, or the pages.
enum class TourLoad { Empty, WrongHeader, Pages };
TourLoad takePages(QStringList& lines);
