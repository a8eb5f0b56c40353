#pragma once
// "打印练习": the parent chooses topics from the same tree as the window's, a count for each,
// the copies, "大字" and "附答案", sees the first page as it will print, and prints it or saves
// it as a PDF.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sheets/topic_drawer.h"
#include "sheets/worksheet.h"
#include "view/worksheet_print.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace zorvel {
class Form1;
class ContentOpener;
}  // namespace zorvel

namespace zorvel::view {

class WorksheetDialog final : public QDialog {
    Q_OBJECT
public:
    // `drawer` must be loaded and outlive the dialog. `current`, when it names a drill topic
    // (of `currentTab` first), is chosen with the default count.
    WorksheetDialog(sheets::TopicDrawer& drawer, const std::string& current, int currentTab,
                    std::uint64_t seed, QWidget* parent = nullptr);
    ~WorksheetDialog() override;

    // The topics chosen and their counts, in order.
    std::vector<sheets::TopicCount> chosen() const;
    // Adds a topic (its count the default); one already chosen is not added twice.
    void choose(const sheets::DrillTopic& topic, int count = sheets::kDefaultCount);
    // The sheets as they will print: the copies drawn from the dialog's seed.
    SheetLayout layout() const;
    std::uint64_t seed() const { return seed_; }
    // Writes the sheets to `file`; the reason when it fails, empty when done.
    QString saveAs(const QString& file);
    // The first page as the preview shows it now (null while nothing is chosen).
    QImage previewImage() const { return preview_; }

    QSpinBox* copiesBox() const { return copies_; }
    QCheckBox* largeBox() const { return large_; }
    QCheckBox* keyBox() const { return key_; }
    QTableWidget* chosenTable() const { return table_; }
    QTreeWidget* topicTree() const { return tree_; }

private:
    void addSelected();
    void removeRow(int row);
    void newDraw();
    void refresh();  // the preview after any change, a moment later
    void showPreview();
    void printSheets();
    void savePdf();

    sheets::TopicDrawer& drawer_;
    std::uint64_t seed_;
    std::vector<sheets::DrillTopic> rows_;  // the table's topics
    QTreeWidget* tree_ = nullptr;
    QTableWidget* table_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QCheckBox* large_ = nullptr;
    QCheckBox* key_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    QLabel* seedLabel_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
    QImage preview_;
};

// Opens the dialog over `parent` with the window's current topic chosen. The sheets are drawn by
// a window model of their own, over the content database `opener` opens (a fresh opener: the
// window's own serves only once); a message tells the user when it cannot be read.
void openWorksheetDialog(QWidget* parent, Form1& form, ContentOpener& opener);

class MainWindow;

// Ctrl+P runs `open` wherever the focus is in `window`, except while a document is shown: there
// Ctrl+P prints the document, as it always has.
void addWorksheetKeys(MainWindow& window, std::function<void()> open);

// Prints a sheet of rows handed in (the mistakes notebook's "打印错题") through Qt's print dialog,
// with its key unless `options` says otherwise; false when nothing was printed.
bool printWorksheet(QWidget* parent, sheets::Worksheet sheet, SheetOptions options = {});

}  // namespace zorvel::view
