#pragma once

// "Autostereogramm erzeugen …" and "Autostereogramm speichern …" in the context menu's
// "Anzeigen": a random-dot autostereogram of a square or a ring, made at the workspace's
// size with the eye separation of the physical scale, shown in the picture viewer and
// saved as a bitmap or PNG file.

#include "scene/stereo/autostereogram.h"
#include "ui/dialogs.h"

#include <QImage>
#include <QObject>

class PictureViewer;
class QAction;
class QMenu;
class QWidget;
class Scene;
class WorkspaceView;
struct UserSettings;

class AutostereogramMaker : public QObject {
    Q_OBJECT
public:
    AutostereogramMaker(QWidget& window, QMenu& viewMenu, const Scene& scene,
                        const WorkspaceView& view, PictureViewer& viewer,
                        const UserSettings& settings, DialogsSource dialogs);

    // Asks for the shape, density and depth, makes the picture and puts it in the viewer.
    void make();
    // Asks for a file and saves the last picture made; nothing before the first.
    void save();
    [[nodiscard]] const QImage& picture() const { return picture_; }

signals:
    // The viewer holds a new autostereogram: the window shows the viewer.
    void made();

private:
    QWidget& window_;
    const Scene& scene_;
    const WorkspaceView& view_;
    PictureViewer& viewer_;
    const UserSettings& settings_;
    DialogsSource dialogs_;
    QAction* saveAction_ = nullptr;
    // The last autostereogram made, and the choices it was made with.
    QImage picture_;
    AutostereogramSettings choice_;
};
