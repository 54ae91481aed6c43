/*
 * Draws the rope as a ribbon of constant width and colour.
 */
#include "swing/SwingRope.h"

void SwingRope::Submit(DrawList& list) const {
    RibbonDraw rope;
    rope.sortingOrder = sortingOrder;
    rope.points = {{from, width, color}, {to, width, color}};
    list.Add(std::move(rope));
}
