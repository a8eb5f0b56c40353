// The strip's highlight always names the tab the program has selected: after the strip was
// scrolled, after a click, and after a wheel turn that runs no tab routine.

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

// The strip's scroll arrows, left one first.
QList<QToolButton*> scrollArrows(QTabBar* bar) {
    QList<QToolButton*> arrows = bar->findChildren<QToolButton*>();
    std::sort(arrows.begin(), arrows.end(),
              [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
    return arrows;
}

// The part of the bar the tabs show in, left of the arrows.
QRect tabArea(QTabBar* bar) {
    int right = bar->width();
    for (QToolButton* arrow : scrollArrows(bar))
        if (arrow->isVisible()) right = std::min(right, arrow->x());
    return QRect(0, 0, right, bar->height());
}

bool inSight(QTabBar* bar, int index) {
    return tabArea(bar).contains(bar->tabRect(index));
}

// A point of the tab that lies on the bar itself, not under an arrow.
QPoint visiblePointOf(QTabBar* bar, int index) {
    return bar->tabRect(index).intersected(tabArea(bar)).center();
}

void turnWheel(QWidget* widget, QPoint at, int delta) {
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

}  // namespace

class TabStripTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theStripScrolls() {
        App app;
        QTabBar* bar = app.window->tabBar();
        const QList<QToolButton*> arrows = scrollArrows(bar);
        QCOMPARE(arrows.size(), 2);
        // Thirteen tabs do not fit: the last one starts out of sight.
        QVERIFY(arrows[1]->isVisible());
        QVERIFY(bar->tabRect(12).right() > arrows[0]->x());
    }

    void theHighlightFollowsTheSelectedTab_data() {
        QTest::addColumn<int>("arrowClicks");  // at least; more until the tab is in sight
        QTest::addColumn<int>("index");        // as the strip counts, from 0
        QTest::addColumn<QString>("family");
        QTest::newRow("趣味数学") << 4 << 9 << QStringLiteral("趣味数学");
        QTest::newRow("名人故事") << 6 << 10 << QStringLiteral("名人故事");
        QTest::newRow("小升初奥数精选试题") << 8 << 12 << QStringLiteral("小升初奥数试题及答案");
        QTest::newRow("倍数与约数, scrolled a little") << 1 << 6 << QStringLiteral("最大公约数");
    }
    void theHighlightFollowsTheSelectedTab() {
        QFETCH(int, arrowClicks);
        QFETCH(int, index);
        QFETCH(QString, family);
        App app;
        QTabBar* bar = app.window->tabBar();
        QToolButton* right = scrollArrows(bar).at(1);
        for (int i = 0; (i < arrowClicks || !inSight(bar, index)) && right->isEnabled(); ++i)
            QTest::mouseClick(right, Qt::LeftButton);
        QVERIFY(!inSight(bar, 0));         // the strip has scrolled
        QCOMPARE(bar->currentIndex(), 0);  // and scrolling selects nothing

        const QPoint at = visiblePointOf(bar, index);
        QVERIFY2(bar->tabAt(at) == index, "the tab must be in sight after scrolling");
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
        QCOMPARE(app.form.currentTab, index + 1);
        QCOMPARE(bar->currentIndex(), index);
        QCOMPARE(app.window->tree()->topLevelItem(0)->text(0), family);

        // A wheel turn runs no tab routine, so it must not move the highlight either.
        for (int delta : {-120, 120, 120}) {
            turnWheel(bar, visiblePointOf(bar, bar->currentIndex()), delta);
            QCOMPARE(bar->currentIndex(), app.form.currentTab - 1);
            QCOMPARE(app.form.currentTab, index + 1);
        }
        // Clicking the first tab after all this still lands on it.
        while (scrollArrows(bar).at(0)->isEnabled())
            QTest::mouseClick(scrollArrows(bar).at(0), Qt::LeftButton);
        QTest::mouseClick(bar, Qt::LeftButton, {}, visiblePointOf(bar, 0));
        QCOMPARE(app.form.currentTab, 1);
        QCOMPARE(bar->currentIndex(), 0);
        QCOMPARE(app.window->tree()->topLevelItem(0)->text(0), QStringLiteral("加法"));
    }
};

QTEST_MAIN(TabStripTest)
#include "tab_strip_test.moc"
