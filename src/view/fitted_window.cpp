#include "view/fitted_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace zorvel::view {

namespace {

// A title bar and borders, as most desktops draw them; the frame's real size is known only once it
// is shown.
constexpr QMargins kFrameAllowance(8, 40, 8, 8);

// Waits for the first paint of one widget, then runs its work once, from the event loop: a
// paint event comes before the frame is flushed to the screen, and the work after it.
class FirstFrame final : public QObject {
public:
    FirstFrame(QWidget& window, std::function<void()> then)
        : QObject(&window), then_(std::move(then)) {
        window.installEventFilter(this);
        QTimer::singleShot(FittedWindow::kFirstFrameWait, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return false;
    }

private:
    void run() {
        if (!then_) return;
        std::function<void()> then = std::move(then_);
        then_ = nullptr;
        deleteLater();
        then();
    }

    std::function<void()> then_;
    bool queued_ = false;
};

}  // namespace

void FittedWindow::afterFirstFrame(std::function<void()> then) {
    new FirstFrame(*topLevel(), std::move(then));
}

FittedWindow::~FittedWindow() {
    // The window belongs to whoever made it, not to the frame.
    if (frame_) frame_->takeWidget();
}

void FittedWindow::show() {
    QScreen* screen =
        window_.screen() != nullptr ? window_.screen() : QGuiApplication::primaryScreen();
    const QRect free = screen != nullptr ? screen->availableGeometry() : QRect();
    // A window that may grow is judged by its smallest size; a placement kept on a larger
    // screen is brought within this one.
    const QSize smallest = window_.minimumSize().isEmpty() ? window_.size() : window_.minimumSize();
    const QSize needed = smallest.grownBy(kFrameAllowance);
    if (free.isEmpty() || (needed.width() <= free.width() && needed.height() <= free.height())) {
        if (!free.isEmpty()) {
            const QRect room = free.marginsRemoved(kFrameAllowance);
            window_.resize(window_.size().boundedTo(room.size()));
            if (!room.intersects(window_.geometry())) window_.move(room.topLeft());
        }
        window_.show();
        return;
    }
    // Inside the frame the window keeps its smallest size.
    window_.setWindowState(Qt::WindowNoState);
    window_.resize(smallest);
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
