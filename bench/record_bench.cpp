// The record at its size after years of use: 10,000 sets of ten rows (100,000 rows) of one child
// over two years, made once in a temporary folder. Timed: the 学习记录 window from the click to
// its first frame (reading every set, the figures, the chart, the tables), and one set written
// as a submit writes it, with the 错题本 entries it changes, in its own transaction.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <random>

#include "record/keeper.h"
#include "store/record_store.h"
#include "view/record_window.h"

using namespace zorvel;

namespace {

constexpr int kSets = 10000;
constexpr std::int64_t kStart = 1735689600;  // 2025-01-01 UTC
constexpr std::int64_t kNow = kStart + 2 * 365 * 86400;

class Clock final : public record::RecordClock {
public:
    std::int64_t now() const override { return kNow; }
};

// A set of topic `topic` (of 100, over the seven drill tabs), rows right about four times in five.
ExerciseSet setOf(int n, std::mt19937& random) {
    const int topic = n % 100;
    ExerciseSet s{.topic = "题目" + std::to_string(topic),
                  .caption = "题目" + std::to_string(topic),
                  .page = 0,
                  .tab = 1 + topic % 7,
                  .family = "类别" + std::to_string(topic % 12),
                  .draw = static_cast<std::uint64_t>(n + 1)};
    for (int i = 0; i < 10; ++i) {
        const int a = static_cast<int>(random() % 90) + 10,
                  b = static_cast<int>(random() % 90) + 10;
        s.rows.push_back(
            {.topic = s.topic,
             .page = 0,
             .question = " " + std::to_string(a) + "  +  " + std::to_string(b) + " = (",
             .closing = ")",
             .key = std::to_string(a + b)});
        const bool right = random() % 5 != 0;
        s.answers.push_back(right ? std::to_string(a + b) : std::to_string(a + b + 1));
        s.marks.push_back(right ? Mark::Right : Mark::Wrong);
        s.expected.push_back(std::to_string(a + b));
        s.rightCount += right ? 1 : 0;
    }
    s.seconds = 40 + static_cast<int>(random() % 200);
    return s;
}

struct Record {
    QTemporaryDir dir;
    Clock clock;
    std::unique_ptr<SqliteRecordStore> store;
    std::int64_t child = 0;
    int made = 0;

    Record() {
        store = std::make_unique<SqliteRecordStore>(
            dir.filePath(QStringLiteral("record.sqlite")).toStdString(), clock);
        if (!store->open().ok) std::abort();
        child = store->addChild("小明", nullptr)->id;
        std::mt19937 random(1);
        for (; made < kSets; ++made) keep(random);
    }
    // One more set, as a submit keeps it: with the 错题本 entries it changes.
    void keep(std::mt19937& random) {
        const ExerciseSet shown = setOf(made, random);
        record::KeptSet kept = record::keptSetOf(
            shown, "bench", "一年级", kStart + std::int64_t{made} * (kNow - kStart) / kSets,
            record::Mode::Practice);
        kept.childId = child;
        if (!record::keepWithNotebook(*store, kept, shown).ok) std::abort();
    }
};

Record& record() {
    static Record r;
    return r;
}

void OpenRecordWindow(benchmark::State& state) {
    Record& r = record();
    for (auto _ : state) {
        auto* window =
            view::showRecordWindow(nullptr, *r.store, r.clock, r.child, QStringLiteral("小明"));
        // The first frame: laid out and painted once.
        window->grab();
        state.PauseTiming();
        window->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["sets"] = kSets;
}
BENCHMARK(OpenRecordWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void KeepOneSet(benchmark::State& state) {
    Record& r = record();
    std::mt19937 random(2);
    for (auto _ : state) r.keep(random), ++r.made;
}
BENCHMARK(KeepOneSet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
