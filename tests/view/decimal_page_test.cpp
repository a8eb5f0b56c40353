// Page 4 played as a child would: a decimal set chosen in tab 3, answers typed with a decimal
// point, submitted, and the marks and the summary read off the window.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

// " 8.5- 3=（" as tenths: {85, 30}.
std::pair<int, int> operands(const QString& question) {
    static const QRegularExpression form(
        QStringLiteral("^ (\\d+(?:\\.\\d)?)- (\\d+(?:\\.\\d)?)=（$"));
    const QRegularExpressionMatch m = form.match(question);
    if (!m.hasMatch()) qFatal("not a subtraction: %s", qPrintable(question));
    auto tenths = [](const QString& s) { return qRound(s.toDouble() * 10); };
    return {tenths(m.captured(1)), tenths(m.captured(2))};
}

// What the child types: "0" for equal numbers, otherwise the difference with one decimal.
QString answer(const QString& question) {
    const auto [a, b] = operands(question);
    if (a == b) return QStringLiteral("0");
    const int d = a - b;
    return QStringLiteral("%1.%2").arg(d / 10).arg(d % 10);
}

// A difference as a wrong row shows it: "3.0" as "3".
QString usual(QString number) {
    if (number.endsWith(QStringLiteral(".0"))) number.chop(2);
    return number;
}

}  // namespace

class DecimalPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void playsASubtractionSetWithDecimalPoints() {
        App app;
        app.clickTab(2);
        QCOMPARE(app.form.currentTab, 3);
        app.clickItem(QStringLiteral("两位数减一位数（容易）"));
        auto* page = app.find<QGroupBox>(QStringLiteral("Frame1(4)"));
        QVERIFY(page->isVisible());
        QCOMPARE(page->title(), QStringLiteral("两位数减一位数（容易）"));
        QVERIFY(!app.find(QStringLiteral("Picture14"))->isVisible());

        for (int i = 0; i < 10; ++i) {
            auto* box = app.find<QLineEdit>(QStringLiteral("Text6(%1)").arg(i));
            QTRY_VERIFY(box->hasFocus());
            QCOMPARE(box->text(), QString());
            auto* question = app.find<QLabel>(QStringLiteral("Label12(%1)").arg(i));
            QVERIFY(question->isVisible());
            // The box sits right after the question as it is drawn.
            QCOMPARE(box->x(), question->x() + question->width());
            QString typed = answer(question->text());
            // "3.00" is "3.0" and "00" is "0", but "3.01" and "01" are other values.
            if (i == 3) typed += QLatin1Char('1');
            QTest::keyClicks(box, typed);
            QCOMPARE(box->text(), typed);
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QTest::qWait(1100);
        auto* submit = app.find<QPushButton>(QStringLiteral("Command10"));
        QCOMPARE(submit->text(), QStringLiteral("提交答案"));
        QTest::mouseClick(submit, Qt::LeftButton);

        for (int i = 0; i < 10; ++i) {
            const QString mark = app.find<QLabel>(QStringLiteral("Label14(%1)").arg(i))->text();
            const QString question = app.find<QLabel>(QStringLiteral("Label12(%1)").arg(i))->text();
            if (i == 3)
                QCOMPARE(mark, QStringLiteral("） × 正确答案是") + usual(answer(question)));
            else
                QCOMPARE(mark, QStringLiteral("） √"));
            QVERIFY(!app.find<QLineEdit>(QStringLiteral("Text6(%1)").arg(i))->isEnabled());
        }
        auto* summary = app.find<QLabel>(QStringLiteral("Label13"));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^用时 (\\d+)秒,答对了 9道题。$"))
                .match(summary->text());
        QVERIFY2(m.hasMatch(), qPrintable(summary->text()));
        QVERIFY2(m.captured(1).toInt() >= 1, qPrintable(summary->text()));
        QVERIFY(submit->isEnabled());

        // The clock has stopped: a second submit a while later says the same.
        const QString first = summary->text();
        QTest::qWait(1100);
        QTest::mouseClick(submit, Qt::LeftButton);
        QCOMPARE(summary->text(), first);

        // "出题" gives a fresh set with empty boxes that take answers again.
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command9")), Qt::LeftButton);
        auto* box = app.find<QLineEdit>(QStringLiteral("Text6(0)"));
        QVERIFY(box->isEnabled());
        QCOMPARE(box->text(), QString());
        QCOMPARE(summary->text(), QString());
        QCOMPARE(app.find<QLabel>(QStringLiteral("Label14(0)"))->text(), QStringLiteral("）"));
    }

    // After marking, the child's own answers stay as dark as they were typed (the boxes are
    // closed, not faded), on the decimal page and on the clock page.
    void markedAnswersStayDark() {
        App app;
        struct Page {
            int tab;
            QString topic, box, submit;
        };
        const Page pages[] = {
            {2, QStringLiteral("10以内加法"), QStringLiteral("Text6(%1)"),
             QStringLiteral("Command10")},
            {1, QStringLiteral("看表读时间（上午）"), QStringLiteral("Text2(%1)"),
             QStringLiteral("Command4")},
        };
        for (const Page& p : pages) {
            app.clickTab(p.tab);
            app.clickItem(p.topic);
            auto* box = app.find<QLineEdit>(p.box.arg(0));
            QTRY_VERIFY(box->hasFocus());
            QTest::keyClicks(box, QStringLiteral("88"));
            QTest::mouseClick(app.find<QPushButton>(p.submit), Qt::LeftButton);
            QVERIFY(!box->isEnabled());
            QCOMPARE(box->text(), QStringLiteral("88"));
            QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Text),
                     box->palette().color(QPalette::Active, QPalette::Text));
            // What the screen shows: the digits' darkest pixels are dark, not a pale grey.
            const QImage shot = box->grab().toImage();
            int darkest = 255;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    darkest = std::min(darkest, qGray(shot.pixel(x, y)));
            QVERIFY2(darkest < 90,
                     qPrintable(p.box.arg(0) + QStringLiteral(": darkest %1").arg(darkest)));
        }
    }
};

QTEST_MAIN(DecimalPageTest)
#include "decimal_page_test.moc"
