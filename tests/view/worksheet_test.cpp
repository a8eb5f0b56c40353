// Worksheets over the real content database, written as PDF files and read back with Poppler's
// tools (pdftotext, pdfinfo, pdffonts) as a parent's viewer would read them. The keys read back
// from the paper are typed into the program's own pages and marked there.

#include "sheets/worksheet.h"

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
#include "store/content_key.h"
#include "store/sqlcipher_store.h"
#include "view/qt_metrics.h"
#include "view/worksheet_dialog.h"
#include "view/worksheet_print.h"

using namespace zorvel;
using sheets::Worksheet;
using view::PlacedItem;
using view::SheetLayout;
using view::SheetPage;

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
    for (QChar& c : text)
        if (c.unicode() >= 0x2F00 && c.unicode() <= 0x2FDF)
            c = QString(c).normalized(QString::NormalizationForm_KC).at(0);
    static const std::map<char16_t, char16_t> supplement = {
        {u'\u2EDA', u'页'}, {u'\u2EE6', u'鸟'}, {u'\u2EA2', u'长'}, {u'\u2EE2', u'马'},
        {u'\u2ED4', u'门'}, {u'\u2EC5', u'见'}, {u'\u2EC9', u'贝'}, {u'\u2ECB', u'车'},
        {u'\u2EE4', u'鬼'}, {u'\u2EE5', u'鱼'}, {u'\u2ED8', u'青'}, {u'\u2EDB', u'风'},
        {u'\u2EDC', u'飞'}, {u'\u2EE9', u'黄'}, {u'\u2EC4', u'西'}, {u'\u2EAB', u'目'}};
    for (QChar& c : text)
        if (const auto it = supplement.find(c.unicode()); it != supplement.end())
            c = QChar(it->second);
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
const QRegularExpression kLabel(QStringLiteral("(?:^\\s*|\\s{2,})(\\d+)\\.(?=\\s|$)"),
                                QRegularExpression::MultilineOption);
// A key after its number, up to the next column.
const QRegularExpression kKey(QStringLiteral("(?:^\\s*|\\s{2,})(\\d+)\\. (\\S+)"),
                              QRegularExpression::MultilineOption);

std::vector<int> labelsOn(const QString& pageText) {
    std::vector<int> out;
    for (auto it = kLabel.globalMatch(pageText); it.hasNext();)
        out.push_back(it.next().captured(1).toInt());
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
std::pair<std::string, std::string> boxesFor(const ExerciseRow& row, const std::string& key) {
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
    SqlCipherOpener opener = contentOpener();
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

    // One topic of every page kind: the key of each item read back from the paper is typed into
    // that page and marked right there; every item is on the paper once, on one page, and the
    // PDF has the pages the layout made, its fonts embedded.
    void everyPageKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("count");
        QTest::newRow("sums") << "加法/20以内加法" << 0 << 37;
        QTest::newRow("clock faces") << "看表读时间（上午）" << 1 << 20;
        QTest::newRow("one answer with a unit") << "时转分（简单）" << 2 << 20;
        QTest::newRow("two parts") << "分转时（较难）" << 3 << 25;
        QTest::newRow("decimals") << "小数除法/三位数除两位数" << 4 << 20;
        QTest::newRow("sequences") << "规律运算（中等）" << 5 << 20;
        QTest::newRow("counted picture") << "多多少（简单）" << 6 << 9;
        QTest::newRow("stacked fractions") << "分子为1加法（较难）" << 7 << 20;
        QTest::newRow("text, box, text") << "多多少（较难）" << 8 << 13;
        QTest::newRow("many items") << "小数乘法/一位数乘法" << 4 << 500;
    }
    void everyPageKind() {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(int, count);
        const sheets::DrillTopic t = topic(name.toStdString());
        constexpr std::uint64_t seed = 2024;
        const std::vector<Worksheet> copies = draw({{t, count}}, 1, seed);
        const Worksheet& sheet = copies.front();
        QCOMPARE(static_cast<int>(sheet.items.size()), count);
        for (const sheets::SheetItem& item : sheet.items) QCOMPARE(item.row.page, page);
        const SheetLayout layout(copies, {});
        const Pdf pdf = write(layout, QStringLiteral("kind%1-%2.pdf").arg(page).arg(count));

        QCOMPARE(pdf.pages(), static_cast<int>(layout.pages().size()));
        const QString fonts = run("pdffonts", {pdf.file});
        const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(!rows.isEmpty());
        for (const QString& row : rows)
            QVERIFY2(row.contains(QRegularExpression(
                         QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s"))) &&
                         row.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s"))),
                     qPrintable(QStringLiteral("not embedded: ") + row));

        // Item pages, then key pages; each number once on the items and once on the key.
        std::map<int, int> itemPage;
        std::map<int, std::string> keys;
        for (int n = 1; n <= pdf.pages(); ++n) {
            const SheetPage& laid = layout.pages()[static_cast<std::size_t>(n - 1)];
            const QString text = pdf.page(n);
            if (laid.key) {
                for (auto it = kKey.globalMatch(text); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    const int number = m.captured(1).toInt();
                    QVERIFY2(!keys.count(number - 1), qPrintable(m.captured(0)));
                    keys[number - 1] = m.captured(2).toStdString();
                }
                continue;
            }
            if (n == 1) QVERIFY(text.contains(qs(std::string(sheets::kNameLine))));
            std::vector<int> placed;
            for (const PlacedItem& p : laid.items) placed.push_back(p.index + 1);
            std::vector<int> read = labelsOn(text);
            std::sort(read.begin(), read.end());
            std::sort(placed.begin(), placed.end());
            QCOMPARE(read, placed);
            for (const int number : read) {
                QVERIFY2(!itemPage.count(number), qPrintable(QString::number(number)));
                itemPage[number] = n;
                // The item's own words are on the page its number is on.
                const ExerciseRow& row = sheet.items[static_cast<std::size_t>(number - 1)].row;
                const std::vector<sheets::ItemPiece> pieces = sheets::itemPieces(row);
                if (!row.fractions && !pieces.empty() && !pieces.front().blank)
                    QVERIFY2(
                        text.contains(
                            qs(pieces.front().text).simplified().section(QLatin1Char(' '), 0, 0)),
                        qPrintable(qs(pieces.front().text)));
            }
        }
        QCOMPARE(static_cast<int>(itemPage.size()), count);
        QCOMPARE(static_cast<int>(keys.size()), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(qs(keys.at(i)),
                     qs(sheets::keyText(sheet.items[static_cast<std::size_t>(i)].row)));
        markAsTheChildWould(t, count, seed, keys);
    }

    // A layout's promises over many draws and mixes: every item once, in order, inside the
    // page's body, none over another; a new page only where the next row would not fit.
    void layoutKeepsItemsWholeOnTheirPages() {
        const std::vector<std::vector<std::string>> mixes = {
            {"加法/100以内加法", "看表读时间（下午）"},
            {"多多少（简单）", "分子为1加法（中等）", "时间计算（除1）"},
            {"分转时（简单）", "规律运算（简单）", "小数加法/四位数加四位数"},
            // Questions longer than a line in large print.
            {"三年整存利息", "写数字（较难）"}};
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            const std::vector<std::string>& mix = mixes[seed % mixes.size()];
            std::vector<sheets::TopicCount> topics;
            for (std::size_t k = 0; k < mix.size(); ++k)
                topics.push_back({topic(mix[k]), static_cast<int>(7 + (seed * 13 + k * 29) % 40)});
            for (const bool large : {false, true}) {
                const SheetLayout layout(draw(topics, 2, seed), {.large = large, .key = true});
                const QRectF body = layout.body();
                for (int copy = 0; copy < 2; ++copy) {
                    int next = 0, keyNext = 0;
                    const int count = static_cast<int>(layout.copies()[copy].items.size());
                    for (const SheetPage& page : layout.pages()) {
                        if (page.copy != copy) continue;
                        for (std::size_t a = 0; a < page.items.size(); ++a) {
                            const PlacedItem& item = page.items[a];
                            QCOMPARE(item.index, page.key ? keyNext++ : next++);
                            QVERIFY2(body.contains(item.box),
                                     qPrintable(QStringLiteral("seed %1 item %2")
                                                    .arg(seed)
                                                    .arg(item.index + 1)));
                            for (std::size_t b = 0; b < a; ++b)
                                QVERIFY(!page.items[b].box.intersects(item.box));
                        }
                    }
                    QCOMPARE(next, count);
                    QCOMPARE(keyNext, count);
                }
                for (std::size_t k = 1; k < layout.pages().size(); ++k) {
                    const SheetPage& before = layout.pages()[k - 1];
                    const SheetPage& page = layout.pages()[k];
                    if (page.titled || page.items.empty() || before.items.empty()) continue;
                    // The first row here (its heading too) would not have fitted under the last
                    // row of the page before, with a gap no taller than the row.
                    double lowest = 0, needed = 0;
                    for (const PlacedItem& item : before.items)
                        lowest = std::max(lowest, item.box.bottom());
                    for (const PlacedItem& item : page.items)
                        if (item.box.top() == page.items.front().box.top())
                            needed = std::max(needed, item.box.bottom() - body.top());
                    QVERIFY2(lowest + 2 * needed > body.bottom(),
                             qPrintable(QString::number(seed)));
                }
            }
        }
    }

    // A week of sheets: thirty copies, each its own draw; the same seed prints the same text.
    void copiesDifferAndTheSeedMakesThemAgain() {
        const std::vector<sheets::TopicCount> topics = {{topic("加法/20以内加法"), 20},
                                                        {topic("看表读时间（上午）"), 10}};
        const SheetLayout layout(draw(topics, 30, 77), {});
        const Pdf pdf = write(layout, QStringLiteral("week.pdf"));
        QCOMPARE(pdf.pages(), static_cast<int>(layout.pages().size()));
        std::vector<QString> firstPages;
        for (std::size_t k = 0; k < layout.pages().size(); ++k)
            if (layout.pages()[k].number == 1) {
                QString text = pdf.page(static_cast<int>(k) + 1);
                // The footer's numbers differ anyway: compare the items alone.
                text.truncate(text.lastIndexOf(QStringLiteral("第 1 页")));
                firstPages.push_back(text);
            }
        QCOMPARE(firstPages.size(), 30u);
        for (std::size_t a = 0; a < firstPages.size(); ++a)
            for (std::size_t b = 0; b < a; ++b)
                QVERIFY2(firstPages[a] != firstPages[b],
                         qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
        // Copy k carries the number that makes it again on its own.
        const Pdf again =
            write(SheetLayout(draw(topics, 1, 77 + 5), {}), QStringLiteral("again.pdf"));
        const Pdf same =
            write(SheetLayout(draw(topics, 1, 77 + 5), {}), QStringLiteral("same.pdf"));
        QVERIFY(again.text().contains(QStringLiteral("练习编号 82")));
        QCOMPARE(again.text(), same.text());
        QVERIFY(again.text().contains(firstPages[5]));
        const Pdf other = write(SheetLayout(draw(topics, 1, 78), {}), QStringLiteral("other.pdf"));
        QVERIFY(other.text() != again.text());
    }

    // "大字" prints fewer items a page; without "附答案" there is no key page.
    void largePrintAndNoKey() {
        const std::vector<Worksheet> sheet = draw({{topic("加法/100以内加法"), 100}}, 1, 3);
        const SheetLayout normal(sheet, {});
        const SheetLayout large(sheet, {.large = true, .key = true});
        const SheetLayout bare(sheet, {.large = false, .key = false});
        QVERIFY(large.pages().front().items.size() < normal.pages().front().items.size());
        QVERIFY(large.pages().size() > normal.pages().size());
        for (const SheetPage& page : bare.pages()) QVERIFY(!page.key);
        const Pdf pdf = write(bare, QStringLiteral("bare.pdf"));
        QCOMPARE(pdf.pages(), static_cast<int>(bare.pages().size()));
        QVERIFY(!pdf.text().contains(QStringLiteral("答案")));
        // Text one and a half times as tall: pdftotext's boxes of the first item's number.
        auto height = [this](const SheetLayout& l, const QString& name) {
            const Pdf p = write(l, name);
            const QString html = run("pdftotext", {"-bbox", "-f", "1", "-l", "1", p.file, "-"});
            const QRegularExpressionMatch m =
                QRegularExpression(
                    QStringLiteral(
                        "yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">1\\.</word>"))
                    .match(html);
            return m.hasMatch() ? m.captured(2).toDouble() - m.captured(1).toDouble() : -1;
        };
        const double small = height(normal, QStringLiteral("n.pdf")),
                     big = height(large, QStringLiteral("l.pdf"));
        QVERIFY(small > 0);
        QVERIFY2(std::abs(big / small - 1.5) < 0.05, qPrintable(QString::number(big / small)));
    }

    // Rows handed in as values (as the mistakes notebook keeps them) print under their own
    // captions, with their keys, and no draw number.
    void handedInRows() {
        const std::vector<Worksheet> drawn =
            draw({{topic("分转时（简单）"), 3}, {topic("加法/20以内加法"), 4}}, 1, 9);
        Worksheet sheet = sheets::sheetOf("错题", drawn.front().items);
        const SheetLayout layout({sheet}, {});
        QCOMPARE(layout.pages().front().headings.size(), 2u);
        const Pdf pdf = write(layout, QStringLiteral("notebook.pdf"));
        const QString text = pdf.text();
        QVERIFY(!text.contains(QStringLiteral("练习编号")));
        QVERIFY(text.contains(qs(sheets::keyText(sheet.items[0].row))));
        QCOMPARE(labelsOn(pdf.page(1)).size(), 7u);
    }

    // The dialog: the window's topic chosen with 20 items, one to sixty copies, "附答案" on,
    // a preview that is not blank, and a saved PDF with the pages it laid out.
    void dialog() {
        view::WorksheetDialog dialog(*drawer, "时转分（简单）", 2, 42);
        const std::vector<sheets::TopicCount> chosen = dialog.chosen();
        QCOMPARE(chosen.size(), 1u);
        QCOMPARE(qs(chosen[0].topic.topic), QStringLiteral("时转分（简单）"));
        QCOMPARE(chosen[0].count, sheets::kDefaultCount);
        QCOMPARE(dialog.copiesBox()->minimum(), 1);
        QCOMPARE(dialog.copiesBox()->maximum(), 60);
        QVERIFY(dialog.keyBox()->isChecked());
        QVERIFY(!dialog.largeBox()->isChecked());
        const QImage preview = dialog.previewImage();
        QVERIFY(!preview.isNull());
        int dark = 0;
        for (int y = 0; y < preview.height(); y += 2)
            for (int x = 0; x < preview.width(); x += 2) dark += qGray(preview.pixel(x, y)) < 128;
        QVERIFY(dark > 100);
        dialog.choose(topic("看表读时间（上午）"), 5);
        dialog.choose(topic("看表读时间（上午）"), 5);
        QCOMPARE(dialog.chosen().size(), 2u);
        dialog.copiesBox()->setValue(3);
        const SheetLayout layout = dialog.layout();
        QCOMPARE(layout.copies().size(), 3u);
        QCOMPARE(layout.copies()[0].items.size(), 25u);
        QCOMPARE(layout.copies()[2].seed, 44u);
        const QString file = dir.filePath(QStringLiteral("dialog.pdf"));
        QVERIFY(dialog.saveAs(file).isEmpty());
        QCOMPARE(Pdf{file}.pages(), static_cast<int>(layout.pages().size()));
        QVERIFY(!dialog.saveAs(dir.filePath(QStringLiteral("no/such/folder/x.pdf"))).isEmpty());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    WorksheetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "worksheet_test.moc"
