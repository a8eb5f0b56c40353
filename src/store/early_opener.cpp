#include "store/early_opener.h"

namespace zorvel {

EarlyOpener::EarlyOpener(ContentOpener& inner, std::string programFolder, std::string table)
    : inner_(inner), folder_(std::move(programFolder)), table_(std::move(table)) {
    early_ = std::async(std::launch::async, [this] { return inner_.open(folder_, table_); });
}

// A start that failed before asking for the result still waits for the thread.
EarlyOpener::~EarlyOpener() {
    if (early_.valid()) early_.wait();
}

ContentOpener::Result EarlyOpener::open(const std::string& programFolder,
                                        const std::string& table) {
    if (early_.valid() && programFolder == folder_ && table == table_) return early_.get();
    return inner_.open(programFolder, table);
}

}  // namespace zorvel
