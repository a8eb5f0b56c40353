// Prints the program folder as the program finds it, for tests that start this through links.

#include <cstdio>
#include <optional>
#include <string>

#include "store/program_folder.h"

int main() {
    const std::optional<std::string> folder = zorvel::programFolder();
    if (!folder) return 1;
    std::fwrite(folder->data(), 1, folder->size(), stdout);
    return 0;
}
