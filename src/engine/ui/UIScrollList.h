// UIScrollList: a vertical list of many items shown through a few reused rows.
//
// The list's rectangle is the window onto the items and cuts off whatever of its rows
// lies outside it. The game gives it a fixed set of row objects (AddRow) and the number
// of items; as the list scrolls, a row leaving the window is moved to the item coming in
// and rowBinder(index, row) fills it. Dragging the finger up shows later items; with
// inertia the list coasts after the finger lets go.
#pragma once

#include <functional>
#include <vector>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class UIScrollList : public Component {
public:
    float rowHeight = 100.0f;
    float spacing = 0.0f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the coasting speed kept after one second
    std::function<void(int index, GameObject& row)> rowBinder;

    // Makes the object one of the list's rows (and a child of the list).
    void AddRow(GameObject& row);
    int rowCount() const { return static_cast<int>(_Rows.size()); }
    // The item a row shows now; −1 while it is hidden.
    int IndexOfRow(int row) const;

    void SetItemCount(int count);
    int itemCount() const { return _ItemCount; }
    // The items changed: every shown row is bound again.
    void Refresh() { LayOutRows(true); }

    // How far the items have moved up, in pixels: 0 shows the first item at the top.
    float scrollOffset() const { return _Offset; }
    void SetScrollOffset(float offset);
    float maxScrollOffset() const;
    void ScrollToItem(int index);
    float velocity() const { return _Velocity; }
    bool isDragging() const { return _Dragging; }

    // The finger, in the list's own frame (y down); called by the event system.
    void BeginDrag(Vec2 local);
    void DragTo(Vec2 local);
    void EndDrag();

protected:
    void OnEnable() override { LayOutRows(false); }
    void Update() override;

private:
    float Pitch() const;
    float ViewportHeight() const;
    void LayOutRows(bool rebindAll);
    void PlaceRow(GameObject& row, int index);

    std::vector<Ref<GameObject>> _Rows;
    std::vector<int> _BoundIndex;  // per row; −1 hidden
    int _ItemCount = 0;
    float _Offset = 0.0f;
    float _Velocity = 0.0f;
    bool _Dragging = false;
    float _DragStartOffset = 0.0f;
    float _DragStartY = 0.0f;
};
