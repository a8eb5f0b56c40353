#pragma once
// The learner record while the program runs. It is opened on a thread of its own once the window
// shows, and every marked set is written there, so neither start-up nor a submit waits for the
// disk. The banner's child chooser picks whose sets are kept; the choice is kept in the record.

#include <QObject>
#include <QThread>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/form1.h"
#include "record/keeper.h"
#include "record/record.h"

namespace zorvel::view {

class MainWindow;

class RecordSession final : public QObject {
    Q_OBJECT
public:
    // The record's store (made by main from the store library), how to open it (run on the
    // worker), and who tells a problem once (the window's message box).
    RecordSession(Form1& form, const record::RecordClock& clock,
                  std::unique_ptr<record::RecordStore> store,
                  std::function<record::StoreResult()> openStore, Notifier* notifier);
    ~RecordSession() override;

    // Starts opening the record on the worker; `ready` follows on the window's thread.
    void open();
    bool isReady() const { return ready_; }
    // The record (its calls are safe from any thread); nullptr when it could not be opened.
    record::RecordStore* store() const;
    const record::RecordClock& clock() const { return clock_; }

    const record::Child& child() const { return child_; }
    // Makes `child` the one whose sets are kept, and remembers it for the next start.
    void chooseChild(const record::Child& child);
    // Waits until every set handed to the worker so far is written (tests, and the program's end).
    void flush();

    // Keeps a marked set that no page's marking reports (a sprint's), or a page's set in another
    // way; `length` is a sprint's length. Written on the worker, with the 错题本 entries it
    // changes.
    void keepSet(const ExerciseSet& set, record::Mode mode, const std::string& length = {});
    // The page's set of draw `draw` is a redo of mistakes: its markings are kept as 重练.
    void markRedo(std::uint64_t draw);

    // The setting under which the chosen child's name is kept.
    static constexpr const char* kChildSetting = "current_child";

Q_SIGNALS:
    void ready();
    void childChanged();
    // A set (and what it changed in the 错题本) is in the record.
    void setKept();

private:
    void keep(int page);
    void tellOnce(const std::string& text);
    template <typename F>
    void onWorker(F f);

    Form1& form_;
    const record::RecordClock& clock_;
    std::unique_ptr<record::RecordStore> store_;
    std::function<record::StoreResult()> openStore_;
    QThread thread_;
    QObject* worker_ = nullptr;  // lives on thread_
    Notifier* notifier_;
    std::string session_;
    record::Child child_;
    bool ready_ = false;
    bool usable_ = false;
    bool told_ = false;
    std::set<std::uint64_t> redoDraws_;
};

// The banner's chooser: the chosen child's name; its menu lists the others, "添加孩子…" and
// "管理…".
class ChildChooser final : public QToolButton {
    Q_OBJECT
public:
    ChildChooser(RecordSession& session, QWidget* parent);
    // Rebuilds the menu from the record.
    void refresh();
    // Adds a child by the name typed; what is wrong with a refused name goes to `why`.
    bool addChild(const QString& typed, QString* why);

private:
    void askNewChild();
    void manage();

    RecordSession& session_;
};

// Opens the 学习记录 window for the chosen child; says so when the record is not open.
void openRecordWindow(QWidget* parent, RecordSession& session);

// What the banner's buttons open; a button is there only when its action is.
struct BannerActions {
    std::function<void()> record{};     // 学习记录, Ctrl+R
    std::function<void()> notebook{};   // 错题本, Ctrl+E
    std::function<void()> worksheet{};  // 打印练习, Ctrl+P
    std::function<void()> sprint{};     // 口算挑战, Ctrl+T
};

// Puts the record's buttons into the banner of `window`, left of the help: the actions' buttons,
// and the child chooser.
void addRecordBanner(MainWindow& window, RecordSession& session, BannerActions actions);

}  // namespace zorvel::view
