#pragma once
// 错题本: the chosen child's wrong rows by tab and topic, what they answered and what was right,
// the mastered ones on a page of their own, and "错题重练" to do a topic's rows again on its page.

#include <QDialog>
#include <functional>

#include "record/notebook.h"
#include "sheets/worksheet.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

namespace zorvel::view {

class RecordSession;

class NotebookWindow final : public QDialog {
    Q_OBJECT
public:
    using Redo = std::function<void(const record::Notebook::Topic&)>;
    NotebookWindow(RecordSession& session, Redo redo, QWidget* parent = nullptr);

    // Reads the notebook again from the record.
    void refresh();
    // Redoes the chosen topic, or the one with the most open entries when none is chosen.
    void redoChosen();

    // The open entries as a worksheet, topic by topic, the oldest first: what "打印错题" prints.
    sheets::Worksheet mistakesSheet() const;
    void printMistakes();

    const record::Notebook& notebook() const { return notebook_; }
    QTreeWidget* openList() const { return open_; }
    QTreeWidget* masteredList() const { return mastered_; }
    QLabel* emptyText() const { return empty_; }
    QPushButton* redoButton() const { return redo_; }
    QPushButton* printButton() const { return print_; }

private:
    const record::Notebook::Topic* chosenTopic() const;

    RecordSession& session_;
    Redo redoTopic_;
    record::Notebook notebook_;
    QTabWidget* pages_ = nullptr;
    QStackedWidget* openPage_ = nullptr;
    QTreeWidget* open_ = nullptr;
    QTreeWidget* mastered_ = nullptr;
    QLabel* empty_ = nullptr;
    QLabel* heading_ = nullptr;
    QPushButton* redo_ = nullptr;
    QPushButton* print_ = nullptr;
};

class MainWindow;

// Shows a redo of `topic` on its page in the main window (the tab and topic chosen as a child
// would) and keeps the page's markings of it as 重练.
void redoOnPage(MainWindow& window, RecordSession& session, const record::Notebook::Topic& topic);

// Opens the 错题本 of the chosen child (one window at a time); says so when the record is not
// open. `redo` shows a topic's redo in the main window.
NotebookWindow* openNotebookWindow(QWidget* parent, RecordSession& session,
                                   NotebookWindow::Redo redo);

}  // namespace zorvel::view
