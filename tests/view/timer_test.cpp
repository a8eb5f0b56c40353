// The seconds count: a new set counts its first second from the moment it was drawn, even when
// the clock was already running.

#include <QElapsedTimer>
#include <QTest>

#include "view_app.h"

using namespace zorvel;
using test::App;

class TimerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewSetRestartsTheSecond() {
        App app;
        app.clickItem(QStringLiteral("20以内加法"));
        QVERIFY(app.form.Timer1.running());
        QTest::qWait(600);
        app.clickItem(QStringLiteral("20以内加法"));
        QElapsedTimer sinceRedraw;
        sinceRedraw.start();
        QCOMPARE(app.form.elapsedSeconds, 0);

        // Watch for the first tick. A busy machine can only make it look later, never earlier;
        // a clock that kept its old phase ticks about 400 ms after the second click.
        while (app.form.elapsedSeconds == 0 && sinceRedraw.elapsed() < 5000) QTest::qWait(10);
        const qint64 firstTick = sinceRedraw.elapsed();
        QCOMPARE(app.form.elapsedSeconds, 1);
        QVERIFY2(firstTick >= 700,
                 qPrintable(QStringLiteral("first tick after %1 ms").arg(firstTick)));
    }
};

QTEST_MAIN(TimerTest)
#include "timer_test.moc"
