#pragma once
// Catalogue columns for tests.

#include <string>
#include <string_view>

#include "support/fakes.h"

namespace zorvel::test {

inline std::vector<std::optional<std::string>> splitList(std::string_view list) {
    std::vector<std::optional<std::string>> out;
    std::size_t start = 0;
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

}  // namespace zorvel::test
