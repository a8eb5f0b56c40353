/*
 * Lists a child's mistakes from the learning record in a dialog, open ones grouped by topic and
 * mastered ones in a flat list, and lets a topic be redone or the open ones printed. refresh()
 * copies the record into notebook_ and rebuilds both trees from that copy; it runs at construction
 * and again whenever the session signals a kept set or another child. The trees store only topic
 * indexes, so choosing a topic always leads back through notebook_. A redo leaves the dialog
 * through its callback; redoOnPage() puts a topic's rows on a main window page and then tells the
 * session that this set is a redo.
 */
#include "view/notebook_window.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/redo.h"
#include "view/main_window.h"
#include "view/record_session.h"
#include "view/worksheet_dialog.h"

namespace zorvel::view {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString dayText(std::int64_t seconds) {
    return qs(record::localDayText(record::localDay(seconds)));
}

// "一年级 · 加法 · 20以内加法"
QString topicTitle(const std::string& tabCaption, const std::string& family,
                   const std::string& topic) {
    QStringList parts;
    // Empty parts are left out, so no separator stands next to nothing: with an empty family the
    // title reads "一年级 · 20以内加法".
    for (const std::string* p : {&tabCaption, &family, &topic})
        if (!p->empty()) parts << qs(*p);
    return parts.join(QStringLiteral(" · "));
}

// Under this role the rows of the open tree keep their topic's index in notebook_.open. refresh()
// writes it and chosenTopic() reads it.
constexpr int kTopicRole = Qt::UserRole + 1;

}  // namespace

// The session is held by reference and must outlive the window. The widgets are built without
// data; the refresh() at the end needs them all in place, since it fills the headings, tab titles,
// trees and button states.
NotebookWindow::NotebookWindow(RecordSession& session, Redo redo, QWidget* parent)
    : QDialog(parent), session_(session), redoTopic_(std::move(redo)) {
    setObjectName(QStringLiteral("notebookWindow"));
    setWindowTitle(u"错题本 - " + qs(session_.child().name));
    // Its layout grows with it: a projector's whole screen is welcome.
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    heading_ = new QLabel(this);
    heading_->setWordWrap(true);

    open_ = new QTreeWidget(this);
    open_->setObjectName(QStringLiteral("openMistakes"));
    open_->setAccessibleName(QStringLiteral("还没掌握的错题"));
    open_->setHeaderLabels({QStringLiteral("题目"), QStringLiteral("上次的答案"),
                            QStringLiteral("正确答案"), QStringLiteral("错了几次"),
                            QStringLiteral("第一次做错")});
    open_->setAlternatingRowColors(true);
    open_->setUniformRowHeights(true);
    open_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A stretched last section would take spare width too; with it off, the question column alone
    // gets what is left over.
    open_->header()->setStretchLastSection(false);
    connect(open_, &QTreeWidget::itemDoubleClicked, this, [this] { redoChosen(); });

    empty_ = new QLabel(this);
    empty_->setObjectName(QStringLiteral("emptyNotebook"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    empty_->setText(
        QStringLiteral("<p style='font-size:18px'>错题本里还没有题。</p>"
                       "<p>做错的题会自动记在这里，等你有空时再练一练。<br>"
                       "一道题在两个不同的日子都做对了，就算掌握了。加油！</p>"));

    openPage_ = new QStackedWidget(this);
    openPage_->addWidget(open_);
    openPage_->addWidget(empty_);

    mastered_ = new QTreeWidget(this);
    mastered_->setObjectName(QStringLiteral("masteredMistakes"));
    mastered_->setAccessibleName(QStringLiteral("已掌握的错题"));
    mastered_->setRootIsDecorated(false);
    mastered_->setHeaderLabels({QStringLiteral("知识点"), QStringLiteral("题目"),
                                QStringLiteral("正确答案"), QStringLiteral("错过几次"),
                                QStringLiteral("掌握的日子")});
    mastered_->setAlternatingRowColors(true);
    mastered_->setUniformRowHeights(true);
    mastered_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    mastered_->header()->setStretchLastSection(false);

    pages_ = new QTabWidget(this);
    // Both tabs start without a title because refresh() writes it along with the current count.
    pages_->addTab(openPage_, QString());
    pages_->addTab(mastered_, QString());

    redo_ = new QPushButton(QStringLiteral("错题重练"), this);
    redo_->setObjectName(QStringLiteral("redoButton"));
    redo_->setToolTip(QStringLiteral(
        "把选中知识点的错题（最多10道，先错的先练）再做一遍；没有选中时，练错题最多的知识点"));
    redo_->setDefault(true);
    connect(redo_, &QPushButton::clicked, this, &NotebookWindow::redoChosen);
    print_ = new QPushButton(QStringLiteral("打印错题"), this);
    print_->setObjectName(QStringLiteral("printMistakesButton"));
    print_->setToolTip(QStringLiteral("把没掌握的错题打印成一张练习纸，后面附答案"));
    connect(print_, &QPushButton::clicked, this, &NotebookWindow::printMistakes);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    // The Close button has the reject role, so the box reports it through rejected.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(redo_);
    buttons->addWidget(print_);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    resize(860, 560);

    // A redo marked on the page moves its rows; the window follows.
    connect(&session_, &RecordSession::setKept, this, &NotebookWindow::refresh);
    connect(&session_, &RecordSession::childChanged, this, [this] {
        setWindowTitle(u"错题本 - " + qs(session_.child().name));
        refresh();
    });
    refresh();
}

// Without an open store the notebook becomes empty and the window shows its empty state. Assigning
// notebook_ frees the old topics, so a Topic pointer taken earlier must not be used after this
// call. The trees are rebuilt from nothing, which also drops the current row.
void NotebookWindow::refresh() {
    record::RecordStore* store = session_.store();
    notebook_ = record::notebookOf(store != nullptr ? store->mistakes(session_.child().id)
                                                    : std::vector<record::Mistake>{});
    const int open = notebook_.openCount();
    const int mastered = static_cast<int>(notebook_.mastered.size());
    heading_->setText(
        open == 0 ? QStringLiteral("%1 的错题本。").arg(qs(session_.child().name))
                  : QStringLiteral("%1 的错题本：还有 %2 道题没掌握。选一个知识点，按“错题重练”"
                                   "再做一遍；在两个不同的日子做对，就算掌握了。")
                        .arg(qs(session_.child().name))
                        .arg(open));
    pages_->setTabText(0, QStringLiteral("错题（%1）").arg(open));
    pages_->setTabText(1, QStringLiteral("已掌握（%1）").arg(mastered));

    open_->clear();
    for (std::size_t t = 0; t < notebook_.open.size(); ++t) {
        const record::Notebook::Topic& topic = notebook_.open[t];
        auto* group = new QTreeWidgetItem(open_);
        group->setText(0, topicTitle(topic.tabCaption, topic.family, topic.topic) +
                              QStringLiteral("（%1 道）").arg(topic.entries.size()));
        group->setData(0, kTopicRole, static_cast<int>(t));
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        // The span is kept by the tree, so it can only be set once the item belongs to one; the
        // constructor above has already added it.
        group->setFirstColumnSpanned(true);
        for (const record::Mistake& m : topic.entries) {
            auto* item = new QTreeWidgetItem(group);
            item->setText(0, qs(m.question));
            item->setText(1, m.answer.empty() ? QStringLiteral("（没有填）") : qs(m.answer));
            item->setText(2, qs(m.key));
            item->setText(3, QString::number(m.misses));
            item->setText(4, dayText(m.firstMissedAt));
            // Question rows carry the same index as their group, so choosing either one means the
            // whole topic.
            item->setData(0, kTopicRole, static_cast<int>(t));
            item->setForeground(1, QColor(0xC0, 0x20, 0x20));
            item->setForeground(2, QColor(0x1D, 0x7A, 0x2E));
            if (m.rightDays > 0)
                item->setToolTip(0,
                                 QStringLiteral("已经在 %1 天做对了，再在另一天做对一次就掌握了。")
                                     .arg(m.rightDays));
        }
    }
    open_->expandAll();
    // Comes after expandAll() because the width is measured from rows that are laid out; collapsed
    // questions would not count. Column 0 is skipped, as it stretches.
    for (int c = 1; c < open_->columnCount(); ++c) open_->resizeColumnToContents(c);
    // The two widgets are of different classes, so the conditional needs the cast to have a common
    // type.
    openPage_->setCurrentWidget(open == 0 ? static_cast<QWidget*>(empty_) : open_);

    mastered_->clear();
    for (const record::Mistake& m : notebook_.mastered) {
        auto* item = new QTreeWidgetItem(mastered_);
        item->setText(0, qs(m.topic));
        item->setText(1, qs(m.question));
        item->setText(2, qs(m.key));
        item->setText(3, QString::number(m.misses));
        item->setText(4, dayText(m.masteredAt));
    }
    for (int c : {0, 2, 3, 4}) mastered_->resizeColumnToContents(c);
    redo_->setEnabled(open > 0);
    print_->setEnabled(open > 0);
}

// An entry whose row cannot be rebuilt from the record is skipped, so the sheet may hold fewer
// items than the count in the tab title.
sheets::Worksheet NotebookWindow::mistakesSheet() const {
    std::vector<sheets::SheetItem> items;
    for (const record::Notebook::Topic& topic : notebook_.open)
        for (const record::Mistake& m : topic.entries)
            if (std::optional<ExerciseRow> row = record::rowOf(m))
                items.push_back({std::move(*row), m.caption});
    return sheets::sheetOf(session_.child().name + "的错题", std::move(items));
}

void NotebookWindow::printMistakes() {
    sheets::Worksheet sheet = mistakesSheet();
    // The button is enabled by the count of open entries, yet the sheet can still be empty when
    // none of them gives a row.
    if (sheet.items.empty()) return;
    printWorksheet(this, std::move(sheet));
}

// A current row with index 2 gives notebook_.open[2]; an index outside the list, or no current
// row, falls back to topicToRedo(). The result can be null, and otherwise is good only until the
// next refresh().
const record::Notebook::Topic* NotebookWindow::chosenTopic() const {
    if (const QTreeWidgetItem* item = open_->currentItem()) {
        const int t = item->data(0, kTopicRole).toInt();
        if (t >= 0 && static_cast<std::size_t>(t) < notebook_.open.size())
            return &notebook_.open[static_cast<std::size_t>(t)];
    }
    return record::topicToRedo(notebook_);
}

void NotebookWindow::redoChosen() {
    const record::Notebook::Topic* topic = chosenTopic();
    if (topic == nullptr || !redoTopic_) return;
    const record::Notebook::Topic chosen = *topic;  // the redo may refresh the notebook
    redoTopic_(chosen);
}

// The rows are rebuilt before the form is touched, so a topic with no readable rows leaves the
// page as it was.
void redoOnPage(MainWindow& window, RecordSession& session, const record::Notebook::Topic& topic) {
    const std::vector<ExerciseRow> rows = record::redoRows(topic);
    const QString title = QStringLiteral("错题重练");
    if (rows.empty()) {
        QMessageBox::warning(
            &window, title,
            QStringLiteral("“%1”的错题在学习记录里读不出来了。").arg(qs(topic.topic)));
        return;
    }
    Form1& form = window.form();
    const int page =
        redoTopic(form, topic.tab, topic.family, topic.topic, topic.entries.front().caption, rows);
    // The form is changed directly here, not through a widget's handler, so its changes must be
    // pushed to the widgets by hand. This happens before the check below, so the window is up to
    // date while a message box is open.
    window.sync();
    if (page < 0) {
        QMessageBox::information(
            &window, title,
            QStringLiteral("找不到知识点“%1”了：这一版 Zorvel 里没有它。").arg(qs(topic.topic)));
        return;
    }
    // A negative page has returned by now, so the cast gives a real index. The draw is read only
    // after redoTopic() has put the set on the page, since it must be that set's.
    session.markRedo(form.sets[static_cast<std::size_t>(page)].draw);
    // The main window may be embedded in another widget; only the top-level window around it can
    // be raised and activated.
    QWidget* top = window.window();
    top->raise();
    top->activateWindow();
}

// Returns null when there is no store, with a message that tells a record still being opened from
// one that could not be. The returned window deletes itself on closing, so a caller must not keep
// a plain pointer beyond that.
NotebookWindow* openNotebookWindow(QWidget* parent, RecordSession& session,
                                   NotebookWindow::Redo redo) {
    if (session.store() == nullptr) {
        QMessageBox::information(parent, QStringLiteral("错题本"),
                                 session.isReady()
                                     ? QStringLiteral("学习记录打不开，错题本也就没法用了。")
                                     : QStringLiteral("学习记录正在打开，请稍等一下再试。"));
        return nullptr;
    }
    // The pointer lasts between calls and turns null by itself once the window is deleted. An
    // earlier window is closed, not reused, so the new one takes the session, callback and parent
    // of this call.
    static QPointer<NotebookWindow> open;
    if (open != nullptr) open->close();
    auto* window = new NotebookWindow(session, std::move(redo), parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    window->show();
    window->raise();
    window->activateWindow();
    open = window;
    return window;
}

}  // namespace zorvel::view
