// 错题本 end to end: three rows answered wrong on the page go into the notebook, "错题重练" shows
// them again on their page exactly as they were, and right answers on two different days move
// them to 已掌握. The record is a real SQLite file; the days move with the record's clock.

#include "view/notebook_window.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "record_fixture.h"
#include "store/record_store.h"
#include "view/record_session.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

using test::Session;

bool shown(QWidget* w) {
    return w->isVisibleTo(w->window());
}

}  // namespace

class NotebookWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qputenv("TZ", "Asia/Shanghai"); }

    void anEmptyNotebookSaysSoKindly() {
        QTemporaryDir dir;
        App app;
        Session s(app.form, QString(dir.path() + QStringLiteral("/record.sqlite")).toStdString());
        view::NotebookWindow w(*s.session, {});
        w.show();
        QVERIFY(shown(w.emptyText()));
        QVERIFY(!shown(w.openList()));
        QVERIFY(w.emptyText()->text().contains(QStringLiteral("错题本里还没有题")));
        QVERIFY(!w.redoButton()->isEnabled());
    }

    void threeWrongRowsAreRedoneAndMasteredOnTheSecondDay() {
        QTemporaryDir dir;
        App app;
        Session s(app.form, QString(dir.path() + QStringLiteral("/record.sqlite")).toStdString());
        Form1& f = app.form;

        // Seven right, three wrong.
        app.clickItem(QStringLiteral("20以内加法"));
        const ExerciseSet first = f.sets[0];
        std::vector<std::string> questions;
        for (int i = 0; i < kRows; ++i) {
            f.Text1[i].setText(i < 7 ? f.answerKey[static_cast<std::size_t>(i)] : "99");
            if (i >= 7) questions.push_back(f.Label33[i].caption());
        }
        f.click(f.Command2);
        s.session->flush();

        view::NotebookWindow w(*s.session, [&](const record::Notebook::Topic& topic) {
            view::redoOnPage(*app.window, *s.session, topic);
        });
        w.show();
        QCOMPARE(w.notebook().openCount(), 3);
        QVERIFY(shown(w.openList()));
        QCOMPARE(w.openList()->topLevelItemCount(), 1);
        QTreeWidgetItem* group = w.openList()->topLevelItem(0);
        QVERIFY(group->text(0).endsWith(QStringLiteral("20以内加法（3 道）")));
        QCOMPARE(group->childCount(), 3);
        QCOMPARE(group->child(0)->text(1), QStringLiteral("99"));
        QCOMPARE(group->child(0)->text(2), QString::fromStdString(first.rows[7].key));
        QCOMPARE(w.masteredList()->topLevelItemCount(), 0);
        // 打印错题: the three rows as they were shown, under their page's caption.
        const sheets::Worksheet sheet = w.mistakesSheet();
        QCOMPARE(sheet.items.size(), std::size_t{3});
        for (std::size_t i = 0; i < 3; ++i) {
            QCOMPARE(sheet.items[i].row, first.rows[7 + i]);
            QCOMPARE(sheet.items[i].caption, first.caption);
        }
        QVERIFY(sheet.title.find("的错题") != std::string::npos);
        QVERIFY(w.printButton()->isEnabled());

        // Two redos, a day apart, each answered right.
        for (int day = 0; day < 2; ++day) {
            s.clock.at += day * 86400;
            // Another topic shows in between: the redo finds its own.
            app.clickItem(QStringLiteral("10以内减法"));
            QTest::mouseClick(w.redoButton(), Qt::LeftButton);
            const ExerciseSet& redo = f.sets[0];
            QCOMPARE(redo.topic, std::string("20以内加法"));
            QVERIFY(f.Frame1[0].visible());
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(redo.rows[static_cast<std::size_t>(i)],
                         first.rows[static_cast<std::size_t>(7 + i)]);
                QCOMPARE(f.Label33[i].caption(), questions[static_cast<std::size_t>(i)]);
            }
            for (int i = 0; i < kRows; ++i)
                f.Text1[i].setText(f.answerKey[static_cast<std::size_t>(i)]);
            f.click(f.Command2);
            s.session->flush();
            QCOMPARE(s.file->sets(s.session->child().id).back().mode, record::Mode::Redo);
            QTRY_COMPARE(w.notebook().openCount(), day == 0 ? 3 : 0);
        }
        QCOMPARE(w.notebook().mastered.size(), std::size_t{3});
        QCOMPARE(w.masteredList()->topLevelItemCount(), 3);
        QVERIFY(shown(w.emptyText()));
        QVERIFY(!w.redoButton()->isEnabled());
        QVERIFY(!w.printButton()->isEnabled());
        QVERIFY(w.mistakesSheet().items.empty());
        // The first set was practice, the redos 重练: the export says which.
        const std::vector<record::KeptSet> sets = s.file->sets(s.session->child().id);
        QCOMPARE(sets.size(), std::size_t{3});
        QCOMPARE(sets[0].mode, record::Mode::Practice);
        QVERIFY(s.told.texts.empty());
    }
};

QTEST_MAIN(NotebookWindowTest)
#include "notebook_window_test.moc"
