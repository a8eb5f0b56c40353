// The main window grown: every control's widget keeps its place, size and font at the window's
// factor, the design stays in the middle of a window of another shape, a set is typed and marked
// at twice the size, and the window's size, place and maximised state come back at the next start.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <map>
#include <utility>

#include "store/record_store.h"
#include "view/record_session.h"
#include "view/window_placement.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

struct Shown {
    QRect rect;
    qreal points;
};

// Every control's widget (all pages made), by name; lines are drawn by their picture box.
std::map<QString, Shown> everyControl(App& app) {
    std::map<QString, Shown> shown;
    for (const Control* c : app.form.controls()) {
        if (c->kind() == ControlKind::Line) continue;
        QWidget* w = app.window->widgetFor(*c);
        shown[QString::fromStdString(c->name())] = {w->geometry(), w->font().pointSizeF()};
    }
    return shown;
}

bool withinAPixel(const QRect& grown, const QRect& design, double s) {
    auto near = [s](int a, int b) { return std::abs(a - b * s) <= 1.0; };
    return near(grown.x(), design.x()) && near(grown.y(), design.y()) &&
           near(grown.width(), design.width()) && near(grown.height(), design.height());
}

// Resizes the shown window and waits until it has taken the size.
void resizeTo(App& app, QSize size) {
    app.window->resize(size);
    QTRY_COMPARE(app.window->size(), size);
}

class FixedClock final : public record::RecordClock {
public:
    std::int64_t now() const override { return 1797465600; }
};

}  // namespace

class GrowingWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void everyControlGrowsByTheWindowsFactor() {
        QTemporaryDir dir;
        App app;
        FixedClock clock;
        auto store = std::make_unique<SqliteRecordStore>(
            QString(dir.path() + QStringLiteral("/r.sqlite")).toStdString(), clock);
        view::RecordSession session(app.form, clock, std::move(store), {}, nullptr);
        view::BannerActions actions;
        actions.record = [] {};
        actions.sprint = [] {};
        view::addRecordBanner(*app.window, session, actions);
        const auto design = everyControl(app);
        QVERIFY(design.size() > 100);
        const QRect designChooser =
            app.window->findChild<QWidget*>(QStringLiteral("childChooser"))->geometry();
        const QRect designRecord =
            app.window->findChild<QWidget*>(QStringLiteral("recordButton"))->geometry();
        const int designTabHeight = app.window->tabBar()->height();

        resizeTo(app, view::MainWindow::kClientSize * 2);
        QCOMPARE(app.window->scale(), 2.0);
        QCOMPARE(app.window->canvas()->geometry(), app.window->rect());
        for (const auto& [name, grown] : everyControl(app)) {
            const Shown& was = design.at(name);
            QVERIFY2(withinAPixel(grown.rect, was.rect, 2),
                     qPrintable(QStringLiteral("%1: %2,%3 %4×%5 at 1×")
                                    .arg(name)
                                    .arg(was.rect.x())
                                    .arg(was.rect.y())
                                    .arg(was.rect.width())
                                    .arg(was.rect.height())));
            QVERIFY2(qFuzzyCompare(grown.points, 2 * was.points), qPrintable(name));
        }
        QVERIFY(withinAPixel(
            app.window->findChild<QWidget*>(QStringLiteral("childChooser"))->geometry(),
            designChooser, 2));
        QVERIFY(withinAPixel(
            app.window->findChild<QWidget*>(QStringLiteral("recordButton"))->geometry(),
            designRecord, 2));
        QVERIFY(std::abs(app.window->tabBar()->height() - 2 * designTabHeight) <= 2);
        QCOMPARE(app.window->tree()->indentation(), 40);

        // Back at the design's size, the design's rectangles exactly.
        resizeTo(app, view::MainWindow::kClientSize);
        for (const auto& [name, again] : everyControl(app))
            QVERIFY2(again.rect == design.at(name).rect && again.points == design.at(name).points,
                     qPrintable(name));
    }

    // A window of another shape shows the design at the smaller factor, in its middle.
    void anotherShapeTakesTheSmallerFactorAndCentres_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        QTest::newRow("wide") << QSize(2036, 800) << 800.0 / 562;
        QTest::newRow("tall") << QSize(1200, 1100) << 1200.0 / 1018;
        QTest::newRow("design") << QSize(1018, 562) << 1.0;
    }
    void anotherShapeTakesTheSmallerFactorAndCentres() {
        QFETCH(QSize, size);
        QFETCH(double, scale);
        App app;
        resizeTo(app, size);
        QVERIFY(qFuzzyCompare(app.window->scale(), scale));
        const QRect canvas = app.window->canvas()->geometry();
        QVERIFY(std::abs(canvas.width() - 1018 * scale) <= 1);
        QVERIFY(std::abs(canvas.height() - 562 * scale) <= 1);
        QVERIFY(std::abs(canvas.left() - (size.width() - canvas.right() - 1)) <= 1);
        QVERIFY(std::abs(canvas.top() - (size.height() - canvas.bottom() - 1)) <= 1);
        // The free space is painted: the banner's sky at the top, the ground below, never left
        // white or black.
        const QImage shown = app.window->grab().toImage();
        auto colour = [&](QPoint at) { return shown.pixelColor(at * shown.devicePixelRatio()); };
        QVERIFY2(colour({2, 2}).blue() > colour({2, 2}).red() + 40,
                 qPrintable(colour({2, 2}).name()));
        for (const QPoint at :
             {QPoint(2, size.height() - 3), QPoint(size.width() - 3, size.height() / 2)}) {
            const QColor c = colour(at);
            QVERIFY2(c != Qt::white && c != Qt::black, qPrintable(c.name()));
        }
    }

    // The style's own sizes grow too: the tree's scroll bar and the tab strip's arrows.
    void scrollBarsAndTabArrowsGrow() {
        App app;
        auto parts = [&] {
            QToolButton* arrow = app.window->tabBar()->findChild<QToolButton*>();
            return std::pair(app.window->tree()->verticalScrollBar()->sizeHint().width(),
                             arrow->width());
        };
        const auto [bar, arrow] = parts();
        QVERIFY(bar > 0 && arrow > 0);
        resizeTo(app, view::MainWindow::kClientSize * 2);
        const auto [bar2, arrow2] = parts();
        QVERIFY2(std::abs(bar2 - 2 * bar) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(bar2).arg(bar)));
        QVERIFY2(std::abs(arrow2 - 2 * arrow) <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(arrow2).arg(arrow)));
        QTRY_COMPARE(app.window->tree()->verticalScrollBar()->width(), bar2);
        resizeTo(app, view::MainWindow::kClientSize);
        QCOMPARE(parts(), std::pair(bar, arrow));
    }

    // At a factor that is not whole (a 1920×1080 window), a one-line caption that fits at the
    // design's size keeps its last character: nothing of its text is cut at the box's right edge.
    void aCaptionKeepsItsLastCharacterAtAnUnevenFactor() {
        App app;
        resizeTo(app, QSize(1920, 1080));
        QVERIFY(app.window->scale() > 1.8 && app.window->scale() < 1.9);
        app.clickTab(0);
        app.clickItem(QStringLiteral("20以内加法"));
        auto* hint = app.find<QLabel>(QStringLiteral("Label35"));
        QVERIFY(hint->isVisible());
        QVERIFY(hint->text().endsWith(u'哦'));
        const QImage shown = hint->grab().toImage();
        auto dark = [&](int x) {
            for (int y = 0; y < shown.height(); ++y)
                if (qGray(shown.pixel(x, y)) < 96) return true;
            return false;
        };
        int right = shown.width() - 1;
        while (right > 0 && !dark(right)) --right;
        // The text reaches nearly across its box, and ends before the edge.
        QVERIFY2(right < shown.width() - 1 && right > shown.width() * 9 / 10,
                 qPrintable(QStringLiteral("%1 of %2").arg(right).arg(shown.width())));
    }

    // A set at twice the size: keys go into the first box and a right answer is marked right.
    void aSetIsTypedAndMarkedAtTwiceTheSize() {
        App app;
        resizeTo(app, view::MainWindow::kClientSize * 2);
        app.clickItem(app.item(QStringLiteral("20以内加法")));
        auto* box = app.find<QLineEdit>(QStringLiteral("Text1(0)"));
        QTRY_VERIFY(box->hasFocus());
        QVERIFY(!box->accessibleName().isEmpty());
        const QString question = app.find<QLabel>(QStringLiteral("Label33(0)"))->text();
        const QStringList parts = question.split(QLatin1Char('+'));
        const int sum =
            parts[0].trimmed().toInt() + parts[1].section(QLatin1Char('='), 0, 0).trimmed().toInt();
        QTest::keyClicks(box, QString::number(sum) + QStringLiteral("x"));
        QCOMPARE(QString::fromStdString(app.form.Text1[0].text()), QString::number(sum));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(app.find<QLineEdit>(QStringLiteral("Text1(1)"))->hasFocus());
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(app.find<QLabel>(QStringLiteral("Label34(0)"))->text(), QStringLiteral(") √"));
        QVERIFY(app.find<QLabel>(QStringLiteral("Label34(1)"))->text().contains(u'×'));
    }

    void thePlacementComesBackAtTheNextStart_data() {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void thePlacementComesBackAtTheNextStart() {
        QFETCH(bool, maximised);
        QSettings().clear();
        const QRect kept(QPoint(40, 30), QSize(1300, 720));
        {
            App app;
            view::WindowPlacement placement(*app.window, QStringLiteral("mainWindow"));
            QVERIFY(!placement.restore());
            app.window->setGeometry(kept);
            QTRY_COMPARE(app.window->geometry(), kept);
            if (maximised) {
                app.window->showMaximized();
                QTRY_VERIFY(app.window->isMaximized());
            }
            app.window->close();
        }
        App app;
        app.window->hide();
        view::WindowPlacement placement(*app.window, QStringLiteral("mainWindow"));
        QVERIFY(placement.restore());
        app.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.window.get()));
        QCOMPARE(app.window->isMaximized(), maximised);
        if (!maximised) QTRY_COMPARE(app.window->geometry(), kept);
        app.window->showNormal();
        QTRY_COMPARE(app.window->size(), kept.size());
    }
};

QTEST_MAIN(GrowingWindowTest)
#include "growing_window_test.moc"
