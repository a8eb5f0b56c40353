// topic_sheet CATALOGUE.sql [SHEET.md] [--check]
// Writes the topic sheet for parents and teachers (to SHEET.md, or to standard output). With
// --check it writes nothing and fails when SHEET.md differs from what it would write.

#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "topic_sheet/topic_sheet.h"

namespace {

// Throws when the file cannot be opened; the handler in main turns that into a message and exit
// code 1. Binary mode keeps line endings as they are on disk.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    bool extra = false;
    std::string catalogue, sheet;
    // --check may stand anywhere; the other arguments fill catalogue, then sheet, and a third one
    // sets extra, which ends in the usage message and exit code 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (catalogue.empty())
            catalogue = argv[i];
        else if (sheet.empty())
            sheet = argv[i];
        else
            extra = true;
    }
    if (extra || catalogue.empty() || (check && sheet.empty())) {
        std::cerr << "usage: topic_sheet CATALOGUE.sql [SHEET.md] [--check]\n";
        return 2;
    }
    try {
        using namespace zorvel::sheet;
        // The whole text is built before the sheet is opened for writing, so a catalogue that
        // fails to read or parse leaves an existing sheet untouched.
        const std::string text = renderSheet(collectTopics(readCatalogueSql(readFile(catalogue))));
        if (check) {
            std::ifstream in(sheet, std::ios::binary);
            std::ostringstream s;
            if (in) s << in.rdbuf();
            // A sheet that cannot be opened counts as different, so a missing one also fails the
            // check with exit code 1.
            if (!in || s.str() != text) {
                std::cerr << sheet
                          << " is not what the generators draw now: run `make topics` and commit "
                             "the new sheet.\n";
                return 1;
            }
            return 0;
        }
        if (sheet.empty()) {
            std::cout << text;
            return 0;
        }
        std::ofstream out(sheet, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + sheet);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "topic_sheet: " << e.what() << "\n";
        return 1;
    }
}
