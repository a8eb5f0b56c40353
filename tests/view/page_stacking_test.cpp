// Pages lie on top of each other: where two are shown at once, only the one in front (the higher
// index) may be seen. The drill reset always shows page 0, so every other page hides it.

#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>
#include <QTest>

#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

// The shown page with the highest index: the one in front.
QWidget* frontPage(const App& app) {
    for (int k = kPages - 1; k >= 0; --k) {
        QWidget* page = app.find(QStringLiteral("Frame1(%1)").arg(k));
        if (page->isVisible()) return page;
    }
    return nullptr;
}

}  // namespace

class PageStackingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // A blinking caret would make two grabs of the same window differ.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    void pageZeroDoesNotShowThroughThePageInFront_data() {
        QTest::addColumn<int>("tab");  // as the strip counts, from 0
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("front");
        QTest::addColumn<bool>("bareUnderButtons");  // the front page has nothing of its own there
        QTest::newRow("clock faces") << 1 << QStringLiteral("看表读时间（上午）") << 1 << true;
        QTest::newRow("patterns") << 3 << QStringLiteral("规律运算（简单）") << 5 << true;
        QTest::newRow("game list") << 8 << QStringLiteral("小熊分饼") << 10 << false;
    }
    void pageZeroDoesNotShowThroughThePageInFront() {
        QFETCH(int, tab);
        QFETCH(QString, topic);
        QFETCH(int, front);
        QFETCH(bool, bareUnderButtons);
        App app;
        app.clickTab(tab);
        app.clickItem(topic);
        // Whatever the set drew, the drill reset shows page 0 and the page stays in front of it.
        app.form.Frame1[0].show();
        app.form.Frame1[static_cast<std::size_t>(front)].show();
        app.form.Picture14.hide();
        app.window->sync();
        QWidget* page0 = app.find(QStringLiteral("Frame1(0)"));
        QVERIFY(page0->isVisible());
        QWidget* page = frontPage(app);
        QCOMPARE(page->objectName(), QStringLiteral("Frame1(%1)").arg(front));

        app.window->grab();  // the first grab draws the header's text a little differently
        const QImage shown = app.window->grab().toImage();
        page0->hide();
        const QImage withoutPage0 = app.window->grab().toImage();
        page0->show();
        QVERIFY(!shown.isNull());
        QVERIFY(shown == withoutPage0);

        // Where page 0's buttons lie and the page in front has nothing of its own, the window
        // shows the front page's own background.
        const QColor background = page->palette().color(page->backgroundRole());
        const qreal dpr = shown.devicePixelRatio();
        int checked = 0;
        for (const QString& name : {QStringLiteral("Command1"), QStringLiteral("Command2")}) {
            QWidget* button = app.find(name);
            const QRect r(button->mapTo(app.window.get(), QPoint(0, 0)), button->size());
            for (int y = r.top() + 2; y < r.bottom() - 1; y += 3) {
                for (int x = r.left() + 2; x < r.right() - 1; x += 3) {
                    const QPoint onPage = page->mapFrom(app.window.get(), QPoint(x, y));
                    if (!page->rect().contains(onPage) || page->childAt(onPage) != nullptr)
                        continue;
                    if (app.window->childAt(x, y) != page) continue;
                    const QColor seen = shown.pixelColor(QPoint(x, y) * dpr);
                    QVERIFY2(seen == background,
                             qPrintable(QStringLiteral("%1 at %2,%3: %4, page %5")
                                            .arg(name)
                                            .arg(x)
                                            .arg(y)
                                            .arg(seen.name(), background.name())));
                    ++checked;
                }
            }
        }
        QCOMPARE(checked > 0, bareUnderButtons);
    }

    // The flat answer boxes have the page's colour: they read as gaps in the question's text.
    void anEmptyAnswerBoxIsAGapInThePage() {
        App app;
        app.clickItem(QStringLiteral("20以内加法"));
        QWidget* page = app.find(QStringLiteral("Frame1(0)"));
        QWidget* box = app.find(QStringLiteral("Text1(1)"));  // Text1(0) has the caret
        QVERIFY(box->isVisible());
        QCOMPARE(app.form.Text1[1].text(), std::string());
        // The page itself just above the box, between two rows.
        QPoint bare(box->geometry().center().x(), box->geometry().top() - 1);
        while (page->childAt(bare) != nullptr && bare.y() > box->geometry().top() - 10)
            bare.ry() -= 1;
        QVERIFY(page->childAt(bare) == nullptr);
        const QImage shown = page->grab().toImage();
        const qreal dpr = shown.devicePixelRatio();
        QCOMPARE(shown.pixelColor(box->geometry().center() * dpr), shown.pixelColor(bare * dpr));
    }
};

QTEST_MAIN(PageStackingTest)
#include "page_stacking_test.moc"
