/*
 * Shows a long list through a small, fixed set of row objects that are reused as it scrolls.
 * Dragging, coasting and the setters change _Offset, the distance scrolled from the top in pixels,
 * and keep it between 0 and maxScrollOffset. LayOutRows then turns the offset into a window of
 * items, places the rows and calls rowBinder for rows whose item changed. Rows must be added
 * before anything can show.
 */
#include "engine/ui/UIScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/UIRect.h"

namespace {
constexpr float kStopSpeed = 1.0f;  // pixels per second below which coasting ends
}

void UIScrollList::AddRow(GameObject& row) {
    if (row.transform().parent() != &transform()) {
        row.transform().SetParent(&transform(), false);
    }
    _Rows.emplace_back(&row);
    // -1 marks a row without an item, so its first layout with one binds it.
    _BoundIndex.push_back(-1);
    LayOutRows(false);
}

int UIScrollList::IndexOfRow(int row) const {
    if (row < 0 || row >= rowCount()) {
        return -1;
    }
    return _BoundIndex[static_cast<size_t>(row)];
}

void UIScrollList::SetItemCount(int count) {
    _ItemCount = std::max(0, count);
    _Offset = Mathf::Clamp(_Offset, 0.0f, maxScrollOffset());
    // Rebinds rows even when their index is the same, as the data behind it may have changed with
    // the count.
    LayOutRows(true);
}

void UIScrollList::SetScrollOffset(float offset) {
    _Offset = Mathf::Clamp(offset, 0.0f, maxScrollOffset());
    _Velocity = 0.0f;
    LayOutRows(false);
}

float UIScrollList::maxScrollOffset() const {
    // The last item has no spacing after it: 10 items of height 50 with spacing 10 make 590, and a
    // viewport of 200 leaves 390 to scroll.
    float content = _ItemCount * Pitch() - spacing;
    return std::max(0.0f, content - ViewportHeight());
}

void UIScrollList::ScrollToItem(int index) {
    SetScrollOffset(static_cast<float>(index) * Pitch());
}

float UIScrollList::Pitch() const {
    float pitch = rowHeight + spacing;
    // Callers divide by the pitch, so it must stay above zero.
    return pitch > 0.0f ? pitch : 1.0f;
}

float UIScrollList::ViewportHeight() const {
    return UIRect::PlaceOnScreen(gameObject()).local.height;
}

// ---------------------------------------------------------------------------
// The finger
// ---------------------------------------------------------------------------

void UIScrollList::BeginDrag(Vec2 local) {
    _Dragging = true;
    _Velocity = 0.0f;
    _DragStartOffset = _Offset;
    _DragStartY = local.y;
}

void UIScrollList::DragTo(Vec2 local) {
    if (!_Dragging) {
        return;
    }
    float previous = _Offset;
    // The items follow the finger: moving it up (smaller y) shows later items.
    _Offset = Mathf::Clamp(_DragStartOffset + (_DragStartY - local.y), 0.0f, maxScrollOffset());
    float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        float speed = (_Offset - previous) / dt;
        // Blends the new speed in gradually so one jerky frame doesn't set the coasting speed; a
        // frame of 0.02 s has a weight of 0.2.
        _Velocity = Mathf::LerpUnclamped(_Velocity, speed, std::min(1.0f, dt * 10.0f));
    }
    LayOutRows(false);
}

void UIScrollList::EndDrag() {
    _Dragging = false;
    if (!inertia) {
        _Velocity = 0.0f;
    }
}

void UIScrollList::Update() {
    float dt = Time::unscaledDeltaTime();
    if (!_Dragging && std::fabs(_Velocity) >= kStopSpeed && dt > 0.0f) {
        float max = maxScrollOffset();
        float next = _Offset + _Velocity * dt;
        // decelerationRate is the share of speed left after one second, whatever the frame rate:
        // at 0.25, half a second leaves 0.25^0.5 = 0.5.
        _Velocity *= std::pow(Mathf::Clamp01(decelerationRate), dt);
        if (next <= 0.0f || next >= max || std::fabs(_Velocity) < kStopSpeed) {
            _Velocity = 0.0f;
        }
        _Offset = Mathf::Clamp(next, 0.0f, max);
    }
    LayOutRows(false);
}

// ---------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------

void UIScrollList::LayOutRows(bool rebindAll) {
    const int rows = rowCount();
    if (rows == 0) {
        return;
    }
    // The window of items the rows show; item i always goes to row i mod rows, so a row
    // keeps its item for as long as that item is in the window.
    int first = static_cast<int>(std::floor(_Offset / Pitch()));
    // With 20 items and 6 rows the window starts at 14 at the latest. With fewer items than rows
    // it starts at 0 and the spare rows are hidden below.
    first = std::max(0, std::min(first, _ItemCount - rows));
    for (int k = 0; k < rows; ++k) {
        int index = first + k;
        // With 6 rows, moving the window from items 4-9 to 5-10 rebinds only slot 4, which passes
        // from item 4 to item 10.
        auto slot = static_cast<size_t>(index % rows);
        GameObject* row = _Rows[slot].get();
        if (!row) {
            continue;
        }
        if (index >= _ItemCount) {
            _BoundIndex[slot] = -1;
            row->SetActive(false);
            continue;
        }
        PlaceRow(*row, index);
        row->SetActive(true);
        if (rebindAll || _BoundIndex[slot] != index) {
            // Recorded before the binder runs, so a binder that moves the scroll offset doesn't
            // get the same item bound to this row again.
            _BoundIndex[slot] = index;
            if (rowBinder) {
                rowBinder(index, *row);
            }
        }
    }
}

void UIScrollList::PlaceRow(GameObject& row, int index) {
    UIRect* rect = row.GetComponent<UIRect>();
    if (!rect) {
        rect = row.AddComponent<UIRect>();
        rect->sizeDelta.x = 0.0f;  // as wide as the list
    }
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->sizeDelta = {rect->sizeDelta.x, rowHeight};
    // Anchored to the list's top with y up, so later items get lower values: offset 120, pitch 60
    // and item 3 give -60, one pitch below the top edge.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, _Offset - index * Pitch()});
}
