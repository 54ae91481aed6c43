/*
 * Flattens the object hierarchy under each outermost canvas into one list of nodes. Build sorts
 * those canvases, adds a node for each and lets Visit and VisitChildren recurse through the shown
 * objects; each node starts from its parent's matrix, alpha, flags and clip, then adds its own. A
 * parent is therefore stored before its children, and an object drawn later has a higher index,
 * which Raycast relies on by searching from the end.
 */
#include "engine/ui/UITree.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISelectable.h"

namespace {

// Starts at the parent, so a canvas does not count itself. One inside an enabled canvas is no
// root, since that canvas's walk reaches it; as a root too it would appear twice.
bool HasEnabledCanvasAbove(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) {
            return true;
        }
    }
    return false;
}

void ApplyGroups(const GameObject& object, UINode& node) {
    if (!object.GetComponent<UICanvasGroup>()) {
        return;  // most objects have none; the remembered look-up saves the list below
    }
    for (UICanvasGroup* group : object.GetComponents<UICanvasGroup>()) {
        if (!group->enabled()) {
            continue;
        }
        // Drops what was inherited, and then the group's own values still apply: alpha 0.8 under
        // an inherited 0.5 gives 0.4, but 0.8 with this flag.
        if (group->ignoreParentGroups) {
            node.alpha = 1.0f;
            node.interactable = true;
            node.blocksRaycasts = true;
        }
        node.alpha *= Mathf::Clamp01(group->alpha);
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet get size 0 instead of a negative one: x from 0 to 100 against
    // 150 to 200 gives width max(0, 100 − 150).
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool ClipsChildren(const GameObject& object) {
    const UIScrollList* list = object.GetComponent<UIScrollList>();
    return list && list->enabled();
}

}  // namespace

// ---------------------------------------------------------------------------
// UINode
// ---------------------------------------------------------------------------

Rect UINode::ScreenBounds() const {
    return UIRect::Bounds(toScreen, local);
}

bool UINode::ToLocal(Vec2 screen, Vec2& out) const {
    UIMatrix inverse;
    // A matrix without an inverse leaves `out` untouched.
    if (!toScreen.Inverse(inverse)) {
        return false;
    }
    out = inverse.Apply(screen);
    return true;
}

Vec2 UINode::ScreenPointAt(Vec2 normalized) const {
    return toScreen.Apply(
        {local.x + normalized.x * local.width, local.y + normalized.y * local.height});
}

bool UINode::Contains(Vec2 screen) const {
    // The clip is in screen pixels, while the rectangle is tested in the object's own frame, so
    // rotation and scale are accounted for.
    if (clipped && !clip.Contains(screen)) {
        return false;
    }
    Vec2 p;
    return ToLocal(screen, p) && local.Contains(p);
}

// ---------------------------------------------------------------------------
// UITree
// ---------------------------------------------------------------------------

UITree UITree::Build(const Engine& engine, Vec2 screenSize, Rect safeArea) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>()) {
        if (!canvas->gameObject().IsDestroyed() && !HasEnabledCanvasAbove(canvas->gameObject())) {
            roots.push_back(canvas);
        }
    }
    // Stable: canvases with equal sortingOrder keep the order the engine listed them in.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    UITree tree;
    for (Canvas* canvas : roots) {
        Rect area = canvas->RectOnScreen(screenSize, safeArea);
        UINode node;
        node.object = &canvas->gameObject();
        node.toScreen = UIMatrix::Translation({area.x, area.y});
        node.local = {0, 0, area.width, area.height};
        node.sortingOrder = canvas->sortingOrder;
        ApplyGroups(*node.object, node);
        tree._Nodes.push_back(node);
        int index = static_cast<int>(tree._Nodes.size()) - 1;
        tree.VisitChildren(*node.object, index);
    }
    return tree;
}

void UITree::Visit(GameObject& object, int parent) {
    // activeSelf is enough, because returning here also skips the whole subtree.
    if (!object.activeSelf() || object.IsDestroyed()) {
        return;
    }
    // A reference into _Nodes: valid only until the push_back below, which may move the vector's
    // storage.
    const UINode& above = _Nodes[parent];
    UIPlacement placed = UIRect::Place(object, above.local);
    UINode node;
    node.object = &object;
    node.parent = parent;
    node.toScreen = above.toScreen * placed.toParent;
    node.local = placed.local;
    node.alpha = above.alpha;
    node.interactable = above.interactable;
    node.blocksRaycasts = above.blocksRaycasts;
    node.clipped = above.clipped;
    node.clip = above.clip;
    node.sortingOrder = above.sortingOrder;
    ApplyGroups(object, node);
    if (ClipsChildren(object)) {
        Rect bounds = node.ScreenBounds();
        // A list within a list shows only where both windows overlap. The node itself takes this
        // clip too, and its children copy it.
        node.clip = node.clipped ? Intersect(node.clip, bounds) : bounds;
        node.clipped = true;
    }
    _Nodes.push_back(node);
    int index = static_cast<int>(_Nodes.size()) - 1;
    VisitChildren(object, index);
}

void UITree::VisitChildren(GameObject& object, int index) {
    // Laying out moves nothing in the hierarchy, so the children are walked in place.
    const std::vector<Transform*>& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        Visit(children[i]->gameObject(), index);
    }
}

int UITree::IndexOf(const GameObject* object) const {
    for (size_t i = 0; i < _Nodes.size(); ++i) {
        if (_Nodes[i].object == object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool UITree::IsTouchTarget(const UINode& node) {
    if (!node.blocksRaycasts) {
        return false;
    }
    const GameObject& object = *node.object;
    if (!object.GetComponent<UIGraphic>() && !object.GetComponent<UISelectable>() &&
        !object.GetComponent<UIScrollList>()) {
        return false;  // a bare layout object: nothing on it can catch a touch
    }
    for (const auto& component : node.object->components()) {
        if (!component->enabled()) {
            continue;
        }
        if (auto* graphic = dynamic_cast<const UIGraphic*>(component.get())) {
            // raycastTarget being off does not end the search: a selectable or scroll list on the
            // same object can still catch the touch.
            if (graphic->raycastTarget) {
                return true;
            }
        } else if (dynamic_cast<const UISelectable*>(component.get()) ||
                   dynamic_cast<const UIScrollList*>(component.get())) {
            return true;
        }
    }
    return false;
}

int UITree::Raycast(Vec2 screen) const {
    // `interactable` plays no part here, so a widget that does not react still stops the touch
    // from reaching what lies behind it.
    for (size_t i = _Nodes.size(); i-- > 0;) {
        const UINode& node = _Nodes[i];
        if (IsTouchTarget(node) && node.Contains(screen)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
