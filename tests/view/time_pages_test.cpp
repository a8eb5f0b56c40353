// Tab 2 played as a child would: read the clock faces and the questions as shown, type the
// answers (a space for the colon), submit, and read the marks and the summary.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

#include "view/picture_widget.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

// The time a face shows, read from where its hands point (not from the answer store).
QString readClock(const Line& hourHand, const Line& minuteHand) {
    // The end of the hand is taken as an offset from the middle of the face. Screen y grows
    // downwards, so -y2 points up, and atan2 with x first gives 0 at twelve and grows clockwise.
    // An end at (10, 0) gives 90 degrees; one at (-10, 0) gives -90, raised to 270.
    auto clockwiseFromTwelve = [](const Line& hand) {
        double degrees = std::atan2(hand.x2(), -hand.y2()) * 180.0 / M_PI;
        if (degrees < 0) degrees += 360.0;
        return degrees;
    };
    // Six degrees make a minute. Rounding absorbs the small error of the hand's end point, and the
    // remainder turns a hand just short of twelve, 359.8 degrees or 59.97 minutes, into 0 and not
    // 60.
    const int minute = static_cast<int>(std::lround(clockwiseFromTwelve(minuteHand) / 6.0)) % 60;
    // The hour hand has moved on by half a degree a minute.
    int hour =
        static_cast<int>(std::lround((clockwiseFromTwelve(hourHand) - minute / 2.0) / 30.0)) % 12;
    // Twelve o'clock comes out of the remainder as 0. At 12:40 the hour hand stands at 20 degrees,
    // less 20 for the minutes leaves 0; at 9:05 it is 272.5 less 2.5, which is 270 and so 9.
    if (hour == 0) hour = 12;
    // The space is the key a child presses for the colon. The hour is not padded but the minute
    // always has two digits: "9 05".
    return QStringLiteral("%1 %2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

// Finds the run of digits at the given place, counted from 0. With too few numbers in the text it
// aborts the whole test program, so a question that reads differently cannot pass as a 0.
int number(const QString& text, int index) {
    static const QRegularExpression numbers(QStringLiteral("\\d+"));
    auto it = numbers.globalMatch(text);
    for (int i = 0; it.hasNext(); ++i) {
        const auto m = it.next();
        if (i == index) return m.captured().toInt();
    }
    qFatal("no number %d in %s", index, qPrintable(text));
}

}  // namespace

class TimePagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nine clocks are answered as their hands show and row 3 with a leading zero, so the marks
    // must show that answers are compared as text and not as times.
    void readsTheMorningClocksAndTypesTheTimesWithTheSpaceKey() {
        App app;
        app.clickTab(1);
        app.clickItem(QStringLiteral("看表读时间（上午）"));
        QVERIFY(app.find(QStringLiteral("Frame1(1)"))->isVisible());
        QVERIFY(!app.find(QStringLiteral("Frame1(0)"))->isVisible());
        for (int i = 0; i < 10; ++i) {
            auto* box = app.find<QLineEdit>(QStringLiteral("Text2(%1)").arg(i));
            box->setFocus();
            QString time = readClock(app.form.Line1[i], app.form.Line2[i]);
            // A two-digit hour is spoilt as well: "10 05" becomes "010 05".
            if (i == 3) time = QStringLiteral("0") + time;  // 09:05 is not 9:05
            QTest::keyClicks(box, time);
            // The box must show the colon at once, before anything is submitted.
            QCOMPARE(box->text(), QString(time).replace(QLatin1Char(' '), QLatin1Char(':')));
        }
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
        for (int i = 0; i < 10; ++i) {
            const QString mark = app.find<QLabel>(QStringLiteral("Label3(%1)").arg(i))->text();
            if (i == 3)
                QVERIFY2(mark.startsWith(QStringLiteral("×正确答案是")), qPrintable(mark));
            else
                QCOMPARE(mark, QStringLiteral("               √"));
        }
        const QString summary = app.find<QLabel>(QStringLiteral("Label4"))->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^您答对了 9道题，用时 \\d+秒。$"))
                     .match(summary)
                     .hasMatch(),
                 qPrintable(summary));
        // Submitting must also stop the timer.
        QVERIFY(!app.form.Timer1.running());
    }

    void answersHoursToMinutesOnPageTwo() {
        App app;
        app.clickTab(1);
        app.clickItem(QStringLiteral("时转分（简单）"));
        QVERIFY(app.find(QStringLiteral("Frame1(2)"))->isVisible());
        QVERIFY(!app.find(QStringLiteral("Label31"))->isVisible());
        for (int i = 0; i < 10; ++i) {
            const QString question = app.find<QLabel>(QStringLiteral("Label5(%1)").arg(i))->text();
            // Hours and minutes are turned into minutes: 2 and 15 make 60 * 2 + 15 = 135. Both
            // numbers must stand in the question, or number() aborts. Row 9 is typed one too high.
            const int minutes = 60 * number(question, 0) + number(question, 1) + (i == 9 ? 1 : 0);
            auto* box = app.find<QLineEdit>(QStringLiteral("Text3(%1)").arg(i));
            QTRY_VERIFY(box->hasFocus());
            QTest::keyClicks(box, QString::number(minutes));
            // Tab has to lead to the box of the next row, where the next turn of the loop waits
            // for the focus.
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command6")), Qt::LeftButton);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(app.find<QLabel>(QStringLiteral("Label6(%1)").arg(i))->text(),
                     QStringLiteral("） 分 √"));
        QVERIFY(app.find<QLabel>(QStringLiteral("Label6(9)"))
                    ->text()
                    .startsWith(QStringLiteral("） 分 × 正确答案是")));
        QVERIFY(app.find<QLabel>(QStringLiteral("Label7"))
                    ->text()
                    .startsWith(QStringLiteral("您答对了 9道题，用时")));
    }

    // The reverse of the page before: one number of minutes is split over two boxes. 135 becomes 2
    // in Text4 and 15 in Text5.
    void fillsBothBoxesOnPageThree() {
        App app;
        app.clickTab(1);
        app.clickItem(QStringLiteral("分转时（简单）"));
        QVERIFY(app.find(QStringLiteral("Frame1(3)"))->isVisible());
        for (int i = 0; i < 10; ++i) {
            const QString question = app.find<QLabel>(QStringLiteral("Label8(%1)").arg(i))->text();
            const int minutes = number(question, 0);
            QTest::keyClicks(app.find<QLineEdit>(QStringLiteral("Text4(%1)").arg(i)),
                             QString::number(minutes / 60));
            // Row 0 gets a wrong second part: both parts must be right.
            QTest::keyClicks(app.find<QLineEdit>(QStringLiteral("Text5(%1)").arg(i)),
                             QString::number(minutes % 60 + (i == 0 ? 1 : 0)));
        }
        QTest::mouseClick(app.find<QPushButton>(QStringLiteral("Command8")), Qt::LeftButton);
        // Row 0 has the right hours but one minute too many, and that alone must cost it the mark.
        QVERIFY(app.find<QLabel>(QStringLiteral("Label10(0)"))
                    ->text()
                    .startsWith(QStringLiteral(" ×正确答案是：")));
        for (int i = 1; i < 10; ++i)
            QCOMPARE(app.find<QLabel>(QStringLiteral("Label10(%1)").arg(i))->text(),
                     QStringLiteral(" √"));
        const QString summary = app.find<QLabel>(QStringLiteral("Label11"))->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^用时 \\d+秒,答对了 9道题。$"))
                     .match(summary)
                     .hasMatch(),
                 qPrintable(summary));
        QVERIFY(!app.find(QStringLiteral("Picture16"))->isVisible());
    }

    // A face is drawn once and kept: after its box or its picture changes, the window must show
    // what a box made afresh with the same model shows, not the kept drawing.
    void aFaceShowsItsBoxAsItIsNow_data() {
        // Fifteen twips make a pixel here, so 600 adds 40 pixels to each side and -450 takes 30
        // away.
        QTest::addColumn<int>("grow");  // twips added to width and height
        QTest::addColumn<QString>("picture");
        QTest::newRow("unchanged") << 0 << QStringLiteral("dial.svg");
        QTest::newRow("larger box") << 600 << QStringLiteral("dial.svg");
        QTest::newRow("smaller box") << -450 << QStringLiteral("dial.svg");
        QTest::newRow("another picture") << 0 << QStringLiteral("puppy.svg");
        QTest::newRow("both") << 300 << QStringLiteral("bird.svg");
    }
    void aFaceShowsItsBoxAsItIsNow() {
        QFETCH(int, grow);
        QFETCH(QString, picture);
        App app;
        app.clickTab(1);
        app.clickItem(QStringLiteral("看表读时间（上午）"));
        // Without the hands only the kept drawing is seen.
        app.form.Line1[0].hide();
        app.form.Line2[0].hide();
        app.window->sync();
        // A reference into the form: the changes below reach the model at once, but the widget
        // only with the next sync().
        PictureBox& face = app.form.Picture13[0];
        QWidget* shown = app.window->widgetFor(face);
        // This grab also makes the widget draw and keep its face. Without it there would be no
        // older drawing for the changes to leave behind, and the comparison would prove little.
        const QImage before = shown->grab().toImage();  // drawn and kept at the design's size

        face.setWidth(face.width() + grow);
        face.setHeight(face.height() + grow);
        face.setPicture(picture.toStdString());
        app.window->sync();
        // Made after the changes, so it has no older drawing to fall back on. It shares the parent
        // and the model of the shown widget, gets the same two hidden hands and the same geometry,
        // and is destroyed before the App because it is declared later.
        view::PictureWidget fresh(shown->parentWidget(), face);
        fresh.addLine(app.form.Line1[0]);
        fresh.addLine(app.form.Line2[0]);
        fresh.setGeometry(shown->geometry());
        fresh.apply();
        const QImage now = shown->grab().toImage();
        QCOMPARE(now, fresh.grab().toImage());
        // Guards the comparison above, which would also hold if the changes had reached neither
        // widget. The picture must equal the earlier one in the "unchanged" row and differ from it
        // in the other four.
        QCOMPARE(now == before, grow == 0 && picture == QStringLiteral("dial.svg"));
    }
};

QTEST_MAIN(TimePagesTest)
#include "time_pages_test.moc"
