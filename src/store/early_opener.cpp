#include "store/early_opener.h"

#include <sys/resource.h>
#include <unistd.h>

namespace zorvel {

EarlyOpener::EarlyOpener(ContentOpener& inner, std::string programFolder, std::string table)
    : inner_(inner), folder_(std::move(programFolder)), table_(std::move(table)) {
    early_ = std::async(std::launch::async, [this] {
        // The key derivation is pure arithmetic and its result is wanted only once the window is
        // built: where the cores are few it yields to the window's thread and to the X server,
        // whose replies that thread waits for, and takes the time they leave. (Linux gives each
        // thread its own nice value; lowering it needs no rights.)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        return inner_.open(folder_, table_);
    });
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
