/*
 * Builds in-memory catalogue columns, each a family name with its topic names as cells, so that a
 * test needs no database for them. The tab 1 builder supplies the base, and the builders for tabs
 * 2, 4, 5 and 6 each start from a new copy of it and add their own families. Every list passes
 * through one comma splitter, which fixes the order of the cells.
 */
#pragma once
// Catalogue columns for tests.

#include <string>
#include <string_view>

#include "support/fakes.h"

namespace zorvel::test {

// Cuts only at the ASCII comma, so a full-width one stays inside a name; everyDrillTopic replaces
// those before it calls this. Nothing is trimmed, and every cell holds a string, never nullopt,
// which lets that caller dereference each one unchecked.
inline std::vector<std::optional<std::string>> splitList(std::string_view list) {
    std::vector<std::optional<std::string>> out;
    std::size_t start = 0;
    // The bound includes the end so that a trailing comma still yields its empty last cell: "a,"
    // gives "a" and "", and an empty list gives one empty cell.
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? list.size() : comma;
        out.emplace_back(std::string(list.substr(start, end - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// The four tab-1 families with their real topic names, enough for start-up.
inline Columns tab1Columns() {
    // The lists differ in length, 14 names for the first two families and 12 for the others, and
    // are not padded.
    return {
        {"加法",
         splitList("10以内加法,20以内加法,50以内加法,100以内加法,1000以内加法,5000以内加法,"
                   "一位数加一位数,两位数加一位数-简单,两位数加一位数-较难,两位数加两位数-简单,"
                   "两位数加两位数-较难,三位数加两位数,三位数加三位数,四位数加四位数")},
        {"减法",
         splitList("10以内减法,20以内减法,50以内减法,100以内减法,1000以内减法,5000以内减法,"
                   "一位数减一位数,两位数减一位数-简单,两位数减一位数-较难,两位数减两位数-简单,"
                   "两位数减两位数-较难,三位数减两位数,三位数减三位数,四位数减四位数")},
        {"乘法", splitList("一位数乘法,100内两位数乘一位数,250内两位数乘一位数,250内两位数乘两位数,"
                           "500内两位数乘一位数,500内两位数乘两位数,1000内两位数乘一位数,"
                           "1000内两位数乘两位数,10000内两位数乘两位数,10000内三位数乘两位数,"
                           "10000以上三位数乘两位数,10000以上三位数乘三位数")},
        {"除法",
         splitList("直用乘法口诀除法,两位数除一位数,三位数除一位数,四位数除一位数,两位数除两位数,"
                   "三位数除两位数,四位数除两位数,五位数除两位数,三位数除三位数,四位数除三位数,"
                   "五位数除三位数,六位数除三位数")},
    };
}

// The drill families of tabs 4, 5 and 6 over tab 1's, with their real topic names (the topic
// sheet test holds every name against the catalogue source).
inline Columns tab4Columns() {
    Columns c = tab1Columns();
    c["规律运算"] = splitList("规律运算（最简单）,规律运算（简单）,规律运算（中等）");
    c["比较多少"] = splitList("多多少（简单）,多多少（较难）,少多少（简单）,少多少（较难）");
    c["数字排序"] = splitList("数字排序（简单）,数字排序（中等）,数字排序（困难）");
    c["求补数"] = splitList("求补数（简单）,求补数（中等）,求补数（较难）");
    c["求平均数"] = splitList("求平均数（简单）,求平均数（中等）,求平均数（较难）");
    c["求余数"] = splitList("求余数（简单）,求余数（中等）,求余数（较难）");
    c["求平方和立方"] = splitList("10以内平方计算,20以内平方计算,10以内立方计算");
    return c;
}

// The time families of tab 2 over tab 1's, with their real topic names.
inline Columns tab2Columns() {
    Columns c = tab1Columns();
    // Adjacent literals join into one string, so each piece but the last must end in a comma, or
    // two names would merge.
    c["时间转换"] = splitList(
        "看表读时间（上午）,看表读时间（下午）,时转分（简单）,时转分（较难）,时转秒（简单）,"
        "时转秒（较难）,分转时（简单）,分转时（较难）,秒转分（简单）,秒转分（较难）");
    c["求时间间隔"] = splitList("时间间隔（简单）,时间间隔（中等）,时间间隔（较难）");
    c["时间计算"] =
        splitList("时间计算（加）,时间计算（减）,时间计算（乘）,时间计算（除1）,时间计算（除2）");
    c["人民币计算"] = splitList(
        "人民币（元转角）,人民币（角转元）,人民币（加法）,人民币（减法）,人民币（乘法）,"
        "人民币（除法1）,"
        "人民币（除法2）");
    return c;
}

inline Columns tab5Columns() {
    Columns c = tab1Columns();
    // 24 names: eight kinds of question, each at three levels.
    c["分数"] = splitList(
        "分子为1加法（简单）,分子为1加法（中等）,分子为1加法（较难）,分子为1减法（简单）,"
        "分子为1减法（中等）,分子为1减法（较难）,分子为任意加法（简单）,分子为任意加法（中等）,"
        "分子为任意加法（较难）,分子为任意减法（简单）,分子为任意减法（中等）,"
        "分子为任意减法（较难）,分子为1乘法（简单）,分子为1乘法（中等）,分子为1乘法（较难）,"
        "分子为1除法（简单）,分子为1除法（中等）,分子为1除法（较难）,分子为任意乘法（简单）,"
        "分子为任意乘法（中等）,分子为任意乘法（较难）,分子为任意除法（简单）,"
        "分子为任意除法（中等）,分子为任意除法（较难）");
    c["比和比例"] = splitList("解比例（简单）,解比例（中等）,解比例（较难）");
    c["分数转小数"] = splitList("分数转小数（简单）,分数转小数（中等）,分数转小数（较难）");
    return c;
}

inline Columns tab6Columns() {
    Columns c = tab1Columns();
    c["四则运算"] = splitList(
        "连加运算（简单）,连加运算（中等）,连加运算（较难）,连减运算（简单）,连减运算（中等）,"
        "连减运算（较难）,加减混合运算（简单）,加减混合运算（中等）,加减混合运算（较难）,"
        "加减乘混合运算（简单）,加减乘混合运算（中等）,加减乘混合运算（较难）,"
        "加减乘除混合运算（简单）,加减乘除混合运算（中等）,加减乘除混合运算（较难）");
    c["一元一次方程"] = splitList(
        "方程运算1（简单）,方程运算1（较难）,方程运算2（简单）,方程运算2（较难）,"
        "方程运算3（简单）,方程运算3（较难）,方程运算4（简单）,方程运算4（较难）");
    return c;
}

}  // namespace zorvel::test
