#pragma once

// How every file is saved: all at once, or not at all.

#include <QByteArray>
#include <QString>

// Writes the bytes to the file all at once: the new file replaces the old one only once
// every byte of it is written and on the disk. On any failure (a missing or read-only
// folder, a folder of that name, a full disk, the file-size limit) the file that was there
// stays as it was, no temporary file is left behind, and AppError says why in English.
void saveFileAtomically(const QString& fileName, const QByteArray& bytes);

// A write beyond the process's file-size limit (ulimit -f) raises SIGXFSZ, which would end
// the program on the spot; ignored, the write fails and the save reports it as it reports
// a full disk. Called once at start.
void ignoreFileSizeLimitSignal();
