#pragma once

// Everything the windows ask the user goes through this interface, so tests can answer
// without a real dialog appearing.

#include "canvas/picture_file.h"
#include "scene/stereo/autostereogram.h"

#include <QStandardPaths>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct PictureSaveChoice {
    QString fileName;
    PictureFileType type = PictureFileType::Bitmap;
};

class Dialogs {
public:
    Dialogs() = default;
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;
    virtual ~Dialogs() = default;

    // The standard error box: a critical message with an OK button.
    virtual void showError(QWidget* parent, const QString& caption, const QString& text) = 0;
    // One of the program's own messages, with an OK button.
    virtual void showMessage(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A picture to open, with a preview of the file under the cursor; empty when cancelled.
    virtual QString askPictureToOpen(QWidget* parent) = 0;
    // A file name to save under, without any file types; empty when cancelled.
    virtual QString askFileToSave(QWidget* parent) = 0;
    // A file name to save a picture under and the format the user chose for it (the
    // bitmap unless another type was picked); an empty name when cancelled.
    virtual PictureSaveChoice askPictureToSave(QWidget* parent) = 0;
    // Any file to open, offered with the given name filter; empty when cancelled.
    virtual QString askFileToOpen(QWidget* parent, const QString& filter) = 0;
    // The autostereogram's shape, dot density and depth range, starting from `initial`;
    // none when cancelled.
    virtual std::optional<AutostereogramSettings>
    askAutostereogram(QWidget* parent, const AutostereogramSettings& initial) = 0;
};

// The real dialogs.
// Where a part of the main window finds the dialogs when it needs them: the window's own,
// which a test may replace after the window is built.
class Dialogs;
using DialogsSource = std::function<Dialogs&()>;

class QtDialogs final : public Dialogs {
public:
    void showError(QWidget* parent, const QString& caption, const QString& text) override;
    void showMessage(QWidget* parent, const QString& caption, const QString& text) override;
    QString askPictureToOpen(QWidget* parent) override;
    QString askFileToSave(QWidget* parent) override;
    PictureSaveChoice askPictureToSave(QWidget* parent) override;
    QString askFileToOpen(QWidget* parent, const QString& filter) override;
    std::optional<AutostereogramSettings>
    askAutostereogram(QWidget* parent, const AutostereogramSettings& initial) override;

private:
    void rememberFolderOf(const QString& fileName);
    // Where the last save went; the next save dialog opens there.
    QString lastSaveFolder_;
};

// The folder a save dialog opens in: the last one used while it still exists, else the
// user's standard folder of the kind (pictures, documents), else the home folder; never
// the program's working folder, where its data lie.
[[nodiscard]] QString saveFolder(const QString& lastUsed, QStandardPaths::StandardLocation kind);

// The open-picture dialog's list of file types: all readable pictures together first,
// then each format on its own.
QStringList pictureFileFilters();

// The save-picture dialog's list of file types, the bitmap first.
QStringList pictureSaveFilters();
