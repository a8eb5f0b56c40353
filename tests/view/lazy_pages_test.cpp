// A page's widgets are made when the page first shows (or when one of them is asked for), not at
// start-up. Whenever that happens, they must show the model as it is then: every text, place and
// state a generator or the drill reset wrote while the page had no widgets.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "view/conversions.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

const Control* pageOf(const Control& c) {
    for (const Control* up = c.container(); up != nullptr; up = up->container())
        if (up->kind() == ControlKind::Frame) return up;
    return nullptr;
}

// Every control on `page` against its widget; the first difference, or empty.
QString firstDifference(App& app, const Control& page) {
    for (const Control* c : app.form.controls()) {
        if (pageOf(*c) != &page || c->kind() == ControlKind::Line) continue;
        QWidget* w = app.window->widgetFor(*c);
        const QString name = view::qs(c->name());
        if (w == nullptr) return name + QStringLiteral(": no widget");
        const QRect model(view::px(c->left()), view::px(c->top()), view::px(c->width()),
                          view::px(c->height()));
        if (w->geometry() != model) return name + QStringLiteral(": geometry");
        if (w->isVisibleTo(w->parentWidget()) != c->visible())
            return name + QStringLiteral(": shown");
        if (w->isEnabled() != c->enabled() && w->parentWidget()->isEnabled())
            return name + QStringLiteral(": enabled");
        if (c->kind() == ControlKind::Label) {
            QString caption = view::qs(static_cast<const Label*>(c)->caption());
            caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (static_cast<QLabel*>(w)->text() != caption)
                return name + QStringLiteral(": caption");
        }
        if (auto* box = qobject_cast<QLineEdit*>(w))
            if (box->text() != view::qs(static_cast<const TextBox*>(c)->text()))
                return name + QStringLiteral(": text");
        if (c->kind() == ControlKind::CommandButton &&
            static_cast<QPushButton*>(w)->text() !=
                view::qs(static_cast<const CommandButton*>(c)->caption()))
            return name + QStringLiteral(": button caption");
    }
    return {};
}

}  // namespace

class LazyPagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One topic of each drill tab, clicked first thing: its page shows for the first time with
    // the set the generator has just written, and every page it passed on the way (page 0, by
    // the drill reset) matches the model too.
    void aPageShownFirstShowsTheSetJustDrawn_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("page");
        QTest::newRow("whole numbers") << 1 << QStringLiteral("20以内加法") << 0;
        QTest::newRow("clock faces") << 2 << QStringLiteral("看表读时间（上午）") << 1;
        QTest::newRow("time, one answer") << 2 << QStringLiteral("时转分（简单）") << 2;
        QTest::newRow("time, two parts") << 2 << QStringLiteral("时间计算（加）") << 3;
        QTest::newRow("decimals") << 3 << QStringLiteral("10以内加法") << 4;
        QTest::newRow("patterns") << 4 << QStringLiteral("规律运算（简单）") << 5;
        QTest::newRow("unit fractions") << 5 << QStringLiteral("分子为1加法（简单）") << 7;
    }
    void aPageShownFirstShowsTheSetJustDrawn() {
        QFETCH(int, tab);
        QFETCH(QString, topic);
        QFETCH(int, page);
        App app;
        if (tab != 1) app.clickTab(tab - 1);
        app.clickItem(topic);
        const Frame& shown = app.form.Frame1[static_cast<std::size_t>(page)];
        QVERIFY(shown.visible());
        QCOMPARE(firstDifference(app, shown), QString());
        QCOMPARE(firstDifference(app, app.form.Frame1[0]), QString());
        // Typing into the new page reaches the model.
        QVERIFY(app.form.focused() != nullptr);
        QTest::keyClicks(app.window->widgetFor(*app.form.focused()), QStringLiteral("12"));
        QCOMPARE(static_cast<const TextBox*>(app.form.focused())->text(), std::string("12"));
    }

    // A control of a page never shown, asked for by the window (the focus, a test): its page is
    // made then, with what the model holds.
    void aControlAskedForBeforeItsPageShowsMatchesTheModel() {
        App app;
        app.form.Text6[3].setText("4.5");
        app.form.Label12[3].setCaption("问题");
        QWidget* box = app.window->widgetFor(app.form.Text6[3]);
        QVERIFY(box != nullptr);
        QCOMPARE(qobject_cast<QLineEdit*>(box)->text(), QStringLiteral("4.5"));
        QCOMPARE(firstDifference(app, app.form.Frame1[4]), QString());
        // Changed again: the next sync carries it, as for any widget.
        app.form.Text6[3].setText("7");
        app.window->sync();
        QCOMPARE(qobject_cast<QLineEdit*>(box)->text(), QStringLiteral("7"));
    }
};

QTEST_MAIN(LazyPagesTest)
#include "lazy_pages_test.moc"
