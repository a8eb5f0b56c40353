// The window on a screen too small for it: at twice the scale on a 1280×1024 screen the fixed
// window needs 2036×1124 pixels. It opens inside the screen's free area, and the last tab and the
// lowest buttons can still be reached and used.

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "view/fitted_window.h"
#include "view_app.h"

using namespace zorvel;

class SmallScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWindowFitsAndEveryPartCanBeReached() {
        QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->geometry().size() * screen->devicePixelRatio(), QSize(1280, 1024));
        test::App app;
        app.window->hide();
        view::FittedWindow fitted(*app.window);
        fitted.show();
        QWidget* top = fitted.topLevel();
        QVERIFY(QTest::qWaitForWindowExposed(top));
        QVERIFY(top != app.window.get());
        QVERIFY(screen->availableGeometry().contains(top->frameGeometry()));

        auto* frame = qobject_cast<QScrollArea*>(top);
        QVERIFY(frame != nullptr);
        // The tab strip's right-hand end, where its arrows lead to the last tabs, can be
        // scrolled into view; the last tab then works as ever.
        QTabBar* bar = app.window->tabBar();
        const QPoint end(bar->width() - 4, bar->height() / 2);
        const QPoint inWindow = bar->mapTo(app.window.get(), end);
        frame->ensureVisible(inWindow.x(), inWindow.y(), 4, 4);
        QVERIFY(frame->viewport()->rect().contains(bar->mapTo(frame->viewport(), end)));
        const int last = bar->count() - 1;
        app.clickTab(bar->tabText(last));
        QCOMPARE(app.form.TabStrip1.selectedIndex(), last + 1);

        // A set on page 0, answered and submitted with the lowest button of the page.
        app.clickTab(0);
        app.clickItem(QStringLiteral("20以内加法"));
        auto* box = app.find<QLineEdit>(QStringLiteral("Text1(0)"));
        frame->ensureWidgetVisible(box);
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(QString::fromStdString(app.form.Text1[0].text()), QStringLiteral("7"));
        auto* submit = app.find<QPushButton>(QStringLiteral("Command2"));
        frame->ensureWidgetVisible(submit);
        QVERIFY(frame->viewport()->rect().contains(
            submit->mapTo(frame->viewport(), submit->rect().center())));
        QTest::mouseClick(submit, Qt::LeftButton);
        QVERIFY(!app.form.Label2.caption().empty());
    }

    // The record and the font check wait for the first frame: the work runs once, after a paint;
    // a window that never paints (hidden, minimised) still gets it, later.
    void theWorkAfterTheFirstFrameRunsOnceAfterItIsPainted() {
        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) ++count;
                return false;
            }
        };
        test::App app;
        app.window->hide();
        view::FittedWindow fitted(*app.window);
        fitted.show();
        Paints paints;
        fitted.topLevel()->installEventFilter(&paints);
        int runs = 0;
        int paintsBefore = -1;
        fitted.afterFirstFrame([&] {
            ++runs;
            paintsBefore = paints.count;
        });
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsBefore > 0);
        fitted.topLevel()->update();
        QTest::qWait(view::FittedWindow::kFirstFrameWait + 200);
        QCOMPARE(runs, 1);

        test::App hidden;
        hidden.window->hide();
        view::FittedWindow never(*hidden.window);
        int late = 0;
        never.afterFirstFrame([&] { ++late; });
        QCOMPARE(late, 0);
        QTRY_COMPARE_WITH_TIMEOUT(late, 1, view::FittedWindow::kFirstFrameWait + 2000);
    }

    void aWindowThatFitsIsShownAsItIs() {
        test::App app;
        app.window->hide();
        app.window->setFixedSize(400, 300);
        view::FittedWindow fitted(*app.window);
        fitted.show();
        QCOMPARE(fitted.topLevel(), app.window.get());
        QVERIFY(app.window->isVisible());
    }
};

int main(int argc, char** argv) {
    // One 1280×1024 screen at twice the scale, as a classroom projector set to 200 % has it.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280, "height": 1024,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "small_screen_test.moc"
