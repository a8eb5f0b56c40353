// The window over the real content database, driven as a user would, in Qt's offscreen platform.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "version.h"
#include "view/system_fonts.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

// Drives the whole window by clicks and keys, then checks both sides: the widgets, found by object
// name, and the form model behind them. Each test that needs the window builds its own App, so no
// topic, answer or fold carries over from one test to the next. The usual path is a click on a
// tree topic, which hides the cover and shows a page with a drawn set, then typing into that
// page's boxes, then a button. Focus and the help frame's move may arrive late, so those checks
// poll instead of reading once.
class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With the fonts the bootstrap installs, nothing is said about fonts.
    void aChineseFontIsThere() { QVERIFY(view::missingChineseFontMessage().isEmpty()); }

    // The state before any input: the first family is current in the tree, yet the cover still
    // hides the drill page, so being selected at start-up must not count as choosing a topic.
    void startsWithThirteenTabsTheTreeAndTheCover() {
        App app;
        QCOMPARE(app.window->windowTitle(),
                 QString::fromUtf8(kWindowCaption.data(), qsizetype(kWindowCaption.size())));
        QCOMPARE(app.window->tabBar()->count(), 13);
        QCOMPARE(app.window->tabBar()->tabText(12), QStringLiteral("小升初奥数精选试题"));
        QTreeWidget* tree = app.window->tree();
        QCOMPARE(tree->topLevelItemCount(), 4);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("加法"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 14);
        QVERIFY(tree->topLevelItem(3)->isExpanded());
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QVERIFY(app.window->findChild<QWidget*>(QStringLiteral("Picture14"))->isVisible());
        QVERIFY(!app.window->findChild<QWidget*>(QStringLiteral("Frame1(0)"))->isVisible());
    }

    // Tab positions count from 0 in the tab bar and from 1 in the model, so clickTab(1) must leave
    // currentTab at 2. The cover is up after the change, since the new tab has no topic chosen
    // yet.
    void aTabClickRebuildsTheTree() {
        App app;
        app.clickTab(1);
        QCOMPARE(app.form.currentTab, 2);
        QTreeWidget* tree = app.window->tree();
        QCOMPARE(tree->topLevelItemCount(), 4);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("时间转换"));
        QCOMPARE(tree->topLevelItem(1)->childCount(), 3);
        QVERIFY(app.window->findChild<QWidget*>(QStringLiteral("Picture14"))->isVisible());
        app.clickTab(0);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("加法"));
    }

    void typedCharactersPassTheKeyboardFilter() {
        App app;
        QTreeWidgetItem* topic = app.item(QStringLiteral("20以内加法"));
        QVERIFY(topic != nullptr);
        app.clickItem(topic);
        QVERIFY(!app.window->findChild<QWidget*>(QStringLiteral("Picture14"))->isVisible());
        auto* box = app.window->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
        QVERIFY(box->isVisible());
        QTRY_VERIFY(box->hasFocus());
        // Box and model are both emptied, so the two comparisons at the end start from the same
        // state.
        box->clear();
        app.form.Text1[0].setText({});
        QTest::keyClicks(box, QStringLiteral("12"));
        // A letter is simply not typed; what was typed before stays.
        QTest::keyClick(box, Qt::Key_A, Qt::NoModifier);
        QCOMPARE(box->text(), QStringLiteral("12"));
        QTest::keyClick(box, Qt::Key_Space);  // a space types ":"
        QTest::keyClicks(box, QStringLiteral("-5"));
        QCOMPARE(box->text(), QStringLiteral("12:-5"));
        // The filtered text must reach the model too, since the widget alone could look right
        // while the form holds something else.
        QCOMPARE(app.form.Text1[0].text(), std::string("12:-5"));
    }

    void theFamilyNodeDispatchesOnlyOnAUsersClick() {
        App app;
        // Start-up selected "加法" without dispatching: no timer, cover still up.
        QVERIFY(!app.form.Timer1.running());
        // "加法" is already the current item here, so this click changes no selection; the dispatch
        // has to come from the click itself.
        app.clickItem(app.item(QStringLiteral("加法")));
        QVERIFY(app.form.Timer1.running());
        QVERIFY(!app.window->findChild<QWidget*>(QStringLiteral("Picture14"))->isVisible());
    }

    void playsASetAsAChildWould() {
        App app;
        app.clickItem(app.item(QStringLiteral("20以内加法")));
        auto* group = app.window->findChild<QWidget*>(QStringLiteral("Frame1(0)"));
        QVERIFY(group->isVisible());
        for (int i = 0; i < 10; ++i) {
            auto* box = app.window->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
            // From the second row on, this also proves that the Tab sent at the end of the
            // previous round landed in the right box.
            QTRY_VERIFY(box->hasFocus());
            // The answer read off the question as shown: " a  +  b = (".
            const QString question =
                app.window->findChild<QLabel*>(QStringLiteral("Label33(%1)").arg(i))->text();
            // For " 7  +  8 = (" the split gives " 7  " and "  8 = ("; cutting the second part at
            // "=" leaves 8, so the sum typed is 15.
            const QStringList parts = question.split(QLatin1Char('+'));
            int sum = parts[0].trimmed().toInt() +
                      parts[1].section(QLatin1Char('='), 0, 0).trimmed().toInt();
            if (i == 6) ++sum;  // one wrong answer
            QTest::keyClicks(box, QString::number(sum));
            QTest::keyClick(box, Qt::Key_Tab);  // Tab goes to the next row's box
        }
        // A child takes more than a second over a set; the summary must count it.
        QTest::qWait(1500);
        auto* submit = app.window->findChild<QPushButton*>(QStringLiteral("Command2"));
        QCOMPARE(submit->text(), QStringLiteral("提交答案"));
        QTest::mouseClick(submit, Qt::LeftButton);
        int right = 0;
        for (int i = 0; i < 10; ++i) {
            const QString mark =
                app.window->findChild<QLabel*>(QStringLiteral("Label34(%1)").arg(i))->text();
            // The mark opens with the bracket that closes the question's "(". A wrong mark is
            // accepted in row 6 only, so a misjudged right answer fails here with its text.
            if (mark == QStringLiteral(") √"))
                ++right;
            else
                QVERIFY2(mark.startsWith(QStringLiteral(") × 正确答案是")) && i == 6,
                         qPrintable(mark));
        }
        QCOMPARE(right, 9);
        const QString summary = app.window->findChild<QLabel*>(QStringLiteral("Label2"))->text();
        // Anchored at both ends, so the count, the wording and the seconds must make up the entire
        // summary; the seconds are captured for the check below.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^您答对了 9道题，用时 (\\d+)秒。$")).match(summary);
        QVERIFY2(m.hasMatch(), qPrintable(summary));
        QVERIFY2(m.captured(1).toInt() >= 1, qPrintable(summary));
        QVERIFY(!submit->isEnabled());
        QVERIFY(!app.window->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->isEnabled());
    }

    void foldsSurviveAClickAndTheKeyboardSelectsWithoutDrawing() {
        App app;
        QTreeWidgetItem* addition = app.item(QStringLiteral("加法"));
        addition->setExpanded(false);
        app.clickItem(app.item(QStringLiteral("10以内减法")));
        QCOMPARE(app.form.Frame1[0].caption(), std::string("10以内减法   填空"));
        // Looked up again by its text, not through the earlier pointer, so the check doesn't
        // depend on the item outliving the click.
        QVERIFY(!app.item(QStringLiteral("加法"))->isExpanded());
        // The caption would stay the same if another set of this topic were drawn; the first
        // question is kept to help tell that apart.
        const std::string firstQuestion = app.form.Label33[0].caption();

        app.window->tree()->setFocus();
        // Down moves from "10以内减法" to "20以内减法": the model's selected topic follows, while the page
        // keeps its old set until Command1 draws from the new selection.
        QTest::keyClick(app.window->tree(), Qt::Key_Down);
        QCOMPARE(app.form.selectedTopic(), std::optional<std::string>("20以内减法"));
        QCOMPARE(app.form.Frame1[0].caption(), std::string("10以内减法   填空"));
        QCOMPARE(app.form.Label33[0].caption(), firstQuestion);

        QTest::mouseClick(app.window->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        QCOMPARE(app.form.Frame1[0].caption(), std::string("20以内减法   填空"));
    }

    void theHelpHotspotOpensHelp() {
        App app;
        QWidget* frame = app.window->findChild<QWidget*>(QStringLiteral("Label1"));
        // Before the pointer has been near the corner, a click on the frame must open nothing.
        QTest::mouseClick(frame, Qt::LeftButton);
        QVERIFY(app.help.window() == nullptr);
        // Integer division gives x = 866 for the pointer and 843 for the frame's expected place.
        // The frame moves in response to the pointer, and only then does the same click open help.
        QTest::mouseMove(app.window.get(), QPoint(13000 / 15, 30));
        QTRY_COMPARE(frame->x(), 12650 / 15);
        QTest::mouseClick(frame, Qt::LeftButton);
        QVERIFY(app.help.window() != nullptr);
        QVERIFY(app.help.window()->isVisible());
        app.help.window()->close();
    }
};

// Supplies main() and runs the private slots as tests. The include after it brings in the
// meta-object code for a Q_OBJECT class defined in a .cpp, so it has to follow the class.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
