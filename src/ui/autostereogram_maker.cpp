#include "autostereogram_maker.h"
#include "connect_handler.h"

#include "picture_viewer.h"
#include "scene/scene.h"
#include "user_settings.h"
#include "workspace_view.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScopeGuard>

#include <cmath>

AutostereogramMaker::AutostereogramMaker(QWidget& window, QMenu& viewMenu, const Scene& scene,
                                         const WorkspaceView& view, PictureViewer& viewer,
                                         const UserSettings& settings, DialogsSource dialogs)
    : QObject(&window), window_(window), scene_(scene), view_(view), viewer_(viewer),
      settings_(settings), dialogs_(std::move(dialogs)) {
    setObjectName(QStringLiteral("autostereogramMaker"));
    QAction* makeAction = viewMenu.addAction(tr("Autostereogramm erzeugen …"));
    makeAction->setObjectName(QStringLiteral("makeAutostereogramAction"));
    connectHandler(makeAction, &QAction::triggered, this, &AutostereogramMaker::make);
    saveAction_ = viewMenu.addAction(tr("Autostereogramm speichern …"));
    saveAction_->setObjectName(QStringLiteral("saveAutostereogramAction"));
    saveAction_->setEnabled(false);
    viewer_.addAction(saveAction_);
    viewer_.setContextMenuPolicy(Qt::NoContextMenu);
    connectHandler(saveAction_, &QAction::triggered, this, &AutostereogramMaker::save);
}

void AutostereogramMaker::make() {
    const std::optional<AutostereogramSettings> chosen =
        dialogs_().askAutostereogram(&window_, choice_);
    if (!chosen) {
        return;
    }
    choice_ = *chosen;
    // As large as the viewer it is shown in, one picture pixel to one screen pixel, with
    // the eyes as far apart on the screen as the scale says they are.
    AutostereogramSettings settings = *chosen;
    const double ratio = view_.devicePixelRatioF();
    settings.width = static_cast<int>(std::lround(view_.width() * ratio));
    settings.height = static_cast<int>(std::lround(view_.height() * ratio));
    settings.eyeSeparation =
        static_cast<int>(std::lround(settings_.scale.interocularMm / settings_.scale.pixelPitchMm));
    settings.seed = static_cast<std::uint64_t>(scene_.Clock());
    QImage picture;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        picture = MakeAutostereogram(settings);
    }
    picture.setDevicePixelRatio(ratio);
    picture_ = picture;
    saveAction_->setEnabled(true);
    viewer_.setPicture(picture_);
    // In full screen the workspace's menu is out of reach while the viewer is shown, so
    // the viewer offers the save itself, for as long as it shows the autostereogram.
    viewer_.setContextMenuPolicy(Qt::ActionsContextMenu);
    emit made();
}

void AutostereogramMaker::save() {
    if (picture_.isNull()) {
        return;
    }
    const PictureSaveChoice choice = dialogs_().askPictureToSave(&window_);
    if (choice.fileName.isEmpty()) {
        return;
    }
    const PictureSaveTarget target = pictureSaveTarget(choice.fileName, choice.type);
    savePictureFile(picture_, target.fileName, target.type);
}
