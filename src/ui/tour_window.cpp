#include "tour_window.h"

#include "canvas/canvas.h"
#include "canvas/data_files.h"
#include "canvas/picture_file.h"
#include "dialogs.h"
#include "duocula_application.h"
#include "errors/app_error.h"
#include "language.h"
#include "tour/comma_text.h"
#include "tour/page_actions.h"
#include "tour/page_reader.h"
#include "tour/tour_file.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kWidth = 496;
constexpr int kHeight = 337;
constexpr int kCollapsedHeight = 35;
const char* const kTag = "Tag";

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// As many answers as the group shows legibly without scrolling.
constexpr int kAnswersInGroup = 5;

// More lines than the tallest screen shows in the page's text label.
constexpr qsizetype kMaxShownTextLines = 400;

// Puts each part of a page on the window as soon as it is read.
class TForm2::PageDisplay final : public PageSink {
public:
    PageDisplay(TForm2& form, TourStage& stage) : form_(form), stage_(stage) {}

    void title(const QString& text) override { form_.Title->setText(acceleratorHtml(text)); }

    void textLines(const QStringList& lines) override {
        form_.Memo1->setPlainText(lines.join(QLatin1Char('\n')));
        // The label has no scroll bar: what its height cannot hold is never seen, and laying
        // out a hundred thousand lines of rich text would take the program ten seconds.
        QString html;
        for (const QString& line : lines.mid(0, kMaxShownTextLines)) {
            html += acceleratorHtml(line) + QStringLiteral("<br>");
        }
        form_.Text->setText(html);
    }

    void noQuestion() override { form_.RadioGroup1->hide(); }

    void questionFollows() override {
        form_.RadioGroup1->show();
        form_.clearAnswers();
    }

    void question(const QString& text) override { form_.RadioGroup1->setTitle(text); }

    void answer(const QString& text) override { form_.addAnswer(text); }

    void correctAnswer(std::int32_t index) override { form_.CorrectAnswer = index; }

    void noPicture() override { form_.Image1->hide(); }

    // A missing file leaves the picture of the page before; one that cannot be read is an
    // error and the page's action does not run.
    void picture(const QString& fileName) override {
        const QString path = findDataFile(fileName);
        if (!QFileInfo::exists(path)) {
            return;
        }
        QImage loaded;
        try {
            // Drawn from the file's finer companions on a high-density display.
            loaded = loadPictureForScale(path, form_.devicePixelRatioF());
        } catch (const AppError& error) {
            // The reader's own message may not say which of the tour's pictures it means.
            if (error.message().contains(path)) {
                throw;
            }
            throw AppError(QStringLiteral("%1: %2").arg(path, error.message()));
        }
        form_.Image1->setPixmap(QPixmap::fromImage(loaded));
        form_.Image1->show();
    }

    void action(std::int32_t code) override { RunPageAction(stage_, code); }

private:
    TForm2& form_;
    TourStage& stage_;
};

QString acceleratorHtml(const QString& text) {
    QString html;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Blanks as written: a blank at the start or after another one would collapse in
        // rich text, so it becomes a non-breaking one; single blanks still break lines.
        if (text[i] == QLatin1Char(' ') && (i == 0 || text[i - 1] == QLatin1Char(' '))) {
            html += QStringLiteral("&nbsp;");
            continue;
        }
        if (text[i] != QLatin1Char('&')) {
            html += QString(text[i]).toHtmlEscaped();
            continue;
        }
        if (i + 1 >= text.size()) {
            break; // a lone ampersand at the end marks nothing
        }
        ++i;
        html += text[i] == QLatin1Char('&')
                    ? QStringLiteral("&amp;")
                    : QStringLiteral("<u>%1</u>").arg(QString(text[i]).toHtmlEscaped());
    }
    return html;
}

TForm2::TForm2(TourStage& stage, Dialogs& dialogs, QWidget* owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      stage_(stage), dialogs_(dialogs), owner_(owner) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Tour"));
    setFont(dialogFont());
    setFixedWidth(kWidth);
    setMinimumHeight(kCollapsedHeight);
    setMaximumHeight(kHeight);
    resize(kWidth, kHeight);
    buildControls();
    // An unreadable file is reported like any handler's error; the window exists anyway.
    runHandler([this] { FormCreate(); });
}

void TForm2::buildControls() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kWidth, kHeight);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setAutoFillBackground(true);
    // A white panel over the white workspace needs a visible edge: the bevel's light side
    // is grey here instead of white.
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Light, QColor(170, 170, 170));
    white.setColor(QPalette::Dark, QColor(96, 96, 96));
    Panel1->setPalette(white);

    Title = new QLabel(Panel1);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setGeometry(16, 8, 441, 17);
    QFont bold = dialogFont();
    bold.setPixelSize(13);
    bold.setBold(true);
    Title->setFont(bold);
    Title->setTextFormat(Qt::RichText);

    // The page number, small and grey in the free band between the title and the text; it
    // stays readable in the collapsed strip.
    PageLabel = new QLabel(Panel1);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    PageLabel->setGeometry(16, 25, 200, 10);
    QFont small = dialogFont();
    small.setPixelSize(9);
    PageLabel->setFont(small);
    QPalette grey = PageLabel->palette();
    grey.setColor(QPalette::WindowText, QColor(96, 96, 96));
    PageLabel->setPalette(grey);

    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(464, 8, 23, 22);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setToolTip(tr("Tour verkleinern / vergrößern"));
    SpeedButton1->setProperty(kTag, 0);

    Text = new QLabel(Panel1);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setGeometry(16, 40, 473, 161);
    Text->setWordWrap(true);
    Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Text->setTextFormat(Qt::RichText);

    // Created in their tab order: ">>", "<<", "Abbrechen", the answers, "?", the memo.
    NextButton = button(Panel1, "NextButton", QStringLiteral(">>"), QRect(448, 304, 35, 25));
    PrevButton = button(Panel1, "PrevButton", QStringLiteral("<<"), QRect(304, 304, 33, 25));
    CancelButton = button(Panel1, "CancelButton", tr("Abbrechen"), QRect(372, 304, 75, 25));

    RadioGroup1 = new QGroupBox(Panel1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(16, 208, 249, 121);
    RadioGroup1->setFocusPolicy(Qt::TabFocus); // a stop in the tab order, as its answers are
    new QVBoxLayout(RadioGroup1);
    answers_ = new QButtonGroup(this);

    HelpButton = button(Panel1, "HelpButton", QStringLiteral("?"), QRect(338, 304, 33, 25));

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(136, 72, 185, 89);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->hide();

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(304, 200, 177, 97);
    Image1->setScaledContents(true);
    Image1->hide();

    for (QWidget* band : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Title),
                          static_cast<QWidget*>(PageLabel)}) {
        band->installEventFilter(this);
    }
    connect(NextButton, &QPushButton::clicked, this, &TForm2::NextButtonClick);
    connect(PrevButton, &QPushButton::clicked, this, &TForm2::PrevButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TForm2::CancelButtonClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
}

// The English edition reads its own tour, with the same pages, questions and pictures;
// where that file is missing it falls back to the German one.
QString TForm2::tourFile() {
    if (currentLanguage() == Language::English) {
        QString english = findDataFile(QStringLiteral("tour_en.dat"));
        if (QFileInfo(english).isFile()) {
            return english;
        }
    }
    return findDataFile(QStringLiteral("tour.dat"));
}

void TForm2::FormCreate() {
    PageIndex = 0;
    Pages.clear();
    PageFields.clear();
    QStringList lines;
    const QString here = tourFile();
    if (QFileInfo(here).isFile()) {
        lines = readTourLines(here);
    } else {
        const QString chosen = dialogs_.askFileToOpen(owner_, QString());
        if (chosen.isEmpty()) {
            return;
        }
        lines = readTourLines(chosen);
    }
    if (takePages(lines) == TourLoad::WrongHeader) {
        dialogs_.showMessage(nullptr, QStringLiteral("Error"),
                             QStringLiteral("No valid tour data!"));
        return;
    }
    Pages = lines;
}

void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    keepAboveOwner();
    if (!shownBefore_) {
        shownBefore_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
        }
    }
    // An error in the page is shown and the window stays up, so the tour can go on.
    runHandler([this] { FormShow(); });
}

void TForm2::keepAboveOwner() {
    // Window managers put a focused full-screen window above every "stay on top" window,
    // so a click on the workspace would bury the tour. A window transient for the main
    // window is kept above it in any layer; set before the window is mapped.
    QWindow* own = windowHandle();
    QWindow* main = owner_ != nullptr ? owner_->window()->windowHandle() : nullptr;
    if (own != nullptr && main != nullptr && own->transientParent() != main) {
        own->setTransientParent(main);
    }
}

void TForm2::FormShow() {
    ShowPage();
}

QStringList TForm2::radioItems() const {
    QStringList items;
    for (QAbstractButton* b : answers_->buttons()) {
        items << b->text();
    }
    return items;
}

int TForm2::radioItemIndex() const {
    return answers_->checkedId();
}

void TForm2::setRadioItemIndex(int index) {
    if (QAbstractButton* b = answers_->button(index)) {
        b->setChecked(true);
    }
}

int TForm2::speedButtonTag() const {
    return SpeedButton1->property(kTag).toInt();
}

void TForm2::clearAnswers() {
    for (QAbstractButton* b : answers_->buttons()) {
        answers_->removeButton(b);
        delete b;
    }
    if (answerScroller_ != nullptr) {
        RadioGroup1->layout()->removeWidget(answerScroller_);
        answerScroller_->hide();
    }
}

// More answers than the group's height holds move into a list that scrolls inside it. Made
// when first needed, so that the group and its focus chain stay as they are for the rest.
QScrollArea* TForm2::answerScroller() {
    if (answerScroller_ == nullptr) {
        answerScroller_ = new QScrollArea(RadioGroup1);
        answerScroller_->setObjectName(QStringLiteral("AnswerScroller"));
        answerScroller_->setFrameShape(QFrame::NoFrame);
        answerScroller_->setWidgetResizable(true);
        answerScroller_->setFocusPolicy(Qt::NoFocus);
        answerScroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        answerScroller_->viewport()->setAutoFillBackground(false);
        auto* list = new QWidget;
        list->setAutoFillBackground(false);
        new QVBoxLayout(list);
        list->layout()->setContentsMargins(0, 0, 0, 0);
        answerScroller_->setWidget(list);
        answerScroller_->hide(); // and out of the group's layout, which it would change
    }
    return answerScroller_;
}

void TForm2::addAnswer(const QString& text) {
    auto* answer = new QRadioButton(text, RadioGroup1);
    const int index = static_cast<int>(answers_->buttons().size());
    answers_->addButton(answer, index);
    if (index < kAnswersInGroup) {
        RadioGroup1->layout()->addWidget(answer);
        return;
    }
    QWidget* list = answerScroller()->widget();
    if (answerScroller_->isHidden()) {
        for (QAbstractButton* before : answers_->buttons()) {
            list->layout()->addWidget(before); // moves it out of the group's own layout
        }
        RadioGroup1->layout()->addWidget(answerScroller_);
        answerScroller_->show();
    } else {
        list->layout()->addWidget(answer);
    }
}

void TForm2::ShowPage() {
    // The buttons first: a faulty page further down still leaves the tour usable.
    PrevButton->setEnabled(PageIndex != 0);
    NextButton->setEnabled(PageIndex != Pages.size() - 1);
    if (PageIndex < 0 || PageIndex >= Pages.size()) {
        return;
    }
    PageLabel->setText(tr("Seite %1 von %2").arg(PageIndex + 1).arg(Pages.size()));

    PageFields = splitCommaText(Pages[PageIndex]);
    PageDisplay display(*this, stage_);
    readTourPage(PageFields, PageIndex, display);
}

void TForm2::NextButtonClick() {
    if (!RadioGroup1->isHidden() && radioItemIndex() != CorrectAnswer) {
        dialogs_.showMessage(this, tr("Nochmal versuchen!"),
                             tr("Das ist leider die falsche Antwort :("));
        return;
    }
    ++PageIndex;
    ShowPage();
}

void TForm2::PrevButtonClick() {
    --PageIndex;
    ShowPage();
}

void TForm2::CancelButtonClick() {
    stage_.toggleFullScreen();
    stage_.setBarsVisible(true);
    close();
}

// The window has no frame of its own: the band along its top (the title, and all of the
// collapsed strip) moves it with the left button.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
        return QWidget::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
        mapFromGlobal(global).y() < kCollapsedHeight) {
        dragOffset_ = global - pos();
        dragging_ = true;
        return true;
    }
    if (type == QEvent::MouseMove && dragging_ && (mouse->buttons() & Qt::LeftButton) != 0) {
        move(global - dragOffset_);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && dragging_ && mouse->button() == Qt::LeftButton) {
        dragging_ = false;
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::SpeedButton1Click() {
    if (speedButtonTag() == 0) {
        TourTop = y();
        TourLeft = x();
        move(0, 0);
        resize(kWidth, kCollapsedHeight);
        SpeedButton1->setProperty(kTag, 1);
    } else {
        move(TourLeft, TourTop);
        resize(kWidth, kHeight);
        SpeedButton1->setProperty(kTag, 0);
    }
}
