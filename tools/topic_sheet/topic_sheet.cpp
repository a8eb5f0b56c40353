#include "topic_sheet/topic_sheet.h"

#include <cstddef>
#include <memory>
#include <stdexcept>

#include "app/form1.h"
#include "common/random.h"
#include "drills/pages.h"
#include "procedures.h"

namespace zorvel::sheet {

namespace {

// ---------------------------------------------------------------------------------------------
// The catalogue source

struct Token {
    enum Kind { Word, Identifier, String, Number, Punct } kind;
    std::string text;
};

std::vector<Token> tokenize(std::string_view sql) {
    std::vector<Token> out;
    std::size_t i = 0;
    const auto quoted = [&](char quote) {
        std::string text;
        for (++i; i < sql.size(); ++i) {
            if (sql[i] != quote) {
                text += sql[i];
            } else if (i + 1 < sql.size() && sql[i + 1] == quote) {
                text += quote;  // a doubled quote stands for one
                ++i;
            } else {
                ++i;
                return text;
            }
        }
        throw std::runtime_error("catalogue source: unterminated quote");
    };
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (sql.substr(i, 2) == "--") {
            while (i < sql.size() && sql[i] != '\n') ++i;
        } else if (c == '\'') {
            out.push_back({Token::String, quoted('\'')});
        } else if (c == '"') {
            out.push_back({Token::Identifier, quoted('"')});
        } else if ((c >= '0' && c <= '9') || c == '-') {
            std::size_t j = i + 1;
            while (j < sql.size() && sql[j] >= '0' && sql[j] <= '9') ++j;
            out.push_back({Token::Number, std::string(sql.substr(i, j - i))});
            i = j;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
            std::size_t j = i + 1;
            while (j < sql.size() &&
                   ((sql[j] >= 'A' && sql[j] <= 'Z') || (sql[j] >= 'a' && sql[j] <= 'z') ||
                    sql[j] == '_' || (sql[j] >= '0' && sql[j] <= '9')))
                ++j;
            out.push_back({Token::Word, std::string(sql.substr(i, j - i))});
            i = j;
        } else {
            out.push_back({Token::Punct, std::string(1, c)});
            ++i;
        }
    }
    return out;
}

bool upperEquals(const std::string& word, std::string_view want) {
    if (word.size() != want.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 32) : word[i];
        if (c != want[i]) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// A window over the catalogue

// The same values from every start: start-up's seeding goes back to the fixed seed.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : seed_(seed), engine_(seed) {}
    double next() override { return engine_.next(); }
    void randomize() override { engine_ = MtRandom(seed_); }

private:
    std::uint64_t seed_;
    MtRandom engine_;
};

// Widths only place the boxes; the sheet reads texts, so any fixed advance will do.
class CharMetrics final : public TextMetrics {
public:
    int widthTwips(std::string_view text, const Font&) const override {
        int chars = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++chars;
        return chars * 120;
    }
};

class CatalogueStore final : public ContentStore {
public:
    explicit CatalogueStore(const Columns& columns) : columns_(columns) {}
    std::optional<std::string> cell(std::string_view column, int row) const override {
        const auto it = columns_.find(column);
        if (it == columns_.end() || row < 1 || row > static_cast<int>(it->second.size()))
            return std::nullopt;
        return it->second[static_cast<std::size_t>(row - 1)];
    }

private:
    const Columns& columns_;
};

class CatalogueOpener final : public ContentOpener {
public:
    explicit CatalogueOpener(const Columns& columns) : columns_(columns) {}
    Result open(const std::string&, const std::string&) override {
        return {std::make_unique<CatalogueStore>(columns_), {}};
    }

private:
    const Columns& columns_;
};

// Tabs 1 to 7 open no files; a request would find none.
class NoFiles final : public Launcher {
public:
    bool open(const std::string&, std::function<void()>) override { return false; }
    bool exists(const std::string&) const override { return false; }
};

struct Window {
    Window(const Columns& columns, std::uint64_t seed, const WindowSetup& setup)
        : random(seed),
          opener(columns),
          form(Ports{random, metrics, opener, &launcher, nullptr}, "/zorvel") {
        installProcedures(form);
        if (setup) setup(form);
        const StartupResult started = form.load();
        if (!started.ok) throw std::runtime_error(started.message);
    }
    void selectTab(int tab) {
        form.TabStrip1.select(tab);
        form.tabClick();
    }

    SeededRandom random;
    CharMetrics metrics;
    CatalogueOpener opener;
    NoFiles launcher;
    Form1 form;
};

// The base seed mixed with the tab and the topic's name (FNV-1a), so that topics of a family do
// not all start from the same values.
std::uint64_t topicSeed(std::uint64_t seed, int tab, std::string_view topic) {
    std::uint64_t h = 14695981039346656037ULL;
    const auto mix = [&h](unsigned char c) { h = (h ^ c) * 1099511628211ULL; };
    mix(static_cast<unsigned char>(tab));
    for (char c : topic) mix(static_cast<unsigned char>(c));
    return h ^ seed;
}

// ---------------------------------------------------------------------------------------------
// Reading a page

constexpr std::string_view kBox = "____";
constexpr int kDrillPages = 9;

std::string trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

const DrillPage* markedPage(int page) {
    return drillPage(page);
}

std::string questionOf(const Form1& f, int page) {
    const ExerciseRow* row = f.sets[static_cast<std::size_t>(page)].row(0);
    return row != nullptr ? questionText(*row, kBox) : std::string();
}

// What the program shows as the right answer for row 0 of a set marked with empty boxes.
std::string answerOf(Form1& f, int page) {
    const DrillPage* p = markedPage(page);
    f.click(p != nullptr ? f.*(p->submit) : f.Command14);
    const ExerciseSet& set = f.sets[static_cast<std::size_t>(page)];
    if (set.expected.empty()) return f.answerKey[0];  // the page was not marked
    std::string answer = trim(set.expected.front());
    constexpr std::string_view kColon = "：";
    if (answer.starts_with(kColon)) answer = trim(std::string_view(answer).substr(kColon.size()));
    return answer;
}

}  // namespace

Columns readCatalogueSql(std::string_view sql) {
    const std::vector<Token> t = tokenize(sql);
    Columns columns;
    const auto punct = [&](std::size_t i, char c) {
        return i < t.size() && t[i].kind == Token::Punct && t[i].text[0] == c;
    };
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].kind != Token::Word || !upperEquals(t[i].text, "INSERT")) continue;
        i += 3;  // INSERT INTO <table>
        if (!punct(i, '(')) continue;
        std::vector<std::string> names;
        for (++i; i < t.size() && !punct(i, ')'); ++i)
            if (t[i].kind == Token::Identifier) names.push_back(t[i].text);
        ++i;
        if (i >= t.size() || t[i].kind != Token::Word || !upperEquals(t[i].text, "VALUES"))
            continue;
        ++i;
        while (punct(i, '(')) {  // one or more tuples
            std::vector<const Token*> values;
            bool fresh = true;
            for (++i; i < t.size() && !punct(i, ')'); ++i) {
                if (punct(i, ',')) {
                    if (fresh) values.push_back(nullptr);
                    fresh = true;
                } else if (fresh) {
                    values.push_back(&t[i]);
                    fresh = false;
                }
            }
            if (fresh) values.push_back(nullptr);
            int row = 0;
            for (std::size_t k = 0; k < names.size() && k < values.size(); ++k)
                if (names[k] == "行" && values[k] != nullptr && values[k]->kind == Token::Number)
                    row = std::stoi(values[k]->text);
            if (row < 1) throw std::runtime_error("catalogue source: a row without its number");
            for (std::size_t k = 0; k < names.size() && k < values.size(); ++k) {
                if (values[k] == nullptr || values[k]->kind != Token::String) continue;
                auto& column = columns[names[k]];
                if (column.size() < static_cast<std::size_t>(row))
                    column.resize(static_cast<std::size_t>(row));
                column[static_cast<std::size_t>(row - 1)] = values[k]->text;
            }
            ++i;
            if (!punct(i, ',')) break;
            ++i;
        }
    }
    return columns;
}

PageState pageState(const Form1& f) {
    PageState s;
    for (int k = 0; k < kDrillPages; ++k) s.captions.push_back(f.Frame1[k].caption());
    for (const auto* keys : {&f.answerKey, &f.answerKey2, &f.answerKey3})
        s.keys.insert(s.keys.end(), keys->begin(), keys->end());
    return s;
}

std::optional<Example> readExample(Form1& f, const PageState& before) {
    const PageState after = pageState(f);
    if (after.keys == before.keys && after.captions == before.captions) return std::nullopt;
    // The page shown: the one whose caption the generator set, else the only one visible.
    int page = -1;
    for (int k = 0; k < kDrillPages && page < 0; ++k)
        if (f.Frame1[k].visible() && after.captions[static_cast<std::size_t>(k)] !=
                                         before.captions[static_cast<std::size_t>(k)])
            page = k;
    for (int k = 0; k < kDrillPages && page < 0; ++k)
        if (f.Frame1[k].visible()) page = k;
    if (page < 0) return std::nullopt;
    Example e;
    e.page = page;
    e.question = questionOf(f, page);
    e.answer = answerOf(f, page);
    return e;
}

std::vector<TopicEntry> collectTopics(const Columns& catalogue, std::uint64_t seed, int firstTab,
                                      int lastTab, const WindowSetup& setup) {
    std::vector<TopicEntry> out;
    for (int tab = firstTab; tab <= lastTab; ++tab) {
        Window shown(catalogue, seed, setup);
        shown.selectTab(tab);
        const TreeView& tree = shown.form.TreeView1;
        const std::vector<std::string>& tabNames = shown.form.TabStrip1.tabs();
        const std::string tabName = tab >= 1 && tab <= static_cast<int>(tabNames.size())
                                        ? tabNames[static_cast<std::size_t>(tab - 1)]
                                        : "";
        // Family by family, each in the order of its rows, as a parent would look them up.
        std::vector<int> leaves;
        for (int root = 1; root <= tree.count(); ++root)
            if (tree.node(root)->parent == 0)
                for (int i = 1; i <= tree.count(); ++i)
                    if (tree.node(i)->parent == root) leaves.push_back(i);
        for (int i : leaves) {
            const TreeNode& node = *tree.node(i);
            TopicEntry entry;
            entry.tab = tab;
            entry.tabName = tabName;
            entry.family = tree.node(node.parent)->text;
            entry.topic = node.text;
            entry.practises = practises(tab, entry.family, entry.topic);
            // Each topic in a window of its own, seeded by its own name: its example hangs neither
            // on the topics before it nor on topics added later.
            Window w(catalogue, topicSeed(seed, tab, entry.topic), setup);
            w.selectTab(tab);
            const PageState before = pageState(w.form);
            w.form.TreeView1.select(i);
            w.form.treeClick();
            entry.example = readExample(w.form, before);
            out.push_back(std::move(entry));
        }
    }
    return out;
}

namespace {

// A table cell: pipes escaped, line breaks as spaces.
std::string cell(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += "\\|";
        else if (c == '\n' || c == '\r')
            out += ' ';
        else
            out += c;
    }
    return out;
}

// A code span keeps the spacing the page shows.
std::string code(std::string_view text) {
    const bool tick = text.find('`') != std::string_view::npos;
    return std::string(tick ? "`` " : "`") + cell(text) + (tick ? " ``" : "`");
}

}  // namespace

std::string renderSheet(const std::vector<TopicEntry>& topics) {
    std::string md =
        "# 练习题目一览（给家长和老师）\n"
        "\n"
        "这份清单列出 Zorvel 前七个标签页里的每一个练习题目：它属于哪一类、练的是什么，"
        "再附一道例题和程序给出的正确答案。例题是程序自己出的：一个小工具像孩子一样打开程序、"
        "点开每个题目，抄下这一组的第一道题，再不填答案直接点“提交答案”，抄下程序批改时写出的"
        "正确答案。所以这份清单和程序的出题规则始终一致。\n"
        "\n"
        "- 例题里的 `____` 是孩子填答案的方框；分数题写成一行，`?` 是要填的分数（分子和分母"
        "各填一个方框）；钟面题写出钟面上指针所指的时间。\n"
        "- 生成清单时用固定的随机种子，所以每次生成的例题都一样；孩子练习时，程序每次出的数字都"
        "不同。\n"
        "- 写着“" +
        std::string(kNoExercise) +
        "”的题目，程序里已经有名字，但还不会出题。\n"
        "\n"
        "This sheet is generated from the real exercise generators with a fixed seed by "
        "`tools/topic_sheet`; do not edit it by hand: run `make topics` to regenerate it.\n";
    int tab = 0;
    for (const TopicEntry& t : topics) {
        if (t.tab != tab) {
            tab = t.tab;
            md += "\n## 标签 " + std::to_string(tab) + "：" + t.tabName + "\n\n";
            md += "| 话题 | 类别 | 练习内容 | 例题 | 答案 |\n";
            md += "|---|---|---|---|---|\n";
        }
        md += "| " + cell(t.topic) + " | " + cell(t.family) + " | " + cell(t.practises) + " | ";
        if (t.example)
            md += code(t.example->question) + " | " + code(t.example->answer) + " |\n";
        else
            md += std::string(kNoExercise) + " | |\n";
    }
    return md;
}

}  // namespace zorvel::sheet
