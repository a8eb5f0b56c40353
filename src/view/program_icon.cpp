#include "view/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace zorvel::view {

QIcon programIcon() {
    QSvgRenderer svg(QStringLiteral(":/icon.svg"));
    QIcon icon;
    if (!svg.isValid()) return icon;
    // Up to the largest a task switcher shows at twice the usual scale.
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        QPixmap drawn(side, side);
        drawn.fill(Qt::transparent);
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        icon.addPixmap(drawn);
    }
    return icon;
}

}  // namespace zorvel::view
