#pragma once
// The 口算挑战 window: a sprint of one topic against the child's own best. It shows what the
// core's Sprint decides; time is read from a monotonic clock whenever it is needed, so a covered
// or minimised window neither stops nor skews it (the ticks only redraw the bar).

#include <QDialog>
#include <QElapsedTimer>
#include <memory>
#include <optional>
#include <vector>

#include "app/form1.h"
#include "sheets/sprint.h"
#include "sheets/sprint_questions.h"
#include "sheets/topic_drawer.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace zorvel::view {

class RecordSession;

// QElapsedTimer: the system's monotonic clock.
class SteadyClock final : public sheets::MonotonicClock {
public:
    SteadyClock() { timer_.start(); }
    std::int64_t milliseconds() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

class SprintWindow final : public QDialog {
    Q_OBJECT
public:
    struct Options {
        const sheets::MonotonicClock* clock = nullptr;  // the window's own steady clock if null
        int momentMs = 1600;     // how long a wrong answer's right answer shows
        std::uint64_t seed = 0;  // 0: a fresh one
    };
    // `opener` opens the content database for the window's own hidden model; it, `form` and
    // `session` must outlive the window. `form` gives the topic in front and the draw numbers.
    SprintWindow(Form1& form, RecordSession& session, ContentOpener& opener, QWidget* parent,
                 Options options);
    SprintWindow(Form1& form, RecordSession& session, ContentOpener& opener,
                 QWidget* parent = nullptr)
        : SprintWindow(form, session, opener, parent, Options{}) {}
    ~SprintWindow() override;

    // Empty when the window is ready; else why the topics could not be loaded.
    const QString& problem() const { return problem_; }
    // What the window asks now (nullptr between sprints).
    const ExerciseRow* currentRow() const;
    const sheets::Sprint* sprint() const { return sprint_.get(); }

Q_SIGNALS:
    // A finished sprint went to the record.
    void sprintKept();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSetup(QWidget* page);
    void buildRun(QWidget* page);
    void buildResult(QWidget* page);
    const sheets::DrillTopic* chosenTopic() const;
    sheets::SprintLength chosenLength() const;
    void showBestOnSetup();
    std::vector<record::KeptSet> childSets();
    void start();
    void ask();
    void submit();
    void afterMoment(int generation);
    void tick();
    void finish();
    void showResult(const ExerciseSet& kept, bool complete,
                    const std::optional<sheets::SprintScore>& bestBefore,
                    std::vector<sheets::SprintScore> past);

    Form1& form_;
    RecordSession& session_;
    Options options_;
    SteadyClock steady_;
    const sheets::MonotonicClock& clock_;
    sheets::TopicDrawer drawer_;
    mutable sheets::SprintQuestions questions_;  // draws the next question when first asked
    std::vector<sheets::DrillTopic> topics_;
    std::unique_ptr<sheets::Sprint> sprint_;
    QString problem_;
    bool waiting_ = false;  // a wrong answer's right answer shows
    int generation_ = 0;    // the sprint a pending moment belongs to

    QStackedWidget* stack_ = nullptr;
    QComboBox* topicBox_ = nullptr;
    QButtonGroup* lengths_ = nullptr;
    QCheckBox* pauseBox_ = nullptr;
    QLabel* setupBest_ = nullptr;
    QPushButton* startButton_ = nullptr;

    QLabel* runTopic_ = nullptr;
    QLabel* runCount_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* question_ = nullptr;
    QLineEdit* box_ = nullptr;
    QLabel* closing_ = nullptr;
    QLabel* feedback_ = nullptr;
    QTimer* ticker_ = nullptr;

    QLabel* resultTitle_ = nullptr;
    QLabel* resultRight_ = nullptr;
    QLabel* resultRate_ = nullptr;
    QLabel* resultAccuracy_ = nullptr;
    QLabel* resultBest_ = nullptr;
    QLabel* resultNote_ = nullptr;
    QVBoxLayout* chartHolder_ = nullptr;
    QPushButton* againButton_ = nullptr;
};

// Opens the 口算挑战 window over `parent` on the topic in front of `form`, or raises the one that
// is open. `opener` opens the content database once more for the window's hidden model.
void openSprintWindow(QWidget* parent, Form1& form, RecordSession& session, ContentOpener& opener);

}  // namespace zorvel::view
