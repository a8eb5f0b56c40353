// What the user waits for: drawing a set and rebuilding a tab's tree.

#include <benchmark/benchmark.h>

#include "drills/decimal/decimal_topics.h"
#include "drills/fractions/unit_fractions.h"
#include "drills/whole/whole_topics.h"
#include "store/password.h"
#include "store/sqlcipher_store.h"
#include "support/catalogue_fixture.h"

using namespace zorvel;

static void DrawWholeSet(benchmark::State& state) {
    MtRandom random(42);
    const WholeTopic& topic = wholeTopics()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(drawWholeRow(topic, random));
}
BENCHMARK(DrawWholeSet)->Arg(1)->Arg(27)->Arg(51);

// Decimal sets, among them those whose limits reject the most pairs ("250内两位数乘两位数"
// keeps about one pair in a hundred).
static void DrawDecimalSet(benchmark::State& state) {
    MtRandom random(42);
    const DecimalTopic& topic = decimalTopics()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(drawDecimalRow(topic, random));
    state.SetLabel(std::string(topic.name));
}
BENCHMARK(DrawDecimalSet)->Arg(0)->Arg(5)->Arg(33)->Arg(56);

// Unit fractions: the common divisor is searched downward from the second denominator, and a
// difference is drawn again until its first denominator is the smaller.
static void DrawFractionSet(benchmark::State& state) {
    MtRandom random(42);
    const FractionTopic& topic = fractionTopics()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(drawFractionRow(topic, random));
    state.SetLabel(std::string(topic.name));
}
BENCHMARK(DrawFractionSet)->Arg(0)->Arg(2)->Arg(5);

static void SelectTab1(benchmark::State& state) {
    MtRandom random(1);
    test::FixedMetrics metrics;
    test::MemoryOpener opener(test::tab1Columns());
    Form1 form(Ports{random, metrics, opener}, "/tmp");
    if (!form.load().ok) state.SkipWithError("start-up failed");
    for (auto _ : state) form.tabClick();
}
BENCHMARK(SelectTab1);

// Start-up without the window: open and decrypt data.dll, build the model, the first tree.
static void StartUpCore(benchmark::State& state) {
    for (auto _ : state) {
        MtRandom random;
        test::FixedMetrics metrics;
        SqlCipherOpener opener(databasePassword());
        Form1 form(Ports{random, metrics, opener}, ZORVEL_BENCH_DATA_DIR);
        if (!form.load().ok) state.SkipWithError("start-up failed");
    }
}
BENCHMARK(StartUpCore)->Unit(benchmark::kMillisecond);
