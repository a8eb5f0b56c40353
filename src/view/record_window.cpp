/*
 * Shows one child's kept sets in a dialog and writes them out as CSV. The constructor reads the
 * sets from the store once, and what that read finds decides between a plain note and three tabbed
 * pages. The pages, the row table under the set list and the export all work from that one list in
 * memory, so they agree with each other, and a set kept later appears when the window is opened
 * anew. Choosing a line in the set list leads through its model back to a position in the list,
 * which fills the row table. The opening function closes the window it showed before, so that a
 * new one takes its place.
 */
#include "view/record_window.h"

#include <QAbstractTableModel>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPen>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "view/conversions.h"

namespace zorvel::view {

namespace {

// The role the topic table sorts by: numbers as numbers, times as seconds, tabs by their number.
constexpr int kSortRole = Qt::UserRole + 1;
// The chart shows this many of the latest days with practice; more would crowd its labels.
constexpr int kChartDays = 30;

// Green draws both the chart's percentage line and the √ of a right row; red is for the × of a
// wrong one.
const QColor kRightColour(0x2E, 0x7D, 0x32);
const QColor kWrongColour(0xC6, 0x28, 0x28);

// Without rows there is no share to state, so a dash stands there; "0%" would read as everything
// wrong.
QString percentText(const record::Totals& t) {
    return t.rows == 0 ? QStringLiteral("—") : QString::number(t.rightPercent()) + u'%';
}

// Splits by whole numbers, so nothing is rounded: 123 gives "12.3 秒" and 40 gives "4.0 秒". The
// number must not be negative, as the remainder would then bring a second minus sign behind the
// point.
QString tenthsText(int tenths) {
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10) + u" 秒";
}

// "2026-12-17 08:05": seconds say nothing to a parent here.
QString minuteText(std::int64_t seconds) {
    // The first 16 characters are the date, a space, the hour and the minute. This relies on
    // localTimeText putting them first at that fixed width.
    return qs(record::localTimeText(seconds)).left(16);
}

QString topicPath(const std::string& tab, const std::string& family, const std::string& topic) {
    return qs(tab) + u" · " + qs(family) + u" · " + qs(topic);
}

// The size is scaled from the label's own font, so headings grow with the font the user has set.
// The label has no parent yet; the layout it is added to gives it one.
QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    label->setFont(f);
    return label;
}

// The dimmer colour is taken from the palette by role instead of being fixed, so it follows a
// light or a dark theme.
QLabel* hint(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// One figure of the week: the number large, what it counts below it.
QFrame* figureCard(const QString& objectName, const QString& value, const QString& caption) {
    auto* card = new QFrame;
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(card);
    auto* number = new QLabel(value);
    // The name goes to the number's label, not to the card, so looking a figure up by name gives
    // the label whose text is the value.
    number->setObjectName(objectName);
    number->setAlignment(Qt::AlignCenter);
    QFont f = number->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 2.0);
    number->setFont(f);
    auto* words = new QLabel(caption);
    words->setAlignment(Qt::AlignCenter);
    layout->addWidget(number);
    layout->addWidget(words);
    return card;
}

// The child's sets, newest first, over the window's own list of them (which stays oldest first,
// as the store and the export have it).
class SetListModel final : public QAbstractTableModel {
public:
    explicit SetListModel(const std::vector<record::KeptSet>& sets, QObject* parent)
        : QAbstractTableModel(parent), sets_(sets) {
        // Sorts positions and leaves the sets where they are. With sets marked at 100, 300 and
        // 200, order_ becomes 1, 2, 0: the top line shows the set at position 1.
        order_.resize(sets.size());
        for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            const auto& x = sets_[static_cast<std::size_t>(a)];
            const auto& y = sets_[static_cast<std::size_t>(b)];
            // Times are whole seconds, so two sets can share one; the higher id then comes first,
            // which keeps the order definite.
            if (x.markedAt != y.markedAt) return x.markedAt > y.markedAt;
            return x.id > y.id;
        });
    }
    // The index in the window's list of the set on this line.
    int setIndex(int line) const { return order_[static_cast<std::size_t>(line)]; }

    int rowCount(const QModelIndex& parent) const override {
        // A table has no rows below a cell. Qt asks with a valid parent for children of a cell,
        // and the answer to that must be 0.
        return parent.isValid() ? 0 : static_cast<int>(order_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 5; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // One name for each column counted by columnCount and handled in data(); a new column has
        // to be added in all three places.
        static const char16_t* const names[] = {u"时间", u"标签", u"题目", u"做对", u"用时"};
        return QString::fromUtf16(names[section]);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // The row is a line of the view, so it goes through setIndex before it can index sets_.
        // The index must be valid, since its row is used directly.
        const auto& set = sets_[static_cast<std::size_t>(setIndex(index.row()))];
        // Columns 3 and 4 hold the figures, which are easier to compare down the column when they
        // end at the same edge.
        if (role == Qt::TextAlignmentRole && index.column() >= 3)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
            case 0: return minuteText(set.markedAt);
            case 1: return qs(set.tabCaption);
            case 2: return QString(qs(set.family) + u" · " + qs(set.topic));
            case 3:
                return QString(QString::number(set.rightCount()) + u" / " +
                               QString::number(set.rows.size()));
            case 4: return QString(QString::number(set.seconds) + u" 秒");
        }
        return {};
    }

private:
    // A reference to the window's list, not a copy. The list has to outlive this model and keep
    // its order and length, because order_ holds positions in it.
    const std::vector<record::KeptSet>& sets_;
    std::vector<int> order_;
};

QStandardItem* item(const QString& text, const QVariant& sortKey, bool number = false) {
    auto* it = new QStandardItem(text);
    // Sorting by the shown text would put "10 组" before "9 组"; with the number itself as the key,
    // 9 comes before 10.
    it->setData(sortKey, kSortRole);
    it->setEditable(false);
    if (number) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

// Replaces path separators, characters that Windows refuses in file names and control characters,
// one for one: "a/b" becomes "a_b". The text is taken by value, so the caller's name stays as it
// is.
QString safeFileNamePart(QString text) {
    for (QChar& c : text)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20) c = u'_';
    return text;
}

}  // namespace

// Returns true once the file stands complete under its name. On failure it returns false and puts
// a sentence for the user into `error`, which may be null; on success `error` is left alone.
// QSaveFile collects the bytes in a temporary file, so a failed export leaves an earlier file of
// the same name as it was.
bool exportRecordCsv(const QString& path, const std::string& childName,
                     const std::vector<record::KeptSet>& sets, QString* error) {
    const std::string bytes = record::csvOf({{childName, sets}});
    QSaveFile file(path);
    // Gives back false so that each failing step can report and leave in one return statement.
    auto fail = [&](const QString& why) {
        if (error != nullptr)
            *error = u"没能写入文件 " + QDir::toNativeSeparators(path) + u"。\n" + why;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(u"这个位置可能不能写入，请换一个文件夹再试。（" + file.errorString() + u"）");
    // A write can fail outright, giving -1, or take fewer bytes than asked. Comparing with the
    // full size catches both.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return fail(u"磁盘可能满了。（" + file.errorString() + u"）");
    }
    // This is the step that puts the finished file under the chosen name. It can still fail after
    // every write has succeeded, so its result counts as well.
    if (!file.commit()) return fail(u"保存没有完成。（" + file.errorString() + u"）");
    return true;
}

// A child "a/b" on 17 December 2026 gets "学习记录-a_b-2026-12-17.csv". Just the name is cleaned of
// separators; the other parts are made here. The day is the local one, so it matches the days
// shown in the window.
QString recordExportName(const QString& childName, std::int64_t now) {
    return u"学习记录-" + safeFileNamePart(childName) + u'-' +
           qs(record::localDayText(record::localDay(now))) + u".csv";
}

RecordWindow::RecordWindow(record::RecordStore& store, const record::RecordClock& clock,
                           std::int64_t childId, const QString& childName, QWidget* parent)
    : QDialog(parent), store_(store), clock_(clock), childId_(childId), childName_(childName) {
    setObjectName(QStringLiteral("RecordWindow"));
    setWindowTitle(u"学习记录 - " + childName_);
    setSizeGripEnabled(true);
    // Minimise and maximise too: a parent may want the tables large.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // Comes before any page is built: it fills sets_, which the pages read, and state_, which the
    // switch below depends on.
    load();

    auto* layout = new QVBoxLayout(this);
    auto* title = heading(childName_ + u" 的学习记录");
    title->setObjectName(QStringLiteral("recordTitle"));
    layout->addWidget(title);

    stack_ = new QStackedWidget;
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("recordNote"));
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    note_->setMargin(24);
    // The first page added to a stack is its current one, so the note shows by itself and the two
    // cases without sets just give it a text.
    stack_->addWidget(note_);

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("recordTabs"));
    auto* overview = new QWidget;
    auto* topics = new QWidget;
    auto* setsPage = new QWidget;
    tabs->addTab(overview, QStringLiteral("概况"));
    tabs->addTab(topics, QStringLiteral("各个题目"));
    tabs->addTab(setsPage, QStringLiteral("每一组题"));
    stack_->addWidget(tabs);
    layout->addWidget(stack_, 1);

    auto* buttons = new QHBoxLayout;
    exportButton_ = new QPushButton(QStringLiteral("导出…"));
    exportButton_->setObjectName(QStringLiteral("exportButton"));
    exportButton_->setToolTip(
        QStringLiteral("把这个孩子的每一道题存成 CSV 表格，可以用 WPS 或 Excel 打开"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press one
    // of them. Neither exporting nor closing should happen that way.
    exportButton_->setAutoDefault(false);
    connect(exportButton_, &QPushButton::clicked, this, [this] { exportWithDialog(); });
    auto* close = new QPushButton(QStringLiteral("关闭"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exportButton_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The three pages are filled in the Shown case alone. In the others they stay empty behind the
    // note, and setList_, setCaption_ and rowTable_ are not created here, so nothing may call
    // showSet then.
    switch (state_) {
        case State::Unreadable:
            note_->setText(
                QStringLiteral("现在读不出学习记录，所以这里没有可以显示的内容。\n"
                               "练习照常可以做；如果一直这样，请看程序开始时关于学习记录的提示。"));
            break;
        case State::Empty:
            note_->setText(
                QStringLiteral("还没有练习记录。做完一组题，点“提交答案”以后，这里就会记下来。"));
            break;
        case State::Shown:
            buildOverview(overview);
            buildTopics(topics);
            buildSets(setsPage);
            stack_->setCurrentWidget(tabs);
            break;
    }
    exportButton_->setEnabled(state_ == State::Shown);
    resize(960, 680);
}

// Left to itself, Qt would delete the child widgets in the base class's destructor, which runs
// after the members are gone. The model belongs to a page inside the stack, so it goes along with
// it, and a deleted child leaves its parent's list, so it is not deleted twice.
RecordWindow::~RecordWindow() {
    // The set list's model reads sets_: the pages go before the members do.
    delete stack_;
}

// Tells two kinds of nothing apart. Sets found settle it at once; without any, the list of
// children is asked for, and the guest's presence there shows that the record can be read and this
// child simply has no sets.
void RecordWindow::load() {
    sets_ = store_.sets(childId_);
    if (!sets_.empty()) {
        state_ = State::Shown;
        return;
    }
    // A record that works always holds the guest: no child at all means it can't be read.
    state_ = store_.children().empty() ? State::Unreadable : State::Empty;
}

void RecordWindow::buildOverview(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    // A count of days, so plain subtraction works: today - 6 up to today is seven days with both
    // ends counted, for example 2026-12-11 to 2026-12-17.
    const std::int64_t today = record::localDay(clock_.now());
    const record::Totals week = record::weekTotals(sets_, clock_.now());
    layout->addWidget(heading(u"最近七天（" + qs(record::localDayText(today - 6)) + u" 至 " +
                              qs(record::localDayText(today)) + u"）"));
    auto* cards = new QHBoxLayout;
    cards->addWidget(figureCard(QStringLiteral("weekSets"), QString::number(week.sets),
                                QStringLiteral("做了几组题")));
    cards->addWidget(figureCard(QStringLiteral("weekRows"), QString::number(week.rows),
                                QStringLiteral("一共几道题")));
    cards->addWidget(
        figureCard(QStringLiteral("weekRight"), percentText(week), QStringLiteral("做对的比例")));
    cards->addWidget(figureCard(QStringLiteral("weekMinutes"),
                                QString::number(week.minutes()) + u" 分钟",
                                QStringLiteral("一共用时")));
    layout->addLayout(cards);
    // The hint can promise earlier records below, because this page is built only when sets_ is
    // not empty.
    if (week.sets == 0)
        layout->addWidget(hint(QStringLiteral("这七天还没有练习。下面是以前的记录。")));

    auto* lower = new QHBoxLayout;
    layout->addLayout(lower, 1);

    // The chart: sets a day as bars on the right-hand scale, right answers in percent as a line
    // on the left-hand one, over the latest days with practice.
    std::vector<record::DayFigures> days = record::daysOf(sets_);
    // Drops days from the front, where the oldest are expected: of 34 days the first 4 go and 30
    // stay. The check on the size is needed, as stepping back 30 from the end of a shorter list
    // would pass its beginning.
    if (days.size() > static_cast<std::size_t>(kChartDays))
        days.erase(days.begin(), days.end() - kChartDays);
    auto* chart = new QChart;
    chart->setTitle(u"最近 " + QString::number(days.size()) + u" 个练习日");
    auto* bars = new QBarSeries;
    // The two scales are told apart in the legend: a parent reads words there more readily than a
    // turned title on each side.
    auto* perDay = new QBarSet(QStringLiteral("每天做的组数（右边的刻度）"));
    perDay->setColor(QColor(0x90, 0xCA, 0xF9));
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("每天的正确率（左边的刻度）"));
    line->setPen(QPen(kRightColour, 3));
    line->setPointsVisible(true);
    // A day of 100% puts its label above the plot; it is shown all the same.
    line->setPointLabelsClipping(false);
    line->setPointLabelsVisible(true);
    line->setPointLabelsFormat(QStringLiteral("@yPoint%"));
    QStringList labels;
    // Starts at 1 rather than 0 so that the right-hand scale has some height, and at least two
    // ticks, whatever the days hold.
    int mostSets = 1;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const record::Totals& t = days[i].totals;
        *perDay << t.sets;
        // A category axis centres its categories on 0, 1, 2 and so on, so using the day's position
        // as x puts each point over the middle of that day's bar.
        line->append(static_cast<qreal>(i), t.rightPercent());
        labels << qs(record::localDayText(days[i].day)).mid(5);  // "12-17"
        mostSets = std::max(mostSets, t.sets);
    }
    bars->append(perDay);
    chart->addSeries(bars);
    chart->addSeries(line);
    auto* dayAxis = new QBarCategoryAxis;
    dayAxis->append(labels);
    // Series and axis must both belong to the chart before attachAxis can join them, so each axis
    // is added first and attached after. Both series share this one, which keeps bars and points
    // in step.
    chart->addAxis(dayAxis, Qt::AlignBottom);
    bars->attachAxis(dayAxis);
    line->attachAxis(dayAxis);
    auto* percentAxis = new QValueAxis;
    percentAxis->setRange(0, 100);
    // Six ticks over 0 to 100 fall on 0, 20, 40, 60, 80 and 100.
    percentAxis->setTickCount(6);
    percentAxis->setLabelFormat(QStringLiteral("%d%%"));
    chart->addAxis(percentAxis, Qt::AlignLeft);
    line->attachAxis(percentAxis);
    auto* setAxis = new QValueAxis;
    setAxis->setLabelFormat(QStringLiteral("%d"));
    if (mostSets <= 10) {
        // One line per whole set: a scale of halves would show the same label twice.
        setAxis->setRange(0, mostSets);
        // The extra tick is the one at zero: with 4 sets on the busiest day there are 5 ticks, 0
        // to 4, one set apart.
        setAxis->setTickCount(mostSets + 1);
    } else {
        setAxis->setRange(0, mostSets);
        // Above ten sets a line for each would crowd the scale, so Qt picks round steps and may
        // adjust the range to fit them.
        setAxis->applyNiceNumbers();
    }
    chart->addAxis(setAxis, Qt::AlignRight);
    bars->attachAxis(setAxis);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The view takes over the chart, and the chart owns its series and axes, so deleting the page
    // frees them all.
    auto* chartView = new QChartView(chart);
    chartView->setObjectName(QStringLiteral("dayChart"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumSize(360, 260);
    lower->addWidget(chartView, 3);

    auto* weakBox = new QVBoxLayout;
    weakBox->addWidget(heading(QStringLiteral("最需要多练的题目")));
    // Drawn from the whole record, unlike the cards above, which cover seven days. At most five
    // topics are listed.
    const std::vector<record::TopicFigures> weakest =
        record::weakestTopics(record::topicsOf(sets_), 5);
    auto* weakList = new QListWidget;
    weakList->setObjectName(QStringLiteral("weakestList"));
    weakList->setWordWrap(true);
    weakList->setSpacing(4);
    int place = 0;
    for (const record::TopicFigures& t : weakest) {
        auto* entry = new QListWidgetItem(
            QString::number(++place) + u". " + topicPath(t.tabCaption, t.family, t.topic) +
            u"\n    正确率 " + percentText(t.totals) + u"（" + QString::number(t.totals.rows) +
            u" 道题做对 " + QString::number(t.totals.right) + u" 道）");
        weakList->addItem(entry);
    }
    if (weakest.empty()) {
        weakBox->addWidget(hint(QStringLiteral("还没有做错过的题目，真棒！")));
        // The list goes into the layout either way; hidden, it leaves no empty frame beside the
        // praise.
        weakList->hide();
    } else {
        weakBox->addWidget(hint(QStringLiteral("按正确率从低到高，只算做错过的题目。")));
    }
    weakBox->addWidget(weakList, 1);
    lower->addLayout(weakBox, 2);
}

void RecordWindow::buildTopics(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        hint(QStringLiteral("每个题目练过几组、做对的比例、平均每道题用的时间。点表头可以按这一列排"
                            "序，再点一次反过来排。")));
    // A view does not own its model, so the page is made the parent and the two go together.
    auto* model = new QStandardItemModel(page);
    model->setHorizontalHeaderLabels({QStringLiteral("标签"), QStringLiteral("类别"),
                                      QStringLiteral("题目"), QStringLiteral("练习次数"),
                                      QStringLiteral("正确率"), QStringLiteral("平均每题用时"),
                                      QStringLiteral("最近练习")});
    // Has to be the role under which item() stores its keys; with another role the columns would
    // not sort by them.
    model->setSortRole(kSortRole);
    for (const record::TopicFigures& t : record::topicsOf(sets_)) {
        // A topic without rows has no percentage: it sorts below 0%.
        const int percent = t.totals.rows == 0 ? -1 : t.totals.rightPercent();
        // The cells must stand in the order of the header labels above. Each pairs the text shown
        // with its sort key: 120 tenths appear as "12.0 秒" but sort as 120, after "9.5 秒" with 95.
        // The last column sorts by full seconds, though it shows minutes.
        model->appendRow(
            {item(qs(t.tabCaption), t.tab), item(qs(t.family), qs(t.family)),
             item(qs(t.topic), qs(t.topic)),
             item(QString::number(t.totals.sets) + u" 组", t.totals.sets, true),
             item(percentText(t.totals), percent, true),
             item(tenthsText(t.tenthsPerRow()), t.tenthsPerRow(), true),
             item(minuteText(t.lastMarkedAt), QVariant(static_cast<qlonglong>(t.lastMarkedAt)))});
    }
    auto* table = new QTableView;
    table->setObjectName(QStringLiteral("topicTable"));
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    // Turning this on sorts at once and lets clicks on the header sort later, so the rows and the
    // sort role are in place beforehand.
    table->setSortingEnabled(true);
    // Tab by tab, each tab's families and topics as the tree has them.
    table->sortByColumn(0, Qt::AscendingOrder);
    // The call without a column sets every column, so it comes before the one that gives the
    // topic's column the spare width; the other way round it would undo it. The columns exist only
    // once the model is set.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(table);
}

void RecordWindow::buildSets(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(hint(QStringLiteral("最新的在最上面。点选一组，下面就列出这组的每一道题。")));
    auto* split = new QSplitter(Qt::Vertical);
    layout->addWidget(split, 1);

    auto* model = new SetListModel(sets_, page);
    setList_ = new QTableView;
    setList_->setObjectName(QStringLiteral("setList"));
    // Setting the model also creates the view's selection model, so the connection to it further
    // down has to come after this line.
    setList_->setModel(model);
    setList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    setList_->setSelectionMode(QAbstractItemView::SingleSelection);
    setList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setList_->verticalHeader()->hide();
    setList_->setAlternatingRowColors(true);
    setList_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    setList_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setList_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    split->addWidget(setList_);
    // Both a click and the arrow keys change the current row, so either shows the set. The line is
    // turned into a position in sets_ first; with no current row, -1 clears the lower half.
    connect(setList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, model](const QModelIndex& current) {
                showSet(current.isValid() ? model->setIndex(current.row()) : -1);
            });

    auto* lower = new QWidget;
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    setCaption_ = new QLabel;
    setCaption_->setObjectName(QStringLiteral("setCaption"));
    setCaption_->setWordWrap(true);
    lowerLayout->addWidget(setCaption_);
    rowTable_ = new QTableWidget(0, 5);
    rowTable_->setObjectName(QStringLiteral("rowTable"));
    rowTable_->setHorizontalHeaderLabels({QStringLiteral("第几题"), QStringLiteral("题"),
                                          QStringLiteral("答案"), QStringLiteral("正确答案"),
                                          QStringLiteral("对错")});
    rowTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rowTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rowTable_->verticalHeader()->hide();
    rowTable_->setWordWrap(true);
    rowTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    rowTable_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Answers are short but may be two parts ("3 时 15 分"): room for them before they are typed.
    for (const int column : {2, 3}) {
        // The table is still empty here, so fitting to contents would leave these columns as
        // narrow as their headers. A width set by hand holds in Interactive mode, and the user can
        // still drag it.
        rowTable_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Interactive);
        rowTable_->horizontalHeader()->resizeSection(column, 140);
    }
    rowTable_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    lowerLayout->addWidget(rowTable_, 1);
    split->addWidget(lower);
    split->setStretchFactor(1, 2);
    // Comes last because showSet writes to both the caption and the row table, which must exist by
    // then.
    showSet(-1);
}

// `index` is a position in sets_, not a line of the list, and a negative one means that no set is
// chosen. The rows are cleared first in either case, so no cells or colours of the set shown
// before remain; the table deletes its old items itself.
void RecordWindow::showSet(int index) {
    rowTable_->setRowCount(0);
    if (index < 0) {
        setCaption_->setText(QStringLiteral("还没有选中哪一组。"));
        return;
    }
    const record::KeptSet& set = sets_[static_cast<std::size_t>(index)];
    setCaption_->setText(
        minuteText(set.markedAt) + u"　" + qs(set.tabCaption) + u" · " + qs(set.family) + u" · " +
        qs(set.topic) + u"：" + QString::number(set.rows.size()) + u" 道题做对 " +
        QString::number(set.rightCount()) + u" 道，用时 " + QString::number(set.seconds) + u" 秒");
    // The rows have to exist before the cells are put in, as setItem does not make the table
    // longer.
    rowTable_->setRowCount(static_cast<int>(set.rows.size()));
    for (std::size_t i = 0; i < set.rows.size(); ++i) {
        const record::KeptRow& row = set.rows[i];
        const int r = static_cast<int>(i);
        // Hands the new item back so that alignment, colour or font can be set on it afterwards.
        // The table owns it from setItem on.
        auto cell = [&](int column, const QString& text) {
            auto* it = new QTableWidgetItem(text);
            rowTable_->setItem(r, column, it);
            return it;
        };
        cell(0, QString::number(row.number))->setTextAlignment(Qt::AlignCenter);
        cell(1, qs(row.question));
        QTableWidgetItem* answer =
            cell(2, row.answer.empty() ? QStringLiteral("（没填）") : qs(row.answer));
        // The grey tells the filled-in words for a missing answer from something the child typed.
        if (row.answer.empty()) answer->setForeground(palette().color(QPalette::PlaceholderText));
        cell(3, qs(row.key));
        QTableWidgetItem* mark = cell(4, row.right ? QStringLiteral("√") : QStringLiteral("×"));
        mark->setTextAlignment(Qt::AlignCenter);
        mark->setForeground(row.right ? kRightColour : kWrongColour);
        QFont bold = mark->font();
        bold.setBold(true);
        mark->setFont(bold);
    }
}

// Writes the sets as loaded, in the list's own order rather than the newest-first order on screen.
// `message` may be null; otherwise it gets the text for the user whichever way it ends: the counts
// and the path, or the reason for the failure. Two sets of 10 and 20 rows are reported as 2 sets
// with 30 rows.
bool RecordWindow::exportTo(const QString& path, QString* message) const {
    QString error;
    const bool ok = exportRecordCsv(path, childName_.toStdString(), sets_, &error);
    if (message != nullptr) {
        int rows = 0;
        for (const record::KeptSet& set : sets_) rows += static_cast<int>(set.rows.size());
        *message = ok ? u"已经把 " + childName_ + u" 的 " + QString::number(sets_.size()) +
                            u" 组题（共 " + QString::number(rows) + u" 道）导出到：\n" +
                            QDir::toNativeSeparators(path) + u"\n\n可以用 WPS 表格或 Excel 打开。"
                      : error;
    }
    return ok;
}

void RecordWindow::exportWithDialog() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be unknown or may not exist on disk; the dialog then starts in the
    // home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("导出学习记录"),
        QDir(folder).filePath(recordExportName(childName_, clock_.now())),
        QStringLiteral("CSV 表格 (*.csv)"));
    // An empty path means that the dialog was cancelled, so it ends without a message.
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
    QString message;
    if (exportTo(path, &message))
        QMessageBox::information(this, QStringLiteral("导出完成"), message);
    else
        QMessageBox::warning(this, QStringLiteral("没能导出"), message);
}

RecordWindow* showRecordWindow(QWidget* parent, record::RecordStore& store,
                               const record::RecordClock& clock, std::int64_t childId,
                               const QString& childName) {
    // Remembers the window across calls without owning it. QPointer turns null when the window is
    // deleted, so a window the user has closed is not touched again.
    static QPointer<RecordWindow> open;
    if (open != nullptr) open->close();
    auto* window = new RecordWindow(store, clock, childId, childName, parent);
    // Makes closing, by the user or by the next call here, delete the window. Callers must
    // therefore not delete the returned pointer or rely on it once the window is closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal, so the program's other windows stay usable while the record is open.
    window->setModal(false);
    window->show();
    window->raise();
    window->activateWindow();
    open = window;
    return window;
}

}  // namespace zorvel::view
