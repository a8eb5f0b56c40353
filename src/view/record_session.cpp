/*
 * Keeps marked exercise sets in a record store, and builds the banner's child chooser and buttons
 * that go with it. The form's marked handler leads to keepSet, which copies the set and posts the
 * writing to a worker thread; results come back as calls queued to the session's own thread.
 * Opening the store goes through the same queue, so open belongs before the first job that needs
 * the store. The widgets ask store() each time and must expect null, while the store is still
 * opening as well as after it failed to open.
 */
#include "view/record_session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "view/main_window.h"
#include "view/record_window.h"

namespace zorvel::view {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

constexpr const char* kTitle = "学习记录";

}  // namespace

RecordSession::RecordSession(Form1& form, const record::RecordClock& clock,
                             std::unique_ptr<record::RecordStore> store,
                             std::function<record::StoreResult()> openStore, Notifier* notifier)
    : form_(form),
      clock_(clock),
      store_(std::move(store)),
      openStore_(std::move(openStore)),
      notifier_(notifier),
      // The start of this run in milliseconds: a draw's number is unique within a run.
      session_(std::to_string(QDateTime::currentMSecsSinceEpoch())) {
    child_.name = std::string(record::kGuestName);
    // The worker has no parent, since Qt does not move an object with a parent to another thread.
    // Its deletion hangs on the thread's finished signal instead.
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
    form_.setMarkedHandler([this](int page) { keep(page); });
}

RecordSession::~RecordSession() {
    // The handler holds this session, so it is taken from the form first. Waiting for the thread
    // then makes sure that no job still uses the session or the store when the members are
    // destroyed.
    form_.setMarkedHandler({});
    thread_.quit();
    thread_.wait();
}

// Runs f later on the worker's thread. Calls queued to one object run in the order they were
// posted, which flush and keepSet rely on.
template <typename F>
void RecordSession::onWorker(F f) {
    QMetaObject::invokeMethod(worker_, std::move(f), Qt::QueuedConnection);
}

record::RecordStore* RecordSession::store() const {
    return usable_ ? store_.get() : nullptr;
}

void RecordSession::open() {
    record::RecordStore* store = store_.get();
    onWorker([this, store] {
        const record::StoreResult opened = openStore_ ? openStore_() : record::StoreResult{};
        std::optional<std::string> remembered;
        std::vector<record::Child> children;
        if (opened.ok) {
            remembered = store->setting(kChildSetting);
            children = store->children();
        }
        // The worker only gathers copies; the session's fields are set in this queued call on the
        // session's own thread, so the widgets there can read them without a lock.
        QMetaObject::invokeMethod(
            this,
            [this, opened, remembered, children] {
                usable_ = opened.ok;
                if (!opened.ok) {
                    tellOnce(opened.message);
                } else {
                    if (!opened.message.empty()) tellOnce(opened.message);
                    // The remembered name decides, and the guest is looked for only when no name
                    // was remembered. A remembered name that is no longer in the list matches
                    // nothing here, not even the guest.
                    for (const record::Child& c : children)
                        if ((remembered && c.name == *remembered) ||
                            (!remembered && c.name == record::kGuestName))
                            child_ = c;
                    // An id of 0 means that no child was matched, so the first in the list is
                    // taken.
                    if (child_.id == 0 && !children.empty()) child_ = children.front();
                }
                // Set after a failure too: ready without a usable store is how the widgets tell a
                // failed opening from one still under way. The signals come last, because their
                // receivers read these fields.
                ready_ = true;
                Q_EMIT ready();
                Q_EMIT childChanged();
            },
            Qt::QueuedConnection);
    });
}

void RecordSession::chooseChild(const record::Child& child) {
    // The choice holds at once for sets marked from now on; only the remembering waits for the
    // worker. It is remembered by name, not by id, so a rename of the chosen child has to come
    // through here again.
    child_ = child;
    record::RecordStore* store = store_.get();
    const std::string name = child.name;
    onWorker([store, name] { store->setSetting(kChildSetting, name); });
    Q_EMIT childChanged();
}

void RecordSession::flush() {
    // The release is queued behind the jobs already posted, so acquiring it means they have run.
    // Called on the worker's own thread this would wait forever. The semaphore can live on the
    // stack because this function does not return before the release.
    QSemaphore done;
    onWorker([&done] { done.release(); });
    done.acquire();
    // What the worker posted back (a message to tell) arrives now.
    QCoreApplication::processEvents();
}

void RecordSession::keep(int page) {
    if (page < 0 || page >= kPages) return;
    const ExerciseSet& set = form_.sets[static_cast<std::size_t>(page)];
    keepSet(set, redoDraws_.count(set.draw) != 0 ? record::Mode::Redo : record::Mode::Practice);
}

void RecordSession::markRedo(std::uint64_t draw) {
    // Only the draw's number is noted here; keep looks it up when the set is marked and files the
    // set as a redo instead of practice.
    redoDraws_.insert(draw);
}

void RecordSession::keepSet(const ExerciseSet& set, record::Mode mode, const std::string& length) {
    if (!set.marked()) return;
    if (ready_ && !usable_) return;  // told once already, when it failed to open
    const std::vector<std::string>& tabs = form_.TabStrip1.tabs();
    // Tabs count from 1: tab 1 reads tabs[0]. A number outside the strip gives an empty caption
    // instead of reading past the end.
    const std::string tabCaption = set.tab >= 1 && set.tab <= static_cast<int>(tabs.size())
                                       ? tabs[static_cast<std::size_t>(set.tab - 1)]
                                       : std::string();
    // The clock is read here and not in the job, so a set that waits behind a slow opening still
    // carries the time it was handed over.
    record::KeptSet kept = record::keptSetOf(set, session_, tabCaption, clock_.now(), mode);
    kept.childId = child_.id;
    kept.length = length;
    record::RecordStore* store = store_.get();
    // The set is copied into the job because the form may change its own before the worker gets
    // there. The lambda is mutable so that a missing child id can be filled in.
    onWorker([this, store, kept = std::move(kept), shown = set]() mutable {
        // A set marked before the record told whose it is belongs to the chosen child, known now.
        if (kept.childId == 0) {
            const std::optional<std::string> name = store->setting(kChildSetting);
            for (const record::Child& c : store->children())
                if (c.name == name.value_or(std::string(record::kGuestName))) kept.childId = c.id;
        }
        const record::StoreResult result = record::keepWithNotebook(*store, kept, shown);
        // Both outcomes go back to the session's thread, where the notifier is called and the
        // signal is emitted.
        if (!result.ok)
            QMetaObject::invokeMethod(
                this, [this, message = result.message] { tellOnce(message); },
                Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(
                this, [this] { Q_EMIT setKept(); }, Qt::QueuedConnection);
    });
}

void RecordSession::tellOnce(const std::string& text) {
    // One message per session: after a failed opening, later failures to keep a set stay silent.
    // The flag is set before telling, so a call arriving while the message is up is dropped too.
    if (told_) return;
    told_ = true;
    if (notifier_ != nullptr)
        notifier_->tell(kTitle, text + "\n\n练习可以照常进行，但做过的题不会被记下来。");
}

ChildChooser::ChildChooser(RecordSession& session, QWidget* parent)
    : QToolButton(parent), session_(session) {
    setObjectName(QStringLiteral("childChooser"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setToolTip(QStringLiteral("现在是谁在练习：做过的题记在这个名字下"));
    setMenu(new QMenu(this));
    // Either signal can change what the button shows: the child's name, the menu's entries or
    // whether it is enabled. The direct call below fills it in before the first signal arrives.
    connect(&session_, &RecordSession::childChanged, this, &ChildChooser::refresh);
    connect(&session_, &RecordSession::ready, this, &ChildChooser::refresh);
    refresh();
}

void ChildChooser::refresh() {
    setText(qs(session_.child().name) + QStringLiteral(" ▾"));
    setAccessibleName(QStringLiteral("孩子：") + qs(session_.child().name));
    QMenu* m = menu();
    m->clear();
    record::RecordStore* store = session_.store();
    // While the store is opening the button stays enabled with an empty menu; once opening has
    // failed it is disabled.
    setEnabled(store != nullptr || !session_.isReady());
    if (store == nullptr) return;
    for (const record::Child& c : store->children()) {
        QAction* a = m->addAction(qs(c.name));
        a->setCheckable(true);
        a->setChecked(c.id == session_.child().id);
        connect(a, &QAction::triggered, this, [this, c] { session_.chooseChild(c); });
    }
    m->addSeparator();
    connect(m->addAction(QStringLiteral("添加孩子…")), &QAction::triggered, this,
            &ChildChooser::askNewChild);
    connect(m->addAction(QStringLiteral("管理…")), &QAction::triggered, this,
            &ChildChooser::manage);
}

// Adds a child and makes it the chosen one. The name is refused either by cleanName, which returns
// it empty with a reason, or by the store with its own message; in both cases the chosen child
// stays as it was. The caller may pass null for `why`.
bool ChildChooser::addChild(const QString& typed, QString* why) {
    record::RecordStore* store = session_.store();
    if (store == nullptr) {
        if (why != nullptr) *why = QStringLiteral("学习记录没有打开。");
        return false;
    }
    std::string reason;
    const std::string name = record::cleanName(typed.toStdString(), &reason);
    if (name.empty()) {
        if (why != nullptr) *why = qs(reason);
        return false;
    }
    record::StoreResult result;
    const std::optional<record::Child> added = store->addChild(name, &result);
    if (!added) {
        if (why != nullptr) *why = qs(result.message);
        return false;
    }
    session_.chooseChild(*added);
    refresh();
    return true;
}

void ChildChooser::askNewChild() {
    bool ok = false;
    const QString typed = QInputDialog::getText(window(), QStringLiteral("添加孩子"),
                                                QStringLiteral("孩子的名字（最多 20 个字）："),
                                                QLineEdit::Normal, QString(), &ok);
    // Cancelling ends quietly, while an empty name that was confirmed goes on to addChild and is
    // answered with a warning.
    if (!ok) return;
    QString why;
    if (!addChild(typed, &why)) QMessageBox::warning(window(), QStringLiteral("添加孩子"), why);
}

void ChildChooser::manage() {
    record::RecordStore* store = session_.store();
    if (store == nullptr) return;
    QDialog dialog(window());
    dialog.setWindowTitle(QStringLiteral("管理孩子"));
    auto* list = new QListWidget(&dialog);
    auto* rename = new QPushButton(QStringLiteral("改名…"), &dialog);
    auto* remove = new QPushButton(QStringLiteral("删除…"), &dialog);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The lambdas below hold this function's locals by reference. That works because exec() blocks
    // until the dialog closes, so no click can come after they are gone.
    auto fill = [&] {
        list->clear();
        for (const record::Child& c : store->children()) {
            auto* item = new QListWidgetItem(qs(c.name), list);
            // The id travels with the row, so renaming and removing act on the child itself and
            // not on the text shown.
            item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(c.id));
        }
        list->setCurrentRow(0);
    };
    auto chosen = [&]() -> std::optional<record::Child> {
        const QListWidgetItem* item = list->currentItem();
        if (item == nullptr) return std::nullopt;
        return record::Child{item->data(Qt::UserRole).toLongLong(), item->text().toStdString()};
    };
    connect(rename, &QPushButton::clicked, &dialog, [&] {
        const std::optional<record::Child> c = chosen();
        if (!c) return;
        bool ok = false;
        const QString typed =
            QInputDialog::getText(&dialog, QStringLiteral("改名"), QStringLiteral("新的名字："),
                                  QLineEdit::Normal, qs(c->name), &ok);
        if (!ok) return;
        std::string why;
        const std::string name = record::cleanName(typed.toStdString(), &why);
        // A name that cleans to nothing becomes a failed result, so it shares one warning with a
        // rename the store refuses.
        const record::StoreResult r =
            name.empty() ? record::StoreResult{false, why} : store->renameChild(c->id, name);
        if (!r.ok) {
            QMessageBox::warning(&dialog, QStringLiteral("改名"), qs(r.message));
            return;
        }
        // The session holds its own copy of the name and the setting remembers it by name. Without
        // this the old name would stay on the button and match no child at the next opening.
        if (c->id == session_.child().id) session_.chooseChild({c->id, name});
        fill();
    });
    connect(remove, &QPushButton::clicked, &dialog, [&] {
        const std::optional<record::Child> c = chosen();
        if (!c) return;
        const int sets = static_cast<int>(store->sets(c->id).size());
        const QString question = QStringLiteral(
                                     "删除“%1”会同时删除 %2 "
                                     "组练习记录和其中的每一道题，删除后不能恢复。\n确定要删除吗？")
                                     .arg(qs(c->name))
                                     .arg(sets);
        if (QMessageBox::question(&dialog, QStringLiteral("删除孩子"), question,
                                  QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) != QMessageBox::Yes)
            return;
        const record::StoreResult r = store->removeChild(c->id);
        if (!r.ok) {
            QMessageBox::warning(&dialog, QStringLiteral("删除孩子"), qs(r.message));
            return;
        }
        // The chosen child is gone, so the guest takes over; otherwise new sets would be filed
        // under a removed id.
        if (c->id == session_.child().id)
            for (const record::Child& left : store->children())
                if (left.name == record::kGuestName) session_.chooseChild(left);
        fill();
    });
    connect(close, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(rename);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(list);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addWidget(close);
    fill();
    dialog.exec();
    // Changes to a child other than the chosen one emit no signal, so the menu is rebuilt here.
    refresh();
}

void openRecordWindow(QWidget* parent, RecordSession& session) {
    record::RecordStore* store = session.store();
    if (store == nullptr) {
        QMessageBox::information(
            parent, QString::fromUtf8(kTitle),
            session.isReady() ? QStringLiteral("学习记录打不开，这台电脑上的练习没有被记下来。")
                              : QStringLiteral("学习记录正在打开，请稍等一下再试。"));
        return;
    }
    showRecordWindow(parent, *store, session.clock(), session.child().id, qs(session.child().name));
}

void addRecordBanner(MainWindow& window, RecordSession& session, BannerActions actions) {
    // Rounded white buttons that sit on the banner's sky like the help button does; their sizes
    // grow with the window.
    auto style = [](double s) {
        // Scales one design length to whole pixels: at 1.5 the 14-pixel font becomes 21, and the
        // 3-pixel padding goes from 4.5 to 5.
        auto n = [s](double design) { return QString::number(qRound(design * s)); };
        return QStringLiteral(
                   "QToolButton { background: rgba(255, 255, 255, 215); color: #1d5fa8;"
                   " border: %1px solid #8cbce8; border-radius: %2px; padding: %3px %4px;"
                   " font-size: %5px; font-weight: bold; }"
                   "QToolButton:hover { background: white; }"
                   "QToolButton:focus { border: %6px solid #1d5fa8; }"
                   "QToolButton::menu-indicator { image: none; }")
            .arg(n(1), n(14), n(3), n(10), n(14), n(2));
    };
    struct Button {
        const char* name;
        QString text, tip;
        const char* keys;
        std::function<void()>& run;
    };
    // Each entry refers to a function inside `actions`, which is moved out when its button is
    // connected. The first entry ends up nearest the chooser.
    Button buttons[] = {
        {"sprintButton", QStringLiteral("口算挑战"), QStringLiteral("限时口算，和自己比（Ctrl+T）"),
         "Ctrl+T", actions.sprint},
        {"worksheetButton", QStringLiteral("打印练习"),
         QStringLiteral("打印练习纸和答案（Ctrl+P）"), nullptr, actions.worksheet},
        {"notebookButton", QStringLiteral("错题本"), QStringLiteral("做错的题，再练一练（Ctrl+E）"),
         "Ctrl+E", actions.notebook},
        {"recordButton", QStringLiteral("学习记录"), QStringLiteral("看看做过的练习（Ctrl+R）"),
         "Ctrl+R", actions.record},
    };
    // Each widget with its place in the design's pixels.
    std::vector<std::pair<QPointer<QWidget>, QRect>> placed;
    const QString designStyle = style(1.0);
    // From the chooser leftwards, each button as wide as its text.
    constexpr int kChooserLeft = 708, kTop = 24, kHeight = 30, kGap = 6;
    // `right` is the edge the next button must end at. It starts at 708 - 6 = 702; a button 72
    // wide then lies at 630, and the next one ends at 624.
    int right = kChooserLeft - kGap;
    for (Button& b : buttons) {
        // An action left empty gets no button and leaves no gap.
        if (!b.run) continue;
        auto* button = new QToolButton(window.canvas());
        button->setObjectName(QString::fromLatin1(b.name));
        button->setText(b.text);
        button->setToolTip(b.tip);
        // Ctrl+P has its own shortcut (addWorksheetKeys): documents print with it too.
        if (b.keys != nullptr) button->setShortcut(QKeySequence(QString::fromLatin1(b.keys)));
        button->setStyleSheet(designStyle);
        // Measured after the text and style are set, because the padding and font size count in
        // the hint.
        const int width = std::max(button->sizeHint().width(), 72);
        right -= width;
        placed.emplace_back(button, QRect(right, kTop, width, kHeight));
        right -= kGap;
        QObject::connect(button, &QToolButton::clicked, &window, std::move(b.run));
    }
    auto* chooser = new ChildChooser(session, window.canvas());
    chooser->setStyleSheet(designStyle);
    placed.emplace_back(chooser, QRect(kChooserLeft, kTop, 120, kHeight));
    // The list and the style function are captured by value, since this lambda lives on in the
    // connection after the function returns. It must therefore come after the last widget is added
    // to `placed`.
    auto place = [placed, style](double s) {
        const QString sheet = style(s);
        for (const auto& [widget, design] : placed) {
            if (widget.isNull()) continue;
            // At the design's size the sheet is set again only when it differs, so the first
            // placing of an ungrown window skips it.
            if (s != 1.0 || widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
            widget->setGeometry(qRound(design.x() * s), qRound(design.y() * s),
                                qRound(design.width() * s), qRound(design.height() * s));
        }
    };
    place(window.scale());
    QObject::connect(&window, &MainWindow::scaleChanged, chooser, place);
    // Children added to a window that is already visible stay hidden until shown.
    for (const auto& entry : placed) entry.first->show();
}

}  // namespace zorvel::view
