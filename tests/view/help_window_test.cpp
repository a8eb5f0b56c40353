// The help window as a user meets it: opened from the help icon, paged with its buttons, brought
// to the front by a second request, and closed, in Qt's offscreen platform.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <utility>
#include <vector>

#include "help/form4.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

// Moves the mouse over the help icon and clicks the highlight frame, as a user opens help. False
// when the frame did not come to the icon.
[[nodiscard]] bool clickHelpIcon(App& app) {
    QWidget* frame = app.window->findChild<QWidget*>(QStringLiteral("Label1"));
    // From elsewhere first: a move to where the pointer already is would be no move.
    QTest::mouseMove(app.window.get(), QPoint(500, 300));
    QTest::mouseMove(app.window.get(), QPoint(13000 / 15, 30));
    if (!QTest::qWaitFor([&] { return frame->x() == 12650 / 15; })) return false;
    QTest::mouseClick(frame, Qt::LeftButton);
    return true;
}

int helpWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == QStringLiteral("Form4") && w->isVisible();
    return n;
}

void press(QWidget* help, const char* button) {
    QTest::mouseClick(help->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
}

bool shown(QWidget* help, const char* name) {
    return help->findChild<QWidget*>(QString::fromLatin1(name))->isVisible();
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theHelpIconOpensOneModelessToolWindowOnTheStartPicture() {
        App app;
        QVERIFY(clickHelpIcon(app));
        QWidget* help = app.help.window();
        QVERIFY(help != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(helpWindows(), 1);
        QCOMPARE(help->windowTitle(), QStringLiteral("帮助"));
        QCOMPARE(help->windowModality(), Qt::NonModal);
        // Out of the task bar, no minimise box; it may grow (never below its design's size) and
        // be maximised; the program's icon.
        QVERIFY((help->windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
        QVERIFY(!(help->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(help->windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(help->minimumSize(), QSize(Form4::kWidth / 15, Form4::kHeight / 15));
        QCOMPARE(help->size(), help->minimumSize());
        QVERIFY(!help->windowIcon().isNull());
        QVERIFY(shown(help, "Image1(1)"));
        QVERIFY(shown(help, "Frame3"));
        QCOMPARE(help->findChild<QWidget*>(QStringLiteral("Image1(0)"))->cursor().shape(),
                 Qt::SizeHorCursor);
        // The main window stays usable: a tab click still works.
        app.clickTab(7);
        QCOMPARE(app.form.currentTab, 8);
        help->close();
    }

    // At twice its size every control shows at twice its place, size and font (within a pixel),
    // centred in a window of another shape, and the buttons still work.
    void theWindowGrowsWithItsControls() {
        App app;
        QVERIFY(clickHelpIcon(app));
        auto* help = app.help.window();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        std::vector<std::pair<QWidget*, std::pair<QRect, qreal>>> design;
        for (const Control* c : help->form().controls()) {
            if (c->kind() == ControlKind::Line) continue;
            QWidget* w = help->widgetFor(*c);
            design.push_back({w, {w->geometry(), w->font().pointSizeF()}});
        }
        const QSize smallest = help->size();
        struct Case {
            QSize size;
            double factor;
            QPoint offset;
        };
        const Case cases[] = {
            {smallest * 2, 2.0, {0, 0}},
            {QSize(smallest.width() * 3, smallest.height() * 2), 2.0, {smallest.width() / 2, 0}},
        };
        for (const Case& c : cases) {
            help->resize(c.size);
            QTRY_COMPARE(help->size(), c.size);
            QCOMPARE(help->scale(), c.factor);
            for (const auto& [w, was] : design) {
                const QRect grown = w->geometry();
                auto near = [&](int a, int b) { return std::abs(a - b * c.factor) <= 1.0; };
                QVERIFY2(near(grown.x(), was.first.x()) && near(grown.y(), was.first.y()) &&
                             near(grown.width(), was.first.width()) &&
                             near(grown.height(), was.first.height()),
                         qPrintable(QStringLiteral("%1 %2,%3 %4x%5 from %6,%7 %8x%9")
                                        .arg(w->objectName())
                                        .arg(grown.x())
                                        .arg(grown.y())
                                        .arg(grown.width())
                                        .arg(grown.height())
                                        .arg(was.first.x())
                                        .arg(was.first.y())
                                        .arg(was.first.width())
                                        .arg(was.first.height())));
                QCOMPARE(w->font().pointSizeF(), was.second * c.factor);
            }
        }
        // The design sits in the middle of the wider window.
        QWidget* frame = help->findChild<QWidget*>(QStringLiteral("Frame3"));
        QCOMPARE(frame->parentWidget()->geometry().topLeft(), cases[1].offset);
        press(help, "Command5");  // 《
        QVERIFY(shown(help, "Image1(0)"));
        QVERIFY(!shown(help, "Image1(1)"));
        help->close();
    }

    void theButtonsSwitchPicturesAndShowTheAboutText() {
        App app;
        QVERIFY(clickHelpIcon(app));
        QWidget* help = app.help.window();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QImage start = help->grab().toImage();

        press(help, "Command5");  // 《
        QVERIFY(shown(help, "Image1(0)"));
        QVERIFY(!shown(help, "Image1(1)"));
        const QImage addition = help->grab().toImage();
        QVERIFY(addition != start);

        press(help, "Command4");  // 》
        QVERIFY(shown(help, "Image1(1)"));
        QCOMPARE(help->grab().toImage(), start);

        press(help, "Command3");  // 关于
        QVERIFY(!shown(help, "Frame3"));
        auto* about = help->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(about->isVisible());
        QString text = QString::fromStdString(aboutText());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(about->text(), text);
        // All fourteen lines lie inside the window, the last one too.
        const int lastLineBottom =
            about->mapTo(help, QPoint(0, 0)).y() + 27 * QFontMetrics(about->font()).lineSpacing();
        QVERIFY2(lastLineBottom <= help->height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(lastLineBottom).arg(help->height())));
        QVERIFY(about->mapTo(help, QPoint(about->width(), 0)).x() <= help->width());
        help->close();
    }

    void aSecondRequestRaisesTheSameWindowAsItIs() {
        App app;
        QVERIFY(clickHelpIcon(app));
        QPointer<QWidget> help = app.help.window();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        press(help, "Command3");
        app.window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), app.window.get());

        QVERIFY(clickHelpIcon(app));
        QCOMPARE(app.help.window(), help.data());
        QCOMPARE(helpWindows(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), help.data());
        // Still on the about text: a request does not start it afresh.
        QVERIFY(!shown(help, "Frame3"));

        // Closing unloads it; the next opening starts afresh on the start picture.
        help->close();
        QTRY_VERIFY(help.isNull());
        QVERIFY(app.help.window() == nullptr);
        QVERIFY(clickHelpIcon(app));
        QVERIFY(app.help.window() != nullptr);
        QVERIFY(shown(app.help.window(), "Frame3"));
        QVERIFY(shown(app.help.window(), "Image1(1)"));
        app.help.window()->close();
    }

    // The program ends when its last window closes; an open help window keeps it running after the
    // main window has closed. Runs the application's own loop, as main() does.
    // The help window opens without its pictures when their file is missing or damaged, and the
    // warning says which of the two.
    void missingAndDamagedPicturesAreToldApart_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << QByteArray() << "missing";
        QTest::newRow("damaged") << QByteArray("not a resource file") << "damaged";
        QTest::newRow("empty") << QByteArray("") << "damaged";
    }
    void missingAndDamagedPicturesAreToldApart() {
        QFETCH(QByteArray, file);
        QFETCH(QString, said);
        QTemporaryDir dir;
        if (!file.isNull()) {
            QFile rcc(dir.filePath(QStringLiteral("help.rcc")));
            QVERIFY(rcc.open(QIODevice::WriteOnly));
            rcc.write(file);
        }
        view::HelpWindowLauncher launcher(QFile::encodeName(dir.path()).toStdString());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("help\\.rcc is ") + said));
        launcher.openHelp();
        QVERIFY(launcher.window() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(launcher.window()));
        launcher.window()->close();
    }

    void closingBothWindowsEndsTheProgram() {
        App app;
        QVERIFY(clickHelpIcon(app));
        QPointer<QWidget> help = app.help.window();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        bool ranOnWithHelpOpen = false;
        QTimer::singleShot(0, app.window.get(), [&] {
            app.window->close();
            // Reached only if closing the main window did not end the loop.
            QTimer::singleShot(100, help.data(), [&] {
                ranOnWithHelpOpen = true;
                help->close();
            });
        });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
        guard.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(ranOnWithHelpOpen);
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
