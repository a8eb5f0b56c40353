/*
 * Runs a drill against the clock in a dialog of three stacked pages: 0 sets it up, 1 asks, 2 shows
 * the result. start() saves the choices, makes a new Sprint and calls ask(); Enter goes to
 * submit(), which marks the answer and asks the next question at once or, after a wrong one, from
 * afterMoment(). The ways a running sprint ends meet in finish(), which keeps the set and calls
 * showResult(). The page index tells whether a sprint is running, and generation_ grows at each
 * start and finish so that single-shot timers set earlier do nothing.
 */
#include "view/sprint_window.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPen>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>

#include "common/utf8.h"
#include "record/record.h"
#include "view/conversions.h"
#include "view/record_session.h"

namespace zorvel::view {

namespace {

constexpr const char* kTitle = "口算挑战";
// The chart shows this many of the latest sprints; more would crowd it.
constexpr int kChartSprints = 20;
// The bar is redrawn this often; the time itself is read from the clock.
constexpr int kTickMs = 100;
// How long the result page takes no Enter.
constexpr int kRestRunMs = 1200;

const QColor kRightColour(0x2E, 0x7D, 0x32);
const QColor kWrongColour(0xC6, 0x28, 0x28);
const QColor kBlue(0x1D, 0x5F, 0xA8);

// Writes a whole number of tenths with one decimal, without floating point: 123 becomes "12.3" and
// 7 becomes "0.7".
QString tenthsText(int tenths) {
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
}

// What a score is, in the length's own words: right answers for a timed length (the same time
// for all), right answers a minute for a count of questions.
QString scoreText(const sheets::SprintScore& s, const sheets::SprintLength& length) {
    if (length.timed()) return u"答对 " + QString::number(s.right) + u" 题";
    return u"每分钟答对 " + tenthsText(s.tenthsPerMinute()) + u" 题（" + QString::number(s.right) +
           u" 题用了 " + QString::number(s.seconds) + u" 秒）";
}

// The same figure scoreText names, as a number for the y axis: the count of right answers for a
// timed length, otherwise the rate, so 123 tenths is drawn at 12.3.
double chartValue(const sheets::SprintScore& s, const sheets::SprintLength& length) {
    return length.timed() ? s.right : s.tenthsPerMinute() / 10.0;
}

// One figure box of the result page. Its text is rich text because tileText() builds it as HTML.
QLabel* tile(const QString& objectName, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::RichText);
    l->setMinimumWidth(170);
    l->setStyleSheet(QStringLiteral(
        "QLabel { background: #f3f8fd; border: 1px solid #bcd6ee; border-radius: 12px;"
        " padding: 10px 14px; color: #1d3f66; }"));
    return l;
}

// Both parts are escaped before they go into the markup, so a "<" or "&" in them shows as itself.
QString tileText(const QString& figure, const QString& words) {
    return u"<div style='font-size:34px; font-weight:bold; color:#1d5fa8'>" +
           figure.toHtmlEscaped() + u"</div><div style='font-size:15px'>" + words.toHtmlEscaped() +
           u"</div>";
}

// Passes the whole text through the form's typing rules as if typed into an empty box, and returns
// what they let through. Text that can't be decoded as UTF-8 gives an empty string. The answer box
// uses this while typing and submit() uses it again before marking.
std::string filtered(const Form1& form, const QString& text) {
    const std::optional<std::u32string> decoded = utf8Decode(text.toStdString());
    return decoded ? form.typeInto({}, *decoded) : std::string();
}

}  // namespace

// A clock given in the options replaces the window's own steady one, and a seed other than 0 fixes
// the drawing of questions; with 0 a random seed is taken.
SprintWindow::SprintWindow(Form1& form, RecordSession& session, ContentOpener& opener,
                           QWidget* parent, Options options)
    : QDialog(parent),
      form_(form),
      session_(session),
      options_(options),
      clock_(options.clock != nullptr ? *options.clock : steady_),
      drawer_(opener, form.metrics(), form.programFolder(),
              options.seed != 0 ? options.seed : QRandomGenerator::global()->generate64()),
      questions_(drawer_) {
    setObjectName(QStringLiteral("sprintWindow"));
    setWindowTitle(QString::fromUtf8(kTitle));
    // Its layout grows with it: a projector's whole screen is welcome.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The creator decides about deletion: openSprintWindow() turns this on for the window it
    // makes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(760, 560);
    setStyleSheet(
        QStringLiteral("QDialog#sprintWindow { background: white; }"
                       "QPushButton { font-size: 16px; padding: 6px 18px; }"
                       "QRadioButton, QCheckBox, QComboBox { font-size: 15px; }"));

    // Loading comes before the pages are built, because buildSetup() fills the topic box from
    // topics_ and enables the start button by problem_. A failed load or an empty topic list
    // doesn't stop construction; it leaves its reason in problem_, which start() and
    // openSprintWindow() check.
    const StartupResult loaded = drawer_.load();
    if (!loaded.ok)
        problem_ = qs(loaded.message);
    else
        topics_ = questions_.topics();
    if (problem_.isEmpty() && topics_.empty()) problem_ = QStringLiteral("没有可以挑战的题目。");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);
    auto* setup = new QWidget;
    auto* run = new QWidget;
    auto* result = new QWidget;
    buildSetup(setup);
    buildRun(run);
    buildResult(result);
    // The order of these three calls fixes the page numbers 0, 1 and 2 that the rest of the code
    // compares with and switches to.
    stack_->addWidget(setup);
    stack_->addWidget(run);
    stack_->addWidget(result);

    ticker_ = new QTimer(this);
    ticker_->setInterval(kTickMs);
    ticker_->setTimerType(Qt::PreciseTimer);
    connect(ticker_, &QTimer::timeout, this, &SprintWindow::tick);

    // The topic in front, if a sprint can ask it; the length and the pause as chosen last time.
    const std::optional<std::string> front = form_.selectedTopic();
    // The tab is compared as well as the name, so a topic of the same name on another tab isn't
    // picked. Without a match the box stays on its first entry.
    for (int i = 0; i < static_cast<int>(topics_.size()); ++i)
        if (front && topics_[static_cast<std::size_t>(i)].topic == *front &&
            topics_[static_cast<std::size_t>(i)].tab == form_.currentTab)
            topicBox_->setCurrentIndex(i);
    // With no store open, the defaults from buildSetup() stand: the pause is on and the first
    // length is chosen.
    if (record::RecordStore* store = session_.store()) {
        pauseBox_->setChecked(sheets::pauseOnWrongOf(store->setting(sheets::kPauseOnWrongSetting)));
        if (const std::optional<std::string> last = store->setting(sheets::kSprintLengthSetting))
            if (const std::optional<sheets::SprintLength> length = sheets::sprintLengthOf(*last))
                for (std::size_t i = 0; i < sheets::kSprintLengths.size(); ++i)
                    if (sheets::kSprintLengths[i] == *length)
                        lengths_->button(static_cast<int>(i))->setChecked(true);
    }
    // setChecked() doesn't raise idClicked, so restoring the length above hasn't refreshed this
    // text; it is filled in here once all the choices are in place.
    showBestOnSetup();
}

SprintWindow::~SprintWindow() = default;

void SprintWindow::buildSetup(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(14);
    auto* title = new QLabel(QString::fromUtf8(kTitle));
    title->setStyleSheet(QStringLiteral("font-size: 30px; font-weight: bold; color: #1d5fa8;"));
    layout->addWidget(title);
    auto* lead = new QLabel(QStringLiteral(
        "一题一题地答，按回车交上一题，下一题马上出来。只和自己比：每次比上一次快一点、准一点。"));
    lead->setWordWrap(true);
    lead->setStyleSheet(QStringLiteral("font-size: 15px; color: #3b4b5c;"));
    layout->addWidget(lead);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(16);
    form->setVerticalSpacing(12);
    auto* topicLabel = new QLabel(QStringLiteral("题目"));
    topicLabel->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    topicBox_ = new QComboBox;
    topicBox_->setObjectName(QStringLiteral("topicBox"));
    topicBox_->setMaxVisibleItems(20);
    // One entry for each topic in the order of topics_, so the box's index is also the index
    // chosenTopic() uses. Sorting or filtering the box would break that match.
    for (const sheets::DrillTopic& t : topics_)
        topicBox_->addItem(qs(t.tabCaption) + u" › " + qs(t.family) + u" › " + qs(t.topic));
    topicLabel->setBuddy(topicBox_);
    form->addWidget(topicLabel, 0, 0);
    form->addWidget(topicBox_, 0, 1);

    auto* lengthLabel = new QLabel(QStringLiteral("长度"));
    lengthLabel->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    form->addWidget(lengthLabel, 1, 0, Qt::AlignTop);
    lengths_ = new QButtonGroup(this);
    auto* lengthRows = new QVBoxLayout;
    auto* timedRow = new QHBoxLayout;
    auto* countRow = new QHBoxLayout;
    timedRow->addWidget(new QLabel(QStringLiteral("限时：")));
    countRow->addWidget(new QLabel(QStringLiteral("不限时：")));
    for (std::size_t i = 0; i < sheets::kSprintLengths.size(); ++i) {
        const sheets::SprintLength& l = sheets::kSprintLengths[i];
        auto* b = new QRadioButton(qs(l.text()));
        b->setObjectName(u"length" + qs(l.text()));
        // The button's id is its place in kSprintLengths. chosenLength() and the restoring of the
        // saved length both rely on it. Buttons in the two rows share one group, so choosing a
        // timed length unchecks a counted one.
        lengths_->addButton(b, static_cast<int>(i));
        (l.timed() ? timedRow : countRow)->addWidget(b);
    }
    timedRow->addStretch();
    countRow->addStretch();
    lengths_->button(0)->setChecked(true);
    lengthRows->addLayout(timedRow);
    lengthRows->addLayout(countRow);
    form->addLayout(lengthRows, 1, 1);

    pauseBox_ = new QCheckBox(QStringLiteral("答错暂停：答错时计时停下，看清正确答案再接着答"));
    pauseBox_->setObjectName(QStringLiteral("pauseBox"));
    pauseBox_->setChecked(true);
    form->addWidget(pauseBox_, 2, 1);
    form->setColumnStretch(1, 1);
    layout->addLayout(form);

    setupBest_ = new QLabel;
    setupBest_->setObjectName(QStringLiteral("setupBest"));
    setupBest_->setWordWrap(true);
    setupBest_->setStyleSheet(QStringLiteral(
        "font-size: 16px; color: #1d3f66; background: #f3f8fd; border: 1px solid #bcd6ee;"
        " border-radius: 10px; padding: 10px;"));
    layout->addWidget(setupBest_);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("关闭"));
    close->setAutoDefault(false);  // Enter starts; only a click closes
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    startButton_ = new QPushButton(QStringLiteral("开始挑战"));
    startButton_->setObjectName(QStringLiteral("startButton"));
    startButton_->setDefault(true);
    startButton_->setStyleSheet(QStringLiteral(
        "QPushButton { background: #1d5fa8; color: white; font-size: 18px; font-weight: bold;"
        " border-radius: 8px; padding: 8px 28px; }"
        "QPushButton:disabled { background: #9bb6d3; }"));
    startButton_->setEnabled(problem_.isEmpty());
    connect(startButton_, &QPushButton::clicked, this, &SprintWindow::start);
    buttons->addWidget(close);
    buttons->addWidget(startButton_);
    layout->addLayout(buttons);

    // Connected last on purpose: filling topicBox_ above moves its index from -1 to 0, and
    // showBestOnSetup() would then have used setupBest_ before it was made.
    connect(topicBox_, &QComboBox::currentIndexChanged, this, &SprintWindow::showBestOnSetup);
    connect(lengths_, &QButtonGroup::idClicked, this, &SprintWindow::showBestOnSetup);
}

// Builds the page a sprint runs on. The question stands before the answer box and closing_ after
// it, so a row whose blank isn't at the end still reads as one line. The texts and the bar's range
// are set later, by start(), ask() and tick().
void SprintWindow::buildRun(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(16);
    auto* top = new QHBoxLayout;
    runTopic_ = new QLabel;
    runTopic_->setStyleSheet(QStringLiteral("font-size: 16px; color: #3b4b5c;"));
    runCount_ = new QLabel;
    runCount_->setObjectName(QStringLiteral("runCount"));
    runCount_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: #2e7d32;"));
    top->addWidget(runTopic_, 1);
    top->addWidget(runCount_);
    layout->addLayout(top);

    bar_ = new QProgressBar;
    bar_->setObjectName(QStringLiteral("timeBar"));
    bar_->setTextVisible(true);
    bar_->setAlignment(Qt::AlignCenter);
    bar_->setMinimumHeight(30);
    bar_->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #8cbce8; border-radius: 8px; background: #eef5fc;"
        " font-size: 15px; font-weight: bold; color: #1d3f66; }"
        "QProgressBar::chunk { background: #8fc7f4; border-radius: 7px; }"));
    layout->addWidget(bar_);
    layout->addStretch(2);

    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    question_ = new QLabel;
    question_->setObjectName(QStringLiteral("questionLabel"));
    question_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    question_->setTextFormat(Qt::PlainText);
    question_->setStyleSheet(QStringLiteral("font-size: 40px; font-weight: bold; color: #102a43;"));
    box_ = new QLineEdit;
    box_->setObjectName(QStringLiteral("answerBox"));
    box_->setAlignment(Qt::AlignCenter);
    box_->setMinimumWidth(170);
    box_->setMaximumWidth(260);
    box_->setMinimumHeight(64);
    box_->setStyleSheet(QStringLiteral(
        "QLineEdit { font-size: 40px; font-weight: bold; color: #1d5fa8; border: 3px solid #8cbce8;"
        " border-radius: 10px; padding: 2px 8px; }"
        "QLineEdit:focus { border-color: #1d5fa8; }"));
    closing_ = new QLabel;
    closing_->setTextFormat(Qt::PlainText);
    closing_->setStyleSheet(question_->styleSheet());
    line->addWidget(question_, 1);
    line->addWidget(box_);
    line->addWidget(closing_, 1);
    layout->addLayout(line);

    feedback_ = new QLabel;
    feedback_->setObjectName(QStringLiteral("feedbackLabel"));
    feedback_->setAlignment(Qt::AlignCenter);
    feedback_->setMinimumHeight(48);
    layout->addWidget(feedback_);
    layout->addStretch(3);

    auto* buttons = new QHBoxLayout;
    auto* hint = new QLabel(QStringLiteral("按回车交上一题"));
    hint->setStyleSheet(QStringLiteral("color: #6b7b8c; font-size: 14px;"));
    buttons->addWidget(hint);
    buttons->addStretch();
    auto* stop = new QPushButton(QStringLiteral("结束"));
    stop->setObjectName(QStringLiteral("stopButton"));
    // Keeps Enter from making this the dialog's default button, so ending early takes a deliberate
    // press.
    stop->setAutoDefault(false);
    connect(stop, &QPushButton::clicked, this, [this] { finish(); });
    buttons->addWidget(stop);
    layout->addLayout(buttons);

    // The window's own keyboard filter: what a page's box refuses, this box refuses too.
    connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString kept = qs(filtered(form_, text));
        if (kept != text) box_->setText(kept);
    });
    // Enter is taken here, whole: passed on, the one that answers the last question would press
    // the result page's button.
    box_->installEventFilter(this);
}

// Builds the result page with empty labels; showResult() fills them after each sprint. Both the
// again button here and the start button of the setup page call start(), so another round uses the
// topic, length and pause still chosen on the setup page.
void SprintWindow::buildResult(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(12);
    resultTitle_ = new QLabel;
    resultTitle_->setObjectName(QStringLiteral("resultTitle"));
    resultTitle_->setStyleSheet(
        QStringLiteral("font-size: 28px; font-weight: bold; color: #1d5fa8;"));
    layout->addWidget(resultTitle_);
    auto* tiles = new QHBoxLayout;
    resultRight_ = tile(QStringLiteral("resultRight"), page);
    resultRate_ = tile(QStringLiteral("resultRate"), page);
    resultAccuracy_ = tile(QStringLiteral("resultAccuracy"), page);
    tiles->addWidget(resultRight_);
    tiles->addWidget(resultRate_);
    tiles->addWidget(resultAccuracy_);
    layout->addLayout(tiles);
    resultBest_ = new QLabel;
    resultBest_->setObjectName(QStringLiteral("resultBest"));
    resultBest_->setWordWrap(true);
    resultBest_->setAlignment(Qt::AlignCenter);
    layout->addWidget(resultBest_);
    // An empty place for the chart that takes the spare height. showResult() puts a new chart view
    // here each time.
    chartHolder_ = new QVBoxLayout;
    layout->addLayout(chartHolder_, 1);
    resultNote_ = new QLabel;
    resultNote_->setObjectName(QStringLiteral("resultNote"));
    resultNote_->setWordWrap(true);
    resultNote_->setStyleSheet(QStringLiteral("font-size: 14px; color: #3b4b5c;"));
    layout->addWidget(resultNote_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* other = new QPushButton(QStringLiteral("换个题目"));
    connect(other, &QPushButton::clicked, this, [this] {
        // The sprint just finished may have changed the best score or the number of sprints, so
        // the text is read again before the page shows.
        showBestOnSetup();
        stack_->setCurrentIndex(0);
        topicBox_->setFocus();
    });
    auto* close = new QPushButton(QStringLiteral("关闭"));
    close->setAutoDefault(false);  // Enter starts; only a click closes
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    againButton_ = new QPushButton(QStringLiteral("再来一次"));
    againButton_->setObjectName(QStringLiteral("againButton"));
    againButton_->setDefault(true);
    connect(againButton_, &QPushButton::clicked, this, &SprintWindow::start);
    buttons->addWidget(other);
    buttons->addWidget(close);
    buttons->addWidget(againButton_);
    layout->addLayout(buttons);
}

// The pointer leads into topics_ and stays good as long as that vector isn't changed. It is null
// when the box has no entry, as after a failed load.
const sheets::DrillTopic* SprintWindow::chosenTopic() const {
    const int i = topicBox_->currentIndex();
    return i >= 0 && i < static_cast<int>(topics_.size()) ? &topics_[static_cast<std::size_t>(i)]
                                                          : nullptr;
}

// checkedId() is -1 when no button is checked; that or an id past the end falls back to the first
// length.
sheets::SprintLength SprintWindow::chosenLength() const {
    const int id = lengths_->checkedId();
    return id >= 0 && id < static_cast<int>(sheets::kSprintLengths.size())
               ? sheets::kSprintLengths[static_cast<std::size_t>(id)]
               : sheets::kSprintLengths[0];
}

// Reads the current child's whole record. Without a store the list is empty, so callers then find
// no past sprints and no best score.
std::vector<record::KeptSet> SprintWindow::childSets() {
    record::RecordStore* store = session_.store();
    if (store == nullptr) return {};
    session_.flush();  // the sprint just kept is read back with the others
    return store->sets(session_.child().id);
}

// Checks go from the strongest obstacle down: a problem that forbids starting, no topic, no open
// record, and only then the scores. The past sprints are picked by tab, topic and length together,
// so a best score is compared with others of the same kind.
void SprintWindow::showBestOnSetup() {
    if (!problem_.isEmpty()) {
        setupBest_->setText(u"现在不能挑战：" + problem_);
        return;
    }
    const sheets::DrillTopic* topic = chosenTopic();
    if (topic == nullptr) return;
    const sheets::SprintLength length = chosenLength();
    if (session_.store() == nullptr) {
        setupBest_->setText(QStringLiteral("学习记录没有打开：可以挑战，但成绩不会记下来。"));
        return;
    }
    const std::vector<sheets::SprintScore> past =
        sheets::pastSprints(childSets(), topic->tab, topic->topic, length);
    const std::optional<sheets::SprintScore> best = sheets::bestOf(past);
    const QString who = qs(session_.child().name);
    if (!best)
        setupBest_->setText(who + u" 还没有完成过 " + qs(length.text()) + u" 的「" +
                            qs(topic->topic) + u"」挑战。来定一个自己的成绩吧！");
    else
        setupBest_->setText(who + u" 的最好成绩（" + qs(length.text()) + u"）：" +
                            scoreText(*best, length) + u"，一共完成了 " +
                            QString::number(past.size()) + u" 次。");
}

// Both checks and begin() come before anything is changed, so when one of them fails the window
// stays on its page with its earlier sprint and settings as they were.
void SprintWindow::start() {
    const sheets::DrillTopic* topic = chosenTopic();
    if (topic == nullptr || !problem_.isEmpty()) return;
    if (!questions_.begin(*topic)) return;
    const sheets::SprintLength length = chosenLength();
    if (record::RecordStore* store = session_.store()) {
        // Saved at the start and not when a box is clicked, so the constructor next time finds the
        // choices of the last sprint that was really begun.
        store->setSetting(sheets::kPauseOnWrongSetting,
                          sheets::pauseOnWrongText(pauseBox_->isChecked()));
        store->setSetting(sheets::kSprintLengthSetting, length.text());
    }
    // Makes timers left from the sprint before harmless: afterMoment() and the timer that enables
    // the again button both compare the number they were given with this one.
    ++generation_;
    waiting_ = false;
    sprint_ = std::make_unique<sheets::Sprint>(length, clock_, pauseBox_->isChecked());
    runTopic_->setText(qs(topic->topic) + u"  ·  " + qs(length.text()) +
                       (pauseBox_->isChecked() ? QStringLiteral("  ·  答错暂停") : QString()));
    if (length.timed()) {
        // One step of the bar is one tick: a limit of 60000 milliseconds gives 600 steps. A
        // counted length uses one step for each question instead. tick() sets the bar's value in
        // the same units.
        bar_->setRange(0, static_cast<int>(length.limitMilliseconds() / kTickMs));
    } else {
        bar_->setRange(0, length.questions);
    }
    // The page must change before ask() and tick(): tick() returns at once on another page, and
    // the answer box can take the focus only where it is shown.
    stack_->setCurrentIndex(1);
    feedback_->clear();
    sprint_->start();
    ask();
    // Draws the bar now; the timer's first call comes only after a full interval.
    tick();
    ticker_->start();
}

// The question on screen, or null when no sprint is running: before the first start, once the
// sprint is over, or on another page.
const ExerciseRow* SprintWindow::currentRow() const {
    if (!sprint_ || sprint_->over() || stack_->currentIndex() != 1) return nullptr;
    return &questions_.current();
}

// Shows the current question with an empty, focused box. It also lifts the read-only state that
// submit() sets after a wrong answer, so each way to the next question has to pass through here.
void SprintWindow::ask() {
    const ExerciseRow& row = questions_.current();
    // Large on one line; a long worded question (interest, large numbers) smaller, and wrapped.
    const QString question = qs(row.question);
    const QString closing = qs(row.closing);
    const qsizetype length = question.size() + closing.size();
    // Question and closing are counted together as they share the line: up to 18 characters get 40
    // pixels, 19 to 30 get 28, and longer ones 22 with wrapping. A question of 16 with a closing
    // of 4 makes 20, so it gets 28.
    const int size = length <= 18 ? 40 : length <= 30 ? 28 : 22;
    const QString style =
        u"font-size: " + QString::number(size) + u"px; font-weight: bold; color: #102a43;";
    question_->setStyleSheet(style);
    closing_->setStyleSheet(style);
    question_->setWordWrap(length > 30);
    closing_->setWordWrap(length > 30);
    question_->setText(question);
    closing_->setText(closing);
    box_->setAccessibleName(qs(questionText(row, "____")));
    box_->clear();
    box_->setReadOnly(false);
    box_->setFocus();
    // The number is that of the question being asked: after 4 answers it reads 5.
    runCount_->setText(u"第 " + QString::number(sprint_->answered() + 1) + u" 题   答对 " +
                       QString::number(sprint_->right()));
}

// Called for each Enter in the answer box. While a wrong answer is being shown, or once the sprint
// is over, Enter gives no answer and only refreshes the bar; tick() then also finishes a sprint
// whose time is up.
void SprintWindow::submit() {
    if (!sprint_ || waiting_ || sprint_->over()) {
        tick();
        return;
    }
    const QString typed = box_->text().trimmed();
    if (typed.isEmpty()) return;  // a stray Enter is no answer
    // Copied, not referenced: after answer() the same current() is where ask() finds the next
    // question, while the sprint needs the row that was answered.
    const ExerciseRow row = questions_.current();
    const sheets::MarkedAnswer marked = questions_.answer(filtered(form_, typed));
    if (!sprint_->answer(row, marked)) {  // the time was up before the answer came
        finish();
        return;
    }
    // The answer was taken and it ended the sprint, for instance as the last of a counted length.
    // The result page follows at once, so a wrong last answer gets no moment of its own.
    if (sprint_->over()) {
        finish();
        return;
    }
    // A right answer brings the next question without delay. The tick mark stays above it until
    // the next wrong answer or the next start replaces or clears it.
    if (marked.mark == Mark::Right) {
        feedback_->setStyleSheet(u"font-size: 26px; font-weight: bold; color: " +
                                 kRightColour.name() + u';');
        feedback_->setText(QStringLiteral("√"));
        ask();
        tick();
        return;
    }
    // The right answer shows for a moment; the next question follows it.
    waiting_ = true;
    box_->setReadOnly(true);
    feedback_->setStyleSheet(u"font-size: 26px; font-weight: bold; color: " + kWrongColour.name() +
                             u';');
    feedback_->setText(u"× 正确答案是 " + qs(sheets::shownAnswer(marked.expected)) +
                       (sprint_->paused() ? QStringLiteral("（计时暂停）") : QString()));
    // The number is kept by value, so the call can tell whether its sprint is still the current
    // one. With the window as context, the call is dropped if the window is deleted first.
    const int generation = generation_;
    QTimer::singleShot(options_.momentMs, this, [this, generation] { afterMoment(generation); });
    tick();
}

// Ends the display of a wrong answer. It does nothing if the sprint was finished or another one
// started in the meantime, since both change generation_.
void SprintWindow::afterMoment(int generation) {
    if (generation != generation_ || !sprint_ || !waiting_) return;
    waiting_ = false;
    sprint_->resume();
    // Without the pause, time may have run out while the right answer was shown; asking another
    // question then would be too late.
    if (sprint_->over()) {
        finish();
        return;
    }
    feedback_->clear();
    ask();
    tick();
}

// Redraws the bar and ends the sprint when its time is up. The ticker calls it, and so do the
// methods that change what the bar shows. Outside the run page it does nothing, so a late call
// can't disturb a result.
void SprintWindow::tick() {
    if (!sprint_ || stack_->currentIndex() != 1) return;
    if (sprint_->over()) {
        finish();
        return;
    }
    const sheets::SprintLength& length = sprint_->length();
    if (length.timed()) {
        const std::int64_t left = sprint_->millisecondsLeft();
        // Rounded up, so the bar is empty only when nothing is left: 250 milliseconds make 3
        // steps. The seconds below go the same way: 59001 milliseconds count as 60 and show as
        // 1:00.
        bar_->setValue(static_cast<int>((left + kTickMs - 1) / kTickMs));
        const std::int64_t seconds = (left + 999) / 1000;
        bar_->setFormat(u"还剩 " + QString::number(seconds / 60) + u':' +
                        QString::number(seconds % 60).rightJustified(2, u'0') +
                        (sprint_->paused() ? QStringLiteral("  暂停中") : QString()));
    } else {
        // The bar counts questions down, while the time used is shown in whole seconds rounded
        // down: 12900 milliseconds show as 12.
        bar_->setValue(sprint_->questionsLeft());
        bar_->setFormat(u"还剩 " + QString::number(sprint_->questionsLeft()) + u" 题   用时 " +
                        QString::number(sprint_->counted() / 1000) + u" 秒" +
                        (sprint_->paused() ? QStringLiteral("  暂停中") : QString()));
    }
}

// The one way out of a running sprint: from the clock, the last answer, the end button, Escape or
// closing. The page check lets only the first call through, since that call leaves page 1 straight
// away.
void SprintWindow::finish() {
    if (!sprint_ || stack_->currentIndex() != 1) return;
    // The result page first: reading the record below lets events in, and none of them may
    // finish this sprint a second time.
    stack_->setCurrentIndex(2);
    ticker_->stop();
    // Cancels the moment of a wrong answer that may still be pending, which would otherwise ask a
    // new question behind the result page.
    ++generation_;
    waiting_ = false;
    // Time that ran out ends the sprint at its limit, however late this runs; "结束" before
    // then ends it early.
    sprint_->stop();
    // Asked after stop(), because it tells a sprint that reached its limit from one ended early.
    // Only the first kind is put on the chart.
    const bool complete = sprint_->complete();
    const sheets::DrillTopic& topic = questions_.topic();
    const sheets::SprintLength length = sprint_->length();

    // Read before this sprint is kept. Read afterwards, the list would hold this sprint too: a new
    // best would be compared with itself, and the chart would show it twice.
    std::vector<sheets::SprintScore> past =
        sheets::pastSprints(childSets(), topic.tab, topic.topic, length);
    const std::optional<sheets::SprintScore> bestBefore = sheets::bestOf(past);

    // The sprint gives the rows with their answers; topic, caption, page, tab and family are added
    // here, since pastSprints() later looks for the sprint by tab and topic.
    ExerciseSet set = sprint_->set();
    const ExerciseSet& from = questions_.currentSet();
    set.topic = topic.topic;
    set.caption = from.caption;
    set.page = from.page;
    set.tab = topic.tab;
    set.family = topic.family;
    // A number of the window's own count: no page's set of this run shares it.
    set.draw = ++form_.setsDrawn;
    // A sprint without a marked answer is not kept and raises no signal. The length's text goes
    // with the set, so that later sprints can be compared with those of the same length.
    if (set.marked()) {
        session_.keepSet(set, record::Mode::Sprint, length.text());
        Q_EMIT sprintKept();
    }
    showResult(set, complete, bestBefore, std::move(past));
}

// Fills the result page from the finished set. `past` holds the earlier sprints without this one
// and is taken by value, because this sprint is added to it and old ones are cut off for the
// chart.
void SprintWindow::showResult(const ExerciseSet& kept, bool complete,
                              const std::optional<sheets::SprintScore>& bestBefore,
                              std::vector<sheets::SprintScore> past) {
    const sheets::SprintLength length = sprint_->length();
    // Scored from the set that is kept, not from the running counters, so the page uses the same
    // rule as a score read back from the record.
    const sheets::SprintScore now = sheets::scoreOf(kept);
    stack_->setCurrentIndex(2);
    resultTitle_->setText(!complete        ? QStringLiteral("挑战结束")
                          : length.timed() ? QStringLiteral("时间到！")
                                           : QStringLiteral("全部答完！"));
    resultRight_->setText(tileText(QString::number(now.right),
                                   u"答对的题（共答 " + QString::number(now.answered) + u" 题）"));
    resultRate_->setText(tileText(tenthsText(now.tenthsPerMinute()), QStringLiteral("每分钟答对")));
    resultAccuracy_->setText(
        tileText(QString::number(now.accuracyPercent()) + u'%', QStringLiteral("正确率")));

    QString best;
    QString colour = QStringLiteral("#1d3f66");
    // New and Not read *bestBefore without a check, so they depend on bestNews() giving them only
    // when there is an earlier best. None covers both a sprint ended early and a whole one without
    // a score, so its text is chosen by `complete`.
    switch (sheets::bestNews(now, complete, bestBefore)) {
        case sheets::BestNews::New:
            best = u"★ 新纪录！ " + scoreText(now, length) + u"，超过了以前最好的 " +
                   scoreText(*bestBefore, length) + u"。";
            colour = QStringLiteral("#c77800");
            break;
        case sheets::BestNews::First:
            best = u"这是你第一次完成 " + qs(length.text()) + u" 的这个挑战：" +
                   scoreText(now, length) + u"。下次试着超过它！";
            break;
        case sheets::BestNews::Not:
            best = u"最好成绩：" + scoreText(*bestBefore, length) + u"。再接再厉，下次超过它！";
            break;
        case sheets::BestNews::None:
            best = complete ? QStringLiteral("这次没有答对的题。慢一点也没关系，先答对！")
                            : QStringLiteral("中途结束的挑战记在学习记录里，但不算成绩。");
            if (bestBefore) best += u" 最好成绩：" + scoreText(*bestBefore, length) + u'。';
            break;
    }
    resultBest_->setStyleSheet(u"font-size: 19px; font-weight: bold; color: " + colour + u';');
    resultBest_->setText(best);

    // What was answered and not right counts as wrong; questions not reached are left out. With 12
    // answered and 9 right the note speaks of 3.
    const int wrong = now.answered - now.right;
    QString note;
    if (session_.store() == nullptr)
        note = QStringLiteral("学习记录没有打开，这次挑战没有记下来。");
    else if (now.answered == 0)
        note = QStringLiteral("这次没有答题，不记进学习记录。");
    else
        note = u"这次挑战已记进 " + qs(session_.child().name) + u" 的学习记录（方式：挑战）" +
               (wrong > 0 ? u"，答错的 " + QString::number(wrong) + u" 道题放进了错题本。"
                          : QStringLiteral("。"));
    resultNote_->setText(note);

    // The chart: the latest whole sprints of this topic and length, this one last.
    while (QLayoutItem* item = chartHolder_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // A sprint ended early or without an answer stays off the chart, which then shows the earlier
    // ones alone.
    if (complete && now.answered > 0) {
        past.push_back(now);
    }
    // The oldest go first: of 23 sprints the first 3 are dropped. The x axis then counts from 1
    // within those shown, not from the child's first sprint.
    if (past.size() > static_cast<std::size_t>(kChartSprints))
        past.erase(past.begin(), past.end() - kChartSprints);
    auto* chart = new QChart;
    chart->setTitle(u"最近 " + QString::number(past.size()) + u" 次「" +
                    qs(questions_.topic().topic) + u"」" + qs(length.text()) + u" 挑战");
    chart->legend()->hide();
    auto* line = new QLineSeries;
    line->setPen(QPen(kBlue, 3));
    line->setPointsVisible(true);
    line->setPointLabelsVisible(true);
    line->setPointLabelsClipping(false);
    line->setPointLabelsFormat(QStringLiteral("@yPoint"));
    // Starts at 1 so that the y axis keeps some height when there are no points or all of them are
    // 0.
    double most = 1;
    for (std::size_t i = 0; i < past.size(); ++i) {
        const double v = chartValue(past[i], length);
        line->append(static_cast<qreal>(i + 1), v);
        most = std::max(most, v);
    }
    chart->addSeries(line);
    // A separate series, because one point of the line can't simply be given this larger size and
    // other colours. It is added after the line and drawn over it.
    auto* last = new QScatterSeries;
    last->setMarkerSize(14);
    last->setColor(QColor(0xF5, 0xA6, 0x23));
    last->setBorderColor(QColor(0xC7, 0x78, 0x00));
    if (complete && !past.empty())
        last->append(static_cast<qreal>(past.size()), chartValue(past.back(), length));
    chart->addSeries(last);
    auto* xAxis = new QValueAxis;
    // Half a step of room on each side keeps the outer points off the edges: 12 sprints give 0.5
    // to 12.5. Ticks are anchored at 1 so they fall on whole numbers; above 10 sprints every
    // second one is marked: 1, 3, 5 and so on.
    xAxis->setRange(0.5, static_cast<qreal>(std::max<std::size_t>(past.size(), 1)) + 0.5);
    xAxis->setLabelFormat(QStringLiteral("%d"));
    xAxis->setTickType(QValueAxis::TicksDynamic);
    xAxis->setTickAnchor(1);
    xAxis->setTickInterval(past.size() > 10 ? 2 : 1);
    xAxis->setTitleText(QStringLiteral("第几次"));
    auto* yAxis = new QValueAxis;
    // Leaves room above the highest point for its label: a best of 10 gives 13, which
    // applyNiceNumbers() may then widen to round steps.
    yAxis->setRange(0, most * 1.2 + 1);
    yAxis->applyNiceNumbers();
    yAxis->setLabelFormat(length.timed() ? QStringLiteral("%d") : QStringLiteral("%.1f"));
    yAxis->setTitleText(length.timed() ? QStringLiteral("答对的题") : QStringLiteral("每分钟答对"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    // attachAxis() works only for a series and an axis that already belong to the chart, so this
    // follows the addSeries() and addAxis() calls.
    for (QXYSeries* s : {static_cast<QXYSeries*>(line), static_cast<QXYSeries*>(last)}) {
        s->attachAxis(xAxis);
        s->attachAxis(yAxis);
    }
    auto* view = new QChartView(chart);
    view->setObjectName(QStringLiteral("sprintChart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    chartHolder_->addWidget(view);
    // A moment before Enter can start again: an answer typed as the time ran out must not.
    againButton_->setEnabled(false);
    // finish() has already raised generation_, so this is the result's own number. If a new sprint
    // starts before the time is up, the timer leaves the button and the focus alone.
    const int generation = generation_;
    QTimer::singleShot(kRestRunMs, this, [this, generation] {
        if (generation != generation_) return;
        againButton_->setEnabled(true);
        againButton_->setFocus();
    });
}

// Catches both Enter keys, the main one and the keypad's, before the answer box sees them.
// Returning true ends the event there; other keys go on to the box as usual.
bool SprintWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            submit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SprintWindow::closeEvent(QCloseEvent* event) {
    // Closing mid-sprint ends it as "结束" does: the answers given are kept.
    if (sprint_ && stack_->currentIndex() == 1) finish();
    QDialog::closeEvent(event);
}

void SprintWindow::reject() {
    // Escape mid-sprint ends it as "结束" does.
    if (sprint_ && stack_->currentIndex() == 1) finish();
    QDialog::reject();
}

void SprintWindow::keyPressEvent(QKeyEvent* event) {
    // Enter belongs to the answer box while a sprint runs; Escape closes as a dialog's does.
    // (the box's own Enter submits; one that reaches the window presses no hidden button).
    if (stack_->currentIndex() == 1 &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Accepting the event also keeps it from travelling on to the parent window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Keeps one sprint window at a time. While it is open, another call only brings it to the front
// and its other arguments are not used, so a running sprint isn't disturbed.
void openSprintWindow(QWidget* parent, Form1& form, RecordSession& session, ContentOpener& opener) {
    // The pointer becomes null by itself when the window is deleted on closing, and the next call
    // then makes a new one.
    static QPointer<SprintWindow> open;
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new SprintWindow(form, session, opener, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The constructor can't return a failure, so it is asked for here. This window was never shown
    // and so won't be closed, which means deletion on closing can't happen; it is deleted by hand.
    if (!window->problem().isEmpty()) {
        QMessageBox::warning(parent, QString::fromUtf8(kTitle), window->problem());
        delete window;
        return;
    }
    open = window;
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace zorvel::view
