// Worksheets from the real content database to a PDF file: a sheet of 100 items with its key,
// and a class set of 40 copies of 20 items, each its own draw, with their keys. Drawing, layout
// and writing are all measured, as `zorvel --worksheet` does them.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "sheets/worksheet.h"
#include "store/content_key.h"
#include "store/sqlcipher_store.h"
#include "view/qt_metrics.h"
#include "view/worksheet_print.h"

using namespace zorvel;

namespace {

struct Source {
    view::QtTextMetrics metrics;
    SqlCipherOpener opener = contentOpener();
    sheets::TopicDrawer drawer{opener, metrics, ZORVEL_BENCH_DATA_DIR, 1};
    QTemporaryDir dir;
    Source() {
        if (!drawer.load().ok) std::abort();
    }
};

Source& source() {
    static Source s;
    return s;
}

void writeSheets(benchmark::State& state, const std::vector<sheets::TopicCount>& topics,
                 int copies) {
    Source& s = source();
    const QString file = s.dir.filePath(QStringLiteral("bench.pdf"));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const view::SheetLayout layout(sheets::drawCopies(s.drawer, topics, copies, seed++), {});
        if (!view::writeSheetsPdf(layout, file).isEmpty()) state.SkipWithError("not written");
    }
}

void HundredItemsWithKey(benchmark::State& state) {
    Source& s = source();
    writeSheets(state, {{s.drawer.find("20以内加法").at(0), 100}}, 1);
}
BENCHMARK(HundredItemsWithKey)->Unit(benchmark::kMillisecond);

void ClassSetOfFortyCopies(benchmark::State& state) {
    Source& s = source();
    writeSheets(
        state,
        {{s.drawer.find("100以内加法").at(0), 15}, {s.drawer.find("看表读时间（上午）").at(0), 5}},
        40);
}
BENCHMARK(ClassSetOfFortyCopies)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
