#pragma once

#include <QPointer>
#include <QWidget>

#include "form/ports.h"

namespace zorvel::view {

// Opens the help window, modeless; a second request raises the one already open.
class HelpWindowLauncher final : public HelpWindowOpener {
public:
    void openHelp() override;
    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_;
};

}  // namespace zorvel::view
