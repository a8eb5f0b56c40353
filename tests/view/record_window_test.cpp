// The 学习记录 window over a real record: a few sets over several days kept through the SQLite
// store in a temporary folder, read by a clock fixed on one morning, shown offscreen. What the
// window shows is checked against figures worked out by hand, so a wrong child, a wrong clock or
// a wrong sort shows up here.

#include "view/record_window.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "record/record.h"
#include "store/record_store.h"

using namespace zorvel;
using record::KeptRow;
using record::KeptSet;

namespace {

// A clock that stands still at `t`, so "today" and "the last seven days" don't depend on when the
// test runs. It starts at 0, so `t` has to be set before anything asks for the time.
class FixedClock final : public record::RecordClock {
public:
    std::int64_t now() const override { return t; }
    std::int64_t t = 0;
};

// 2026-12-17 08:05:09 in UTC, the test's time zone.
constexpr std::int64_t kNow = 1797494709;
// A time of a December 2026 day.
constexpr std::int64_t at(int day, int hour, int minute = 0) {
    constexpr std::int64_t dec17 = 1797465600;  // 2026-12-17 00:00 UTC
    // Counts from the 17th, so earlier days give a negative offset: at(16, 9) is one day back and
    // nine hours on, 1797411600. Days of 86400 seconds hold because the test's zone is UTC, which
    // has no clock changes.
    return dec17 + (day - 17) * 86400 + hour * 3600 + minute * 60;
}

// One set in short form, with the rows given as counts; setOf() writes them out. kSets fills the
// fields by position, so their order here must match the columns there.
struct SetSpec {
    const char* draw;
    std::int64_t markedAt;
    int tab;
    const char* caption;
    const char* family;
    const char* topic;
    int rows;
    // Must not be more than `rows`. These are the first rows of the set; the wrong ones follow.
    int right;
    int seconds;
};

// One set a line. By day: the 10th (the day before the week) one set all right; the 11th (the
// week's first day) one, 6 of 10; the 15th two, half right; the 16th two, 6 of 21; the 17th three,
// 25 of 30. By topic, right in percent: 9, 10, 50, 60, 70, 80, 90 and 100 (two sets).
const SetSpec kSets[] = {
    {"a", at(10, 10), 1, "一年级", "加法", "10以内加法", 10, 10, 50},
    {"i", at(11, 20), 4, "四年级", "规律", "找规律", 10, 6, 70},
    {"b", at(15, 9), 3, "三年级", "乘法", "一位数乘法", 10, 1, 120},
    {"g", at(15, 18), 5, "五年级", "分数", "同分母分数加法", 10, 9, 90},
    {"c", at(16, 9), 3, "三年级", "乘法", "两位数乘一位数", 11, 1, 110},
    {"d", at(16, 15), 2, "二年级", "时间", "认识钟表", 10, 5, 100},
    {"h", at(17, 6), 6, "六年级", "方程", "解方程", 10, 7, 80},
    {"e", at(17, 7), 1, "一年级", "加法", "10以内加法", 10, 10, 40},
    {"f", at(17, 8), 1, "一年级", "减法", "10以内减法", 10, 8, 60},
};

// Turns a line of kSets into a full set for one child. The rows are made by rule, so the tests can
// tell from `rows` and `right` alone what each cell must show.
KeptSet setOf(const SetSpec& s, std::int64_t childId) {
    KeptSet set;
    set.childId = childId;
    set.drawId = s.draw;
    set.markedAt = s.markedAt;
    set.tab = s.tab;
    set.tabCaption = s.caption;
    set.family = s.family;
    set.topic = s.topic;
    set.seconds = s.seconds;
    for (int i = 1; i <= s.rows; ++i) {
        // The first `right` rows right; of the wrong ones, the last left empty.
        const bool right = i <= s.right;
        // The key is the row's number plus 10, so the bare row number typed as an answer is wrong
        // in each row.
        const std::string key = std::to_string(10 + i);
        // With 8 of 10 right, row 8 holds its key 18, row 9 holds "9" and row 10 is empty. A set
        // that is all right has no empty row, as its last row takes the key.
        const std::string answer = right ? key : i == s.rows ? "" : std::to_string(i);
        set.rows.push_back({i, std::to_string(i) + " + 10 =", answer, key, right});
    }
    return set;
}

// A record of 小明's sets above, and one set of 小红's on the same morning, which 小明's window
// must leave out.
struct Record {
    // Members are destroyed in reverse order, so the store goes before the clock it was given and
    // before the folder its file lies in. Keep the folder first and the store after the clock.
    QTemporaryDir dir;
    FixedClock clock;
    std::unique_ptr<SqliteRecordStore> store;
    std::int64_t xiaoming = 0, xiaohong = 0, empty = 0;

    Record() {
        // The time is set before the store is made, so nothing sees the clock at 0.
        clock.t = kNow;
        store =
            std::make_unique<SqliteRecordStore>(dir.filePath("record.sqlite").toStdString(), clock);
        // qFatal ends the whole run: with a set missing, the figures expected below would all be
        // off and say nothing about the window.
        if (!store->open().ok) qFatal("the record did not open");
        xiaoming = store->addChild("小明", nullptr)->id;
        xiaohong = store->addChild("小红", nullptr)->id;
        // This child gets no sets, which is what the window's empty state is tested with.
        empty = store->addChild("小刚", nullptr)->id;
        for (const SetSpec& s : kSets)
            if (!store->keepSet(setOf(s, xiaoming)).ok) qFatal("a set was not kept");
        // Set "e" again, 10 of 10 on the 17th at 07:00, with the same draw id but another child.
        // If it leaked into 小明's week, the window would count 9 sets and 91 rows instead of 8 and
        // 81.
        SetSpec other = kSets[7];
        if (!store->keepSet(setOf(other, xiaohong)).ok) qFatal("a set was not kept");
    }
    // Opens the window on this record's store and clock. The tests declare the Record before the
    // window, so the window is destroyed first.
    std::unique_ptr<view::RecordWindow> window(std::int64_t child, const QString& name) {
        return std::make_unique<view::RecordWindow>(*store, clock, child, name);
    }
};

// Finds a label by its object name at any depth. A name that isn't there stops the run with a
// message instead of a null pointer.
QString text(QWidget* w, const char* name) {
    auto* label = w->findChild<QLabel*>(QString::fromLatin1(name));
    if (label == nullptr) qFatal("no label %s", name);
    return label->text();
}

// Reads the displayed text from the model in its present row order, so after a click on a header
// it gives the sorted order.
QStringList column(const QAbstractItemModel* model, int c) {
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) out << model->index(r, c).data().toString();
    return out;
}

// Works on its own copy, so the caller's list stays in ascending order for the next comparison.
QStringList reversed(QStringList list) {
    std::reverse(list.begin(), list.end());
    return list;
}

// Clicks the middle of a header section, away from the edges, where a press would start resizing.
// The position is asked from the header in viewport coordinates, as the viewport is what receives
// the click.
void clickHeader(QTableView* table, int section) {
    QHeaderView* header = table->horizontalHeader();
    const QPoint p(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                   header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, p);
}

// A file that can't be opened gives empty bytes, so comparing them with a CSV that has content
// fails.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

// Each test builds the record or folder it needs, so none depends on another having run. The
// expected figures are worked out from kSets: a change to one of its lines moves totals, order and
// texts in several tests at once.
class RecordWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWeekCountsTheLastSevenDaysOfThisChildOnly() {
        Record r;
        auto w = r.window(r.xiaoming, QStringLiteral("小明"));
        QCOMPARE(w->state(), view::RecordWindow::State::Shown);
        QCOMPARE(w->windowTitle(), QStringLiteral("学习记录 - 小明"));
        // From the 11th: the 10th is a day too early, and 小红's set is not 小明's. 8 sets, 81
        // rows, 47 right, 670 seconds.
        QCOMPARE(text(w.get(), "weekSets"), QStringLiteral("8"));
        QCOMPARE(text(w.get(), "weekRows"), QStringLiteral("81"));
        // 47 of 81 rows is 58.02%. The rows are pooled: the mean of the eight sets' own
        // percentages would be 58.6 and round to 59.
        QCOMPARE(text(w.get(), "weekRight"), QStringLiteral("58%"));
        // 670 seconds are 11.17 minutes.
        QCOMPARE(text(w.get(), "weekMinutes"), QStringLiteral("11 分钟"));
    }

    // The chart isn't held to the seven days of the week's figures, so the 10th is in it. Days
    // without practice, such as the 12th to the 14th, get no place.
    void theChartHasADayPerPracticeDayWithItsSetsAndRightPercent() {
        Record r;
        auto w = r.window(r.xiaoming, QStringLiteral("小明"));
        QChart* chart = w->findChild<QChartView*>(QStringLiteral("dayChart"))->chart();
        QBarSeries* bars = nullptr;
        QLineSeries* line = nullptr;
        // The series are told apart by type, so the order in which the chart holds them doesn't
        // matter.
        for (QAbstractSeries* s : chart->series()) {
            if (auto* b = qobject_cast<QBarSeries*>(s)) bars = b;
            if (auto* l = qobject_cast<QLineSeries*>(s)) line = l;
        }
        QVERIFY(bars != nullptr && line != nullptr);
        QCOMPARE(bars->count(), 1);
        QBarSet* perDay = bars->barSets().first();
        QCOMPARE(perDay->count(), 5);
        const QList<qreal> sets = {1, 1, 2, 2, 3};
        for (int i = 0; i < 5; ++i) QCOMPARE(perDay->at(i), sets[i]);
        // x is the day's place among the categories, not a date. The percentages are pooled over
        // the day's rows and rounded: 6 of 21 is 28.57 and shows as 29, 25 of 30 is 83.33 and
        // shows as 83. Averaging the 16th's two sets would give 29.5 instead.
        const QList<QPointF> percent = {{0, 100}, {1, 60}, {2, 50}, {3, 29}, {4, 83}};
        QCOMPARE(line->points(), percent);
        auto* days = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).first());
        QVERIFY(days != nullptr);
        QCOMPARE(days->categories(), (QStringList{"12-10", "12-11", "12-15", "12-16", "12-17"}));
    }

    void theTopicTableShowsEachTopicsFigures() {
        Record r;
        auto w = r.window(r.xiaoming, QStringLiteral("小明"));
        auto* table = w->findChild<QTableView*>(QStringLiteral("topicTable"));
        const QAbstractItemModel* m = table->model();
        // Nine sets make eight topics, as "a" and "e" are both 10以内加法.
        QCOMPARE(m->rowCount(), 8);
        QStringList headers;
        for (int c = 0; c < m->columnCount(); ++c)
            headers << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"标签", "类别", "题目", "练习次数", "正确率", "平均每题用时",
                                       "最近练习"}));
        // Tab by tab as the tabs are numbered, not as their captions' characters sort.
        QCOMPARE(column(m, 0), (QStringList{"一年级", "一年级", "二年级", "三年级", "三年级",
                                            "四年级", "五年级", "六年级"}));
        // The row is looked up by its title, because 一年级 has two topics and this test doesn't fix
        // which comes first. A missing title gives -1.
        const int line = static_cast<int>(column(m, 2).indexOf("10以内加法"));
        QVERIFY(line >= 0);
        QStringList shown;
        for (int c = 0; c < m->columnCount(); ++c) shown << m->index(line, c).data().toString();
        // Two sets, 20 rows all right, 90 seconds; practised last on the 17th at 07:00.
        QCOMPARE(shown, (QStringList{"一年级", "加法", "10以内加法", "2 组", "100%", "4.5 秒",
                                     "2026-12-17 07:00"}));
    }

    void sortingByAColumnSortsItsValues_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QStringList>("ascending");
        // A text sort would put "10%" before "9%", "12.0 秒" before "4.5 秒", 三年级 before
        // 二年级.
        QTest::newRow("正确率") << 4 << QStringList{"9%",  "10%", "50%", "60%",
                                                    "70%", "80%", "90%", "100%"};
        // Two topics take 10.0 seconds: 110 over 11 rows and 100 over 10. Their texts are equal,
        // so it doesn't matter which of them the sort puts first.
        QTest::newRow("平均每题用时")
            << 5 << QStringList{"4.5 秒", "6.0 秒",  "7.0 秒",  "8.0 秒",
                                "9.0 秒", "10.0 秒", "10.0 秒", "12.0 秒"};
        QTest::newRow("标签") << 0 << QStringList{"一年级", "一年级", "二年级", "三年级",
                                                  "三年级", "四年级", "五年级", "六年级"};
        // A topic shows its latest set, so 10以内加法 stands at the 17th 07:00 and the 10th doesn't
        // appear.
        QTest::newRow("最近练习") << 6 << QStringList{"2026-12-11 20:00", "2026-12-15 09:00",
                                                      "2026-12-15 18:00", "2026-12-16 09:00",
                                                      "2026-12-16 15:00", "2026-12-17 06:00",
                                                      "2026-12-17 07:00", "2026-12-17 08:00"};
    }
    void sortingByAColumnSortsItsValues() {
        QFETCH(int, section);
        QFETCH(QStringList, ascending);
        Record r;
        auto w = r.window(r.xiaoming, QStringLiteral("小明"));
        w->show();
        // The table's page has to be in front and the window exposed before the header is clicked,
        // since the click is aimed by the header's laid-out position.
        w->findChild<QTabWidget*>(QStringLiteral("recordTabs"))->setCurrentIndex(1);
        auto* table = w->findChild<QTableView*>(QStringLiteral("topicTable"));
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // A click sorts by the column, a second click the other way round.
        for (int click = 0; click < 2; ++click) {
            clickHeader(table, section);
            QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), section);
            // Which way the first click sorts isn't fixed. The order is read from the header's
            // indicator, and the second click must then match the list the other way round.
            const bool up = table->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
            QCOMPARE(column(table->model(), section), up ? ascending : reversed(ascending));
        }
    }

    // The five are picked by their right percentage: 1 of 11 (9.09%) comes just before 1 of 10,
    // then 50, 60 and 70. A topic without a mistake has no place here however short the list.
    void theWeakestAreFiveTopicsWithMistakesLowestFirst() {
        Record r;
        auto w = r.window(r.xiaoming, QStringLiteral("小明"));
        auto* list = w->findChild<QListWidget*>(QStringLiteral("weakestList"));
        QStringList firstLines;
        // An entry has two parts, the numbered topic on its first line and the figures after the
        // line break. They are checked separately.
        for (int i = 0; i < list->count(); ++i)
            firstLines << list->item(i)->text().section(u'\n', 0, 0);
        // 80% and 90% (the sixth and seventh) and 100% (no mistake) are left out.
        QCOMPARE(firstLines,
                 (QStringList{"1. 三年级 · 乘法 · 两位数乘一位数", "2. 三年级 · 乘法 · 一位数乘法",
                              "3. 二年级 · 时间 · 认识钟表", "4. 四年级 · 规律 · 找规律",
                              "5. 六年级 · 方程 · 解方程"}));
        QCOMPARE(list->item(0)->text().section(u'\n', 1),
                 QStringLiteral("    正确率 9%（11 道题做对 1 道）"));
    }

    void choosingASetShowsItsRows() {
        Record r;
        auto w = r.window(r.xiaoming, QStringLiteral("小明"));
        w->show();
        w->findChild<QTabWidget*>(QStringLiteral("recordTabs"))->setCurrentIndex(2);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* list = w->findChild<QTableView*>(QStringLiteral("setList"));
        auto* rows = w->findChild<QTableWidget*>(QStringLiteral("rowTable"));
        // Newest first: the 17th at 08:00, ..., the 10th last.
        QCOMPARE(list->model()->rowCount(), 9);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("2026-12-17 08:00"));
        QCOMPARE(list->model()->index(8, 0).data().toString(), QStringLiteral("2026-12-10 10:00"));
        // Nothing is chosen when the window opens, so the row table starts empty.
        QCOMPARE(rows->rowCount(), 0);

        // The list joins family and topic in one column, so both are part of the text searched
        // for.
        const int line =
            static_cast<int>(column(list->model(), 2).indexOf("乘法 · 两位数乘一位数"));
        QVERIFY(line >= 0);
        QCOMPARE(list->model()->index(line, 3).data().toString(), QStringLiteral("1 / 11"));
        // visualRect gives a place in the viewport, so the row is scrolled into sight before its
        // rectangle is used for the click.
        list->scrollTo(list->model()->index(line, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(line, 1)).center());
        QCOMPARE(rows->rowCount(), 11);
        QStringList headers;
        for (int c = 0; c < rows->columnCount(); ++c)
            headers << rows->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"第几题", "题", "答案", "正确答案", "对错"}));
        // Reads one line of the row table as text; it counts on each cell having an item.
        auto shown = [&](int row) {
            QStringList cells;
            for (int c = 0; c < rows->columnCount(); ++c) cells << rows->item(row, c)->text();
            return cells;
        };
        QCOMPARE(shown(0), (QStringList{"1", "1 + 10 =", "11", "11", "√"}));
        QCOMPARE(shown(1), (QStringList{"2", "2 + 10 =", "2", "12", "×"}));
        // This set has 1 of 11 right, so row 11 is the wrong row that setOf() leaves empty. The
        // window shows a note in place of the missing answer.
        QCOMPARE(shown(10), (QStringList{"11", "11 + 10 =", "（没填）", "21", "×"}));

        // Another set replaces the rows.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 1)).center());
        // The newest set has 10 rows, 8 of them right. Coming down from 11 shows that no row of
        // the earlier set stays behind: row 8 holds its key 18 and row 10 is blank.
        QCOMPARE(rows->rowCount(), 10);
        QCOMPARE(shown(9), (QStringList{"10", "10 + 10 =", "（没填）", "20", "×"}));
        QCOMPARE(shown(7), (QStringList{"8", "8 + 10 =", "18", "18", "√"}));
    }

    void aChildWithoutSetsIsToldKindly() {
        Record r;
        auto w = r.window(r.empty, QStringLiteral("小刚"));
        // A child with no sets is a state of its own, apart from a record that can't be read.
        // Export is off in both.
        QCOMPARE(w->state(), view::RecordWindow::State::Empty);
        QCOMPARE(text(w.get(), "recordNote"),
                 QStringLiteral("还没有练习记录。做完一组题，点“提交答案”以后，这里就会记下来。"));
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("exportButton"))->isEnabled());
    }

    void aRecordThatCantBeReadStillOpensAndSaysSo() {
        QTemporaryDir dir;
        // The record's folder would have to be made inside a plain file.
        QFile blocker(dir.filePath("zorvel"));
        // Opening for writing creates the plain file that stands in the folder's way.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FixedClock clock;
        clock.t = kNow;
        SqliteRecordStore store(dir.filePath("zorvel/record.sqlite").toStdString(), clock);
        QVERIFY(!store.open().ok);
        // The window is built on the store that failed to open. No child was ever added, so the id
        // is just a number to ask with.
        view::RecordWindow w(store, clock, 1, QStringLiteral("小明"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.state(), view::RecordWindow::State::Unreadable);
        QVERIFY(text(&w, "recordNote").startsWith(QStringLiteral("现在读不出学习记录")));
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("exportButton"))->isEnabled());
    }

    void theExportWritesTheRecordsCsvBytesInPlaceOfAnyOldFile() {
        Record r;
        QTemporaryDir out;
        const QString path = out.filePath("学习记录.csv");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // If the export wrote over the old file without cutting it, the tail of a longer old file
        // would remain and the byte comparison would fail.
        old.write(QByteArray(100000, 'x'));
        old.close();
        const std::vector<KeptSet> sets = r.store->sets(r.xiaoming);
        QString error;
        QVERIFY(view::exportRecordCsv(path, "小明", sets, &error));
        QVERIFY(error.isEmpty());
        // The expected bytes come from csvOf itself, so this checks that the file holds them
        // unchanged, not how the CSV is laid out.
        const std::string expected = record::csvOf({{"小明", sets}});
        QCOMPARE(readAll(path), QByteArray::fromStdString(expected));
        // The folder holds the one file and no other, so nothing used on the way to writing it may
        // stay behind.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{"学习记录.csv"});
    }

    void theWindowExportsItsChildsSets() {
        Record r;
        auto w = r.window(r.xiaoming, QStringLiteral("小明"));
        QTemporaryDir out;
        const QString path = out.filePath("a.csv");
        QString message;
        QVERIFY(w->exportTo(path, &message));
        QCOMPARE(readAll(path),
                 QByteArray::fromStdString(record::csvOf({{"小明", r.store->sets(r.xiaoming)}})));
        // The export takes all nine sets, the 10th included: eight of 10 rows and one of 11 make
        // 91. The week's figures above would be 8 and 81.
        QVERIFY(message.contains(QStringLiteral("9 组题（共 91 道）")));
    }

    void anExportThatCantBeWrittenSaysWhereAndLeavesNothing() {
        Record r;
        QTemporaryDir out;
        const QString path = out.filePath("no-such-folder/a.csv");
        QString error;
        QVERIFY(!view::exportRecordCsv(path, "小明", r.store->sets(r.xiaoming), &error));
        // The message gives the path with the platform's own separators, so the expected text is
        // converted the same way.
        QVERIFY(error.contains(QDir::toNativeSeparators(path)));
        QVERIFY(!QFile::exists(path));
        // Folders are listed too, so the export may not have made the missing folder either.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{});
    }

    void theExportOffersANameWithTheChildAndTheDay() {
        QCOMPARE(view::recordExportName(QStringLiteral("小明"), kNow),
                 QStringLiteral("学习记录-小明-2026-12-17.csv"));
        // A child's name can hold characters that don't belong in a file name; the slash and the
        // colon each become an underscore. The day comes from the time passed in, not from the
        // system's clock.
        QCOMPARE(view::recordExportName(QStringLiteral("a/b:c"), kNow),
                 QStringLiteral("学习记录-a_b_c-2026-12-17.csv"));
    }

    void escapeClosesAndASecondOpeningReplacesTheFirst() {
        Record r;
        // A QPointer turns null when its window is deleted, which is how the test sees that a
        // window is really gone and not merely hidden.
        QPointer<view::RecordWindow> first =
            view::showRecordWindow(nullptr, *r.store, r.clock, r.xiaoming, QStringLiteral("小明"));
        QVERIFY(QTest::qWaitForWindowExposed(first));
        // Equal minimum and maximum sizes would mean a window that can't be resized.
        QVERIFY(first->minimumSize() != first->maximumSize());
        QPointer<view::RecordWindow> second =
            view::showRecordWindow(nullptr, *r.store, r.clock, r.xiaohong, QStringLiteral("小红"));
        // The wait keeps the event loop running, so a deletion put off until control returns to
        // the loop can still happen.
        QVERIFY(QTest::qWaitFor([&] { return first.isNull(); }));
        QVERIFY(QTest::qWaitForWindowExposed(second));
        QCOMPARE(second->windowTitle(), QStringLiteral("学习记录 - 小红"));
        QTest::keyClick(second, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return second.isNull(); }));
    }
};

// Written out instead of using QTEST_MAIN so that the zone is set before the application and the
// tests exist. In another zone the hours shown would shift, and sets near midnight could fall on
// another day.
int main(int argc, char** argv) {
    // Days and times are local: the test fixes the zone its figures were worked out in.
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the new TZ value.
    tzset();
    QApplication app(argc, argv);
    RecordWindowTest test;
    // The result is passed on as the exit code, so a failed test makes the program report failure.
    return QTest::qExec(&test, argc, argv);
}

#include "record_window_test.moc"
