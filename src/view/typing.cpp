/*
 * Runs typed text through a box's filter and decides which key presses count as typing.
 */
#include "view/typing.h"

#include <QKeyEvent>

namespace zorvel::view {

Typed filterTyped(const TypeFilter& filter, const QString& head, const QString& typed) {
    if (!filter) return {head.size(), typed};
    const QString newHead =
        QString::fromStdString(filter(head.toStdString(), typed.toStdU32String()));
    // The common start stays and the rest is inserted: a head of "12" that the filter turns into
    // "15" gives kept 1 and inserted "5".
    qsizetype kept = 0;
    while (kept < head.size() && kept < newHead.size() && head[kept] == newHead[kept]) ++kept;
    return {kept, newHead.mid(kept)};
}

bool typesText(const QKeyEvent& event) {
    if (event.text().isEmpty()) return false;
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;
    const int key = event.key();
    return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Backspace &&
           key != Qt::Key_Delete;
}

}  // namespace zorvel::view
