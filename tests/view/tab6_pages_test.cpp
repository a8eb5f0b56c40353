// Tab 6's equations and mixed operations played through the real window: read each equation as
// shown, solve it, type x, submit, and read the marks; a long mixed set fits the page.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <cmath>

#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

// One side of an equation as shown, with x standing for a number: brackets first, then × and
// ÷, then + and -; a number right before x or a bracket multiplies it.
class Side {
public:
    Side(const QString& text, double x) : x_(x) {
        static const QRegularExpression token(QStringLiteral("\\d+|[x()+\\-×÷]"));
        auto it = token.globalMatch(text);
        while (it.hasNext()) tokens_.append(it.next().captured());
    }
    double value() { return sum(); }

private:
    bool at(const QString& t) const { return pos_ < tokens_.size() && tokens_[pos_] == t; }
    double sum() {
        double v = product();
        while (at(QStringLiteral("+")) || at(QStringLiteral("-")))
            v = tokens_[pos_++] == QStringLiteral("+") ? v + product() : v - product();
        return v;
    }
    double product() {
        double v = factor();
        for (;;) {
            const bool implicit = pos_ > 0 && tokens_[pos_ - 1].front().isDigit() &&
                                  (at(QStringLiteral("x")) || at(QStringLiteral("(")));
            if (implicit)
                v *= factor();
            else if (at(QStringLiteral("×")))
                ++pos_, v *= factor();
            else if (at(QStringLiteral("÷")))
                ++pos_, v /= factor();
            else
                return v;
        }
    }
    double factor() {
        if (at(QStringLiteral("("))) {
            ++pos_;
            const double v = sum();
            ++pos_;  // ")"
            return v;
        }
        const QString t = tokens_.value(pos_++);
        return t == QStringLiteral("x") ? x_ : t.toDouble();
    }
    QStringList tokens_;
    qsizetype pos_ = 0;
    double x_;
};

// x from « 3(x +  5) =  36，x = (»: the left side is linear in x.
long long solve(const QString& question) {
    const QString equation = question.section(QStringLiteral("，"), 0, 0);
    const QString left = equation.section(QLatin1Char('='), 0, 0);
    const double right = equation.section(QLatin1Char('='), 1, 1).trimmed().toDouble();
    const double at0 = Side(left, 0).value();
    const double at1 = Side(left, 1).value();
    return std::llround((right - at0) / (at1 - at0));
}

}  // namespace

class Tab6PagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
            QTRY_VERIFY(box->hasFocus());
            // Row 3 is answered one too high.
            QTest::keyClicks(box, QString::number(solve(question) + (i == 3 ? 1 : 0)));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command6")), Qt::LeftButton);
        for (int i = 0; i < 10; ++i) {
            const QString mark = app.find<QLabel>(QStringLiteral("Label6(%1)").arg(i))->text();
            if (i == 3)
                QCOMPARE(mark,
                         QStringLiteral(")  × 正确答案是%1")
                             .arg(solve(app.find<QLabel>(QStringLiteral("Label5(3)"))->text())));
            else
                QCOMPARE(mark, QStringLiteral(")  √"));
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
            for (int round = 0; round < 5; ++round) {
                app.clickItem(topic);
                QCOMPARE(page->title(), topic);
                QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command6")),
                                  Qt::LeftButton);
                for (int i = 0; i < 10; ++i) {
                    auto* question = app.find<QLabel>(QStringLiteral("Label5(%1)").arg(i));
                    auto* box = app.find<QLineEdit>(QStringLiteral("Text3(%1)").arg(i));
                    auto* mark = app.find<QLabel>(QStringLiteral("Label6(%1)").arg(i));
                    QVERIFY(mark->text().startsWith(QStringLiteral(")  × 正确答案是")));
                    const int textEnd =
                        mark->x() + mark->fontMetrics().horizontalAdvance(mark->text());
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

QTEST_MAIN(Tab6PagesTest)
#include "tab6_pages_test.moc"
