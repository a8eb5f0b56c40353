// Tabs 4 to 6 played as a child would: read each question as the window shows it, work the
// answer out, type it, submit, and read the marks and the summary. Page 6's pictures show as many
// animals as the model asks for.

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <numeric>

#include "drills/pictures.h"
#include "view_app.h"

using namespace zorvel;
using test::App;
using test::drawnBy;
using test::painted;

namespace {

// Collects the runs of digits in reading order, so "3 + 12" gives 3 and 12. Signs are dropped, so
// a caller that needs them has to find them itself. Text without digits gives an empty list, which
// is why two callers check the size before they index.
QList<long long> numbersIn(const QString& text) {
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QList<long long> out;
    auto it = number.globalMatch(text);
    while (it.hasNext()) out.append(it.next().captured().toLongLong());
    return out;
}

}  // namespace

class PatternPagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fillsTheGapsOfASteppedSet() {
        App app;
        app.clickTab(QStringLiteral("找规律"));
        // currentTab counts from 1, while the strip's own index for this tab is 3.
        QCOMPARE(app.form.currentTab, 4);
        app.clickItem(QStringLiteral("规律运算（简单）"));
        auto* page = app.find<QGroupBox>(QStringLiteral("Frame1(5)"));
        QVERIFY(page->isVisible());
        QCOMPARE(page->title(), QStringLiteral("规律运算（简单）"));
        // Picture8 is up while the set is open. It goes away on submitting and comes back with
        // Command11, as checked further down.
        QVERIFY(app.find(QStringLiteral("Picture8"))->isVisible());
        for (int i = 0; i < 10; ++i) {
            auto* left = app.find<QLabel>(QStringLiteral("Label15(%1)").arg(i));
            auto* box = app.find<QLineEdit>(QStringLiteral("Text7(%1)").arg(i));
            auto* right = app.find<QLabel>(QStringLiteral("Label16(%1)").arg(i));
            // Focus has to reach each box by itself: the first when the topic is chosen, the
            // others through the Tab key sent at the end of the turn before. The wait gives the
            // event loop time to move it.
            QTRY_VERIFY(box->hasFocus());
            // The gap stands between the two parts of the sequence (to the pixel, as twips round).
            QVERIFY(box->x() > left->x() + left->width() - 2);
            QVERIFY(qAbs(right->x() - (box->x() + box->width())) <= 1);
            const QList<long long> before = numbersIn(left->text());
            QVERIFY(before.size() >= 2);
            // The step is the difference of the first two numbers, and the gap follows the last
            // number before it. With 2, 5, 8 on the left the step is 3 and the missing number 11.
            // A falling sequence works too, as the step is then negative.
            long long missing = before.last() + (before[1] - before[0]);
            // One row is off by one, so the marks and the summary are tested with a mistake in
            // them: nine right, not ten.
            if (i == 6) ++missing;
            QTest::keyClicks(box, QString::number(missing));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        auto* submit = app.find<QPushButton>(QStringLiteral("Command12"));
        QTest::mouseClick(submit, Qt::LeftButton);
        for (int i = 0; i < 10; ++i) {
            const QString mark = app.find<QLabel>(QStringLiteral("Label17(%1)").arg(i))->text();
            if (i == 6)
                QVERIFY2(mark.startsWith(QStringLiteral("× 正确答案是：")), qPrintable(mark));
            else
                QCOMPARE(mark, QStringLiteral("√"));
            // Marking closes the boxes here. The fraction page below leaves them open.
            QVERIFY(!app.find<QLineEdit>(QStringLiteral("Text7(%1)").arg(i))->isEnabled());
        }
        const QString summary = app.find<QLabel>(QStringLiteral("Label18"))->text();
        // The seconds depend on how long the run takes, so they match as any number, while the
        // count of right answers is fixed. The anchors make the pattern cover the whole text.
        QVERIFY2(QRegularExpression(QStringLiteral("^用时 \\d+秒答对了 9道题$"))
                     .match(summary)
                     .hasMatch(),
                 qPrintable(summary));
        QVERIFY(!submit->isEnabled());
        QVERIFY(!app.find(QStringLiteral("Picture8"))->isVisible());

        // Command11 undoes what submitting did: the button and the boxes work again, the picture
        // returns and the summary is emptied.
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command11")), Qt::LeftButton);
        QVERIFY(submit->isEnabled());
        QVERIFY(app.find(QStringLiteral("Picture8"))->isVisible());
        QVERIFY(app.find<QLineEdit>(QStringLiteral("Text7(0)"))->isEnabled());
        QCOMPARE(app.find<QLabel>(QStringLiteral("Label18"))->text(), QString());
    }

    // Reads the two denominators from each row, adds the fractions, reduces the sum and types it
    // into two boxes. One row is left unreduced to show that equal value isn't enough, then put
    // right and submitted again.
    void addsUnitFractionsInLowestTerms() {
        App app;
        app.clickTab(QStringLiteral("比例与分数"));
        QCOMPARE(app.form.currentTab, 5);
        app.clickItem(QStringLiteral("分子为1加法（中等）"));
        auto* page = app.find<QGroupBox>(QStringLiteral("Frame1(7)"));
        QVERIFY(page->isVisible());
        QCOMPARE(page->title(), QStringLiteral("分子为1加法（中等）"));
        for (int i = 0; i < 10; ++i) {
            // A question is spread over three labels: both numerators here, the bars and signs in
            // Label24, the denominators in Label23. The numerators are 1 in all ten rows, so the
            // denominators are all that has to be read.
            QCOMPARE(app.find<QLabel>(QStringLiteral("Label22(%1)").arg(i))->text(),
                     QStringLiteral(" 1          1"));
            QCOMPARE(app.find<QLabel>(QStringLiteral("Label24(%1)").arg(i))->text(),
                     QStringLiteral("—— + —— = ———"));
            const QList<long long> d =
                numbersIn(app.find<QLabel>(QStringLiteral("Label23(%1)").arg(i))->text());
            QCOMPARE(d.size(), 2);
            // 1/a + 1/b is (a + b) / (a * b). For 1/4 + 1/6 that gives 10/24; the greatest common
            // divisor is 2, so 5/12 is typed. In row 2 the same question would be answered with
            // 10/24.
            const long long n = d[0] + d[1];
            const long long den = d[0] * d[1];
            const long long g = std::gcd(n, den);
            auto* top = app.find<QLineEdit>(QStringLiteral("Text9(%1)").arg(i));
            auto* bottom = app.find<QLineEdit>(QStringLiteral("Text10(%1)").arg(i));
            // The two boxes stand as a fraction does: same left edge, numerator above denominator.
            QCOMPARE(top->x(), bottom->x());
            QVERIFY(top->y() < bottom->y());
            // Row 2 is typed with numerator and denominator doubled: the right value, not in
            // lowest terms, so wrong.
            const long long k = i == 2 ? 2 : 1;
            QTest::keyClicks(top, QString::number(k * (n / g)));
            QTest::keyClicks(bottom, QString::number(k * (den / g)));
        }
        auto* submit = app.find<QPushButton>(QStringLiteral("Command16"));
        QTest::mouseClick(submit, Qt::LeftButton);
        for (int i = 0; i < 10; ++i) {
            const QString mark = app.find<QLabel>(QStringLiteral("Label25(%1)").arg(i))->text();
            if (i == 2)
                QVERIFY2(QRegularExpression(QStringLiteral("^×,正确答案是： \\d+/ \\d+$"))
                             .match(mark)
                             .hasMatch(),
                         qPrintable(mark));
            else
                QCOMPARE(mark, QStringLiteral("√"));
        }
        // The label is kept in a variable because it is read again after the second submit.
        auto* summary = app.find<QLabel>(QStringLiteral("Label26"));
        QVERIFY2(QRegularExpression(QStringLiteral("^答对了 9道题,用时 \\d+秒。$"))
                     .match(summary->text())
                     .hasMatch(),
                 qPrintable(summary->text()));
        // The boxes stay open: the wrong row is corrected and submitted again.
        auto* top = app.find<QLineEdit>(QStringLiteral("Text9(2)"));
        auto* bottom = app.find<QLineEdit>(QStringLiteral("Text10(2)"));
        QVERIFY(top->isEnabled());
        // Typed keys are added to what a box already holds, so the wrong answer has to go first.
        top->clear();
        bottom->clear();
        // The form keeps the answer in two lists with one index: answerKey has the numerator,
        // answerKey2 the denominator.
        QTest::keyClicks(top, QString::fromStdString(app.form.answerKey[2]));
        QTest::keyClicks(bottom, QString::fromStdString(app.form.answerKey2[2]));
        QTest::mouseClick(submit, Qt::LeftButton);
        QCOMPARE(app.find<QLabel>(QStringLiteral("Label25(2)"))->text(), QStringLiteral("√"));
        QVERIFY(summary->text().startsWith(QStringLiteral("答对了 10道题,用时")));
    }

    // Works each chain out from its text, strictly from left to right. Row 0 gets the right value
    // with a zero in front and must be marked wrong, so an answer is not judged by its numeric
    // value alone.
    void addsAndSubtractsAChainLeftToRight() {
        App app;
        app.clickTab(QStringLiteral("四则运算"));
        QCOMPARE(app.form.currentTab, 6);
        app.clickItem(QStringLiteral("加减混合运算（中等）"));
        QVERIFY(app.find(QStringLiteral("Frame1(2)"))->isVisible());
        QVERIFY(!app.find(QStringLiteral("Label31"))->isVisible());
        // Matches a sign, at least one space and a number. The first number of a chain has no sign
        // before it, so it is taken separately as the starting value.
        static const QRegularExpression step(QStringLiteral("([+-]) +(\\d+)"));
        for (int i = 0; i < 10; ++i) {
            const QString question = app.find<QLabel>(QStringLiteral("Label5(%1)").arg(i))->text();
            QVERIFY2(question.endsWith(QStringLiteral(" = (")), qPrintable(question));
            long long value = numbersIn(question).first();
            auto it = step.globalMatch(question);
            while (it.hasNext()) {
                const auto m = it.next();
                // "8 + 5 - 3" starts at 8, goes to 13 and ends at 10.
                value +=
                    (m.captured(1) == QStringLiteral("+") ? 1 : -1) * m.captured(2).toLongLong();
            }
            auto* box = app.find<QLineEdit>(QStringLiteral("Text3(%1)").arg(i));
            QTRY_VERIFY(box->hasFocus());
            QTest::keyClicks(box,
                             (i == 0 ? QStringLiteral("0") : QString()) + QString::number(value));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command6")), Qt::LeftButton);
        // The mark begins with the bracket that the question's " = (" left open.
        QVERIFY(app.find<QLabel>(QStringLiteral("Label6(0)"))
                    ->text()
                    .startsWith(QStringLiteral(")  × 正确答案是")));
        for (int i = 1; i < 10; ++i)
            QCOMPARE(app.find<QLabel>(QStringLiteral("Label6(%1)").arg(i))->text(),
                     QStringLiteral(")  √"));
        const QString summary = app.find<QLabel>(QStringLiteral("Label7"))->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^您答对了 9道题，用时 \\d+秒。$"))
                     .match(summary)
                     .hasMatch(),
                 qPrintable(summary));
    }

    // Sets the form up directly instead of choosing a topic, so the numbers of animals are known.
    // Fifteen puppies run over into a second row; four birds fit in one.
    void pageSixShowsTheGivenNumbersOfAnimals() {
        App app;
        app.form.mysub();
        app.form.Picture14.hide();
        app.form.Frame1[6].show();
        showAnimals(app.form.Picture9, kPuppy, 15);
        showAnimals(app.form.Picture10, kBird, 4);
        app.window->sync();
        auto* puppies = app.find(QStringLiteral("Picture9"));
        auto* birds = app.find(QStringLiteral("Picture10"));
        QVERIFY(puppies->isVisible());
        const QImage dogs = drawnBy(puppies);
        const QImage fowl = drawnBy(birds);
        // Sizes in twips, 15 to a pixel: one puppy's cell is 58 by 66 pixels.
        const int w = 870 / 15, h = 990 / 15;
        // Twelve in the first row, three in the second, nothing after the last one.
        QVERIFY(painted(dogs, QRect(11 * w, 0, w, h)));
        QVERIFY(painted(dogs, QRect(2 * w, h, w, h)));
        // The empty part starts two pixels after the third cell, leaving room for an edge that
        // rounding pushes over. It runs from x = 176 to the end of the twelfth cell at 696.
        QVERIFY(!painted(dogs, QRect(3 * w + 2, h, 9 * w - 2, h)));
        // A bird's cell is 57 pixels wide, so the picture is exactly four birds wide: 228 pixels.
        // The fourth bird is looked for from x = 171.
        QCOMPARE(fowl.width(), 4 * 855 / 15);
        QVERIFY(painted(fowl, QRect(3 * 855 / 15, 0, 855 / 15, h)));
    }
};

QTEST_MAIN(PatternPagesTest)
#include "pattern_pages_test.moc"
