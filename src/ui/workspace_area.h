#pragma once

// The white area under the bars, where the workspace view and the picture viewer take
// turns, with the commands that fill and switch them: a picture file loaded into the
// viewer ("Bild Laden", the open button, Ctrl+O), the switch between the two, and the
// workspace saved as shown ("Arbeitsfläche Speichern", the save button, Ctrl+S).

#include "ui/dialogs.h"

#include <QObject>

class PictureViewer;
class QGridLayout;
class QMainWindow;
class Scene;
class WorkspaceView;

class WorkspaceArea : public QObject {
    Q_OBJECT
public:
    // Puts the area into the middle of `window`, the workspace shown.
    WorkspaceArea(QMainWindow& window, Scene& scene, DialogsSource dialogs);

    [[nodiscard]] WorkspaceView* view() const { return view_; }
    [[nodiscard]] PictureViewer* viewer() const { return viewer_; }

    void openPicture();
    void saveWorkspace();
    // The workspace or the viewer; one of them is shown at a time.
    void showViewer(bool viewer);
    void switchView();
    [[nodiscard]] bool viewerShown() const { return viewerShown_; }
    // A white strip along the right edge that the workspace and the viewer leave free, for
    // a window that stands beside them; 0 for none.
    void reserveStrip(int width);
    [[nodiscard]] int stripWidth() const { return stripWidth_; }
    // The area's place on the screen, the strip included.
    [[nodiscard]] QRect screenRect() const;

signals:
    void viewChanged(const QString& statusText);
    // The area itself has a new size: the window's, or the room a dock leaves it.
    void roomChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& window_;
    const Scene& scene_;
    WorkspaceView* view_ = nullptr;
    PictureViewer* viewer_ = nullptr;
    DialogsSource dialogs_;
    QWidget* area_ = nullptr;
    QGridLayout* layout_ = nullptr;
    bool viewerShown_ = false;
    int stripWidth_ = 0;
};
