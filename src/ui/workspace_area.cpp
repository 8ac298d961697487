#include "workspace_area.h"

#include "canvas/picture_file.h"
#include "picture_viewer.h"
#include "scene/stereo/anaglyph.h"
#include "workspace_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QMainWindow>

#include <algorithm>

WorkspaceArea::WorkspaceArea(QMainWindow& window, Scene& scene, DialogsSource dialogs)
    : QObject(&window), window_(window), scene_(scene), dialogs_(std::move(dialogs)) {
    setObjectName(QStringLiteral("workspaceAreaCommands"));
    area_ = new QWidget(&window);
    QWidget* area = area_;
    area->setObjectName(QStringLiteral("workspaceArea"));
    area->setAutoFillBackground(true);
    QPalette white = area->palette();
    white.setColor(QPalette::Window, Qt::white);
    area->setPalette(white);

    layout_ = new QGridLayout(area);
    QGridLayout* layout = layout_;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view_ = new WorkspaceView(scene, area);
    view_->setObjectName(QStringLiteral("workspaceView"));
    viewer_ = new PictureViewer(area);
    viewer_->setObjectName(QStringLiteral("pictureViewer"));
    viewer_->hide();
    // Both occupy the same place; one of them is shown at a time.
    layout->addWidget(view_, 0, 0);
    layout->addWidget(viewer_, 0, 0);
    window.setCentralWidget(area);
    area->installEventFilter(this);
}

bool WorkspaceArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize) {
        emit roomChanged();
    }
    return QObject::eventFilter(watched, event);
}

void WorkspaceArea::openPicture() {
    const QString fileName = dialogs_().askPictureToOpen(&window_);
    if (fileName.isEmpty()) {
        return;
    }
    // A picture that cannot be read throws here, before anything has changed.
    viewer_->setPicture(loadPicture(fileName));
    // A loaded picture is only looked at: no menu, as before any autostereogram was made.
    viewer_->setContextMenuPolicy(Qt::NoContextMenu);
    showViewer(true);
}

void WorkspaceArea::saveWorkspace() {
    const PictureSaveChoice choice = dialogs_().askPictureToSave(&window_);
    if (choice.fileName.isEmpty()) {
        return;
    }
    const PictureSaveTarget target = pictureSaveTarget(choice.fileName, choice.type);
    savePictureFile(ShownPicture(scene_), target.fileName, target.type);
}

void WorkspaceArea::showViewer(bool viewer) {
    view_->setVisible(!viewer);
    viewer_->setVisible(viewer);
    viewerShown_ = viewer;
    emit viewChanged(viewer ? tr("Anzeige: Bildbetrachter") : tr("Anzeige: Arbeitsfläche"));
}

void WorkspaceArea::switchView() {
    showViewer(!viewerShown_);
}

void WorkspaceArea::reserveStrip(int width) {
    stripWidth_ = std::max(width, 0);
    layout_->setContentsMargins(0, 0, stripWidth_, 0);
}

QRect WorkspaceArea::screenRect() const {
    return {area_->mapToGlobal(QPoint(0, 0)), area_->size()};
}
