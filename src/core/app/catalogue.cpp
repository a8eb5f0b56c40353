/*
 * Holds the fixed outline of the topic tree as compile-time tables and hands out the one for a
 * given tab. Form1::fillTree makes a root node of each family, then goes row by row, adding a
 * child from the store column named by the family's text, or from its fixed text. That text is
 * therefore a lookup key as well as a caption, so rewording it also changes which column is read.
 */
#include "app/catalogue.h"

#include <array>

namespace zorvel {

namespace {

constexpr std::array<Family, 4> kTab1{{
    {"a", "加法", 14, {}},
    {"b", "减法", 14, {}},
    {"c", "乘法", 12, {}},
    {"d", "除法", 12, {}},
}};
constexpr std::array<Family, 4> kTab2{{
    {"a1", "时间转换", 12, {}},
    {"b1", "求时间间隔", 3, {}},
    {"c1", "时间计算", 5, {}},
    {"d1", "人民币计算", 7, {}},
}};
constexpr std::array<Family, 4> kTab3{{
    {"a1", "小数加法", 15, {}},
    {"b1", "小数减法", 15, {}},
    {"c1", "小数乘法", 15, {}},
    {"d1", "小数除法", 12, {}},
}};
constexpr std::array<Family, 7> kTab4{{
    {"a1", "规律运算", 3, {}},
    {"b1", "比较多少", 4, {}},
    {"c1", "数字排序", 3, {}},
    {"d1", "求补数", 3, {}},
    {"e1", "求平均数", 3, {}},
    {"f1", "求余数", 3, {}},
    {"g1", "求平方和立方", 3, {}},
}};
constexpr std::array<Family, 3> kTab5{{
    {"a1", "分数", 25, {}},
    {"b1", "比和比例", 3, {}},
    {"c1", "分数转小数", 3, {}},
}};
constexpr std::array<Family, 2> kTab6{{
    {"a1", "四则运算", 15, {}},
    {"b1", "一元一次方程", 8, {}},
}};
constexpr std::array<Family, 6> kTab7{{
    {"a1", "最大公约数", 3, {}},
    {"b1", "最小公倍数", 3, {}},
    {"c1", "分解质因素", 3, {}},
    {"d1", "利息计算", 7, {}},
    {"e1", "读数字", 3, {}},
    {"f1", "写数字", 3, {}},
}};
constexpr std::array<Family, 4> kTab8{{
    {"a1", "显示全部内容", 1, {}},
    {"b1", "数学概念", 51, {}},
    {"c1", "关系表达", 17, {}},
    {"d1", "公式大全", 3, {}},
}};
// Fixed text is added once per row up to the family's count, so the count of 1 gives a single 退出
// node, with no store needed.
constexpr std::array<Family, 6> kTab9{{
    {"a1", "适合一年级的游戏", 4, {}},
    {"b1", "适合二年级的游戏", 4, {}},
    {"c1", "适合三年级的游戏", 4, {}},
    {"d1", "适合四年级的游戏", 4, {}},
    {"e1", "适合五六年级的游戏", 4, {}},
    {"f1", "退出游戏", 1, "退出"},
}};
constexpr std::array<Family, 1> kTab10{{{"a1", "趣味数学", 27, {}}}};
constexpr std::array<Family, 1> kTab11{{{"a1", "名人故事", 28, {}}}};
constexpr std::array<Family, 1> kTab12{{{"a1", "各年纪数学试卷", 28, {}}}};
constexpr std::array<Family, 1> kTab13{{{"a1", "小升初奥数试题及答案", 28, {}}}};

}  // namespace

// The spans view arrays with static storage, so a result stays valid after the call.
std::optional<TabCatalogue> tabCatalogue(int tab) {
    switch (tab) {
        case 1: return TabCatalogue{14, kTab1};
        case 2: return TabCatalogue{12, kTab2};
        case 3: return TabCatalogue{15, kTab3};
        // The row count must reach the longest family, or its last topics are never read. A larger
        // one is harmless: here the fifth pass exceeds the longest family's 4 rows and adds
        // nothing.
        case 4: return TabCatalogue{5, kTab4};
        case 5: return TabCatalogue{25, kTab5};
        case 6: return TabCatalogue{16, kTab6};
        case 7: return TabCatalogue{8, kTab7};
        case 8: return TabCatalogue{51, kTab8};
        case 9: return TabCatalogue{4, kTab9};
        case 10: return TabCatalogue{27, kTab10};
        case 11: return TabCatalogue{28, kTab11};
        case 12: return TabCatalogue{28, kTab12};
        case 13: return TabCatalogue{28, kTab13};
        default: return std::nullopt;
    }
}

}  // namespace zorvel
