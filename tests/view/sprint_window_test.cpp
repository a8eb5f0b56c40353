// The 口算挑战 window offscreen over the real content and a real record file, on a clock the test
// moves: a child runs a 1-minute sprint by typing and Enter, sees the result and the best, and the
// sprint with its wrong rows reaches the record, the 错题本 and the 学习记录 window.

#include "view/sprint_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "record/notebook.h"
#include "record_fixture.h"
#include "store/record_store.h"
#include "view/record_session.h"
#include "view/record_window.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

class StepClock final : public sheets::MonotonicClock {
public:
    std::int64_t now = 500;
    std::int64_t milliseconds() const override { return now; }
};

using test::Session;

template <typename W>
W* child(QWidget& w, const QString& name) {
    W* found = w.findChild<W*>(name);
    if (found == nullptr) qFatal("no widget %s", qPrintable(name));
    return found;
}

void chooseTopic(view::SprintWindow& w, const QString& topic) {
    auto* box = child<QComboBox>(w, QStringLiteral("topicBox"));
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).endsWith(u"› " + topic)) {
            box->setCurrentIndex(i);
            return;
        }
    qFatal("no topic %s", qPrintable(topic));
}

// The result page is in front with this title (the page keeps the last sprint's title while the
// next one runs).
bool showsResult(view::SprintWindow& w, QStringView title) {
    const QLabel* label = child<QLabel>(w, QStringLiteral("resultTitle"));
    return label->isVisible() && label->text() == title;
}

// "再来一次", once it takes clicks.
void again(view::SprintWindow& w) {
    auto* button = child<QPushButton>(w, QStringLiteral("againButton"));
    QTRY_VERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types into the focused answer box as a child would, then Enter.
void answer(view::SprintWindow& w, const std::string& typed) {
    auto* box = child<QLineEdit>(w, QStringLiteral("answerBox"));
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, QString::fromStdString(typed));
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace

class SprintWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aOneMinuteSprintIsTypedShownAndKept() {
        QTemporaryDir dir;
        const std::string path =
            QString(dir.path() + QStringLiteral("/zorvel/record.sqlite")).toStdString();
        App app;
        Session s(app.form, path);
        StepClock clock;
        view::SprintWindow w(app.form, *s.session, app.opener, nullptr,
                             {.clock = &clock, .momentMs = 30, .seed = 11});
        QVERIFY2(w.problem().isEmpty(), qPrintable(w.problem()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(child<QCheckBox>(w, QStringLiteral("pauseBox"))->isChecked());
        chooseTopic(w, QStringLiteral("20以内加法"));
        child<QRadioButton>(w, QStringLiteral("length1分钟"))->click();
        QVERIFY(child<QLabel>(w, QStringLiteral("setupBest"))->text().contains(u"还没有完成过"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("startButton")), Qt::LeftButton);
        QVERIFY(w.sprint() != nullptr);

        // Five right answers, one wrong one (its right answer shows; the clock stands), then one
        // at the last millisecond and one just after it.
        std::vector<std::string> keys;
        for (int i = 0; i < 6; ++i) {
            const ExerciseRow* row = w.currentRow();
            QVERIFY(row != nullptr);
            keys.push_back(row->key);
            clock.now += 5'000;
            if (i == 2) {
                answer(w, row->key + "0");
                QVERIFY(child<QLabel>(w, QStringLiteral("feedbackLabel"))
                            ->text()
                            .contains(u"正确答案是 " + QString::fromStdString(row->key)));
                QVERIFY(w.sprint()->paused());
                clock.now += 20'000;  // read slowly: none of it counts
                QTRY_VERIFY(!w.sprint()->paused());
            } else {
                answer(w, row->key);
            }
        }
        QCOMPARE(w.sprint()->counted(), std::int64_t{30'000});
        QCOMPARE(w.sprint()->answered(), 6);
        auto* bar = child<QProgressBar>(w, QStringLiteral("timeBar"));
        QTRY_VERIFY(bar->text().contains(u"0:30"));
        clock.now += 30'000;  // the last millisecond
        const ExerciseRow* last = w.currentRow();
        QVERIFY(last != nullptr);
        answer(w, last->key);
        QCOMPARE(w.sprint()->answered(), 7);
        QVERIFY(!w.sprint()->over());
        clock.now += 1;
        const ExerciseRow* late = w.currentRow();
        if (late != nullptr) answer(w, late->key);  // the tick may have ended it already
        QTRY_VERIFY(showsResult(w, u"时间到！"));
        QCOMPARE(w.sprint()->answered(), 7);
        QVERIFY(child<QLabel>(w, QStringLiteral("resultRight"))->text().contains(u">6<"));
        QVERIFY(child<QLabel>(w, QStringLiteral("resultRate"))->text().contains(u"6.0"));
        QVERIFY(child<QLabel>(w, QStringLiteral("resultAccuracy"))->text().contains(u"86%"));
        QVERIFY(child<QLabel>(w, QStringLiteral("resultBest"))->text().contains(u"第一次"));
        QVERIFY(child<QLabel>(w, QStringLiteral("resultNote"))->text().contains(u"错题本"));
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("sprintChart")) != nullptr);

        // The record holds the sprint with every row, and its wrong row is in the 错题本.
        s.session->flush();
        const std::int64_t childId = s.session->child().id;
        const std::vector<record::KeptSet> sets = s.file->sets(childId);
        QCOMPARE(sets.size(), std::size_t{1});
        const record::KeptSet& kept = sets[0];
        QCOMPARE(kept.mode, record::Mode::Sprint);
        QCOMPARE(QString::fromStdString(kept.length), QStringLiteral("1分钟"));
        QCOMPARE(QString::fromStdString(kept.topic), QStringLiteral("20以内加法"));
        QCOMPARE(kept.tab, 1);
        QCOMPARE(kept.seconds, 60);
        QCOMPARE(kept.rows.size(), std::size_t{7});
        QCOMPARE(kept.rightCount(), 6);
        QVERIFY(!kept.rows[2].right);
        QCOMPARE(QString::fromStdString(kept.rows[2].answer),
                 QString::fromStdString(keys[2] + "0"));
        QCOMPARE(QString::fromStdString(kept.rows[2].key), QString::fromStdString(keys[2]));
        const std::vector<record::Mistake> mistakes = s.file->mistakes(childId);
        QCOMPARE(mistakes.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(mistakes[0].key), QString::fromStdString(keys[2]));
        QVERIFY(QString::fromStdString(record::csvOf({{"访客", sets}})).contains(u",挑战,"));
        view::RecordWindow shown(*s.file, s.session->clock(), childId, QStringLiteral("访客"));
        QCOMPARE(shown.state(), view::RecordWindow::State::Shown);

        // Again, six right as before: equal is not a new best.
        again(w);
        for (int i = 0; i < 6; ++i) {
            clock.now += 9'000;
            answer(w, w.currentRow()->key);
        }
        clock.now += 60'000;
        QTRY_VERIFY(showsResult(w, u"时间到！"));
        const QString best = child<QLabel>(w, QStringLiteral("resultBest"))->text();
        QVERIFY2(best.contains(u"最好成绩：答对 6 题") && !best.contains(u"新纪录"),
                 qPrintable(best));
        // And seven: strictly better.
        again(w);
        for (int i = 0; i < 7; ++i) {
            clock.now += 8'000;
            answer(w, w.currentRow()->key);
        }
        clock.now += 60'000;
        QTRY_VERIFY(showsResult(w, u"时间到！"));
        QVERIFY(child<QLabel>(w, QStringLiteral("resultBest"))->text().contains(u"新纪录"));
        s.session->flush();
        QCOMPARE(s.file->sets(childId).size(), std::size_t{3});
        // The choices are remembered with the record.
        QCOMPARE(s.file->setting(sheets::kSprintLengthSetting).value_or(""), std::string("1分钟"));
    }

    void theBoxTakesWhatAPageBoxTakesAndAStrayEnterIsNoAnswer() {
        QTemporaryDir dir;
        App app;
        Session s(app.form, QString(dir.path() + QStringLiteral("/r.sqlite")).toStdString());
        StepClock clock;
        view::SprintWindow w(app.form, *s.session, app.opener, nullptr,
                             {.clock = &clock, .momentMs = 30, .seed = 5});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        chooseTopic(w, QStringLiteral("10以内加法"));
        child<QRadioButton>(w, QStringLiteral("length20题"))->click();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("startButton")), Qt::LeftButton);
        auto* box = child<QLineEdit>(w, QStringLiteral("answerBox"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w.sprint()->answered(), 0);
        QTest::keyClicks(box, QStringLiteral("a7b"));
        QCOMPARE(box->text(), QStringLiteral("7"));
        box->clear();
        auto* bar = child<QProgressBar>(w, QStringLiteral("timeBar"));
        for (int i = 0; i < 20; ++i) {
            QTRY_VERIFY(bar->text().contains(u"还剩 " + QString::number(20 - i) + u" 题"));
            clock.now += 1'000;
            answer(w, w.currentRow()->key);
        }
        QTRY_VERIFY(showsResult(w, u"全部答完！"));
        // The Enter that answered the last question started nothing, and Enter waits a moment.
        QCOMPARE(w.sprint()->answered(), 20);
        QVERIFY(!child<QPushButton>(w, QStringLiteral("againButton"))->isEnabled());
        QVERIFY(child<QLabel>(w, QStringLiteral("resultRate"))->text().contains(u"60.0"));
    }
};

QTEST_MAIN(SprintWindowTest)
#include "sprint_window_test.moc"
