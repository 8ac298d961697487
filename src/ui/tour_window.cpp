#include "tour_window.h"
#include "connect_handler.h"

#include "canvas/canvas.h"
#include "canvas/picture_file.h"
#include "dialogs.h"
#include "duocula_application.h"
#include "errors/app_error.h"
#include "files/data_files.h"
#include "language.h"
#include "presenter_keys.h"
#include "tour/comma_text.h"
#include "tour/page_actions.h"
#include "tour/page_reader.h"
#include "tour/tour_file.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <memory>

namespace {

constexpr int kWidth = 496;
constexpr int kHeight = 337;
constexpr int kCollapsedHeight = 35;
// Font sizes in pixels at scale 1: the text, the title, the page number.
constexpr int kTextPixels = 11;
constexpr int kTitlePixels = 13;
constexpr int kPageNumberPixels = 9;
constexpr int kBevelWidth = 2;
// Between the feedback's title and its text.
constexpr int kFeedbackSpacing = 4;
// The collapse button's arrow at scale 1.
constexpr QSizeF kArrowSize(9.0, 5.0);

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QFont fontOfSize(double pixels, bool bold) {
    QFont font = dialogFont();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// The application's style with every measure (frames, margins, the marks of radio buttons
// and check boxes, icon sizes) multiplied by the scale, so that the window's parts grow
// as drawn shapes rather than stretched pictures.
class ScaledStyle final : public QProxyStyle {
public:
    explicit ScaledStyle(double scale)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), scale_(scale) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int designed = QProxyStyle::pixelMetric(metric, option, widget);
        return designed > 0 ? static_cast<int>(std::lround(designed * scale_)) : designed;
    }

private:
    double scale_;
};

// An arrow pointing up (the window folds up to a strip) or down (it unfolds), drawn for
// the screen's pixels.
QIcon arrowIcon(bool up, double scale, double pixelRatio) {
    const QSizeF size = kArrowSize * scale;
    QPixmap pixmap((size * pixelRatio).toSize().expandedTo(QSize(1, 1)));
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    const double w = size.width();
    const double h = size.height();
    if (up) {
        arrow.moveTo(0, h);
        arrow.lineTo(w / 2, 0);
        arrow.lineTo(w, h);
    } else {
        arrow.moveTo(0, 0);
        arrow.lineTo(w / 2, h);
        arrow.lineTo(w, 0);
    }
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(64, 64, 64));
    painter.end();
    return QIcon(pixmap);
}

} // namespace

// As many answers as the group shows legibly without scrolling.
constexpr int kAnswersInGroup = 5;

// Puts each part of a page on the window as soon as it is read.
class TourWindow::PageDisplay final : public PageSink {
public:
    PageDisplay(TourWindow& form, TourStage& stage) : form_(form), stage_(stage) {}

    void title(const QString& text) override {
        titleShown_ = true;
        form_.titleLabel->setText(acceleratorHtml(text));
    }

    void textLines(const QStringList& lines) override {
        textShown_ = true;
        form_.plainTextBox->setPlainText(lines.join(QLatin1Char('\n')));
        // Every line is shown, as the text scrolls: the reader's limit on the text's length
        // keeps the label's layout quick. No break after the last line, whose empty line
        // would bring up the scroll bar for nothing.
        QStringList html;
        html.reserve(lines.size());
        for (const QString& line : lines) {
            html << acceleratorHtml(line);
        }
        form_.textLabel->setText(html.join(QStringLiteral("<br>")));
        form_.textScroller->verticalScrollBar()->setValue(0);
    }

    void noQuestion() override { form_.answerBox->hide(); }

    void questionFollows() override {
        form_.answerBox->show();
        form_.clearAnswers();
    }

    void question(const QString& text) override { form_.answerBox->setTitle(text); }

    void answer(const QString& text) override { form_.addAnswer(text); }

    void correctAnswer(std::int32_t index) override { form_.correctAnswerIndex = index; }

    void noPicture() override {
        pictureReached_ = true;
        form_.pictureLabel->hide();
    }

    // A missing file leaves the picture of the page before; one that cannot be read is an
    // error and the page's action does not run.
    void picture(const QString& fileName) override {
        pictureReached_ = true;
        const QString path = findDataFile(fileName);
        if (!QFileInfo::exists(path)) {
            return;
        }
        form_.picturePath_ = path;
        try {
            form_.showPicture();
        } catch (const AppError& error) {
            form_.picturePath_.clear();
            // The reader's own message may not say which of the tour's pictures it means.
            if (error.message().contains(path)) {
                throw;
            }
            throw AppError(QStringLiteral("%1: %2").arg(path, error.message()));
        }
        form_.pictureLabel->show();
    }

    void freeGaze(const GazeStaging& gaze) override { gaze_ = gaze; }
    void explanations(const QStringList& texts) override { form_.explanations_ = texts; }
    void action(std::int32_t code) override { RunPageAction(stage_, code, gaze_); }

    // After an error in the page: what the page did not get to show is blank rather than
    // left from the page before, and a question stays unasked, as its answer can no longer
    // be checked and must not hold the tour.
    void endFaultyPage() {
        if (!titleShown_) {
            form_.titleLabel->clear();
        }
        if (!textShown_) {
            form_.textLabel->clear();
            form_.plainTextBox->clear();
        }
        form_.clearAnswers();
        form_.answerBox->hide();
        if (!pictureReached_) {
            form_.pictureLabel->hide();
        }
    }

private:
    TourWindow& form_;
    TourStage& stage_;
    std::optional<GazeStaging> gaze_;
    bool titleShown_ = false;
    bool textShown_ = false;
    bool pictureReached_ = false;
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

TourWindow::TourWindow(TourStage& stage, Dialogs& dialogs, QWidget* owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      stage_(stage), dialogs_(dialogs), owner_(owner) {
    setObjectName(QStringLiteral("tourWindow"));
    setWindowTitle(tr("Tour"));
    setFont(dialogFont());
    setFixedWidth(kWidth);
    setMinimumHeight(kCollapsedHeight);
    setMaximumHeight(kHeight);
    resize(kWidth, kHeight);
    buildControls();
    presenterKeys_ = new PresenterKeys(
        *this, owner, [this] { presenterNext(); }, [this] { presenterPrevious(); });
    // An unreadable file is reported like any handler's error; the window exists anyway.
    runHandler([this] { loadTour(); });
}

TourWindow::~TourWindow() {
    // The parts let go of the scaled style before it goes.
    if (scaledStyle_) {
        for (QWidget* part : findChildren<QWidget*>()) {
            part->setStyle(nullptr);
        }
        setStyle(nullptr);
    }
}

QSize TourWindow::designSize() {
    return {kWidth, kHeight};
}

QFont TourWindow::designTextFont() {
    return dialogFont();
}

int TourWindow::scaled(int designed) const {
    return static_cast<int>(std::lround(designed * scale_));
}

// Both edges are scaled, so parts that meet at scale 1 still meet.
QRect TourWindow::scaled(QRect designed) const {
    const int left = scaled(designed.x());
    const int top = scaled(designed.y());
    return {left, top, scaled(designed.x() + designed.width()) - left,
            scaled(designed.y() + designed.height()) - top};
}

void TourWindow::place(QWidget* part, QRect designed) {
    placed_.push_back({part, designed});
    part->setGeometry(scaled(designed));
}

void TourWindow::adoptStyle(QWidget* root) const {
    if (!scaledStyle_) {
        return;
    }
    root->setStyle(scaledStyle_.get());
    for (QWidget* part : root->findChildren<QWidget*>()) {
        part->setStyle(scaledStyle_.get());
    }
}

void TourWindow::setScale(double scale) {
    scale = std::clamp(scale, 0.5, 16.0);
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    std::unique_ptr<QStyle> old = std::move(scaledStyle_);
    if (scale_ != 1.0) {
        scaledStyle_ = std::make_unique<ScaledStyle>(scale_);
        adoptStyle(this);
    } else {
        setStyle(nullptr);
        for (QWidget* part : findChildren<QWidget*>()) {
            part->setStyle(nullptr);
        }
    }
    old.reset();

    setFont(fontOfSize(kTextPixels * scale_, false));
    titleLabel->setFont(fontOfSize(kTitlePixels * scale_, true));
    // The answer's feedback is read from as far away as the page's text.
    feedbackTitleLabel->setFont(fontOfSize(kTextPixels * scale_, true));
    textScroller->widget()->layout()->setSpacing(scaled(kFeedbackSpacing));
    pageNumberLabel->setFont(fontOfSize(kPageNumberPixels * scale_, false));
    titleBand->setLineWidth(scaled(kBevelWidth));
    for (const Placed& p : placed_) {
        p.part->setGeometry(scaled(p.designed));
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setFixedWidth(scaled(kWidth));
    setMinimumHeight(scaled(kCollapsedHeight));
    setMaximumHeight(scaled(kHeight));
    resize(scaled(kWidth), scaled(collapsed_ ? kCollapsedHeight : kHeight));
    showCollapseState();
    if (!picturePath_.isEmpty()) {
        try {
            showPicture();
        } catch (const AppError&) {
            // Read once already; should it fail now, the picture as it was stays.
        }
    }
}

void TourWindow::showPicture() {
    // Drawn from the file's finer companions on a high-density display or at a larger scale.
    const QImage loaded = loadPictureForScale(picturePath_, devicePixelRatioF() * scale_);
    pictureLabel->setPixmap(QPixmap::fromImage(loaded));
}

void TourWindow::showCollapseState() {
    collapseButton->setIcon(arrowIcon(!collapsed_, scale_, devicePixelRatioF()));
    collapseButton->setIconSize((kArrowSize * scale_).toSize());
    collapseButton->setToolTip(collapsed_ ? tr("Tour aufklappen") : tr("Tour zuklappen"));
}

// The text box scrolls what its height cannot hold; a page that fits shows no scroll bar
// and looks as the label alone did. It takes no focus, so the keys stay with the buttons
// and the presenter's keys; the wheel scrolls it.
void TourWindow::buildTextBox() {
    textScroller = new QScrollArea(titleBand);
    textScroller->setObjectName(QStringLiteral("textScroller"));
    place(textScroller, QRect(16, 40, 473, 161));
    textScroller->setFrameShape(QFrame::NoFrame);
    textScroller->setWidgetResizable(true);
    textScroller->setFocusPolicy(Qt::NoFocus);
    textScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    textScroller->viewport()->setAutoFillBackground(false);
    auto page = std::make_unique<QWidget>();
    page->setObjectName(QStringLiteral("textPage"));
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kFeedbackSpacing);

    const auto wrapped = [&](const char* name, Qt::TextFormat format) {
        auto* label = new QLabel(page.get());
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(format);
        column->addWidget(label);
        return label;
    };
    feedbackTitleLabel = wrapped("feedbackTitleLabel", Qt::PlainText);
    feedbackTitleLabel->setFont(fontOfSize(kTextPixels, true));
    feedbackTitleLabel->hide();
    feedbackLabel = wrapped("feedbackLabel", Qt::PlainText);
    feedbackLabel->hide();
    textLabel = wrapped("textLabel", Qt::RichText);
    column->addStretch();
    textScroller->setWidget(page.release());
}

void TourWindow::buildControls() {
    buildTitleBand();
    buildHeading();
    buildTextBox();
    // Created in their tab order: ">>", "<<", "Abbrechen", the answers, "?", the memo.
    buildTourButtons();
    buildAnswerBox();
    helpButton = button(titleBand, "helpButton", QStringLiteral("?"));
    place(helpButton, QRect(338, 304, 33, 25));
    buildMemoAndPicture();
    connectControls();
}

// The white panel that holds every part and is the window's whole face.
void TourWindow::buildTitleBand() {
    titleBand = new QFrame(this);
    titleBand->setObjectName(QStringLiteral("titleBand"));
    place(titleBand, QRect(0, 0, kWidth, kHeight));
    titleBand->setFrameStyle(QFrame::Panel | QFrame::Raised);
    titleBand->setLineWidth(2);
    titleBand->setAutoFillBackground(true);
    // A white panel over the white workspace needs a visible edge: the bevel's light side
    // is grey here instead of white.
    QPalette white = titleBand->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Light, QColor(170, 170, 170));
    white.setColor(QPalette::Dark, QColor(96, 96, 96));
    titleBand->setPalette(white);
}

// The title, the page number under it and the collapse button beside them.
void TourWindow::buildHeading() {
    titleLabel = new QLabel(titleBand);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    place(titleLabel, QRect(16, 8, 441, 17));
    titleLabel->setFont(fontOfSize(kTitlePixels, true));
    titleLabel->setTextFormat(Qt::RichText);

    // The page number, small and grey in the free band between the title and the text; it
    // stays readable in the collapsed strip.
    pageNumberLabel = new QLabel(titleBand);
    pageNumberLabel->setObjectName(QStringLiteral("pageNumberLabel"));
    place(pageNumberLabel, QRect(16, 25, 200, 10));
    pageNumberLabel->setFont(fontOfSize(kPageNumberPixels, false));
    QPalette grey = pageNumberLabel->palette();
    grey.setColor(QPalette::WindowText, QColor(96, 96, 96));
    pageNumberLabel->setPalette(grey);

    collapseButton = new QToolButton(titleBand);
    collapseButton->setObjectName(QStringLiteral("collapseButton"));
    place(collapseButton, QRect(464, 8, 23, 22));
    collapseButton->setFocusPolicy(Qt::NoFocus);
    showCollapseState();
}

// ">>", "<<" and "Abbrechen", with the cancel key also on the main window.
void TourWindow::buildTourButtons() {
    nextButton = button(titleBand, "nextButton", QStringLiteral(">>"));
    place(nextButton, QRect(448, 304, 35, 25));
    previousButton = button(titleBand, "previousButton", QStringLiteral("<<"));
    place(previousButton, QRect(304, 304, 33, 25));
    // Its own key (Alt and the underlined letter) is the only key that ends the tour.
    cancelButton = button(titleBand, "cancelButton", tr("&Abbrechen"));
    place(cancelButton, QRect(372, 304, 75, 25));
    if (owner_ != nullptr) {
        addCancelKeyToOwner();
    }
}

// The same key from the main window, which has the focus after a click on the figure.
void TourWindow::addCancelKeyToOwner() {
    auto* cancelKey = new QShortcut(QKeySequence::mnemonic(cancelButton->text()), owner_);
    cancelKey->setObjectName(QStringLiteral("cancelTourKey"));
    connect(cancelKey, &QShortcut::activated, this, [this] {
        if (isVisible()) {
            cancelButton->click();
        }
    });
}

void TourWindow::buildAnswerBox() {
    answerBox = new QGroupBox(titleBand);
    answerBox->setObjectName(QStringLiteral("answerBox"));
    place(answerBox, QRect(16, 208, 249, 121));
    answerBox->setFocusPolicy(Qt::TabFocus); // a stop in the tab order, as its answers are
    new QVBoxLayout(answerBox);
    answers_ = new QButtonGroup(this);
}

// The page's text as plain lines, and its picture; both hidden at first.
void TourWindow::buildMemoAndPicture() {
    plainTextBox = new QPlainTextEdit(titleBand);
    plainTextBox->setObjectName(QStringLiteral("plainTextBox"));
    place(plainTextBox, QRect(136, 72, 185, 89));
    plainTextBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    plainTextBox->hide();

    pictureLabel = new QLabel(titleBand);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    place(pictureLabel, QRect(304, 200, 177, 97));
    pictureLabel->setScaledContents(true);
    pictureLabel->hide();
}

// The band and its labels take the drags that move the window; the buttons run the tour.
void TourWindow::connectControls() {
    for (QWidget* band : {static_cast<QWidget*>(titleBand), static_cast<QWidget*>(titleLabel),
                          static_cast<QWidget*>(pageNumberLabel)}) {
        band->installEventFilter(this);
    }
    connectHandler(nextButton, &QPushButton::clicked, this, &TourWindow::showNextPage);
    connectHandler(previousButton, &QPushButton::clicked, this, &TourWindow::showPreviousPage);
    connectHandler(cancelButton, &QPushButton::clicked, this, &TourWindow::cancelTour);
    connectHandler(collapseButton, &QToolButton::clicked, this, &TourWindow::toggleCollapsed);
    connectHandler(helpButton, &QPushButton::clicked, this, &TourWindow::showHelp);
    // The feedback speaks of the answer that was checked; another choice takes it away.
    connect(answers_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            hideFeedback();
        }
    });
}

// The English edition reads its own tour, with the same pages, questions and pictures;
// where that file is missing it falls back to the German one.
QString TourWindow::tourFile() {
    if (currentLanguage() == Language::English) {
        QString english = findDataFile(QStringLiteral("tour_en.dat"));
        if (QFileInfo(english).isFile()) {
            return english;
        }
    }
    return findDataFile(QStringLiteral("tour.dat"));
}

void TourWindow::loadTour() {
    pageIndex = 0;
    pages_.clear();
    pageFields.clear();
    faultsShown_.clear();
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
    pages_ = lines;
}

void TourWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The presenter's keys reach the tour from the full-screen main window as well, where
    // the lecturer may last have clicked.
    presenterKeys_->setActive(true);
    keepAboveOwner();
    if (placeAtShow_) {
        shownBefore_ = true;
        move(*placeAtShow_);
        placeAtShow_.reset();
    } else if (!shownBefore_) {
        shownBefore_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
        }
    }
    // An error in the page is shown and the window stays up, so the tour can go on.
    runHandler([this] { prepareShow(); });
}

void TourWindow::hideEvent(QHideEvent* event) {
    presenterKeys_->setActive(false);
    QWidget::hideEvent(event);
}

void TourWindow::keepAboveOwner() {
    // Window managers put a focused full-screen window above every "stay on top" window,
    // so a click on the workspace would bury the tour. A window transient for the main
    // window is kept above it in any layer; set before the window is mapped.
    QWindow* own = windowHandle();
    QWindow* main = owner_ != nullptr ? owner_->window()->windowHandle() : nullptr;
    if (own != nullptr && main != nullptr && own->transientParent() != main) {
        own->setTransientParent(main);
    }
}

void TourWindow::prepareShow() {
    showPage();
}

QStringList TourWindow::answers() const {
    QStringList items;
    for (QAbstractButton* b : answers_->buttons()) {
        items << b->text();
    }
    return items;
}

int TourWindow::chosenAnswer() const {
    return answers_->checkedId();
}

void TourWindow::chooseAnswer(int index) {
    if (QAbstractButton* b = answers_->button(index)) {
        b->setChecked(true);
    }
}

bool TourWindow::isCollapsed() const {
    return collapsed_;
}

void TourWindow::clearAnswers() {
    for (QAbstractButton* b : answers_->buttons()) {
        answers_->removeButton(b);
        delete b;
    }
    if (answerScroller_ != nullptr) {
        answerBox->layout()->removeWidget(answerScroller_);
        answerScroller_->hide();
    }
}

// More answers than the group's height holds move into a list that scrolls inside it. Made
// when first needed, so that the group and its focus chain stay as they are for the rest.
QScrollArea* TourWindow::answerScroller() {
    if (answerScroller_ == nullptr) {
        answerScroller_ = new QScrollArea(answerBox);
        answerScroller_->setObjectName(QStringLiteral("AnswerScroller"));
        answerScroller_->setFrameShape(QFrame::NoFrame);
        answerScroller_->setWidgetResizable(true);
        answerScroller_->setFocusPolicy(Qt::NoFocus);
        answerScroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        answerScroller_->viewport()->setAutoFillBackground(false);
        auto list = std::make_unique<QWidget>();
        list->setAutoFillBackground(false);
        new QVBoxLayout(list.get());
        list->layout()->setContentsMargins(0, 0, 0, 0);
        answerScroller_->setWidget(list.release());
        answerScroller_->hide(); // and out of the group's layout, which it would change
        adoptStyle(answerScroller_);
    }
    return answerScroller_;
}

void TourWindow::addAnswer(const QString& text) {
    auto* answer = new QRadioButton(text, answerBox);
    adoptStyle(answer);
    const int index = static_cast<int>(answers_->buttons().size());
    answers_->addButton(answer, index);
    if (index < kAnswersInGroup) {
        answerBox->layout()->addWidget(answer);
        return;
    }
    QWidget* list = answerScroller()->widget();
    if (answerScroller_->isHidden()) {
        for (QAbstractButton* before : answers_->buttons()) {
            list->layout()->addWidget(before); // moves it out of the group's own layout
        }
        answerBox->layout()->addWidget(answerScroller_);
        answerScroller_->show();
    } else {
        list->layout()->addWidget(answer);
    }
}

void TourWindow::showPage() {
    // The buttons first: a faulty page further down still leaves the tour usable.
    explanations_.clear();
    hideFeedback();
    previousButton->setEnabled(pageIndex != 0);
    nextButton->setEnabled(pageIndex != pages_.size() - 1);
    if (pageIndex < 0 || pageIndex >= pages_.size()) {
        return;
    }
    pageNumberLabel->setText(tr("Seite %1 von %2").arg(pageIndex + 1).arg(pages_.size()));

    // A page reads no more fields than this; the rest of a line of millions is left alone.
    pageFields = splitCommaText(pages_[pageIndex], kMaxTourPageFields);
    PageDisplay display(*this, stage_);
    try {
        readTourPage(pageFields, pageIndex, display);
    } catch (const AppError&) {
        display.endFaultyPage();
        // The error is shown the first time the page comes up; paging back over it later
        // does not bring the box up again.
        if (faultsShown_.contains(pageIndex)) {
            return;
        }
        faultsShown_.insert(pageIndex);
        throw;
    }
}

void TourWindow::showNextPage() {
    if (!questionAnswered()) {
        return;
    }
    ++pageIndex;
    showPage();
}

// A right answer is confirmed before the page turns, and the next press goes on: in a
// lecture the class has called out the answer and wants to hear that it was right (and
// why, where the tour says) while the question is still on the screen, rather than have
// it vanish under the next page's text.
bool TourWindow::questionAnswered() {
    // A question without answers offers nothing to choose, so it does not hold the tour.
    if (answerBox->isHidden() || answers_->buttons().isEmpty()) {
        return true;
    }
    const int chosen = chosenAnswer();
    const QString explanation = explanations_.value(chosen);
    if (chosen != correctAnswerIndex) {
        showFeedback(tr("Nochmal versuchen!"), explanation.isEmpty()
                                                   ? tr("Das ist leider die falsche Antwort :(")
                                                   : explanation);
        return false;
    }
    if (rightAnswerShown_) {
        return true;
    }
    showFeedback(tr("Richtig!"), explanation.isEmpty()
                                     ? tr("Das ist die richtige Antwort. »>>« geht weiter.")
                                     : explanation);
    rightAnswerShown_ = true;
    return false;
}

void TourWindow::showFeedback(const QString& title, const QString& text) {
    feedbackTitleLabel->setText(title);
    feedbackLabel->setText(text);
    textLabel->hide();
    feedbackTitleLabel->show();
    feedbackLabel->show();
    textScroller->verticalScrollBar()->setValue(0);
}

void TourWindow::addStagingNote(const QString& note) {
    textLabel->setText(textLabel->text() + QStringLiteral("<br><br><b>") + note.toHtmlEscaped() +
                       QStringLiteral("</b>"));
}

void TourWindow::hideFeedback() {
    rightAnswerShown_ = false;
    feedbackTitleLabel->hide();
    feedbackLabel->hide();
    feedbackTitleLabel->clear();
    feedbackLabel->clear();
    textLabel->show();
}

void TourWindow::showPreviousPage() {
    --pageIndex;
    showPage();
}

void TourWindow::presenterNext() {
    if (nextButton->isEnabled()) {
        showNextPage();
    }
}

void TourWindow::presenterPrevious() {
    if (previousButton->isEnabled()) {
        showPreviousPage();
    }
}

void TourWindow::showHelp() {
    const QString cancelKey =
        QKeySequence::mnemonic(cancelButton->text()).toString(QKeySequence::NativeText);
    dialogs_.showMessage(
        this, tr("Hilfe zur Tour"),
        tr("So benutzen Sie die Tour:\n\n"
           "»>>« zeigt die nächste Seite. Stellt eine Seite eine Frage, prüft »>>« die gewählte "
           "Antwort: Das Fenster sagt, warum eine falsche Antwort falsch ist, oder dass die "
           "richtige Antwort richtig ist; dann geht es mit »>>« weiter.\n"
           "»<<« zeigt die Seite davor.\n"
           "Die Tasten Bild ab, Pfeil rechts und Leertaste (auch die eines Präsentations-"
           "Klickers) wirken wie »>>«, Bild auf und Pfeil links wie »<<«. Keine dieser Tasten "
           "beendet die Tour.\n"
           "»Abbrechen« (%1) beendet die Tour; wird sie wieder gestartet, geht sie auf dieser "
           "Seite weiter.\n"
           "Der Pfeil oben rechts klappt das Fenster zu einer schmalen Leiste zusammen und "
           "wieder auf.\n"
           "An seiner Titelzeile lässt sich das Fenster mit der Maus verschieben.")
            .arg(cancelKey));
}

void TourWindow::cancelTour() {
    stage_.endTour();
    close();
}

// The window has no frame of its own: the band along its top (the title, and all of the
// collapsed strip) moves it with the left button.
bool TourWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
        return QWidget::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
        mapFromGlobal(global).y() < scaled(kCollapsedHeight)) {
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

void TourWindow::standAt(QPoint topLeft) {
    if (collapsed_) {
        expandedPlace_ = topLeft;
    } else if (isVisible()) {
        move(topLeft);
    } else {
        placeAtShow_ = topLeft;
    }
}

void TourWindow::toggleCollapsed() {
    if (!collapsed_) {
        expandedPlace_ = pos();
        move(0, 0);
        resize(scaled(kWidth), scaled(kCollapsedHeight));
        collapsed_ = true;
    } else {
        move(expandedPlace_);
        resize(scaled(kWidth), scaled(kHeight));
        collapsed_ = false;
    }
    showCollapseState();
}
