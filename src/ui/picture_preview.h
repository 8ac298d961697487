#pragma once

#include <QLabel>

class QFileDialog;

// The preview pane of the open-picture dialog: shows the file under the cursor, scaled
// down to fit, or nothing when it is not a picture we can read.
class PicturePreview : public QLabel {
    Q_OBJECT
public:
    explicit PicturePreview(QWidget* parent = nullptr);

    // Puts a preview pane beside the file list of a (non-native) file dialog.
    static PicturePreview* attachTo(QFileDialog& dialog);

    void showFile(const QString& fileName);
};
