// Tab 6's equations and mixed operations played through the real window: read each equation as
// shown, solve it, type x, submit, and read the marks; a long mixed set fits the page.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <optional>

#include "support/expression.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

// x from « 3(x +  5) =  36，x = (»; -1 when the equation has no whole x.
long long solve(const QString& question) {
    // Cut at the full-width comma, so only the equation reaches the solver and the "x = (" prompt
    // does not. From 3(x + 5) = 36，x = ( the part 3(x + 5) = 36 is kept, which gives 7.
    const QString equation = question.section(QStringLiteral("，"), 0, 0);
    const std::optional<test::Rational> x = test::solveForX(equation.toStdString());
    // An equation the solver gives up on and one with a fractional x both come back as -1; x is
    // tested before it is read.
    return x && x->whole() ? x->num : -1;
}

}  // namespace

class Tab6PagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nine rows are answered right and row 3 wrong. The answers are worked out from the labels,
    // not taken from the form, so a question shown wrongly would fail here too.
    void solvesAnEquationSet() {
        App app;
        app.clickTab(QStringLiteral("四则运算"));
        QCOMPARE(app.form.currentTab, 6);
        app.clickItem(QStringLiteral("方程运算4（较难）"));
        auto* page = app.find<QGroupBox>(QStringLiteral("Frame1(2)"));
        QVERIFY(page->isVisible());
        QCOMPARE(page->title(), QStringLiteral("方程运算4（较难）"));
        QVERIFY(!app.find(QStringLiteral("Label31"))->isVisible());
        for (int i = 0; i < 10; ++i) {
            const QString question = app.find<QLabel>(QStringLiteral("Label5(%1)").arg(i))->text();
            QVERIFY2(question.endsWith(QStringLiteral("，x = (")), qPrintable(question));
            auto* box = app.find<QLineEdit>(QStringLiteral("Text3(%1)").arg(i));
            // Focus may arrive only after events have run, hence the waiting check. Nothing here
            // sets it: row 0 must have it from opening the page, later rows from the Tab key
            // below.
            QTRY_VERIFY(box->hasFocus());
            // Row 3 is answered one too high.
            QTest::keyClicks(box, QString::number(solve(question) + (i == 3 ? 1 : 0)));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command6")), Qt::LeftButton);
        for (int i = 0; i < 10; ++i) {
            const QString mark = app.find<QLabel>(QStringLiteral("Label6(%1)").arg(i))->text();
            // The question label still shows its equation after submitting, so the expected answer
            // can be solved from it again. The mark opens with the bracket that closes the
            // question's "(".
            if (i == 3)
                QCOMPARE(mark,
                         QStringLiteral(")  × 正确答案是%1")
                             .arg(solve(app.find<QLabel>(QStringLiteral("Label5(3)"))->text())));
            else
                QCOMPARE(mark, QStringLiteral(")  √"));
            // Submitting locks each box, whether its answer was right or wrong.
            QVERIFY(!app.find<QLineEdit>(QStringLiteral("Text3(%1)").arg(i))->isEnabled());
        }
        const QString summary = app.find<QLabel>(QStringLiteral("Label7"))->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^您答对了 9道题，用时 \\d+秒。$"))
                     .match(summary)
                     .hasMatch(),
                 qPrintable(summary));
    }

    // The longest rows, marked wrong so that the expected answer shows too, stay inside the page
    // and clear of its picture.
    void longRowsFitThePage() {
        App app;
        app.clickTab(QStringLiteral("四则运算"));
        auto* page = app.find<QGroupBox>(QStringLiteral("Frame1(2)"));
        QWidget* picture = app.find(QStringLiteral("Picture15"));
        for (const QString& topic :
             {QStringLiteral("加减乘除混合运算（较难）"), QStringLiteral("加减乘混合运算（较难）"),
              QStringLiteral("方程运算4（较难）")}) {
            // Five openings of three topics with ten rows each put 150 rows through the check, as
            // a single set may hold no row of full length.
            for (int round = 0; round < 5; ++round) {
                app.clickItem(topic);
                QCOMPARE(page->title(), topic);
                // Submitted with the boxes left untouched, so that each row gets the long mark
                // with the answer in it.
                QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command6")),
                                  Qt::LeftButton);
                for (int i = 0; i < 10; ++i) {
                    auto* question = app.find<QLabel>(QStringLiteral("Label5(%1)").arg(i));
                    auto* box = app.find<QLineEdit>(QStringLiteral("Text3(%1)").arg(i));
                    auto* mark = app.find<QLabel>(QStringLiteral("Label6(%1)").arg(i));
                    QVERIFY(mark->text().startsWith(QStringLiteral(")  × 正确答案是")));
                    // The end of the text is measured, not the label's own edge, which may lie
                    // elsewhere. x() counts from the parent widget, so these comparisons need the
                    // labels, the box and the picture to share one parent.
                    const int textEnd =
                        mark->x() + mark->fontMetrics().horizontalAdvance(mark->text());
                    // The question may run at most one pixel past the left edge of its answer box.
                    QVERIFY2(question->x() +
                                     question->fontMetrics().horizontalAdvance(question->text()) <=
                                 box->x() + 1,
                             qPrintable(question->text()));
                    QVERIFY2(textEnd < picture->x(), qPrintable(question->text()));
                    QVERIFY(textEnd < page->width());
                }
            }
        }
    }
};

// The macro supplies main() with the QApplication that widgets need. The .moc include has to
// follow because a Q_OBJECT class is defined in this .cpp itself.
QTEST_MAIN(Tab6PagesTest)
#include "tab6_pages_test.moc"
