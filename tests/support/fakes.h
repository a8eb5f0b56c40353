#pragma once
// Test doubles for the core's ports and a ready-made window over them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/form1.h"
#include "support/scripted_random.h"

namespace zorvel::test {

// Every character is `advance` twips wide (`boldAdvance` in a bold font), whatever the font:
// layouts become easy to predict. Lines are `lineHeight` (`boldLineHeight`) tall when given, the
// design's pitch otherwise. Every width asked for is counted.
class FixedMetrics final : public TextMetrics {
public:
    explicit FixedMetrics(int advance = 100, int boldAdvance = 0, int lineHeight = 0,
                          int boldLineHeight = 0)
        : advance_(advance),
          boldAdvance_(boldAdvance > 0 ? boldAdvance : advance),
          lineHeight_(lineHeight),
          boldLineHeight_(boldLineHeight > 0 ? boldLineHeight : lineHeight) {}
    int widthTwips(std::string_view text, const Font& font) const override {
        ++calls;
        int chars = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++chars;  // count UTF-8 code points
        return chars * (font.bold ? boldAdvance_ : advance_);
    }
    int lineHeightTwips(const Font& font) const override {
        const int given = font.bold ? boldLineHeight_ : lineHeight_;
        return given > 0 ? given : TextMetrics::lineHeightTwips(font);
    }
    mutable int calls = 0;

private:
    int advance_, boldAdvance_, lineHeight_, boldLineHeight_;
};

using Columns = std::map<std::string, std::vector<std::optional<std::string>>, std::less<>>;

class MemoryStore final : public ContentStore {
public:
    explicit MemoryStore(Columns columns) : columns_(std::move(columns)) {}
    std::optional<std::string> cell(std::string_view column, int row) const override {
        auto it = columns_.find(column);
        if (it == columns_.end() || row < 1 || row > static_cast<int>(it->second.size()))
            return std::nullopt;
        return it->second[static_cast<std::size_t>(row - 1)];
    }

private:
    Columns columns_;
};

class MemoryOpener final : public ContentOpener {
public:
    explicit MemoryOpener(Columns columns) : columns_(std::move(columns)) {}
    static MemoryOpener failing(std::string error) {
        MemoryOpener o{{}};
        o.error_ = std::move(error);
        return o;
    }
    Result open(const std::string& folder, const std::string& table) override {
        openedFolder = folder;
        openedTable = table;
        ++opens;
        if (!error_.empty()) return {nullptr, error_};
        return {std::make_unique<MemoryStore>(columns_), {}};
    }
    std::string openedFolder, openedTable;
    int opens = 0;

private:
    Columns columns_;
    std::string error_;
};

// Records what the window asks to open; only the files in `files` (or those `lookup` finds)
// exist. `opens` says how an
// open goes: started, refused at once, or reported as failed later (run `reportFailures`).
class LaunchRecorder final : public Launcher {
public:
    enum class Outcome { Opens, Refused, FailsLater };
    bool open(const std::string& path, std::function<void()> failed) override {
        opened.push_back(path);
        if (opens == Outcome::FailsLater) later.push_back(std::move(failed));
        return opens != Outcome::Refused;
    }
    void reportFailures() {
        for (auto& failed : later) failed();
        later.clear();
    }
    Outcome opens = Outcome::Opens;
    std::vector<std::function<void()>> later;
    bool exists(const std::string& path) const override {
        asked.push_back(path);
        return lookup ? lookup(path) : files.count(path) != 0;
    }
    std::set<std::string> files;
    // When set, asked instead of `files` (a view test asks the real file system).
    std::function<bool(const std::string&)> lookup;
    std::vector<std::string> opened;
    mutable std::vector<std::string> asked;
};

// Records what the window tells the user.
class NoticeRecorder final : public Notifier {
public:
    void tell(const std::string& title, const std::string& text) override {
        told.push_back({title, text});
    }
    struct Notice {
        std::string title, text;
    };
    std::vector<Notice> told;
};

class HelpRecorder final : public HelpWindowOpener {
public:
    void openHelp() override { ++opened; }
    int opened = 0;
};

// Column of names "<prefix>1" ... "<prefix>n".
inline std::vector<std::optional<std::string>> numbered(const std::string& prefix, int n) {
    std::vector<std::optional<std::string>> out;
    for (int i = 1; i <= n; ++i) out.emplace_back(prefix + std::to_string(i));
    return out;
}

}  // namespace zorvel::test
