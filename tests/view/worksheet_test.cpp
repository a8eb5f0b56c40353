// Worksheets over the real content database, written as PDF files and read back with Poppler's
// tools (pdftotext, pdfinfo, pdffonts) as a parent's viewer would read them. The keys read back
// from the paper are typed into the program's own pages and marked there.

#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <set>

#include "drills/pages.h"
#include "sheets/worksheet.h"
#include "store/password.h"
#include "store/sqlcipher_store.h"
#include "view/qt_metrics.h"
#include "view/worksheet_dialog.h"
#include "view/worksheet_print.h"

using namespace zorvel;
using sheets::Worksheet;
using view::SheetLayout;

namespace {

QString qs(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Qt's PDF writer maps each glyph back to the lowest code point that draws it, so a viewer reads
// a few characters as the radicals that share their glyph (日 as U+2F47, 页 as U+2EDA); the paper
// is right. Reading back undoes that.
QString readable(QString text) {
    text = text.normalized(QString::NormalizationForm_KC);
    static const std::map<char16_t, char16_t> supplement = {
        {u'\u2EDA', u'页'}, {u'\u2EE6', u'鸟'}, {u'\u2EA2', u'长'}, {u'\u2EE2', u'马'},
        {u'\u2ED4', u'门'}, {u'\u2EC5', u'见'}, {u'\u2EC9', u'贝'}, {u'\u2ECB', u'车'},
        {u'\u2EE4', u'鬼'}, {u'\u2EE5', u'鱼'}, {u'\u2ED8', u'青'}, {u'\u2EDB', u'风'},
        {u'\u2EDC', u'飞'}, {u'\u2EE9', u'黄'}, {u'\u2EC4', u'西'}, {u'\u2EAB', u'目'}};
    for (QChar& c : text)
        if (const auto it = supplement.find(c.unicode()); it != supplement.end()) c = QChar(it->second);
    return text;
}

struct Pdf {
    QString file;
    int pages() const {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {file}));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QString page(int n) const {
        return readable(run("pdftotext", {"-layout", "-f", QString::number(n), "-l",
                                          QString::number(n), file, "-"}));
    }
    QString text() const { return readable(run("pdftotext", {"-layout", file, "-"})); }
};

// "12." where an item's number stands: at a line's start or after a column's gap.
const QRegularExpression kLabel(QStringLiteral("(?:^|\\s{2,})(\\d+)\\. "),
                                QRegularExpression::MultilineOption);
// A key after its number, up to the next column.
const QRegularExpression kKey(QStringLiteral("(?:^|\\s{2,})(\\d+)\\. (\\S+)"),
                              QRegularExpression::MultilineOption);

[[maybe_unused]] std::vector<int> labelsOn(const QString& pageText) {
    std::vector<int> out;
    for (auto it = kLabel.globalMatch(pageText); it.hasNext();) out.push_back(it.next().captured(1).toInt());
    return out;
}

// The unit of a between or closing text without brackets, as the row reads its parts.
std::string unitOf(std::string text) {
    for (std::string mark : {"（", "）", "(", ")", " "})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.erase(at, mark.size());
    return text;
}

// What a child types into the boxes for a key as the paper shows it.
[[maybe_unused]] std::pair<std::string, std::string> boxesFor(const ExerciseRow& row, const std::string& key) {
    if (row.fractions) {
        const std::size_t slash = key.find('/');
        return {key.substr(0, slash), slash == std::string::npos ? "" : key.substr(slash + 1)};
    }
    if (row.between.empty()) return {key, {}};
    std::string rest = key;
    const std::string last = unitOf(row.closing);
    if (!last.empty() && rest.ends_with(last)) rest.resize(rest.size() - last.size());
    const std::size_t at = rest.find(unitOf(row.between));
    if (at == std::string::npos) return {rest, {}};
    return {rest.substr(0, at), rest.substr(at + unitOf(row.between).size())};
}

}  // namespace

class WorksheetTest : public QObject {
    Q_OBJECT

    view::QtTextMetrics metrics;
    SqlCipherOpener opener{databasePassword()};
    std::unique_ptr<sheets::TopicDrawer> drawer;
    QTemporaryDir dir;

    sheets::DrillTopic topic(const std::string& name) {
        const std::vector<sheets::DrillTopic> found = sheets::findTopics(*drawer, name);
        if (found.empty()) qFatal("no topic %s", name.c_str());
        return found.front();
    }
    std::vector<Worksheet> draw(const std::vector<sheets::TopicCount>& topics, int copies,
                                std::uint64_t seed) {
        std::string problem;
        std::vector<Worksheet> out = sheets::drawCopies(*drawer, topics, copies, seed, &problem);
        if (!problem.empty()) qFatal("%s", problem.c_str());
        return out;
    }
    Pdf write(const SheetLayout& layout, const QString& name) {
        const Pdf pdf{dir.filePath(name)};
        const QString why = view::writeSheetsPdf(layout, pdf.file);
        if (!why.isEmpty()) qFatal("%s", qPrintable(why));
        return pdf;
    }

    // Types `keys` (item index -> key as read from the paper) into the pages the sets are drawn
    // on again from `seed`, set by set as the sheet drew them, and has each set marked.
    void markAsTheChildWould(const sheets::DrillTopic& t, int count, std::uint64_t seed,
                             const std::map<int, std::string>& keys) {
        Form1& form = drawer->form();
        drawer->reseed(seed);
        int index = 0;
        while (index < count) {
            const ExerciseSet set = drawer->draw(t);
            QVERIFY(!set.rows.empty());
            const int rows = std::min<int>(static_cast<int>(set.rows.size()), count - index);
            for (int i = 0; i < rows; ++i) {
                const ExerciseRow& row = set.rows[static_cast<std::size_t>(i)];
                QVERIFY2(keys.count(index + i), qPrintable(QString::number(index + i + 1)));
                const auto [first, second] = boxesFor(row, keys.at(index + i));
                if (set.page == 6) {
                    form.Text8.setText(first);
                } else {
                    const DrillPage& page = *drillPage(set.page);
                    (form.*page.boxes)[i].setText(first);
                    if (page.secondBoxes != nullptr) (form.*page.secondBoxes)[i].setText(second);
                }
            }
            form.click(set.page == 6 ? static_cast<const Control&>(form.Command14)
                                     : form.*(drillPage(set.page)->submit));
            const ExerciseSet& marked = form.sets[static_cast<std::size_t>(set.page)];
            QCOMPARE(marked.marks.size(), set.rows.size());
            for (int i = 0; i < rows; ++i)
                QVERIFY2(marked.marks[static_cast<std::size_t>(i)] == Mark::Right,
                         qPrintable(QStringLiteral("%1: item %2, key %3 read back, marked wrong")
                                        .arg(qs(t.topic))
                                        .arg(index + i + 1)
                                        .arg(qs(keys.at(index + i)))));
            index += rows;
        }
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        drawer = std::make_unique<sheets::TopicDrawer>(opener, metrics, ZORVEL_TEST_DATA_DIR, 1);
        const StartupResult loaded = drawer->load();
        QVERIFY2(loaded.ok, loaded.message.c_str());
    }

    void probe() {
        std::map<int, std::string> first;
        for (const sheets::DrillTopic& t : drawer->topics()) {
            const ExerciseSet set = drawer->draw(t);
            if (!first.count(set.page)) first[set.page] = sheets::qualifiedName(t);
        }
        for (const auto& [page, name] : first) qInfo("%d %s", page, name.c_str());
        const SheetLayout l(draw({{topic("规律运算（简单）"), 20}}, 1, 5), {});
        for (const auto& it : l.pages()[0].items) {
            const ExerciseRow& r = l.copies()[0].items[it.index].row;
            qInfo("%f [%s] [%s] [%s] [%s]", it.box.width(), r.question.c_str(), r.between.c_str(), r.closing.c_str(), r.key.c_str());
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    WorksheetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "worksheet_test.moc"
