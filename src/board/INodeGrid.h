// INodeGrid: what the board asks of a cell's visuals. Every operation is harmless to
// repeat; the board only calls it for cells inside the grid.
#pragma once

class INodeGrid {
public:
    virtual ~INodeGrid() = default;

    // The faint picture of the car that belongs to the cell (while it is dragged or runs).
    virtual void EnableIconItem(int level) = 0;
    virtual void DisableIconItem() = 0;
    // The marker that the cell's car is out on the track.
    virtual void EnableIconBack() = 0;
    virtual void DisableIconBack() = 0;
    // The merge highlight, shown only on an idle car of `level` other than `instanceId`.
    virtual void EnableOutline(int instanceId, int level) = 0;
    virtual void DisableOutline() = 0;
    // Identity and level of the item on the cell, −1 for none.
    virtual void SetInfo(int instanceId, int level) = 0;
    // Whether a car (not a box) stands on the cell, so it may be outlined.
    virtual void SetState(bool isActive) = 0;
    // Show / hide the cell itself.
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};
