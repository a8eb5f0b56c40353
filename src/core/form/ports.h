#pragma once
// What the core needs from the outside world. The view and the store implement these; tests
// supply fakes.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/random.h"
#include "form/controls.h"

namespace zorvel {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width in twips of `text` drawn in `font`.
    virtual int widthTwips(std::string_view text, const Font& font) const = 0;
    // Height in twips of one line of text in `font`: a caption of several lines is this tall a
    // line. By default the design's own pitch, 1.2 times the size.
    virtual int lineHeightTwips(const Font& font) const {
        return static_cast<int>(font.size * 20 * 1.2 + 0.5);
    }
};

struct StoreError {
    std::string message;  // for the user: names the file and what is wrong, never the password
};

class ContentStore {
public:
    virtual ~ContentStore() = default;
    // The text of column `column` in row `row` (1-based) of the open table; nullopt for a
    // missing column, a missing row or a NULL cell.
    virtual std::optional<std::string> cell(std::string_view column, int row) const = 0;
};

// Opens files with the system's associated program. Never a shell command line.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Asks the system to open `path` without waiting for the program that opens it. False when
    // the system's opener cannot be started at all. When the opener starts but then reports that
    // no program could open the file, `failed` runs later, on the window's thread; it never runs
    // once the launcher is gone.
    virtual bool open(const std::string& path, std::function<void()> failed) = 0;
    // Whether `path` names an existing regular file that really lies in the folder its path names
    // (a symbolic link may not lead out of it); the core itself never touches the disk.
    virtual bool exists(const std::string& path) const = 0;
};

// Tells the user, in a message of the window, what went wrong and what to do about it.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void tell(const std::string& title, const std::string& text) = 0;
};

// Opens the modeless help window.
class HelpWindowOpener {
public:
    virtual ~HelpWindowOpener() = default;
    virtual void openHelp() = 0;
};

// Opens the content database of the program folder; start-up's only way to fail.
class ContentOpener {
public:
    virtual ~ContentOpener() = default;
    struct Result {
        std::unique_ptr<ContentStore> store;  // null on failure
        std::string error;                    // for the user, when store is null
    };
    virtual Result open(const std::string& programFolder, const std::string& table) = 0;
};

struct Ports {
    RandomSource& random;
    const TextMetrics& metrics;
    ContentOpener& opener;
    Launcher* launcher = nullptr;
    HelpWindowOpener* help = nullptr;
    Notifier* notifier = nullptr;
};

}  // namespace zorvel
