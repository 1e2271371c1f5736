#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace fw {
class Window;
}

namespace fw::detail {

// Shows a hidden window: beside the newest other visible window (PlaceBeside), or on the primary
// screen when there is none (PlaceFirst).
void ShowPlaced(const Window& window, QWidget& native);

// Where a window whose frame is `frame` large goes beside the window whose frame is `beside`:
// the top left of its frame. `screens` are the available areas of the screens (at least one).
// It goes on the screen that holds most of `beside` (the nearest, when none does): to its
// right, else its left, below or above, lined up with it as far as that screen allows; where
// none of these has room, over it, offset a little. Always wholly on that screen when it fits
// there, else at the screen's top left, so that its title bar can be reached.
QPoint PlaceBeside(const QRect& beside, const QSize& frame, const QList<QRect>& screens);

// Where a window whose frame is `frame` large goes when no other window is shown: the top left
// of its frame, on the first of `screens` (the primary; at least one). Centred and wholly on
// that screen where it fits; along a side where it does not, at the screen's top or left edge,
// so that its title bar can be reached.
QPoint PlaceFirst(const QSize& frame, const QList<QRect>& screens);

}  // namespace fw::detail
