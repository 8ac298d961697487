#include "about_window.h"

#include "canvas/canvas.h"
#include "language.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

QLabel* place(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

// Blue, underlined, with a hand: it reads as a link and is clicked like one.
void makeLink(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
}

} // namespace

TForm3::TForm3(QWidget* parent) : TForm3(parent, QUrl(QStringLiteral(DUOCULA_MAIL_TARGET))) {}

TForm3::TForm3(QWidget* parent, const QUrl& mailTarget)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      webPageTarget_(QStringLiteral(DUOCULA_WEB_PAGE_TARGET)), mailTarget_(mailTarget) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(tr("Über Duocula"));
    setModal(true);
    setFixedSize(500, 342);
    setFont(dialogFont());
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);

    Label1 = place(this, "Label1", QStringLiteral("Duocula"), QRect(119, -2, 263, 33));
    QFont title;
    title.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("DejaVu Sans")});
    title.setPixelSize(24);
    title.setWeight(QFont::Black);
    title.setItalic(true);
    title.setUnderline(true);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Label5 =
        place(this, "Label5", tr("Idee und Gestaltung: Duocula-Projekt"), QRect(8, 32, 220, 13));
    Label2 = place(this, "Label2", tr("Programmierung: Duocula-Projekt"), QRect(8, 45, 142, 13));
    Label3 = place(this, "Label3", tr("Tourtext: Duocula-Projekt"), QRect(8, 58, 125, 13));
    Label4 = place(this, "Label4", tr("Weitere Informationen unter:"), QRect(8, 71, 233, 13));
    Label4->setWordWrap(true);
    Label6 = place(this, "Label6", webPageTarget_.toString(QUrl::RemoveScheme).remove(0, 2),
                   QRect(8, 84, 172, 13));
    makeLink(Label6);

    // The contact sentence only when there is someone to contact: without a mail target it
    // would send people to the web page's host, which is not ours to answer.
    const bool contactable = mailTarget_.isValid() && !mailTarget_.isEmpty();
    const QString licence = tr("Duocula darf in Lehre und Studium frei genutzt und "
                               "weitergegeben werden.");
    StaticText1 =
        place(this, "StaticText1", contactable ? licence + tr(" Bei Fragen bitte über") : licence,
              QRect(264, 32, 225, 41));
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QString contact =
        mailTarget_.scheme() == QLatin1String("mailto") ? mailTarget_.path() : mailTarget_.host();
    Label7 = place(this, "Label7", contact, QRect(264, 71, 90, 13));
    makeLink(Label7);
    Label8 = place(this, "Label8", tr("kontaktieren."), QRect(360, 71, 62, 13));
    Label7->setVisible(contactable);
    Label8->setVisible(contactable);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(212, 96, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    Image1 = place(this, "Image1", QString(), QRect(0, 122, 500, 220));
    // The finer picture on a high-density display, shown at the same size.
    // The English edition's picture carries its credit line in English.
    const QString picture = currentLanguage() == Language::English ? QStringLiteral("stereo-en")
                                                                   : QStringLiteral("stereo");
    if (devicePixelRatioF() > 1.0) {
        QPixmap fine(QStringLiteral(":/about/%1@2x.jpg").arg(picture));
        fine.setDevicePixelRatio(2.0);
        Image1->setPixmap(fine);
    } else {
        Image1->setPixmap(QPixmap(QStringLiteral(":/about/%1.jpg").arg(picture)));
    }

    for (QLabel* link : {Label6, Label7}) {
        link->installEventFilter(this);
    }
    // The places are laid out for the 11-pixel dialog font; where this system's font runs
    // wider, a one-line label grows to the right rather than cut its text.
    for (QLabel* label : {Label5, Label2, Label3, Label6, Label7, Label8}) {
        const int needed = label->sizeHint().width();
        if (needed > label->width()) {
            label->resize(needed, label->height());
        }
    }
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
    Button1->setFocus();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label6) {
            Label6Click();
            return true;
        }
        if (watched == Label7) {
            Label7Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::Button1Click() {
    accept();
}

void TForm3::Label6Click() {
    // No browser set up is no error worth a message: the window simply stays.
    QDesktopServices::openUrl(webPageTarget_);
}

void TForm3::Label7Click() {
    QDesktopServices::openUrl(mailTarget_);
}
