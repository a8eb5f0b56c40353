// Start-up and click-to-repaint of a window program, watched from outside through the X server:
// the clock starts at fork; the first paint is the first damage inside the program's top-level
// window; the CPU time is what the process used until the window mapped; the peak memory is its
// VmHWM three seconds after the map. The program and a bare Qt window run in alternating rounds
// on an X server of our own, and the table gives medians and their ratios.
//
// Clicks: a plan (one line per page: tab, topic, generate and submit button, as window-relative
// pixels, written by zorvel_click_plan on the same server) is clicked with XTest; each click is
// timed from its button release to the window's next damage.
//
// Only Xlib, XDamage and XTest: the harness must not share the toolkit it measures.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

pid_t serverPid = -1;  // our X server, stopped whatever way we leave

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "window_bench: %s\n", what.c_str());
    if (serverPid > 0) kill(serverPid, SIGTERM);
    std::exit(2);
}

int ignoreXErrors(Display*, XErrorEvent*) {
    // Windows come and go while we watch them (a tooltip, a helper window destroyed before our
    // damage object reaches it); such errors are expected and harmless.
    return 0;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// ---- /proc -------------------------------------------------------------------------------

// CPU time of every thread of the process, in ms (schedstat is in nanoseconds, unlike the tick
// counts of /proc/PID/stat), and how many times its threads were put on a CPU.
struct CpuSample {
    double ms = 0;
    long long runs = 0;
};

CpuSample cpuOf(pid_t pid) {
    CpuSample s;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return s;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream in(dir + "/" + e->d_name + "/schedstat");
        long long ns = 0, wait = 0, runs = 0;
        if (in >> ns >> wait >> runs) {
            s.ms += static_cast<double>(ns) / 1e6;
            s.runs += runs;
        }
    }
    closedir(d);
    return s;
}

// CPU time of the whole process in ms, from /proc/PID/stat: unlike the threads' schedstat it
// keeps the time of threads that have already ended (the content database is opened on one). In
// clock ticks, so only to a tick (10 ms); the medians of several rounds smooth it.
double processCpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(in, text);
    // The command name in brackets may hold spaces: count the fields after its closing bracket.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int n = 3; fields >> field; ++n) {
        if (n == 14) utime = std::atoll(field.c_str());
        if (n == 15) {
            stime = std::atoll(field.c_str());
            break;
        }
    }
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double vmHwmMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// ---- the X server ------------------------------------------------------------------------

struct Server {
    pid_t pid = -1;
    std::string display;
};

Server startXvfb() {
    int fds[2];
    if (pipe(fds) != 0) die("pipe");
    const pid_t pid = fork();
    if (pid < 0) die("fork");
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) die("Xvfb did not start (is the package xvfb installed?)");
    return {pid, ":" + number};
}

class Watcher {
public:
    explicit Watcher(const std::string& display) {
        dpy_ = XOpenDisplay(display.c_str());
        if (dpy_ == nullptr) die("cannot open display " + display);
        XSetErrorHandler(ignoreXErrors);
        int error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(dpy_, &damageEvent_, &error)) die("no DAMAGE extension");
        if (!XTestQueryExtension(dpy_, &error, &error, &major, &minor)) die("no XTEST extension");
        root_ = DefaultRootWindow(dpy_);
        XSelectInput(dpy_, root_, SubstructureNotifyMask);
        pidAtom_ = XInternAtom(dpy_, "_NET_WM_PID", False);
        XSync(dpy_, False);
    }
    ~Watcher() { XCloseDisplay(dpy_); }

    // What one wait for events saw.
    struct Seen {
        bool mapped = false;
        bool damaged = false;
    };

    // Waits up to `ms` for events; a map of a top-level window of `pid` makes it ours.
    Seen pump(double ms, pid_t pid) {
        Seen seen;
        const auto until = Clock::now() + std::chrono::microseconds(static_cast<long>(ms * 1000));
        for (;;) {
            while (XPending(dpy_) > 0) {
                XEvent ev;
                XNextEvent(dpy_, &ev);
                handle(ev, pid, seen);
            }
            if (seen.mapped || seen.damaged) return seen;
            const auto now = Clock::now();
            if (now >= until) return seen;
            const long us =
                std::chrono::duration_cast<std::chrono::microseconds>(until - now).count();
            fd_set set;
            FD_ZERO(&set);
            FD_SET(ConnectionNumber(dpy_), &set);
            timeval tv{us / 1000000, us % 1000000};
            select(ConnectionNumber(dpy_) + 1, &set, nullptr, nullptr, &tv);
        }
    }

    void forget() {
        for (auto& [w, d] : damages_) XDamageDestroy(dpy_, d);
        damages_.clear();
        window_ = 0;
        XSync(dpy_, False);
        XEvent ev;
        while (XPending(dpy_) > 0) XNextEvent(dpy_, &ev);
    }

    Window window() const { return window_; }
    Display* display() const { return dpy_; }

    // The window's top-left corner on the screen.
    std::pair<int, int> origin() const {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(dpy_, window_, root_, 0, 0, &x, &y, &child);
        return {x, y};
    }

private:
    void handle(const XEvent& ev, pid_t pid, Seen& seen) {
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root_) {
            // Watched from its creation: its first paint may follow the map at once.
            damages_[ev.xcreatewindow.window] =
                XDamageCreate(dpy_, ev.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (ev.type == MapNotify && window_ == 0 && !ev.xmap.override_redirect &&
                   pidOf(ev.xmap.window) == pid) {
            window_ = ev.xmap.window;
            seen.mapped = true;
        } else if (ev.type == damageEvent_ + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            if (window_ != 0 && d.drawable == window_) seen.damaged = true;
        }
    }

    long pidOf(Window w) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(dpy_, w, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr) {
            if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
            XFree(data);
        }
        return pid;
    }

    Display* dpy_ = nullptr;
    Window root_ = 0;
    Atom pidAtom_ = 0;
    int damageEvent_ = 0;
    Window window_ = 0;
    std::map<Window, Damage> damages_;
};

// A record folder of the harness's own: the program keeps every submitted set, as it does for a
// child, and nobody's real record is touched. Made once, left for the system's /tmp cleaning.
const std::string& recordFolder() {
    static const std::string folder = [] {
        char name[] = "/tmp/zorvel-bench-XXXXXX";
        if (mkdtemp(name) == nullptr) die("mkdtemp");
        return std::string(name);
    }();
    return folder;
}

pid_t launch(const std::string& program, const std::string& display) {
    const std::string& records = recordFolder();
    const pid_t pid = fork();
    if (pid < 0) die("fork");
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_SCALE_FACTOR");
        setenv("XDG_DATA_HOME", records.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// ---- start-up ----------------------------------------------------------------------------

struct StartRun {
    double firstPaintMs = 0;
    double mapMs = 0;
    double cpuBeforeMapMs = 0;
    double hwmMb = 0;
    double idleWakeups = -1;  // measured once per program
};

constexpr double kTimeoutMs = 20000;

std::optional<StartRun> startOnce(Watcher& x, const std::string& program,
                                  const std::string& display, double idleSeconds) {
    x.forget();
    StartRun run;
    const auto t0 = Clock::now();
    const pid_t pid = launch(program, display);
    Clock::time_point mappedAt;
    bool mapped = false;
    bool painted = false;
    while (!painted) {
        const Watcher::Seen seen = x.pump(kTimeoutMs, pid);
        const auto now = Clock::now();
        if (seen.mapped && !mapped) {
            mapped = true;
            mappedAt = now;
            run.mapMs = msSince(t0, now);
            run.cpuBeforeMapMs = processCpuMs(pid);
        }
        if (seen.damaged && mapped) {
            painted = true;
            run.firstPaintMs = msSince(t0, now);
        }
        if (!seen.mapped && !seen.damaged) {
            stop(pid);
            std::fprintf(stderr, "window_bench: %s showed no window within %.0f s\n",
                         program.c_str(), kTimeoutMs / 1000);
            return std::nullopt;
        }
    }
    // The peak three seconds after the map: whatever a lazy start leaves for later has run by then.
    while (msSince(mappedAt, Clock::now()) < 3000) x.pump(50, pid);
    run.hwmMb = vmHwmMb(pid);
    if (idleSeconds > 0) {
        // Nobody touches the window: every time a thread of it runs is a wake-up of its own.
        const CpuSample before = cpuOf(pid);
        const auto from = Clock::now();
        while (msSince(from, Clock::now()) < idleSeconds * 1000) x.pump(100, pid);
        run.idleWakeups = static_cast<double>(cpuOf(pid).runs - before.runs);
    }
    stop(pid);
    return run;
}

// ---- clicks ------------------------------------------------------------------------------

struct PlanRow {
    int page = 0;
    std::string topic;
    int tab = 0;
    int tabX = 0, tabY = 0, topicX = 0, topicY = 0, genX = 0, genY = 0, subX = 0, subY = 0;
};

std::vector<PlanRow> readPlan(const std::string& text) {
    std::vector<PlanRow> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // page tab tabX tabY topicX topicY genX genY subX subY topic (the rest of the line)
        std::istringstream fields(line);
        PlanRow r;
        if (!(fields >> r.page >> r.tab >> r.tabX >> r.tabY >> r.topicX >> r.topicY >> r.genX >>
              r.genY >> r.subX >> r.subY))
            continue;
        std::getline(fields >> std::ws, r.topic);
        rows.push_back(r);
    }
    return rows;
}

std::string runAndRead(const std::string& program, const std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) die("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("QT_SCALE_FACTOR");
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) die(program + " failed");
    return out;
}

class Clicker {
public:
    Clicker(Watcher& x, pid_t pid) : x_(x), pid_(pid) {
        const auto [ox, oy] = x.origin();
        ox_ = ox;
        oy_ = oy;
    }

    // Waits until the window has not been damaged for `quietMs` (at most `maxMs`).
    void settle(double quietMs = 120, double maxMs = 2000) {
        const auto from = Clock::now();
        while (msSince(from, Clock::now()) < maxMs)
            if (!x_.pump(quietMs, pid_).damaged) return;
    }

    // A left click at a window-relative point: press, let the press's own repaint pass, then
    // release and time the repaint of what the click did. First and last damage of the burst.
    std::pair<double, double> click(int x, int y) {
        Display* d = x_.display();
        XTestFakeMotionEvent(d, -1, ox_ + x, oy_ + y, 0);
        XSync(d, False);
        settle();
        XTestFakeButtonEvent(d, 1, True, 0);
        XSync(d, False);
        settle();
        const auto t0 = Clock::now();
        XTestFakeButtonEvent(d, 1, False, 0);
        XFlush(d);
        double first = -1, last = -1;
        for (;;) {
            const bool damaged = x_.pump(first < 0 ? 2000 : 60, pid_).damaged;
            if (!damaged) break;
            last = msSince(t0, Clock::now());
            if (first < 0) first = last;
        }
        // Far from the double-click interval before the next click on the same spot.
        usleep(450 * 1000);
        return {first, last};
    }

private:
    Watcher& x_;
    pid_t pid_;
    int ox_ = 0, oy_ = 0;
};

struct ClickFigures {
    std::vector<double> tree, generate, submit;
};

// ---- output ------------------------------------------------------------------------------

std::string fmt(double v, const char* f = "%.1f") {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

void printUsage() {
    std::puts(
        "usage: zorvel_window_bench --program PATH --bare PATH [--rounds N] [--idle SECONDS]\n"
        "                           [--plan PATH --clicks N] [--no-startup]");
}

}  // namespace

int main(int argc, char** argv) {
    std::string program, bare, planTool;
    int rounds = 9, clicks = 5;
    double idle = 5;
    bool startup = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) die("missing value after " + a);
            return argv[++i];
        };
        if (a == "--program")
            program = next();
        else if (a == "--bare")
            bare = next();
        else if (a == "--plan")
            planTool = next();
        else if (a == "--rounds")
            rounds = std::max(1, std::atoi(next().c_str()));
        else if (a == "--clicks")
            clicks = std::max(1, std::atoi(next().c_str()));
        else if (a == "--idle")
            idle = std::atof(next().c_str());
        else if (a == "--no-startup")
            startup = false;
        else {
            printUsage();
            return a == "--help" ? 0 : 2;
        }
    }
    if (program.empty() || (startup && bare.empty())) {
        printUsage();
        return 2;
    }

    setvbuf(stdout, nullptr, _IOLBF, 0);
    const Server server = startXvfb();
    serverPid = server.pid;
    int status = 0;
    {
        Watcher x(server.display);

        if (startup) {
            // Alternating rounds, the order swapped every round, so that neither program always
            // runs on a cache the other warmed.
            std::vector<StartRun> barer, ours;
            for (int r = 0; r < rounds; ++r) {
                const bool last = r == rounds - 1;
                for (int k = 0; k < 2; ++k) {
                    const bool isOurs = (k == 0) == (r % 2 == 1);
                    auto run =
                        startOnce(x, isOurs ? program : bare, server.display, last ? idle : 0);
                    if (!run) {
                        status = 1;
                        continue;
                    }
                    (isOurs ? ours : barer).push_back(*run);
                }
                std::fprintf(stderr, "round %d of %d\r", r + 1, rounds);
            }
            std::fprintf(stderr, "\n");
            auto col = [](const std::vector<StartRun>& runs, double StartRun::*field) {
                std::vector<double> v;
                for (const StartRun& s : runs)
                    if (s.*field >= 0) v.push_back(s.*field);
                return median(v);
            };
            struct Metric {
                const char* name;
                const char* unit;
                double StartRun::*field;
            };
            const Metric metrics[] = {
                {"first paint", "ms", &StartRun::firstPaintMs},
                {"window mapped", "ms", &StartRun::mapMs},
                {"CPU before map", "ms", &StartRun::cpuBeforeMapMs},
                {"peak memory (VmHWM)", "MB", &StartRun::hwmMb},
            };
            std::printf("\nStart-up, median of %d alternating rounds (clock from fork)\n", rounds);
            std::printf("%-22s %12s %12s %8s\n", "", "bare Qt", "Zorvel", "ratio");
            for (const Metric& m : metrics) {
                const double b = col(barer, m.field), o = col(ours, m.field);
                std::printf("%-22s %9s %-2s %9s %-2s %7sx\n", m.name, fmt(b).c_str(), m.unit,
                            fmt(o).c_str(), m.unit, fmt(b > 0 ? o / b : 0, "%.2f").c_str());
            }
            std::printf("%-22s %12s %12s\n",
                        ("idle wake-ups in " + fmt(idle, "%.0f") + " s").c_str(),
                        fmt(col(barer, &StartRun::idleWakeups), "%.0f").c_str(),
                        fmt(col(ours, &StartRun::idleWakeups), "%.0f").c_str());
        }

        if (!planTool.empty()) {
            const std::vector<PlanRow> plan = readPlan(runAndRead(planTool, server.display));
            if (plan.empty()) die("the click plan is empty");
            x.forget();
            const pid_t pid = launch(program, server.display);
            while (x.window() == 0)
                if (!x.pump(kTimeoutMs, pid).mapped && x.window() == 0) die("no window to click");
            Clicker clicker(x, pid);
            clicker.settle(300, 5000);
            std::map<int, ClickFigures> figures;
            int shownTab = 1;
            for (const PlanRow& row : plan) {
                if (row.tab != shownTab) {
                    clicker.click(row.tabX, row.tabY);
                    shownTab = row.tab;
                }
                ClickFigures& f = figures[row.page];
                for (int k = 0; k < clicks; ++k) {
                    f.tree.push_back(clicker.click(row.topicX, row.topicY).first);
                    f.generate.push_back(clicker.click(row.genX, row.genY).first);
                    f.submit.push_back(clicker.click(row.subX, row.subY).first);
                }
            }
            stop(pid);
            std::printf(
                "\nClick to repaint, ms from the button release to the window's next "
                "damage (median of %d)\n",
                clicks);
            std::printf("%-6s %-28s %10s %10s %10s\n", "page", "topic", "tree", "generate",
                        "submit");
            double worst = 0;
            for (const PlanRow& row : plan) {
                const ClickFigures& f = figures[row.page];
                const double t = median(f.tree), g = median(f.generate), s = median(f.submit);
                worst = std::max({worst, t, g, s});
                // The topic is Chinese: pad by its shown width, two columns a character.
                std::string topic = row.topic;
                int width = 0;
                for (unsigned char c : topic) width += (c & 0xC0) == 0x80 ? 0 : (c >= 0x80 ? 2 : 1);
                topic += std::string(static_cast<std::size_t>(std::max(0, 28 - width)), ' ');
                std::printf("%-6d %s %10s %10s %10s\n", row.page, topic.c_str(), fmt(t).c_str(),
                            fmt(g).c_str(), fmt(s).c_str());
                const auto any = [](const std::vector<double>& v) {
                    return std::any_of(v.begin(), v.end(), [](double d) { return d < 0; });
                };
                if (any(f.tree) || any(f.generate) || any(f.submit)) status = 1;
            }
            std::printf("slowest click (median): %s ms (one frame is 16.7 ms)\n",
                        fmt(worst).c_str());
        }
    }
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
    return status;
}
