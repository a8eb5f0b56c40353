#pragma once
// Where a window was, how large, and whether it was maximised, kept in the program's settings
// (QSettings) when it closes and given back at the next start.

#include <QObject>
#include <QString>

class QWidget;

namespace zorvel::view {

class WindowPlacement final : public QObject {
public:
    // Watches `window` and keeps its placement under `key` each time it closes as a window of its
    // own (not while it is shown inside a scrolling frame).
    WindowPlacement(QWidget& window, QString key);

    // Gives the window its kept placement before it shows; false when none was kept or it could
    // not be used. The window keeps its minimum size either way.
    bool restore();
    // Keeps the window's placement now.
    void save() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QString key_;
};

}  // namespace zorvel::view
