#pragma once

#include <QObject>

#include "form/ports.h"

namespace zorvel::view {

// Opens a file with the desktop's default program for it, without waiting for that program.
// Where the desktop's opener is xdg-open, its exit status tells whether any program took the
// file; elsewhere Qt's own opener says only whether it could start.
class FileLauncher final : public Launcher {
public:
    FileLauncher();
    ~FileLauncher() override;
    bool open(const std::string& path, std::function<void()> failed) override;
    bool exists(const std::string& path) const override;

private:
    QObject openers_;  // the xdg-open runs still going
};

// Shows what the window has to tell in a message box over the active window.
class MessageBoxNotifier final : public Notifier {
public:
    void tell(const std::string& title, const std::string& text) override;
};

}  // namespace zorvel::view
