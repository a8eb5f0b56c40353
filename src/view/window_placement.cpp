/*
 * Saves a widget's geometry on its Close event through an event filter, and restores it when the
 * owner asks.
 */
#include "view/window_placement.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace zorvel::view {

WindowPlacement::WindowPlacement(QWidget& window, QString key)
    : QObject(&window), window_(window), key_(std::move(key)) {
    window_.installEventFilter(this);
}

bool WindowPlacement::restore() {
    const QByteArray kept = QSettings().value(key_).toByteArray();
    return !kept.isEmpty() && window_.restoreGeometry(kept);
}

void WindowPlacement::save() const {
    // Embedded in another widget, it has no placement of its own, so the last one kept stays.
    if (!window_.isWindow()) return;
    QSettings().setValue(key_, window_.saveGeometry());
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close) save();
    return QObject::eventFilter(watched, event);
}

}  // namespace zorvel::view
