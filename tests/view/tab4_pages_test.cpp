// The other topics of tab 4 played as a child would, through the real window: count the puppies
// and birds of the picture page, work out the rows of the text page, type, submit and read the
// verdict and the marks. The rows of the pattern page stay clear of its decoration.

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include "drills/patterns/number_facts.h"
#include "view_app.h"

using namespace zorvel;
using test::App;
using test::drawnBy;
using test::painted;

namespace {

// The animals a picture shows, counted place by place in rows of twelve.
int animalsShown(QWidget* picture, int widthTwips, int heightTwips) {
    if (!picture->isVisible()) return 0;
    const QImage image = drawnBy(picture);
    const int w = widthTwips / 15, h = heightTwips / 15;
    int count = 0;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 12; ++column)
            // The middle of each place: an animal there is drawn, an empty place is not.
            if (painted(image, QRect(column * w + w / 4, row * h + h / 4, w / 2, h / 2))) ++count;
    return count;
}

// The right edge of a widget in the coordinates of the page that holds it.
int rightEdgeOn(QWidget* page, QWidget* w) {
    return w->mapTo(page, QPoint(w->width(), 0)).x();
}

}  // namespace

class Tab4PagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countsThePuppiesAndBirds() {
        App app;
        app.clickTab(QStringLiteral("找规律"));
        QCOMPARE(app.form.currentTab, 4);
        auto* page = app.find<QGroupBox>(QStringLiteral("Frame1(6)"));
        auto* box = app.find<QLineEdit>(QStringLiteral("Text8"));
        auto* verdict = app.find<QLabel>(QStringLiteral("Label21"));
        for (int round = 0; round < 3; ++round) {
            if (round == 0)
                app.clickItem(QStringLiteral("多多少（简单）"));
            else
                QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command13")),
                                  Qt::LeftButton);
            QVERIFY(page->isVisible());
            QCOMPARE(page->title(), QStringLiteral("多多少（简单）"));
            QVERIFY(!app.find(QStringLiteral("Frame1(5)"))->isVisible());
            QCOMPARE(verdict->text(), QString());
            QCOMPARE(box->text(), QString());
            QTRY_VERIFY(box->hasFocus());
            const int puppies = animalsShown(app.find(QStringLiteral("Picture9")), 870, 990);
            const int birds = animalsShown(app.find(QStringLiteral("Picture10")), 855, 990);
            QVERIFY2(puppies > birds && birds >= 1,
                     qPrintable(QStringLiteral("%1 puppies, %2 birds").arg(puppies).arg(birds)));
            // Right in the first two rounds, wrong in the last.
            QTest::keyClicks(box, QString::number(puppies - birds + (round == 2 ? 1 : 0)));
            QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command14")), Qt::LeftButton);
            const QRegularExpression expected(
                round == 2 ? QStringLiteral("^× 答错了，真可惜。用时 \\d+秒$")
                           : QStringLiteral("^√ 您真棒，答对了。用时 \\d+秒$"));
            QVERIFY2(expected.match(verdict->text()).hasMatch(), qPrintable(verdict->text()));
            QVERIFY(!box->isEnabled());
        }
    }

    void comparesTwoNumbersInTwoColumns() {
        App app;
        app.clickTab(QStringLiteral("找规律"));
        app.clickItem(QStringLiteral("少多少（较难）"));
        auto* page = app.find<QGroupBox>(QStringLiteral("Frame1(8)"));
        QVERIFY(page->isVisible());
        QCOMPARE(page->title(), QStringLiteral("少多少（较难）"));
        QTRY_VERIFY(app.find<QLineEdit>(QStringLiteral("Text11(0)"))->hasFocus());
        static const QRegularExpression question(QStringLiteral("^ (\\d+) 比 (\\d+) 少（$"));
        for (int i = 0; i < 10; ++i) {
            auto* label = app.find<QLabel>(QStringLiteral("Label27(%1)").arg(i));
            const auto m = question.match(label->text());
            QVERIFY2(m.hasMatch(), qPrintable(label->text()));
            const long long fewer = m.captured(2).toLongLong() - m.captured(1).toLongLong();
            auto* box = app.find<QLineEdit>(QStringLiteral("Text11(%1)").arg(i));
            QVERIFY(box->x() >= label->x() + label->width() - 1);
            if (i != 7) QTest::keyClicks(box, QString::number(fewer));
        }
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command18")), Qt::LeftButton);
        for (int i = 0; i < 10; ++i) {
            auto* mark = app.find<QLabel>(QStringLiteral("Label29(%1)").arg(i));
            if (i == 7)
                QVERIFY2(mark->text().startsWith(QStringLiteral("× 正确答案是：")),
                         qPrintable(mark->text()));
            else
                QCOMPARE(mark->text(), QStringLiteral("√"));
            // The left column's marks end before the right column begins, the right ones on the
            // page.
            if (i < 5)
                QVERIFY(rightEdgeOn(page, mark) <
                        app.find(QStringLiteral("Label27(%1)").arg(i + 5))->x());
            else
                QVERIFY(rightEdgeOn(page, mark) < page->width());
        }
        const QString summary = app.find<QLabel>(QStringLiteral("Label30"))->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^用时 \\d+秒，答对 9道题。$"))
                     .match(summary)
                     .hasMatch(),
                 qPrintable(summary));
    }

    void patternPageRowsStayClearOfTheDecoration() {
        App app;
        app.clickTab(QStringLiteral("找规律"));
        auto* page = app.find<QGroupBox>(QStringLiteral("Frame1(5)"));
        QWidget* decoration = app.find(QStringLiteral("Picture8"));
        for (const Tab4Topic& topic : tab4Topics()) {
            if (topic.page != 5) continue;
            const QString name =
                QString::fromUtf8(topic.name.data(), static_cast<qsizetype>(topic.name.size()));
            for (int set = 0; set < 5; ++set) {
                app.clickItem(name);
                QVERIFY(page->isVisible());
                // Every row marked wrong: the longest mark it can get.
                QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command12")),
                                  Qt::LeftButton);
                const int room = topic.wide ? page->width() : decoration->x();
                for (int i = 0; i < 10; ++i) {
                    auto* mark = app.find<QLabel>(QStringLiteral("Label17(%1)").arg(i));
                    QVERIFY(mark->text().startsWith(QStringLiteral("× 正确答案是：")));
                    QVERIFY2(
                        rightEdgeOn(page, mark) < room,
                        qPrintable(name +
                                   QStringLiteral(" ends at %1 of %2: ")
                                       .arg(rightEdgeOn(page, mark))
                                       .arg(room) +
                                   app.find<QLabel>(QStringLiteral("Label15(%1)").arg(i))->text()));
                }
                // "出题" reopens the page; the decoration shows for all but the long rows.
                QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command11")),
                                  Qt::LeftButton);
                QCOMPARE(decoration->isVisible(), !topic.wide);
            }
        }
    }
};

QTEST_MAIN(Tab4PagesTest)
#include "tab4_pages_test.moc"
