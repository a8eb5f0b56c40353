#pragma once
// The 学习记录 window: one child's record as a parent reads it. The week at a glance, a chart over
// the days, every topic with its figures, the weakest topics, and each set with its rows; and the
// export of the child's sets to a CSV file. Every figure comes from the record's rules in the core;
// this file only shows them.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "record/record.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;

namespace zorvel::view {

// Writes csvOf({{childName, sets}}) to `path` as it is (UTF-8 with its byte-order mark), through a
// temporary file that replaces `path` only once every byte is written, so a failed export never
// leaves half a file where a good one was. False, with the reason for a parent in `error`, when
// it could not.
bool exportRecordCsv(const QString& path, const std::string& childName,
                     const std::vector<record::KeptSet>& sets, QString* error = nullptr);

// "学习记录-小明-2026-12-17.csv": the name the export offers, with the local date of `now`. A
// character a file name can't hold on some system is written as "_".
QString recordExportName(const QString& childName, std::int64_t now);

class RecordWindow final : public QDialog {
public:
    // Reads the child's sets once, now; the store and the clock must outlive the window.
    RecordWindow(record::RecordStore& store, const record::RecordClock& clock, std::int64_t childId,
                 const QString& childName, QWidget* parent = nullptr);
    ~RecordWindow() override;

    // What the window shows: the child's sets, or a note that there are none or that the record
    // can't be read.
    enum class State { Shown, Empty, Unreadable };
    State state() const { return state_; }

    // Writes the shown sets to `path` as "导出…" does after its file dialog. `message` gets what
    // the window then tells the parent, success or failure.
    bool exportTo(const QString& path, QString* message = nullptr) const;

private:
    void load();
    void buildOverview(QWidget* page);
    void buildTopics(QWidget* page);
    void buildSets(QWidget* page);
    void showSet(int index);
    void exportWithDialog();

    record::RecordStore& store_;
    const record::RecordClock& clock_;
    std::int64_t childId_;
    QString childName_;
    State state_ = State::Empty;
    std::vector<record::KeptSet> sets_;  // oldest first, as the store gives them

    QStackedWidget* stack_ = nullptr;
    QLabel* note_ = nullptr;
    QTableView* setList_ = nullptr;
    QTableWidget* rowTable_ = nullptr;
    QLabel* setCaption_ = nullptr;
    QPushButton* exportButton_ = nullptr;
};

// Opens the record window of this child, modeless over `parent`. One is open at a time: a second
// call closes the first, so the window always shows the record as it is now and for the child
// chosen now. Returns the window (it deletes itself when closed).
RecordWindow* showRecordWindow(QWidget* parent, record::RecordStore& store,
                               const record::RecordClock& clock, std::int64_t childId,
                               const QString& childName);

}  // namespace zorvel::view
