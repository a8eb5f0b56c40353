// The record while the program runs: opened after the window shows, each marked set kept for the
// chosen child on a real record file, the chosen child remembered for the next start, and a
// record that cannot be opened told once while practice goes on.

#include "view/record_session.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "record_fixture.h"
#include "store/record_store.h"
#include "view_app.h"

using namespace zorvel;
using test::App;

namespace {

using test::Session;

// Answers the first `right` rows of the whole-number page with their keys and submits.
void playPageZero(App& app, int right) {
    app.clickItem(QStringLiteral("10以内加法"));
    for (int i = 0; i < kRows; ++i)
        app.form.Text1[i].setText(i < right ? app.form.answerKey[static_cast<std::size_t>(i)]
                                            : std::string("x"));
    app.form.click(app.form.Command2);
}

}  // namespace

class RecordSessionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aMarkedSetIsKeptForTheChosenChildAndTheChoiceIsRemembered() {
        QTemporaryDir dir;
        const std::string path =
            QString(dir.path() + QStringLiteral("/zorvel/record.sqlite")).toStdString();
        App app;
        {
            Session s(app.form, path);
            QVERIFY(s.told.texts.empty());
            QCOMPARE(QString::fromStdString(s.session->child().name), QStringLiteral("访客"));
            view::ChildChooser chooser(*s.session, app.window.get());
            QString why;
            QVERIFY(!chooser.addChild(QStringLiteral("   "), &why));
            QVERIFY(!why.isEmpty());
            QVERIFY(chooser.addChild(QStringLiteral(" 小明 "), &why));
            QCOMPARE(QString::fromStdString(s.session->child().name), QStringLiteral("小明"));
            QVERIFY(chooser.text().startsWith(QStringLiteral("小明")));
            QVERIFY(!chooser.addChild(QStringLiteral("小明"), &why));  // a name is one child's

            playPageZero(app, 7);
            playPageZero(app, 10);
            s.session->flush();
            const std::vector<record::KeptSet> sets = s.file->sets(s.session->child().id);
            QCOMPARE(sets.size(), std::size_t{2});
            QCOMPARE(sets[0].rightCount(), 7);
            QCOMPARE(sets[1].rightCount(), 10);
            QCOMPARE(sets[0].topic, std::string("10以内加法"));
            QCOMPARE(sets[0].tab, 1);
            QCOMPARE(sets[0].tabCaption, app.form.TabStrip1.tabs().front());
            QCOMPARE(sets[0].rows.size(), std::size_t{kRows});
            QCOMPARE(sets[0].rows[7].answer, std::string("x"));
            QVERIFY(!sets[0].rows[7].right);
            QCOMPARE(sets[0].markedAt, std::int64_t{1797465600});
            // The guest kept nothing of these.
            for (const record::Child& c : s.file->children())
                if (c.name == record::kGuestName) QVERIFY(s.file->sets(c.id).empty());
        }
        // The next start keeps on with the same child.
        Session again(app.form, path);
        QCOMPARE(QString::fromStdString(again.session->child().name), QStringLiteral("小明"));
        playPageZero(app, 3);
        again.session->flush();
        QCOMPARE(again.file->sets(again.session->child().id).size(), std::size_t{3});
    }

    void aRecordThatCannotBeOpenedIsToldOnceAndPracticeGoesOn() {
        QTemporaryDir dir;
        // A folder stands where the record's file should be.
        const QString path = QString(dir.path() + QStringLiteral("/record.sqlite"));
        QVERIFY(QDir().mkpath(path));
        App app;
        Session s(app.form, path.toStdString());
        QCOMPARE(s.told.texts.size(), std::size_t{1});
        QVERIFY(s.session->store() == nullptr);
        playPageZero(app, 5);
        playPageZero(app, 6);
        s.session->flush();
        QCOMPARE(s.told.texts.size(), std::size_t{1});
        QVERIFY(app.form.Label2.caption().starts_with("您答对了 6道题"));
    }
};

QTEST_MAIN(RecordSessionTest)
#include "record_session_test.moc"
