#pragma once
// The program's icon for its windows, drawn from its SVG at the sizes a desktop shows: an icon
// read from the SVG file needs Qt's SVG icon plugin, and the window system then asks it for every
// standard size before the window first shows, which cost more than these few drawings.

#include <QIcon>

namespace zorvel::view {

QIcon programIcon();

}  // namespace zorvel::view
