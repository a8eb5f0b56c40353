// Where window_bench clicks: for each drill page a topic reaches, the tab that holds the topic,
// the topic in the tree and the page's generate and submit buttons, as points inside the window
// (pixels). Run on the same X server as the measurement, so that fonts and sizes match; the tabs
// are clicked here in the same order, so that the strip has scrolled as it will have there.
//
// Output, one line per page: page tab tabX tabY topicX topicY generateX generateY submitX
// submitY topic.

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <map>
#include <vector>

#include "common/random.h"
#include "procedures.h"
#include "store/content_key.h"
#include "store/program_folder.h"
#include "store/sqlcipher_store.h"
#include "view/main_window.h"
#include "view/qt_metrics.h"

using namespace zorvel;

namespace {

struct Candidate {
    int tab;
    int node;
    std::string text;
};

// Which page each topic shows, found by clicking every topic of every tab in a model of its own.
std::map<int, std::vector<Candidate>> topicsByPage(const std::string& folder) {
    MtRandom random(1);
    view::QtTextMetrics metrics;
    SqlCipherOpener opener = contentOpener();
    Form1 form(Ports{random, metrics, opener}, folder);
    installProcedures(form);
    std::map<int, std::vector<Candidate>> pages;
    if (!form.load().ok) return pages;
    for (int tab = 1; tab <= static_cast<int>(form.TabStrip1.tabs().size()); ++tab) {
        form.TabStrip1.select(tab);
        form.tabClick();
        for (int n = 1; n <= form.TreeView1.count(); ++n) {
            if (form.TreeView1.node(n)->parent == 0) continue;
            form.TreeView1.select(n);
            form.treeClick();
            // The page in front: pages of a higher index lie over the lower ones.
            int page = -1;
            for (int k = 0; k < kPages; ++k)
                if (form.Frame1[static_cast<std::size_t>(k)].visible()) page = k;
            if (page < 0 || page > 8 || form.Picture14.visible()) continue;
            auto& list = pages[page];
            if (list.empty() || list.front().tab == tab)
                list.push_back({tab, n, form.TreeView1.node(n)->text});
        }
    }
    return pages;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::optional<std::string> folder = programFolder();
    if (!folder) return 1;
    const auto pages = topicsByPage(*folder);

    MtRandom random;
    view::QtTextMetrics metrics;
    SqlCipherOpener opener = contentOpener();
    Form1 form(Ports{random, metrics, opener}, *folder);
    installProcedures(form);
    if (!form.load().ok) return 1;
    view::MainWindow window(form);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    const CommandButton* buttons[][2] = {
        {&form.Command1, &form.Command2},   {&form.Command3, &form.Command4},
        {&form.Command5, &form.Command6},   {&form.Command7, &form.Command8},
        {&form.Command9, &form.Command10},  {&form.Command11, &form.Command12},
        {&form.Command13, &form.Command14}, {&form.Command15, &form.Command16},
        {&form.Command17, &form.Command18},
    };
    auto centre = [&window](QWidget* w) { return w->mapTo(&window, w->rect().center()); };

    // In tab order, as the harness goes.
    std::vector<std::pair<int, const std::vector<Candidate>*>> order;
    for (const auto& [page, list] : pages) order.emplace_back(page, &list);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.second->front().tab < b.second->front().tab;
    });

    int shownTab = 1;
    QPoint tabPoint;
    for (const auto& [page, list] : order) {
        const int tab = list->front().tab;
        if (tab != shownTab) {
            QTabBar* bar = window.tabBar();
            const QPoint inBar = bar->tabRect(tab - 1).center();
            tabPoint = bar->mapTo(&window, inBar);
            QTest::mouseClick(bar, Qt::LeftButton, {}, inBar);
            shownTab = tab;
        }
        // The first topic of the page that the tree shows without scrolling.
        QTreeWidget* tree = window.tree();
        const Candidate* chosen = nullptr;
        QPoint topicPoint;
        for (const Candidate& c : *list) {
            const auto found = tree->findItems(QString::fromStdString(c.text),
                                               Qt::MatchExactly | Qt::MatchRecursive);
            if (found.isEmpty()) continue;
            const QRect r = tree->visualItemRect(found.first());
            if (!tree->viewport()->rect().contains(r)) continue;
            chosen = &c;
            topicPoint = tree->viewport()->mapTo(&window, r.center());
            break;
        }
        if (chosen == nullptr) continue;
        const auto& [generate, submit] = buttons[page];
        const QPoint g = centre(window.widgetFor(*generate));
        const QPoint s = centre(window.widgetFor(*submit));
        std::printf("%d %d %d %d %d %d %d %d %d %d %s\n", page, tab, tabPoint.x(), tabPoint.y(),
                    topicPoint.x(), topicPoint.y(), g.x(), g.y(), s.x(), s.y(),
                    chosen->text.c_str());
    }
    return 0;
}
