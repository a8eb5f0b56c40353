#pragma once
// Opens the content database on a thread of its own, started before the window is built: loading
// SQLCipher and its crypto library and reading the file need no window (and, should the built-in
// key not open the file, neither does deriving the key from the password). The
// start-up's own call to open then only waits for the result. Nothing else runs on that thread,
// and it has ended before the window's first event.

#include <future>
#include <string>

#include "form/ports.h"

namespace zorvel {

class EarlyOpener final : public ContentOpener {
public:
    // Starts opening `table` in the database of `programFolder` through `inner` at once.
    EarlyOpener(ContentOpener& inner, std::string programFolder, std::string table);
    ~EarlyOpener() override;
    EarlyOpener(const EarlyOpener&) = delete;
    EarlyOpener& operator=(const EarlyOpener&) = delete;

    // The early result for the same folder and table, the first time; any other request is
    // opened now, as `inner` would.
    Result open(const std::string& programFolder, const std::string& table) override;

private:
    ContentOpener& inner_;
    std::string folder_;
    std::string table_;
    std::future<Result> early_;
};

}  // namespace zorvel
