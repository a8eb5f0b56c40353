// Long use of the real window: random clicks, keys and mouse moves through every tab (tabs, topics,
// buttons, answer boxes, links, the help icon), in Qt's offscreen platform, with the resident
// memory (VmRSS) sampled as it goes. Memory that keeps rising over a long session is a leak a
// child's afternoon would feel; after the first minute it should stay flat.
//
// Usage: zorvel_long_use [--events N] [--seed S] [--every K]
// Prints one sample per K events (seconds, events, VmRSS in MB), then a summary.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "common/random.h"
#include "procedures.h"
#include "store/content_key.h"
#include "store/program_folder.h"
#include "store/sqlcipher_store.h"
#include "view/help_window.h"
#include "view/main_window.h"
#include "view/qt_metrics.h"

using namespace zorvel;

namespace {

// Games would be opened by the system's browser: here they are only counted.
class CountingLauncher final : public Launcher {
public:
    bool open(const std::string&, std::function<void()>) override { return ++opened, true; }
    bool exists(const std::string&) const override { return true; }
    int opened = 0;
};

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

struct Sample {
    double seconds;
    long events;
    double megabytes;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says at every raise of the help window that it cannot raise it.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QStringLiteral("does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    long events = 20000;
    unsigned seed = 1;
    long every = 500;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray flag = argv[i];
        if (flag == "--events") events = std::atol(argv[i + 1]);
        if (flag == "--seed") seed = static_cast<unsigned>(std::atol(argv[i + 1]));
        if (flag == "--every") every = std::max(1L, std::atol(argv[i + 1]));
    }
    const std::optional<std::string> folder = programFolder();
    if (!folder) return 2;

    MtRandom random(seed);
    view::QtTextMetrics metrics;
    SqlCipherOpener opener = contentOpener();
    CountingLauncher launcher;
    view::HelpWindowLauncher help(*folder);
    Form1 form(Ports{random, metrics, opener, &launcher, &help}, *folder);
    installProcedures(form);
    view::MainWindow window(form);
    if (!form.load().ok) return 2;
    window.sync();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 2;

    std::mt19937 pick(seed);
    const auto below = [&pick](int n) {
        return n <= 0 ? 0 : static_cast<int>(pick() % unsigned(n));
    };
    // What a child types: answers, slips and the keys that move about.
    const std::vector<Qt::Key> keys = {
        Qt::Key_0,      Qt::Key_1,     Qt::Key_2,     Qt::Key_5,     Qt::Key_7, Qt::Key_9,
        Qt::Key_Period, Qt::Key_Colon, Qt::Key_Minus, Qt::Key_Space, Qt::Key_A, Qt::Key_Backspace,
        Qt::Key_Return, Qt::Key_Tab,   Qt::Key_Left,  Qt::Key_End};

    std::vector<Sample> samples;
    QElapsedTimer clock;
    clock.start();
    for (long e = 0; e < events; ++e) {
        const int kind = below(100);
        if (kind < 8) {
            QTabBar* bar = window.tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(below(bar->count())).center());
        } else if (kind < 30) {
            QTreeWidget* tree = window.tree();
            QList<QTreeWidgetItem*> items;
            for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) items.push_back(*it);
            if (!items.isEmpty()) {
                QTreeWidgetItem* item = items[below(int(items.size()))];
                tree->scrollToItem(item);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                  tree->visualItemRect(item).center());
            }
        } else if (kind < 60) {
            QWidget* focus = QApplication::focusWidget();
            QList<QLineEdit*> boxes;
            for (QLineEdit* box : window.findChildren<QLineEdit*>())
                if (box->isVisible() && box->isEnabled()) boxes.push_back(box);
            if ((focus == nullptr || below(4) == 0) && !boxes.isEmpty()) {
                focus = boxes[below(int(boxes.size()))];
                focus->setFocus();
            }
            if (focus != nullptr) QTest::keyClick(focus, keys[below(int(keys.size()))]);
        } else if (kind < 80) {
            QList<QPushButton*> buttons;
            for (QPushButton* b : window.findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled()) buttons.push_back(b);
            if (!buttons.isEmpty())
                QTest::mouseClick(buttons[below(int(buttons.size()))], Qt::LeftButton);
        } else if (kind < 92) {
            const QPoint at(below(window.width()), below(window.height()));
            QWidget* child = window.childAt(at);
            if (child != nullptr)
                QTest::mouseClick(child, Qt::LeftButton, {}, child->mapFrom(&window, at));
        } else {
            QTest::mouseMove(&window, QPoint(below(window.width()), below(window.height())));
        }
        QApplication::processEvents();
        // The help window, once opened, is closed again now and then, as a child would.
        if (below(200) == 0 && help.window() != nullptr) help.window()->close();
        if (e % every == 0 || e + 1 == events)
            samples.push_back({clock.elapsed() / 1000.0, e + 1, residentMegabytes()});
    }

    std::printf("%10s %8s %10s\n", "seconds", "events", "VmRSS MB");
    for (const Sample& s : samples)
        std::printf("%10.1f %8ld %10.1f\n", s.seconds, s.events, s.megabytes);
    // The first minute builds pages, loads fonts and fills caches; what counts is what comes after.
    // A shorter run counts from its first quarter instead.
    const double settle = std::min(60.0, samples.back().seconds / 4);
    double atSettle = 0;
    double highest = 0;
    for (const Sample& s : samples) {
        if (s.seconds <= settle)
            atSettle = s.megabytes;
        else
            highest = std::max(highest, s.megabytes);
    }
    std::printf(
        "\n%ld events in %.0f s; VmRSS %.1f MB after %.0f s, at most %.1f MB after that "
        "(%+.1f MB), %.1f MB at the end; %d game openings counted\n",
        events, samples.back().seconds, atSettle, settle, highest, highest - atSettle,
        samples.back().megabytes, launcher.opened);
    return 0;
}
