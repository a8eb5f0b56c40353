// The banner's buttons: each opens its window by click and by its keys, none overlaps another or
// leaves the banner, and Ctrl+P opens the worksheets everywhere but on a document, which keeps
// printing itself with it.

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "store/record_store.h"
#include "view/record_session.h"
#include "view/worksheet_dialog.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

// The test fits the record session, the worksheet keys and the banner to a real application
// window, but hands them counters in place of the functions that would open windows. Mouse and key
// events then go in as a user would send them, and the counters tell which action ran. The counts
// are never reset, so each expected number includes the steps before it: worksheets stand at 1
// after the click, 2 after Ctrl+P on a drill page and 3 at the end.
class FixedClock final : public record::RecordClock {
public:
    std::int64_t now() const override { return 1797465600; }
};

}  // namespace

class BannerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachButtonOpensItsWindowByClickAndByKeys() {
        QTemporaryDir dir;
        App app;
        app.window->activateWindow();
        // Keys are sent to QApplication::focusWidget() below, which is null while no window of the
        // application is active.
        QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
        FixedClock clock;
        const std::string path = QString(dir.path() + QStringLiteral("/r.sqlite")).toStdString();
        auto store = std::make_unique<SqliteRecordStore>(path, clock);
        // Taken before std::move empties `store`; the opening function given to the session needs
        // it to reach the same object.
        SqliteRecordStore* file = store.get();
        view::RecordSession session(
            app.form, clock, std::move(store), [file] { return file->open(); }, nullptr);
        std::map<QString, int> opened;
        auto count = [&opened](const char* name) {
            // The reference to `opened` is kept in each action, so the map has to outlive the
            // calls. A name not yet counted reads as 0, so an action that did not run fails a
            // comparison with 1.
            return [&opened, name] { ++opened[QString::fromLatin1(name)]; };
        };
        view::BannerActions actions;
        actions.record = count("record");
        actions.notebook = count("notebook");
        actions.worksheet = count("worksheet");
        actions.sprint = count("sprint");
        // The same counter serves the keys and the banner button, so a click and Ctrl+P add to one
        // number.
        view::addWorksheetKeys(*app.window, actions.worksheet);
        view::addRecordBanner(*app.window, session, actions);

        struct Button {
            const char* object;
            const char* action;
            const char* keys;  // nullptr: Ctrl+P, below
        };
        const Button buttons[] = {{"recordButton", "record", "Ctrl+R"},
                                  {"notebookButton", "notebook", "Ctrl+E"},
                                  {"worksheetButton", "worksheet", nullptr},
                                  {"sprintButton", "sprint", "Ctrl+T"}};
        // The chooser is the first taken place, so the buttons are compared with it as well as
        // with each other. geometry() is relative to the parent widget, so these comparisons need
        // a common parent.
        QList<QRect> places{
            app.window->findChild<QWidget*>(QStringLiteral("childChooser"))->geometry()};
        for (const Button& b : buttons) {
            auto* button = app.window->findChild<QToolButton*>(QString::fromLatin1(b.object));
            QVERIFY2(button != nullptr, b.object);
            const QRect r = button->geometry();
            QVERIFY2(app.window->rect().contains(r), b.object);
            // bottom() is top + height - 1: a button at 50 with height 30 ends at 79 and still
            // fits.
            QVERIFY2(r.top() >= 0 && r.bottom() < 80, b.object);  // in the banner
            for (const QRect& other : places) QVERIFY2(!r.intersects(other), b.object);
            // Added only after the comparison, or the button would be found to overlap itself.
            places << r;
            QVERIFY2(button->width() >= button->sizeHint().width(), b.object);  // the text fits
            const QString action = QString::fromLatin1(b.action);
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(opened[action], 1);
            if (b.keys != nullptr) {
                // Sent to whatever has the focus, not to the button, since the keys must work from
                // there.
                QTest::keySequence(QApplication::focusWidget(),
                                   QKeySequence(QString::fromLatin1(b.keys)));
                QTRY_COMPARE(opened[action], 2);  // a button's keys click it, animated
            }
        }

        // Ctrl+P on a drill page: the worksheets; on a document: the document's own printing.
        app.form.Text1[0].setText({});
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+P")));
        QCOMPARE(opened[QStringLiteral("worksheet")], 2);
        app.clickTab(10);
        QCoreApplication::processEvents();
        QAction* printDocument = nullptr;
        // Found by its shortcut and enabled state; with several matches the last one is used.
        for (QAction* a : app.window->findChildren<QAction*>())
            if (a->shortcut() == QKeySequence(QKeySequence::Print) && a->isEnabled())
                printDocument = a;
        QVERIFY(printDocument != nullptr);
        bool documentPrinted = false;
        // The print dialog itself is not for a test: the action is caught before it opens one.
        printDocument->disconnect();
        connect(printDocument, &QAction::triggered, this,
                [&documentPrinted] { documentPrinted = true; });
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+P")));
        // Still 2: the key went to the document's action and not to the worksheets as well.
        QCOMPARE(opened[QStringLiteral("worksheet")], 2);
        QVERIFY(documentPrinted);
        app.clickTab(0);
        QCoreApplication::processEvents();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+P")));
        // Leaving the document gives Ctrl+P back to the worksheets: 2 + 1 = 3.
        QCOMPARE(opened[QStringLiteral("worksheet")], 3);
    }
};

QTEST_MAIN(BannerTest)
#include "banner_test.moc"
