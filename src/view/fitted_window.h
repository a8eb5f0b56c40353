#pragma once
// Shows a window on the screen it opens on. When the window at its smallest (with its frame) is
// larger than that screen's free area, as with a large scale factor on a small screen, it is shown
// at its smallest inside a scrolling frame that fits the screen, so that every tab and button can
// still be reached; otherwise as it is, no larger than the screen.

#include <QScrollArea>
#include <functional>
#include <memory>

namespace zorvel::view {

class FittedWindow {
public:
    explicit FittedWindow(QWidget& window) : window_(window) {}
    ~FittedWindow();
    FittedWindow(const FittedWindow&) = delete;
    FittedWindow& operator=(const FittedWindow&) = delete;

    void show();
    // The window the desktop shows: the scrolling frame, or the window itself when it fits.
    QWidget* topLevel() const;
    // Runs `then` once, when the shown window's first frame has been painted (or after
    // kFirstFrameWait, should it never paint, e.g. shown minimised): work that the first frame
    // does not show waits, so that on one core the window is painted first.
    void afterFirstFrame(std::function<void()> then);
    static constexpr int kFirstFrameWait = 2000;  // milliseconds

private:
    QWidget& window_;
    std::unique_ptr<QScrollArea> frame_;
};

}  // namespace zorvel::view
