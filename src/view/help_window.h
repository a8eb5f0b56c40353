#pragma once
// The help window Form4: its model's controls made into widgets by the binder, clicks sent back
// to the model. Each opening builds a fresh window and model; closing deletes both.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "form/ports.h"
#include "help/form4.h"
#include "view/binder.h"
#include "view/qt_metrics.h"

namespace zorvel::view {

class HelpWindow final : public QWidget {
public:
    HelpWindow();
    ~HelpWindow() override;

    Form4& form() { return form_; }
    QWidget* widgetFor(const Control& control) const { return binder_->widgetFor(control); }
    double scale() const { return binder_->scale(); }

protected:
    // The design grows with the window, at one factor, centred.
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* canvas_ = nullptr;
    QtTextMetrics metrics_;
    Form4 form_{metrics_};
    std::unique_ptr<Binder> binder_;
};

// Opens the help window, modeless; while it is open, a request brings it to the front as it is.
class HelpWindowLauncher final : public HelpWindowOpener {
public:
    // The help window's pictures are read from help.rcc in `programFolder` when it first opens.
    explicit HelpWindowLauncher(std::string programFolder) : folder_(std::move(programFolder)) {}
    void openHelp() override;
    // The open window; null when none is open.
    HelpWindow* window() const { return window_; }

private:
    std::string folder_;
    bool picturesRead_ = false;
    QPointer<HelpWindow> window_;
};

}  // namespace zorvel::view
