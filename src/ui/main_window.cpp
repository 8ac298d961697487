#include "main_window.h"

#include "picture_viewer.h"
#include "workspace_view.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>

namespace {
constexpr QSize kStartOuterSize(671, 540);
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Duocula"));
    QFont dialogFont = font();
    dialogFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                            QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
    QIcon icon;
    for (int side : {16, 32, 48, 256}) {
        icon.addFile(QStringLiteral(":/icons/duocula-%1.png").arg(side), QSize(side, side));
    }
    setWindowIcon(icon);

    buildMenus();
    buildToolBars();
    buildClientArea();
    FormCreate();

    connect(Image1, &WorkspaceView::pressed, this, &TForm1::Image1MouseDown);
    connect(Image1, &WorkspaceView::moved, this, &TForm1::Image1MouseMove);
    connect(Image1, &WorkspaceView::released, this, &TForm1::Image1MouseUp);
    connect(Image1, &WorkspaceView::resized, this, &TForm1::FormResize);

    resize(kStartOuterSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kStartOuterSize.width() / 2, kStartOuterSize.height() / 2));
    }
}

TForm1::~TForm1() {
    FormDestroy();
}

QString TForm1::statusPanelText(int panel) const {
    return statusPanels_[panel]->text();
}

void TForm1::setStatusPanelText(int panel, const QString& text) {
    statusPanels_[panel]->setText(text);
}

void TForm1::FormCreate() {
    scene_.State = State::NoMode;
    scene_.Background = QImage();
    scene_.EyePictureFile = QStringLiteral("augen.bmp");
    scene_.LeftLensOffset = QPoint(60, 20);
    scene_.LeftFoveaOffset = QPoint(41, 96);
    scene_.RightLensOffset = QPoint(208, 20);
    scene_.RightFoveaOffset = QPoint(226, 96);
}

void TForm1::FormResize() {
    const RepaintGuard repaint(*this);
    // The workspace picture always has the size of its control.
    scene_.resizePicture(Image1->width(), Image1->height());
    scene_.clearWorkspace();
    // The modes re-enter themselves here once they exist; until then every state keeps
    // the white workspace it was given.
}

void TForm1::FormDestroy() {
    scene_.Background = QImage();
    scene_.State = State::NoMode;
}

void TForm1::Image1MouseDown(Qt::MouseButton button, int x, int y) {
    const RepaintGuard repaint(*this);
    if (button == Qt::RightButton) {
        scene_.RightDownPos = QPoint(x, y);
    }
}

void TForm1::Image1MouseMove([[maybe_unused]] int x, [[maybe_unused]] int y) {
    const RepaintGuard repaint(*this);
}

void TForm1::Image1MouseUp(Qt::MouseButton button, int x, int y) {
    const RepaintGuard repaint(*this);
    if (button == Qt::RightButton) {
        // Both positions are recorded before any command of the menu can run.
        scene_.LabelPos = QPoint(x, y);
        PopupMenu1->popup(Image1->mapToGlobal(QPoint(x, y)));
    }
}

void TForm1::showDamage() {
    const QRect damage = scene_.canvas().takeDamage();
    if (!damage.isEmpty()) {
        Image1->update(damage);
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (firstShow_) {
        firstShow_ = false;
        // The window manager adds its frame only once the window is mapped; the start size
        // is the outer size, so the client area gives way to the frame then.
        QMetaObject::invokeMethod(this, &TForm1::fitOuterSize, Qt::QueuedConnection);
    }
}

void TForm1::fitOuterSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    if ((frame.width() <= 0 && frame.height() <= 0) || isMaximized() || isFullScreen()) {
        return;
    }
    resize(kStartOuterSize - frame);
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kStartOuterSize.width() / 2, kStartOuterSize.height() / 2));
    }
}
