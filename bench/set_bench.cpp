// A whole set on the core model, as the child meets it: a click on a topic (drill reset,
// dispatch, the generator filling ten rows) and a click on the page's submit button (the
// marker). One benchmark per family of every drill tab: the first topic of each family, found in
// the real catalogue, so a new family is measured without a line here.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "common/random.h"
#include "procedures.h"
#include "store/content_key.h"
#include "store/sqlcipher_store.h"
#include "support/fakes.h"

using namespace zorvel;

namespace {

struct Model {
    MtRandom random{42};
    test::FixedMetrics metrics;
    SqlCipherOpener opener = contentOpener();
    Form1 form{Ports{random, metrics, opener}, ZORVEL_BENCH_DATA_DIR};
    Model() { installProcedures(form); }
};

const CommandButton& submitOf(Form1& f, int page) {
    const CommandButton* submit[] = {&f.Command2,  &f.Command4,  &f.Command6,
                                     &f.Command8,  &f.Command10, &f.Command12,
                                     &f.Command14, &f.Command16, &f.Command18};
    return *submit[page];
}

int pageInFront(const Form1& f) {
    int page = -1;
    for (int k = 0; k < kPages; ++k)
        if (f.Frame1[static_cast<std::size_t>(k)].visible()) page = k;
    return page;
}

void setOf(benchmark::State& state, int tab, int node) {
    Model m;
    if (!m.form.load().ok) {
        state.SkipWithError("start-up failed");
        return;
    }
    m.form.TabStrip1.select(tab);
    m.form.tabClick();
    m.form.TreeView1.select(node);
    m.form.treeClick();
    const int page = pageInFront(m.form);
    for (auto _ : state) {
        m.form.treeClick();
        m.form.click(submitOf(m.form, page));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The families of the drill tabs (a drill page in front after the click, pages 0 to 8).
    Model m;
    if (!m.form.load().ok) {
        std::fprintf(stderr, "set_bench: cannot open the content database\n");
        return 1;
    }
    int registered = 0;
    for (int tab = 1; tab <= static_cast<int>(m.form.TabStrip1.tabs().size()); ++tab) {
        m.form.TabStrip1.select(tab);
        m.form.tabClick();
        // A tab's families may all come before their topics: each family's first topic is the
        // first node whose parent it is.
        const int count = m.form.TreeView1.count();
        for (int family = 1; family <= count; ++family) {
            if (m.form.TreeView1.node(family)->parent != 0) continue;
            int topic = 0;
            for (int n = 1; n <= count && topic == 0; ++n)
                if (m.form.TreeView1.node(n)->parent == family) topic = n;
            if (topic == 0) continue;
            m.form.TreeView1.select(topic);
            m.form.treeClick();
            const int page = pageInFront(m.form);
            if (page < 0 || page > 8 || m.form.Picture14.visible()) continue;
            const std::string name = "Set/tab" + std::to_string(tab) + "/page" +
                                     std::to_string(page) + "/" +
                                     m.form.TreeView1.node(topic)->text;
            benchmark::RegisterBenchmark(name.c_str(), setOf, tab, topic)
                ->Unit(benchmark::kMicrosecond);
            ++registered;
        }
    }
    // A catalogue read wrongly would leave nothing to measure, and an empty table looks like a
    // fast one.
    if (registered == 0) {
        std::fprintf(stderr, "set_bench: no drill family found in the catalogue\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
