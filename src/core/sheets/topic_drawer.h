#pragma once
// Draws sets of any drill topic without a window: a window model of its own (the same
// generators, the same markers), seeded, that nobody sees. Worksheets and sprints draw from it,
// so what they print or ask is exactly what the page would show.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "common/random.h"
#include "exercise/exercise.h"
#include "form/ports.h"

namespace zorvel::sheets {

// A drill topic as the tree shows it.
struct DrillTopic {
    int tab = 0;               // 1 to 7
    std::string tabCaption{};  // "一年级"
    std::string family{};      // its family in the tree
    std::string topic{};       // its name in the tree
    int node = 0;              // its node in the tab's tree
    bool operator==(const DrillTopic&) const = default;
};

// The tabs whose topics draw exercise pages.
inline constexpr int kFirstDrillTab = 1;
inline constexpr int kLastDrillTab = 7;

class TopicDrawer {
public:
    // `opener` opens the content database (the window's own opener serves only once: give a
    // fresh one); `metrics` measures texts as the page would. Both must outlive the drawer.
    TopicDrawer(ContentOpener& opener, const TextMetrics& metrics, std::string programFolder,
                std::uint64_t seed);
    ~TopicDrawer();
    TopicDrawer(const TopicDrawer&) = delete;
    TopicDrawer& operator=(const TopicDrawer&) = delete;

    // Opens the content database and builds the model; not ok with the reason for the user.
    StartupResult load();

    // Every drill topic of tabs 1 to 7, tab by tab, family by family, as the tree lists them.
    const std::vector<DrillTopic>& topics();
    // The topics of that exact name (one, unless two tabs share a name).
    std::vector<DrillTopic> find(const std::string& name);

    // A fresh set of the topic, as the page would show it, the draw numbered by the model.
    // Empty rows when the topic draws no exercise page.
    ExerciseSet draw(const DrillTopic& topic);
    // Starts the random values again from `seed`: the same seed, the same sets.
    void reseed(std::uint64_t seed);

    // The model itself, for marking on the page a set was drawn on.
    Form1& form() { return *form_; }

private:
    void selectTab(int tab);

    SeededSource random_;
    struct NoFiles;
    std::unique_ptr<NoFiles> launcher_;
    std::unique_ptr<Form1> form_;
    std::vector<DrillTopic> topics_;
    bool listed_ = false;
    int tab_ = 0;
};

}  // namespace zorvel::sheets
