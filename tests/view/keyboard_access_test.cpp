// A child who cannot use the mouse, or cannot see the page: every answer box tells a screen
// reader its row's question, Tab goes through the boxes row by row and then to the buttons, and
// keys that type no character press "提交答案" and "出题" of the page in front.

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

QString accessibleName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// The question as a listener hears it: the label's text, spaces made single, without the bracket
// the box fills.
QString spoken(const QString& question) {
    QString q = question.simplified();
    while (q.endsWith(u'(') || q.endsWith(u'（')) q = q.chopped(1).trimmed();
    return q;
}

// The box with the focus, by its object name.
QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w != nullptr ? w->objectName() : QString();
}

}  // namespace

class KeyboardAccessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageZerosBoxesAreNamedByTheirQuestions() {
        App app;
        app.clickItem(QStringLiteral("20以内加法"));
        const QString caption = app.find<QGroupBox>(QStringLiteral("Frame1(0)"))->title();
        for (int i = 0; i < 10; ++i) {
            auto* box = app.find<QLineEdit>(QStringLiteral("Text1(%1)").arg(i));
            const QString question = app.find<QLabel>(QStringLiteral("Label33(%1)").arg(i))->text();
            QVERIFY(question.contains(u'+'));
            QCOMPARE(accessibleName(box), spoken(question));
            QVERIFY(accessibleName(box) != caption);
        }
        // The next sets rename them.
        for (int k = 0; k < 5; ++k) {
            QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
            const QString question = app.find<QLabel>(QStringLiteral("Label33(0)"))->text();
            QCOMPARE(accessibleName(app.find<QLineEdit>(QStringLiteral("Text1(0)"))),
                     spoken(question));
        }
    }

    // Over the real catalogue: after any drill topic, every box of the page in front has a name,
    // the question of its row, never the page's caption.
    void everyDrillTopicNamesTheBoxesOfItsPage() {
        App app;
        for (int tab = 1; tab <= 7; ++tab) {
            app.form.TabStrip1.select(tab);
            app.form.tabClick();
            app.window->sync();
            for (int n = 1; n <= app.form.TreeView1.count(); ++n) {
                if (app.form.TreeView1.node(n)->parent == 0) continue;
                const QString topic = QString::fromStdString(app.form.TreeView1.node(n)->text);
                app.form.TreeView1.select(n);
                app.form.treeClick();
                app.window->sync();
                const int front = app.form.frontPage();
                if (front < 0 || front > 8) continue;
                auto* page = app.find<QGroupBox>(QStringLiteral("Frame1(%1)").arg(front));
                int named = 0;
                for (QLineEdit* box : page->findChildren<QLineEdit*>()) {
                    if (!box->isVisible()) continue;
                    const QString name = accessibleName(box);
                    QVERIFY2(!name.isEmpty(), qPrintable(topic + u' ' + box->objectName()));
                    QVERIFY2(name != page->title(), qPrintable(topic));
                    QVERIFY2(!name.endsWith(u'(') && !name.endsWith(u'（') &&
                                 !name.contains(QStringLiteral("  ")),
                             qPrintable(topic + u' ' + name));
                    ++named;
                }
                QVERIFY2(named > 0, qPrintable(topic));
            }
        }
    }

    void tabGoesThroughTheBoxesRowByRowThenTheButtons_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QStringList>("order");
        QStringList page0;
        for (int i = 0; i < 10; ++i) page0 << QStringLiteral("Text1(%1)").arg(i);
        page0 << QStringLiteral("Command1") << QStringLiteral("Command2");
        QTest::newRow("page 0") << 0 << QStringLiteral("20以内加法") << page0;
        QStringList page3;
        for (int i = 0; i < 10; ++i)
            page3 << QStringLiteral("Text4(%1)").arg(i) << QStringLiteral("Text5(%1)").arg(i);
        page3 << QStringLiteral("Command7") << QStringLiteral("Command8");
        QTest::newRow("page 3: two boxes a row") << 1 << QStringLiteral("分转时（简单）") << page3;
        QStringList page7;
        for (int i = 0; i < 10; ++i)
            page7 << QStringLiteral("Text9(%1)").arg(i) << QStringLiteral("Text10(%1)").arg(i);
        page7 << QStringLiteral("Command15") << QStringLiteral("Command16");
        QTest::newRow("page 7: numerator, then denominator")
            << 4 << QStringLiteral("分子为1加法（简单）") << page7;
    }
    void tabGoesThroughTheBoxesRowByRowThenTheButtons() {
        QFETCH(int, tab);
        QFETCH(QString, topic);
        QFETCH(QStringList, order);
        App app;
        app.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
        app.clickTab(tab);
        app.clickItem(topic);
        QTRY_COMPARE(focusName(), order.first());
        for (int k = 1; k < order.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusName(), order[k]);
        }
        // And back.
        for (int k = order.size() - 2; k >= 0; --k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focusName(), order[k]);
        }
    }

    // Enter in a box goes on to the next box and deletes nothing; Ctrl+Enter submits and Ctrl+N
    // draws a new set, from inside a box, without a mouse.
    void keysSubmitAndDrawWithoutTouchingTheBoxes() {
        App app;
        app.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
        app.clickItem(QStringLiteral("20以内加法"));
        for (int i = 0; i < 10; ++i) {
            auto* box = app.find<QLineEdit>(QStringLiteral("Text1(%1)").arg(i));
            QTRY_VERIFY(box->hasFocus());
            const QString key = QString::fromStdString(app.form.answerKey[std::size_t(i)]);
            QTest::keyClicks(box, key + u'a');  // the letter is simply not typed
            QCOMPARE(box->text(), key);
            if (i < 9) QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(box->text(), key);
        }
        auto* last = app.find<QLineEdit>(QStringLiteral("Text1(9)"));
        auto* summary = app.find<QLabel>(QStringLiteral("Label2"));
        QCOMPARE(summary->text(), QString());
        QTest::keyClick(last, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(summary->text().startsWith(QStringLiteral("您答对了 10道题，")));
        QCOMPARE(last->text(),
                 QString::fromStdString(app.form.answerKey[9]));  // no character deleted
        QVERIFY(!last->isEnabled());
        QVERIFY(!app.find<QPushButton>(QStringLiteral("Command2"))->isEnabled());

        // The keypad's Enter too, once there is something to submit again.
        QTest::keyClick(app.window.get(), Qt::Key_N, Qt::ControlModifier);
        auto* first = app.find<QLineEdit>(QStringLiteral("Text1(0)"));
        QVERIFY(first->isEnabled());
        QCOMPARE(first->text(), QString());
        QCOMPARE(summary->text(), QString());
        QTRY_VERIFY(first->hasFocus());
        QTest::keyClicks(first, QString::fromStdString(app.form.answerKey[0]));
        QTest::keyClick(first, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QVERIFY(summary->text().startsWith(QStringLiteral("您答对了 1道题，")));
    }

    // Enter from the last box goes to the page's "提交答案", and Enter there submits; on the
    // two-box page it goes from the first part to the second, then to the next row.
    void enterLeadsThroughTheBoxesToTheSubmitButton() {
        App app;
        app.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
        app.clickTab(2);
        app.clickItem(QStringLiteral("10以内加法"));
        auto* first = app.find<QLineEdit>(QStringLiteral("Text6(0)"));
        QTRY_VERIFY(first->hasFocus());
        for (int i = 0; i < 10; ++i) {
            auto* box = app.find<QLineEdit>(QStringLiteral("Text6(%1)").arg(i));
            QVERIFY(box->hasFocus());
            // A full-width answer from an input method goes in as ASCII.
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromStdString(app.form.answerKey[std::size_t(i)])
                                       .replace(u'.', QChar(0xFF0E)));
            QApplication::sendEvent(box, &commit);
            QCOMPARE(box->text(), QString::fromStdString(app.form.answerKey[std::size_t(i)]));
            QTest::keyClick(box, Qt::Key_Return);
        }
        auto* submit = app.find<QPushButton>(QStringLiteral("Command10"));
        QTRY_VERIFY(submit->hasFocus());
        auto* summary = app.find<QLabel>(QStringLiteral("Label13"));
        QCOMPARE(summary->text(), QString());
        QTest::keyClick(submit, Qt::Key_Return);
        QVERIFY2(summary->text().endsWith(QStringLiteral("答对了 10道题。")),
                 qPrintable(summary->text()));

        app.clickTab(1);
        app.clickItem(QStringLiteral("分转时（简单）"));
        auto* hours = app.find<QLineEdit>(QStringLiteral("Text4(0)"));
        QTRY_VERIFY(hours->hasFocus());
        QTest::keyClick(hours, Qt::Key_Return);
        QVERIFY(app.find<QLineEdit>(QStringLiteral("Text5(0)"))->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(app.find<QLineEdit>(QStringLiteral("Text4(1)"))->hasFocus());
    }

    // From the start, without a mouse: the arrow keys choose a topic, Ctrl+N draws its set and
    // puts the caret in the first box; Ctrl+PageDown and Ctrl+PageUp change the tab.
    void aSetIsDrawnAndTheTabChangedFromTheKeyboard() {
        App app;
        app.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
        QTreeWidget* tree = app.window->tree();
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("10以内加法"));
        QVERIFY(app.find(QStringLiteral("Picture14"))->isVisible());
        QTest::keyClick(tree, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!app.find(QStringLiteral("Picture14"))->isVisible());
        QCOMPARE(app.find<QGroupBox>(QStringLiteral("Frame1(0)"))->title(),
                 QStringLiteral("10以内加法    填空"));
        QTRY_COMPARE(focusName(), QStringLiteral("Text1(0)"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(app.form.currentTab, 2);
        QCOMPARE(app.window->tabBar()->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(app.form.currentTab, 1);
        QCOMPARE(app.window->tabBar()->currentIndex(), 0);
    }
};

QTEST_MAIN(KeyboardAccessTest)
#include "keyboard_access_test.moc"
