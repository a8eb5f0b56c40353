#pragma once
// What the style draws at sizes of its own, not from a font or a control's design: the width of a
// scroll bar, the tab strip's scroll arrows. A grown window grows them with its factor too.

class QWidget;

namespace zorvel::view {

// Shows the scroll bars of `widget` (a scroll area) and the scroll arrows of a tab bar in it at
// `scale` times the style's sizes; at 1, the application's style's own.
void growStyleParts(QWidget* widget, double scale);

}  // namespace zorvel::view
