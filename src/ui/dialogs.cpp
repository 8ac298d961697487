#include "dialogs.h"

#include "autostereogram_dialog.h"
#include "picture_preview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Qt leaves a message box's place to the window manager, which does not always put it over
// the window it belongs to: with the main window full screen before the tour began, openbox
// put the tour's answers in the screen's top-left corner. So the box is placed here, centred
// over its window, once it is laid out.
void showCentred(QMessageBox::Icon icon, QWidget* parent, const QString& caption,
                 const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    if (parent != nullptr) {
        box.show();
        const QRect over = parent->window()->frameGeometry();
        const QSize size = box.frameGeometry().size();
        box.move(over.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    box.exec();
}

} // namespace

void QtDialogs::showError(QWidget* parent, const QString& caption, const QString& text) {
    showCentred(QMessageBox::Critical, parent, caption, text);
}

void QtDialogs::showMessage(QWidget* parent, const QString& caption, const QString& text) {
    showCentred(QMessageBox::Information, parent, caption, text);
}

QStringList pictureFileFilters() {
    return {QCoreApplication::translate("Dialogs", "Alle (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)"),
            QCoreApplication::translate("Dialogs", "JPEG-Grafikdatei (*.jpg *.jpeg)"),
            QCoreApplication::translate("Dialogs", "Bitmaps (*.bmp)"),
            QCoreApplication::translate("Dialogs", "Symbole (*.ico)"),
            QCoreApplication::translate("Dialogs", "Erweiterte Metadateien (*.emf)"),
            QCoreApplication::translate("Dialogs", "Metadateien (*.wmf)")};
}

QString QtDialogs::askPictureToOpen(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Our own dialog, so the preview pane can sit beside the file list.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(pictureFileFilters());
    // Extensions count in any letter case, as the loader reads them.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    PicturePreview::attachTo(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

namespace {

// The save dialog as both saves use it, opened in `folder`: no question before an existing
// file is replaced. The name is empty when the user cancels; the dialog is left for its
// chosen type.
QString runSaveDialog(QFileDialog& dialog, const QString& folder) {
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setDirectory(folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString saveFolder(const QString& lastUsed, QStandardPaths::StandardLocation kind) {
    if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir()) {
        return lastUsed;
    }
    QString standard = QStandardPaths::writableLocation(kind);
    if (!standard.isEmpty() && QFileInfo(standard).isDir()) {
        return standard;
    }
    return QDir::homePath();
}

// A plain save dialog, without file types.
QString QtDialogs::askFileToSave(QWidget* parent) {
    QFileDialog dialog(parent);
    QString fileName =
        runSaveDialog(dialog, saveFolder(lastSaveFolder_, QStandardPaths::DocumentsLocation));
    rememberFolderOf(fileName);
    return fileName;
}

void QtDialogs::rememberFolderOf(const QString& fileName) {
    if (!fileName.isEmpty()) {
        lastSaveFolder_ = QFileInfo(fileName).absolutePath();
    }
}

QStringList pictureSaveFilters() {
    return {QCoreApplication::translate("Dialogs", "Bitmaps (*.bmp)"),
            QCoreApplication::translate("Dialogs", "PNG-Bild (*.png)")};
}

// The name's extension decides the format; a name without .png or .bmp gets the chosen
// type's (pictureSaveTarget).
PictureSaveChoice QtDialogs::askPictureToSave(QWidget* parent) {
    QFileDialog dialog(parent);
    const QStringList filters = pictureSaveFilters();
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.constFirst());
    const QString fileName =
        runSaveDialog(dialog, saveFolder(lastSaveFolder_, QStandardPaths::PicturesLocation));
    if (fileName.isEmpty()) {
        return {};
    }
    rememberFolderOf(fileName);
    const PictureFileType type = dialog.selectedNameFilter() == filters.at(1)
                                     ? PictureFileType::Png
                                     : PictureFileType::Bitmap;
    return {fileName, type};
}

QString QtDialogs::askFileToOpen(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

std::optional<AutostereogramSettings>
QtDialogs::askAutostereogram(QWidget* parent, const AutostereogramSettings& initial) {
    AutostereogramDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.settings();
}
