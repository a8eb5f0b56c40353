#include "drills/page2_marks.h"

#include <array>

#include "app/form1.h"
#include "drills/pages.h"
#include "drills/topic_table.h"

namespace zorvel {

namespace {

// One row per caption; the first that names the caption wins.
constexpr std::array<Page2Rule, 14> kRules{{
    {"时转秒（较难）", "） 秒 √", "） 秒 × 正确答案是", "秒"},
    {"时转秒（简单）", "） 秒 √", "） 秒 × 正确答案是", "秒"},
    {"时转分（较难）", "） 分 √", "） 分 × 正确答案是", "分"},
    {"时转分（简单）", "） 分 √", "） 分 × 正确答案是", "分"},
    {"时间间隔（较难）", "） 分 √", "） 分 × 正确答案是", "分"},
    {"时间间隔（中等）", "） 分 √", "） 分 × 正确答案是", "分"},
    {"时间间隔（简单）", "） 分 √", "） 分 × 正确答案是", "分"},
    {"时间计算（除2）", "） 倍 √", "） 倍 × 正确答案是", "倍"},
    {"人民币（元转角）", "） 角 √", "） 角 × 正确答案是", "角"},
    {"人民币（除法2）", "） 倍 √", "） 倍 × 正确答案是", "倍"},
    {"分数转小数（较难）", ")  √", ")  × 正确答案是", ""},
    {"分数转小数（中等）", ")  √", ")  × 正确答案是", ""},
    {"分数转小数（简单）", ")  √", ")  × 正确答案是", ""},
    // What any other set on this page gets while the flag label shows "1".
    {"", ")  √", ")  × 正确答案是", ""},
}};
constexpr TopicTable<Page2Rule> kRuleTable{std::span(kRules).first(kRules.size() - 1)};
constexpr const Page2Rule& kGenericRule = kRules.back();

}  // namespace

std::span<const Page2Rule> page2Rules() {
    return kRules;
}

MarkTexts page2Marks(const Form1& f) {
    const Page2Rule* rule = kRuleTable.find(f.sets[2].caption);
    if (rule == nullptr) rule = &kGenericRule;
    return {rule->right, rule->wrongPrefix, rule->wrongSuffix};
}

void markPage2(Form1& f) {
    const Page2Rule* rule = kRuleTable.find(f.sets[2].caption);
    if (rule == nullptr && f.Label32.caption() == "1") rule = &kGenericRule;
    if (rule == nullptr) return;  // no set of a known kind on the page
    markPage(f, kPage2, {rule->right, rule->wrongPrefix, rule->wrongSuffix});
}

}  // namespace zorvel
