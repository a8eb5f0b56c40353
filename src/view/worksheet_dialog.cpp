/*
 * Lets the user choose topics, counts and copies, previews the first page, and prints the sheets
 * or writes them as a PDF. Entry r of rows_ belongs to row r of the table, whose spin box holds
 * the count, so the two must change together. Changes to the choice end in refresh, whose timer
 * leads to showPreview, while printing and saving draw the full set through layout from the same
 * seed_. The free functions at the end print one ready sheet, open the dialog on a drawer of its
 * own, and tie Ctrl+P to a main window.
 */
#include "view/worksheet_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/form1.h"
#include "view/browser_widget.h"
#include "view/main_window.h"
#include "view/qt_metrics.h"

namespace zorvel::view {

namespace {

QString qs(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Holds the tab number on a tab's heading. The index of a topic sits under Qt::UserRole instead,
// so a heading has no value there and addSelected can tell the two apart.
constexpr int kTopicRole = Qt::UserRole + 1;
constexpr int kPreviewWidth = 420;

// A number a parent can read off the footer and type in again.
std::uint64_t freshSeed() {
    // The upper bound is exclusive, so the result runs from 1 to 999999999: nine digits at most,
    // and not 0.
    return QRandomGenerator::global()->bounded(1, 1000000000);
}

}  // namespace

WorksheetDialog::WorksheetDialog(sheets::TopicDrawer& drawer, const std::string& current,
                                 int currentTab, std::uint64_t seed, QWidget* parent)
    : QDialog(parent), drawer_(drawer), seed_(seed) {
    setWindowTitle(QStringLiteral("打印练习"));
    // Its layout grows with it: a projector's whole screen is welcome.
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // The topics, tab by tab and family by family, as the window's tree lists them.
    tree_ = new QTreeWidget(this);
    tree_->setHeaderLabel(QStringLiteral("题目（双击加入）"));
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const std::vector<sheets::DrillTopic>& topics = drawer_.topics();
    QTreeWidgetItem* tab = nullptr;
    QTreeWidgetItem* family = nullptr;
    // A heading is opened when the tab number or the family's name differs from the previous
    // topic's, so topics of one family must stand next to each other in the drawer's list; a
    // family that came back later would get a second heading.
    for (int k = 0; k < static_cast<int>(topics.size()); ++k) {
        const sheets::DrillTopic& t = topics[static_cast<std::size_t>(k)];
        if (tab == nullptr || tab->data(0, kTopicRole).toInt() != t.tab) {
            tab = new QTreeWidgetItem(tree_, {qs(t.tabCaption)});
            tab->setData(0, kTopicRole, t.tab);
            // Enabled but not selectable: a range selection across headings picks up the topics
            // alone.
            tab->setFlags(Qt::ItemIsEnabled);
            // Without this, a tab whose first family has the same name as the last family of the
            // tab before would hang its topics under the earlier tab.
            family = nullptr;
        }
        if (family == nullptr || family->text(0) != qs(t.family)) {
            family = new QTreeWidgetItem(tab, {qs(t.family)});
            family->setFlags(Qt::ItemIsEnabled);
        }
        auto* item = new QTreeWidgetItem(family, {qs(t.topic)});
        // The position in drawer_.topics(), which addSelected looks up again; the drawer's list
        // must keep its order while the dialog is open.
        item->setData(0, Qt::UserRole, k);
    }
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { addSelected(); });
    auto* add = new QPushButton(QStringLiteral("加入 →"), this);
    connect(add, &QPushButton::clicked, this, [this] { addSelected(); });

    table_ = new QTableWidget(0, 3, this);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("已选题目"), QStringLiteral("题数"), QString()});
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::NoSelection);

    copies_ = new QSpinBox(this);
    copies_->setRange(sheets::kLeastCopies, sheets::kMostCopies);
    copies_->setValue(1);
    copies_->setSuffix(QStringLiteral(" 份"));
    copies_->setToolTip(QStringLiteral("每份的题都不一样，适合一周每天一张。"));
    large_ = new QCheckBox(QStringLiteral("大字"), this);
    large_->setToolTip(QStringLiteral("字和行距都放大到 1.5 倍，适合刚上学的孩子。"));
    key_ = new QCheckBox(QStringLiteral("附答案"), this);
    key_->setChecked(true);
    key_->setToolTip(QStringLiteral("每份后面另起一页印答案，家长对答案用。"));
    auto* again = new QPushButton(QStringLiteral("换一批题"), this);
    connect(again, &QPushButton::clicked, this, [this] { newDraw(); });
    seedLabel_ = new QLabel(this);

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("份数："), this));
    options->addWidget(copies_);
    options->addWidget(large_);
    options->addWidget(key_);
    options->addStretch();

    previewLabel_ = new QLabel(this);
    previewLabel_->setAlignment(Qt::AlignCenter);
    previewLabel_->setFrameShape(QFrame::StyledPanel);
    // The height follows from A4's 297 by 210 proportion: 420 * 297 / 210 is 594, so with the
    // extra 4 the label is at least 424 by 598.
    previewLabel_->setMinimumSize(kPreviewWidth + 4, kPreviewWidth * 297 / 210 + 4);
    previewLabel_->setToolTip(QStringLiteral("第一份的第一页，和印出来的一样"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(QStringLiteral("打印…"), QDialogButtonBox::AcceptRole);
    QPushButton* pdf =
        buttons->addButton(QStringLiteral("存为 PDF…"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    connect(print, &QPushButton::clicked, this, [this] { printSheets(); });
    connect(pdf, &QPushButton::clicked, this, [this] { savePdf(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Print and save work on the chosen topics: nothing chosen, nothing to print.
    auto enable = [this, print, pdf] {
        print->setEnabled(!rows_.empty());
        pdf->setEnabled(!rows_.empty());
    };

    auto* left = new QVBoxLayout;
    left->addWidget(tree_, 1);
    left->addWidget(add);
    auto* middle = new QVBoxLayout;
    middle->addWidget(table_, 1);
    middle->addLayout(options);
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(seedLabel_, 1);
    seedRow->addWidget(again);
    middle->addLayout(seedRow);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 2);
    top->addLayout(middle, 2);
    top->addWidget(previewLabel_, 0, Qt::AlignTop);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top, 1);
    whole->addWidget(buttons);

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(150);
    // The timer fires after the constructor has returned, so enable is copied into the handler,
    // and it holds the two buttons as pointers, not as references to locals.
    connect(refreshTimer_, &QTimer::timeout, this, [this, enable] {
        enable();
        showPreview();
    });
    connect(copies_, &QSpinBox::valueChanged, this, [this] { refresh(); });
    connect(large_, &QCheckBox::toggled, this, [this] { refresh(); });
    connect(key_, &QCheckBox::toggled, this, [this] { refresh(); });

    // The window's topic first, from its own tab where two tabs share a name.
    std::vector<sheets::DrillTopic> found = drawer_.find(current);
    // Moves the topics of the current tab to the front and otherwise keeps the order found. If
    // none is from that tab, the first match of the name is still chosen.
    std::stable_partition(found.begin(), found.end(), [currentTab](const sheets::DrillTopic& t) {
        return t.tab == currentTab;
    });
    if (!found.empty()) choose(found.front());
    for (QTreeWidgetItem* item :
         tree_->findItems(qs(current), Qt::MatchExactly | Qt::MatchRecursive)) {
        tree_->setCurrentItem(item);
        tree_->scrollToItem(item);
        break;
    }
    // Called directly so that the buttons and the picture are right when the dialog first shows;
    // the timer that choose may have started needs a running event loop.
    enable();
    showPreview();
}

WorksheetDialog::~WorksheetDialog() = default;

std::vector<sheets::TopicCount> WorksheetDialog::chosen() const {
    std::vector<sheets::TopicCount> out;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        // The count lives in the spin box alone, so it is read at each call; the default stands in
        // if the cell holds no such box.
        const auto* count = qobject_cast<QSpinBox*>(table_->cellWidget(r, 1));
        out.push_back({rows_[static_cast<std::size_t>(r)],
                       count != nullptr ? count->value() : sheets::kDefaultCount});
    }
    return out;
}

void WorksheetDialog::choose(const sheets::DrillTopic& topic, int count) {
    // A topic already in the table is left as it is, with the count the user gave it, and no
    // second row appears.
    if (std::find(rows_.begin(), rows_.end(), topic) != rows_.end()) return;
    rows_.push_back(topic);
    const int r = table_->rowCount();
    table_->insertRow(r);
    auto* name = new QTableWidgetItem(qs(topic.topic));
    name->setToolTip(qs(topic.tabCaption + " · " + topic.family));
    table_->setItem(r, 0, name);
    auto* spin = new QSpinBox(table_);
    spin->setRange(sheets::kLeastCount, sheets::kMostCount);
    spin->setValue(count);
    // Connected after setValue, so the starting count sends no signal of its own; the refresh at
    // the end covers the new row.
    connect(spin, &QSpinBox::valueChanged, this, [this] { refresh(); });
    table_->setCellWidget(r, 1, spin);
    auto* remove = new QToolButton(table_);
    remove->setText(QStringLiteral("删除"));
    connect(remove, &QToolButton::clicked, this, [this, remove] {
        // The row is looked up at the click, because a captured r goes stale: with rows 0, 1 and
        // 2, deleting row 0 moves the last button to row 1.
        for (int k = 0; k < table_->rowCount(); ++k)
            if (table_->cellWidget(k, 2) == remove) removeRow(k);
    });
    table_->setCellWidget(r, 2, remove);
    refresh();
}

void WorksheetDialog::addSelected() {
    for (QTreeWidgetItem* item : tree_->selectedItems()) {
        const QVariant index = item->data(0, Qt::UserRole);
        if (index.isValid()) choose(drawer_.topics().at(static_cast<std::size_t>(index.toInt())));
    }
}

void WorksheetDialog::removeRow(int row) {
    // Both erasures use the same index, which must be a valid row; dropping either one would pair
    // the remaining topics with the wrong counts.
    rows_.erase(rows_.begin() + row);
    table_->removeRow(row);
    refresh();
}

void WorksheetDialog::newDraw() {
    // The topics, counts and options stay; a different seed is all that changes the questions.
    seed_ = freshSeed();
    refresh();
}

SheetLayout WorksheetDialog::layout() const {
    std::string problem;
    // The widgets are read here and now, so a change whose preview still waits on the timer is
    // already part of what is printed or saved.
    std::vector<sheets::Worksheet> copies =
        sheets::drawCopies(drawer_, chosen(), copies_->value(), seed_, &problem);
    return SheetLayout(std::move(copies), {.large = large_->isChecked(), .key = key_->isChecked()});
}

void WorksheetDialog::refresh() {
    // Starting a running timer begins its interval again, so a burst of changes costs one drawing:
    // changes at 0, 100 and 200 ms lead to a single preview at about 350 ms.
    refreshTimer_->start();
}

void WorksheetDialog::showPreview() {
    const int copies = copies_->value();
    // Copies are numbered upwards from the seed: seed 500 with three copies reads 500 to 502,
    // while a single copy shows just 500.
    seedLabel_->setText(copies == 1 ? QStringLiteral("练习编号 %1").arg(seed_)
                                    : QStringLiteral("练习编号 %1 到 %2")
                                          .arg(seed_)
                                          .arg(seed_ + static_cast<std::uint64_t>(copies) - 1));
    if (rows_.empty()) {
        // The old picture is dropped along with the label's pixmap, so preview_ does not keep a
        // page of topics that are gone.
        preview_ = QImage();
        previewLabel_->setPixmap(QPixmap());
        previewLabel_->setText(QStringLiteral("在左边双击题目，加入练习纸。"));
        return;
    }
    // Only the first copy is drawn for the preview: it is the page shown.
    std::string problem;
    std::vector<sheets::Worksheet> first =
        sheets::drawCopies(drawer_, chosen(), 1, seed_, &problem);
    const SheetLayout one(std::move(first),
                          {.large = large_->isChecked(), .key = key_->isChecked()});
    const qreal ratio = devicePixelRatioF();
    // Drawn in device pixels and then marked with the ratio: on a screen of ratio 2 the image is
    // 840 pixels wide and still takes 420 in the layout, which keeps it sharp.
    preview_ = one.preview(0, static_cast<int>(kPreviewWidth * ratio));
    QPixmap pixmap = QPixmap::fromImage(preview_);
    pixmap.setDevicePixelRatio(ratio);
    previewLabel_->setPixmap(pixmap);
}

QString WorksheetDialog::saveAs(const QString& file) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty answer means success; otherwise it is the text that savePdf shows to the user.
    const QString why = writeSheetsPdf(layout(), file);
    QGuiApplication::restoreOverrideCursor();
    return why;
}

void WorksheetDialog::printSheets() {
    QPrinter printer(QPrinter::HighResolution);
    const std::vector<sheets::TopicCount> topics = chosen();
    prepareSheetPrinter(printer, qs(sheets::titleOf(topics)));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印练习"));
    // Cancelling leaves before any sheet is drawn. The wait cursor also comes after the dialog, so
    // that it does not cover the user's choices there.
    if (dialog.exec() != QDialog::Accepted) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The qualifier is needed: inside this method the plain name finds the member printSheets,
    // which hides the free function.
    const bool printed = view::printSheets(layout(), printer);
    QGuiApplication::restoreOverrideCursor();
    if (!printed)
        QMessageBox::warning(this, windowTitle(), QStringLiteral("打印没有成功，请检查打印机。"));
}

void WorksheetDialog::savePdf() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The title is cut to 40 characters before the ending is added, so a long list of topics
    // cannot cost the file its .pdf.
    const QString name = qs(sheets::titleOf(chosen())).left(40) + QStringLiteral(".pdf");
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("存为 PDF"),
                                                      folder + QLatin1Char('/') + name,
                                                      QStringLiteral("PDF 文件 (*.pdf)"));
    // An empty name means the user cancelled, which is not an error.
    if (file.isEmpty()) return;
    if (const QString why = saveAs(file); !why.isEmpty())
        QMessageBox::warning(this, windowTitle(), why);
}

// False means either a cancelled dialog or a failed print, and no message is shown here. The title
// is read before the sheet is moved from.
bool printWorksheet(QWidget* parent, sheets::Worksheet sheet, SheetOptions options) {
    QPrinter printer(QPrinter::HighResolution);
    prepareSheetPrinter(printer, qs(sheet.title));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印练习"));
    if (dialog.exec() != QDialog::Accepted) return false;
    std::vector<sheets::Worksheet> one;
    one.push_back(std::move(sheet));
    return view::printSheets(SheetLayout(std::move(one), options), printer);
}

void openWorksheetDialog(QWidget* parent, Form1& form, ContentOpener& opener) {
    // Its own model, so drawing sheets never changes what the window shows.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The dialog keeps a reference to this drawer, so the drawer is declared first and outlives
    // it; exec returns when the dialog closes.
    sheets::TopicDrawer drawer(opener, form.metrics(), form.programFolder(), freshSeed());
    const StartupResult loaded = drawer.load();
    // Restored before the result is looked at, so a warning does not appear under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!loaded.ok) {
        QMessageBox::warning(parent, QStringLiteral("打印练习"), qs(loaded.message));
        return;
    }
    WorksheetDialog dialog(drawer, form.selectedTopic().value_or(std::string()), form.currentTab,
                           freshSeed(), parent);
    dialog.exec();
}

namespace {

// Looks, as each Ctrl+P is pressed and before Qt picks the shortcut it runs, whether a document
// is shown: whichever road (a click, a key, the model) changed the page, the answer is current.
class DocumentShownFilter final : public QObject {
public:
    // Owned by the shortcut, which the window owns, so the filter goes when they do and its
    // references do not outlast them.
    DocumentShownFilter(MainWindow& window, QShortcut& keys)
        : QObject(&keys), window_(window), keys_(keys) {}

    void follow() {
        bool document = false;
        // Asks for visibility relative to the window, so the answer also holds while the window
        // itself is not shown yet, as when addWorksheetKeys first calls follow.
        for (const BrowserWidget* b : window_.findChildren<BrowserWidget*>())
            document = document || b->isVisibleTo(&window_);
        keys_.setEnabled(!document);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends ShortcutOverride to the focused widget before it matches shortcuts, so enabling
        // or disabling here still counts for this press. The event is passed on, and seeing it
        // more than once does no harm because follow works the state out afresh.
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->keyCombination() == keys_.key()[0])
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow& window_;
    QShortcut& keys_;
};

}  // namespace

void addWorksheetKeys(MainWindow& window, std::function<void()> open) {
    auto* keys = new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), &window);
    keys->setObjectName(QStringLiteral("worksheetKeys"));
    QObject::connect(keys, &QShortcut::activated, &window, std::move(open));
    // Two shortcuts of the same keys would cancel each other out: ours steps back while a
    // document's own printing is there to answer.
    auto* filter = new DocumentShownFilter(window, *keys);
    // Installed on the application because the key event goes to whichever widget has the focus,
    // and a filter on the window alone could miss it.
    QCoreApplication::instance()->installEventFilter(filter);
    // Sets the state for the page already in front, before any key is pressed.
    filter->follow();
}

}  // namespace zorvel::view
