#pragma once
// Reading a row as shown: the whole numbers of a text, in order.

#include <regex>
#include <string>
#include <vector>

namespace zorvel::test {

inline std::vector<long long> numbersIn(const std::string& text) {
    static const std::regex number("[0-9]+");
    std::vector<long long> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it)
        out.push_back(std::stoll(it->str()));
    return out;
}

}  // namespace zorvel::test
