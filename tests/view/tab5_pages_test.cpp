// Tab 5's products of fractions played through the real window: read the three lines of each
// row as shown, check that every number stands over its bar, multiply, type the result in lowest
// terms, submit, and read the marks.

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <numeric>

#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

// A number of a line as drawn: its value and the middle of its glyphs, in page pixels.
struct Drawn {
    long long value;
    double middle;
};

QList<Drawn> numbersDrawn(const QLabel* label) {
    static const QRegularExpression number(QStringLiteral("\\d+"));
    const QFontMetrics fm(label->font());
    const QString text = label->text();
    QList<Drawn> out;
    auto it = number.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const double left = label->x() + label->contentsRect().left() +
                            fm.horizontalAdvance(text.left(m.capturedStart()));
        out.append({m.captured().toLongLong(), left + fm.horizontalAdvance(m.captured()) / 2.0});
    }
    return out;
}

// Where the two bars of the fractions lie, in page pixels: [left, right] of each "——".
QList<QPair<double, double>> barsDrawn(const QLabel* label) {
    const QFontMetrics fm(label->font());
    const QString text = label->text();
    const QString bar = QStringLiteral("——");
    const double origin = label->x() + label->contentsRect().left();
    const qsizetype second = text.indexOf(bar, bar.size());
    const double firstLeft = origin;
    const double secondLeft = origin + fm.horizontalAdvance(text.left(second));
    const double width = fm.horizontalAdvance(bar);
    return {{firstLeft, firstLeft + width}, {secondLeft, secondLeft + width}};
}

}  // namespace

class Tab5PagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void multipliesFractionsInLowestTerms() {
        App app;
        app.clickTab(QStringLiteral("比例与分数"));
        QCOMPARE(app.form.currentTab, 5);
        app.clickItem(QStringLiteral("分子为任意乘法（较难）"));
        auto* page = app.find<QGroupBox>(QStringLiteral("Frame1(7)"));
        QVERIFY(page->isVisible());
        QCOMPARE(page->title(), QStringLiteral("分子为任意乘法（较难）"));
        QTRY_VERIFY(app.find<QLineEdit>(QStringLiteral("Text9(0)"))->hasFocus());
        const int space = QFontMetrics(app.find<QLabel>(QStringLiteral("Label22(0)"))->font())
                              .horizontalAdvance(QLatin1Char(' '));
        for (int i = 0; i < 10; ++i) {
            const auto* top = app.find<QLabel>(QStringLiteral("Label22(%1)").arg(i));
            const auto* bars = app.find<QLabel>(QStringLiteral("Label24(%1)").arg(i));
            const auto* bottom = app.find<QLabel>(QStringLiteral("Label23(%1)").arg(i));
            QCOMPARE(bars->text(), QStringLiteral("—— × —— = ———"));
            const QList<Drawn> n = numbersDrawn(top);
            const QList<Drawn> d = numbersDrawn(bottom);
            QCOMPARE(n.size(), 2);
            QCOMPARE(d.size(), 2);
            const auto bar = barsDrawn(bars);
            for (int k = 0; k < 2; ++k) {
                const QString what = QStringLiteral("row %1: [%2] over [%3]")
                                         .arg(i)
                                         .arg(top->text(), bottom->text());
                // Proper fractions; the numerator stands over its denominator and both over
                // their bar.
                QVERIFY2(n[k].value >= 1 && n[k].value < d[k].value, qPrintable(what));
                QVERIFY2(qAbs(n[k].middle - d[k].middle) <= space + 1, qPrintable(what));
                for (const Drawn& x : {n[k], d[k]})
                    QVERIFY2(x.middle > bar[k].first && x.middle < bar[k].second, qPrintable(what));
            }
            const long long num = n[0].value * n[1].value;
            const long long den = d[0].value * d[1].value;
            const long long g = std::gcd(num, den);
            auto* numeratorBox = app.find<QLineEdit>(QStringLiteral("Text9(%1)").arg(i));
            auto* denominatorBox = app.find<QLineEdit>(QStringLiteral("Text10(%1)").arg(i));
            QCOMPARE(numeratorBox->x(), denominatorBox->x());
            // Row 4 is typed not in lowest terms: as multiplied, or doubled where that is
            // already in lowest terms.
            const long long divide = i == 4 ? 1 : g;
            const long long times = i == 4 && g == 1 ? 2 : 1;
            QTest::keyClicks(numeratorBox, QString::number(times * num / divide));
            QTest::keyClicks(denominatorBox, QString::number(times * den / divide));
        }
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command16")), Qt::LeftButton);
        for (int i = 0; i < 10; ++i) {
            const QString mark = app.find<QLabel>(QStringLiteral("Label25(%1)").arg(i))->text();
            if (i == 4)
                QVERIFY2(QRegularExpression(QStringLiteral("^×,正确答案是： \\d+/ \\d+$"))
                             .match(mark)
                             .hasMatch(),
                         qPrintable(mark));
            else
                QCOMPARE(mark, QStringLiteral("√"));
        }
        const QString summary = app.find<QLabel>(QStringLiteral("Label26"))->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^答对了 9道题,用时 \\d+秒。$"))
                     .match(summary)
                     .hasMatch(),
                 qPrintable(summary));
    }
};

QTEST_MAIN(Tab5PagesTest)
#include "tab5_pages_test.moc"
