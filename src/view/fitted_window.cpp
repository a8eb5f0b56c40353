#include "view/fitted_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace zorvel::view {

namespace {

// A title bar and borders, as most desktops draw them; the frame's real size is known only once it
// is shown.
constexpr QMargins kFrameAllowance(8, 40, 8, 8);

}  // namespace

FittedWindow::~FittedWindow() {
    // The window belongs to whoever made it, not to the frame.
    if (frame_) frame_->takeWidget();
}

void FittedWindow::show() {
    QScreen* screen =
        window_.screen() != nullptr ? window_.screen() : QGuiApplication::primaryScreen();
    const QRect free = screen != nullptr ? screen->availableGeometry() : QRect();
    const QSize needed = window_.size().grownBy(kFrameAllowance);
    if (free.isEmpty() || (needed.width() <= free.width() && needed.height() <= free.height())) {
        window_.show();
        return;
    }
    frame_ = std::make_unique<QScrollArea>();
    frame_->setObjectName(QStringLiteral("FittedFrame"));
    frame_->setWindowTitle(window_.windowTitle());
    frame_->setFrameShape(QFrame::NoFrame);
    frame_->setWidget(&window_);
    const int bar = frame_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize wanted = window_.size() + QSize(bar, bar);
    const QRect room = free.marginsRemoved(kFrameAllowance);
    frame_->resize(wanted.boundedTo(room.size()));
    frame_->move(room.topLeft());
    frame_->show();
}

QWidget* FittedWindow::topLevel() const {
    return frame_ ? static_cast<QWidget*>(frame_.get()) : &window_;
}

}  // namespace zorvel::view
