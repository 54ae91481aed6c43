/*
 * Turns one finger into presses, drags, clicks and text edits on widgets, and also lists and draws
 * the shown interface. BeginFrame drops a stale focus, applies typed edits, then builds a UITree
 * and passes it to the press, held and release handlers, which share their state through _Press.
 * The named script commands bypass _Press, but Locate puts them through the same raycast as a
 * finger. Widget callbacks run inside _Engine.Guarded and can change the interface, so state is
 * cleared before many of them and widgets are remembered across frames as Ref.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITree.h"
#include "platform/text/TextRasterizer.h"

namespace {

// The widget that reacts to a touch on the node: the nearest one at or above it.
UISelectable* HandlerOf(const UITree& tree, int index) {
    // The walk ends when a parent index is negative, which marks a root.
    for (int i = index; i >= 0; i = tree.nodes()[static_cast<size_t>(i)].parent) {
        for (UISelectable* s :
             tree.nodes()[static_cast<size_t>(i)].object->GetComponents<UISelectable>()) {
            // A disabled widget is skipped and the walk goes on upwards. One that is enabled but
            // not interactable is still returned, so it absorbs the press instead of handing it to
            // a widget further up.
            if (s->enabled()) {
                return s;
            }
        }
    }
    return nullptr;
}

// Finds the nearest enabled list at or above the node, so with one list inside another the inner
// one takes the drag.
UIScrollList* ListOf(const UITree& tree, int index) {
    for (int i = index; i >= 0; i = tree.nodes()[static_cast<size_t>(i)].parent) {
        UIScrollList* list =
            tree.nodes()[static_cast<size_t>(i)].object->GetComponent<UIScrollList>();
        if (list && list->enabled()) {
            return list;
        }
    }
    return nullptr;
}

// Gives the widget a finger at this point would reach, or null on a miss. The held and release
// steps compare it with the pressed widget to tell whether the finger is still on it.
UISelectable* HandlerAt(const UITree& tree, Vec2 at) {
    int hit = tree.Raycast(at);
    return hit >= 0 ? HandlerOf(tree, hit) : nullptr;
}

// The result points into the tree's own nodes, so it must not outlive the tree. It is null when
// the object has no node there, for example because it was hidden after the press.
const UINode* NodeOf(const UITree& tree, const Component& c) {
    int index = tree.IndexOf(&c.gameObject());
    return index >= 0 ? &tree.nodes()[static_cast<size_t>(index)] : nullptr;
}

// Where the point falls in the node's rectangle: (0, 0) top-left, (1, 1) bottom-right.
Vec2 Normalized(const UINode& node, Vec2 at) {
    Vec2 p;
    // A point that cannot be mapped into the node counts as its centre.
    if (!node.ToLocal(at, p)) {
        return {0.5f, 0.5f};
    }
    const Rect& r = node.local;
    // The result is not clamped: with r.x = 100 and width 200, a point at x = 350 gives 1.25, so a
    // drag past the edge reports values outside 0 to 1. A side of zero length gives 0.5 and avoids
    // dividing by zero.
    return {r.width > 0 ? (p.x - r.x) / r.width : 0.5f,
            r.height > 0 ? (p.y - r.y) / r.height : 0.5f};
}

Vec2 LocalOf(const UINode& node, Vec2 at) {
    Vec2 p;
    return node.ToLocal(at, p) ? p : Vec2{};
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

}  // namespace

EventSystem::EventSystem(Engine& engine, IInput& input) : _Engine(engine), _Input(input) {}

EventSystem::~EventSystem() {
    // _TextInputOn records that this system turned text input on, so it is switched off here only
    // in that case.
    if (_TextInputOn) {
        _Input.SetTextInputActive(false);
    }
}

UITree EventSystem::BuildTree() const {
    return UITree::Build(_Engine, _Input.ScreenSize(), _Input.SafeArea());
}

EventSystem* EventSystem::current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<EventSystem>() : nullptr;
}

UIInputField* EventSystem::focusedField() const {
    return _Focused.get();
}

// ---------------------------------------------------------------------------
// The finger
// ---------------------------------------------------------------------------

void EventSystem::BeginFrame() {
    // The focused field may have been hidden, destroyed or submitted since.
    if (_TextInputOn) {
        UIInputField* field = _Focused.get();
        if (!field || !field->isActiveAndEnabled() || !field->isFocused()) {
            Unfocus();
        }
    }
    // Edits go in before the finger is handled, so text typed in this frame reaches the field that
    // was already focused, even if the same frame's press moves the focus.
    ApplyTextEdits();

    PointerState finger = _Input.Pointer();
    // The release frame counts as touching although the finger is no longer held; otherwise the
    // release would be taken for a lost one and end without a click.
    bool touching = finger.pressedThisFrame || finger.held || finger.releasedThisFrame;
    if (!touching) {
        if (_Press.active) {
            EndPressWithoutClick();  // the release never came (the input was reset)
        }
        _PointerOverUIKnown = false;  // worked out only if someone asks
        return;
    }
    UITree tree = BuildTree();
    // These are three separate checks, not alternatives: a quick tap that goes down and up within
    // one frame runs all three handlers and still clicks.
    if (finger.pressedThisFrame) {
        HandlePress(tree, finger.position);
    }
    if (_Press.active) {
        HandleHeld(tree, finger.position);
    }
    if (finger.releasedThisFrame && _Press.active) {
        HandleRelease(tree, finger.position);
    }
    // Where the press began decides for the whole touch, release frame included. A drag that
    // starts on the world and passes over a button still belongs to the world.
    _PointerOverUI = _PressBeganOverUI;
    _PointerOverUIKnown = true;
}

bool EventSystem::IsPointerOverUI() const {
    // With no touch in progress the raycast is done on the first query, and the answer is kept
    // until the next BeginFrame. That is why both fields are mutable.
    if (!_PointerOverUIKnown) {
        _PointerOverUI = BuildTree().Raycast(_Input.Pointer().position) >= 0;
        _PointerOverUIKnown = true;
    }
    return _PointerOverUI;
}

void EventSystem::EndPressWithoutClick() {
    // The press is copied and cleared before any callback runs, so code called from here finds no
    // press in progress and cannot end the same one twice.
    Press press = _Press;
    _Press = Press{};
    // EndDrag pairs with the BeginDrag in HandleHeld, so a list that was merely a candidate for
    // scrolling is not told anything.
    if (UIScrollList* list = press.list.get(); list && press.dragging) {
        list->EndDrag();
    }
    if (UISelectable* target = press.target.get()) {
        target->_IsPressed = false;
        _Engine.Guarded([&] { target->OnPointerUp(); });
    }
}

void EventSystem::ApplyTextEdits() {
    for (const TextEdit& edit : _Input.TextEdits()) {
        // The focus is read again for each edit because Submit clears it. With Insert "a", Submit,
        // Insert "b" in one frame, the field gets "a" and the rest is dropped. With no focused
        // field, all edits are dropped.
        UIInputField* field = _Focused.get();
        if (!field) {
            return;
        }
        _Engine.Guarded([&] {
            switch (edit.type) {
                case TextEdit::Type::Insert:
                    field->Insert(edit.text);
                    break;
                case TextEdit::Type::Backspace:
                    field->Backspace();
                    break;
                case TextEdit::Type::Submit:
                    Unfocus();
                    break;
            }
        });
    }
}

void EventSystem::HandlePress(const UITree& tree, Vec2 at) {
    _Press = Press{};
    _Press.active = true;
    _Press.start = at;
    // Cleared first, so it stays null on the early returns below, when nothing reacts to the
    // press.
    _Selected = nullptr;
    int hit = tree.Raycast(at);
    // Any hit counts, even on a node with no widget, so a plain panel still keeps the touch from
    // the world.
    _PressBeganOverUI = hit >= 0;
    UISelectable* target = hit >= 0 ? HandlerOf(tree, hit) : nullptr;
    // Pressing the focused field again keeps its edit open. Any other press, including one on
    // empty space, ends the edit before the new widget hears of the press.
    if (_Focused && _Focused.get() != target) {
        Unfocus();
    }
    if (hit < 0) {
        return;
    }
    // A slider keeps its drag; any other press may still turn into scrolling the list.
    if (!(target && target->DragsItself())) {
        // The list is remembered even when there is no widget or it refuses input, so scrolling
        // can start from a row's background or from a disabled button.
        _Press.list = ListOf(tree, hit);
    }
    if (!target || !target->IsInteractable()) {
        return;  // caught by the interface, but nothing reacts
    }
    const UINode* node = NodeOf(tree, *target);
    // Set before OnPointerDown, so a handler called from there can already ask which object was
    // pressed.
    _Selected = &target->gameObject();
    _Press.target = target;
    target->_IsPressed = true;
    _Engine.Guarded([&] {
        target->OnPointerDown(node ? Normalized(*node, at) : Vec2{0.5f, 0.5f});
    });
}

void EventSystem::HandleHeld(const UITree& tree, Vec2 at) {
    UISelectable* target = _Press.target.get();
    // Once a list has taken over the finger, the pressed widget gets no further drags and no
    // longer changes its pressed look.
    if (target && !_Press.clickCancelled) {
        if (target->DragsItself()) {
            const UINode* node = NodeOf(tree, *target);
            // Checked on each frame, so a slider that stops being interactable in the middle of a
            // drag stops following the finger.
            if (node && target->IsInteractable()) {
                _Engine.Guarded([&] { target->OnPointerDrag(Normalized(*node, at)); });
            }
        } else {
            // Shown pressed only while the finger is still on it.
            target->_IsPressed = HandlerAt(tree, at) == target;
        }
    }
    UIScrollList* list = _Press.list.get();
    // The list may have been hidden or disabled since the press, so it must still be active and
    // have a node in this frame's tree.
    const UINode* listNode = list && list->isActiveAndEnabled() ? NodeOf(tree, *list) : nullptr;
    if (!listNode) {
        return;
    }
    // The distance is measured in a straight line from the start of the press. From (100, 500) to
    // (112, 516) it is exactly 20, which is enough to start.
    if (!_Press.dragging && Vec2::Distance(at, _Press.start) >= DragThreshold) {
        _Press.dragging = true;
        // The drag begins at the point of the press, not at the current one, so the movement made
        // before reaching the threshold is passed on by the DragTo below in the same frame.
        list->BeginDrag(LocalOf(*listNode, _Press.start));
        if (target) {
            target->_IsPressed = false;
            // The widget stays in _Press.target, so it still gets its OnPointerUp when the press
            // ends; only the click is lost.
            _Press.clickCancelled = true;
        }
    }
    if (_Press.dragging) {
        _Engine.Guarded([&] { list->DragTo(LocalOf(*listNode, at)); });
    }
}

void EventSystem::HandleRelease(const UITree& tree, Vec2 at) {
    // EndPressWithoutClick clears _Press and runs OnPointerUp, so the target and the cancelled
    // flag are saved first. The Ref is read again only afterwards, in case that callback removed
    // the widget.
    Ref<UISelectable> pressed = _Press.target;
    bool cancelled = _Press.clickCancelled;
    EndPressWithoutClick();
    UISelectable* target = pressed.get();
    // Interactability is tested again here because it may have changed since the press began,
    // including in the OnPointerUp just run.
    if (!target || cancelled || HandlerAt(tree, at) != target || !target->IsInteractable()) {
        return;
    }
    _Engine.Guarded([&] { target->OnClick(); });
    // The field decides whether it takes the focus: text input opens only if it reports itself
    // focused after the click.
    if (auto* field = dynamic_cast<UIInputField*>(target); field && field->isFocused()) {
        Focus(*field);
    }
}

// Expects any other field's edit to be over already; HandlePress and PressNamed both call Unfocus
// before they get here.
void EventSystem::Focus(UIInputField& field) {
    _Focused = &field;
    _TextInputOn = true;
    _Input.SetTextInputActive(true);
}

void EventSystem::Unfocus() {
    UIInputField* field = _Focused.get();
    // Focus and text input are both cleared before EndEdit runs, so a callback that asks for the
    // focused field gets null, and a nested Unfocus finds nothing left to do.
    _Focused = nullptr;
    if (_TextInputOn) {
        _TextInputOn = false;
        _Input.SetTextInputActive(false);
    }
    if (field) {
        _Engine.Guarded([&] { field->EndEdit(); });
    }
}

// ---------------------------------------------------------------------------
// Script commands
// ---------------------------------------------------------------------------

const char* EventSystem::ResultName(PressResult result) {
    switch (result) {
        case PressResult::Pressed:
            return "pressed";
        case PressResult::NotFound:
            return "not found";
        case PressResult::Hidden:
            return "hidden";
        case PressResult::NotInteractable:
            return "not interactable";
        case PressResult::Covered:
            return "covered";
    }
    // Reached only by a value outside the enum. Leaving out a default case lets compilers warn
    // when a new result has no name here.
    return "?";
}

// Narrows the widgets of that name in stages: right kind, shown, usable, reachable. The stage that
// leaves none decides the result, so if one of two namesakes is hidden, the other can still be
// pressed. The output is filled in only when Pressed is returned.
PressResult EventSystem::Locate(const std::string& name,
                                const std::function<bool(UISelectable&)>& accepts,
                                Located& out) const {
    std::vector<UISelectable*> named;
    for (const auto& object : _Engine.objects()) {
        if (object->IsDestroyed() || object->name() != name) {
            continue;
        }
        for (UISelectable* s : object->GetComponents<UISelectable>()) {
            // The kind is checked before the empty test below, so asking for a slider by a
            // button's name gives NotFound, not NotInteractable.
            if (accepts(*s)) {
                named.push_back(s);
            }
        }
    }
    auto report = [&](PressResult result, const std::string& why) {
        Log::Info("[Event System] " + Quoted(name) + " was not pressed: " + why);
        return result;
    };
    if (named.empty()) {
        return report(PressResult::NotFound, "no such widget");
    }

    UITree tree = BuildTree();
    // Top-most first, as a finger meets them.
    std::vector<std::pair<int, UISelectable*>> shown;
    for (UISelectable* s : named) {
        int index = tree.IndexOf(&s->gameObject());
        if (index >= 0 && s->enabled()) {
            shown.emplace_back(index, s);
        }
    }
    if (shown.empty()) {
        return report(PressResult::Hidden, "it is not shown");
    }
    std::sort(shown.begin(), shown.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<std::pair<int, UISelectable*>> usable;
    for (const auto& entry : shown) {
        const UINode& node = tree.nodes()[static_cast<size_t>(entry.first)];
        // A node that lets raycasts through could not be hit at any spot, so it is sorted out here
        // and reported as not interactable rather than covered.
        if (entry.second->IsInteractable() && node.blocksRaycasts) {
            usable.push_back(entry);
        }
    }
    if (usable.empty()) {
        return report(PressResult::NotInteractable, "it is not interactable");
    }

    // The centre first, then four points around it, so that a small badge on top does not
    // hide the whole widget.
    static const Vec2 kSpots[] = {
        {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    Vec2 screen = _Input.ScreenSize();
    Rect visible{0, 0, screen.x, screen.y};
    std::string coveredBy;
    for (const auto& [index, widget] : usable) {
        const UINode& node = tree.nodes()[static_cast<size_t>(index)];
        for (Vec2 spot : kSpots) {
            Vec2 at = node.ScreenPointAt(spot);
            // A spot outside the screen counts as a miss, so a widget that is partly off screen
            // can still be pressed at a spot that shows.
            int hit = visible.Contains(at) ? tree.Raycast(at) : -1;
            // The hit need not be the widget's own node: a label inside a button resolves to the
            // button through HandlerOf.
            if (hit >= 0 && HandlerOf(tree, hit) == widget) {
                out.widget = widget;
                out.normalized = spot;
                return PressResult::Pressed;
            }
            // The first foreign object met is kept for the log. If none was met, the spots were
            // off screen or hit nothing, which is reported as out of view.
            if (coveredBy.empty() && hit >= 0) {
                coveredBy = tree.nodes()[static_cast<size_t>(hit)].object->name();
            }
        }
    }
    return report(PressResult::Covered, coveredBy.empty()
                                            ? "it is out of view"
                                            : "it is covered by " + Quoted(coveredBy));
}

PressResult EventSystem::PressNamed(const std::string& name) {
    Located found;
    PressResult result = Locate(
        name, [](UISelectable&) { return true; }, found);
    if (result != PressResult::Pressed) {
        return result;
    }
    UISelectable* widget = found.widget;
    if (_Focused && _Focused.get() != widget) {
        Unfocus();
    }
    _Selected = &widget->gameObject();
    // Down, up and click run back to back without using _Press, so a finger press already in
    // progress keeps its own state.
    _Engine.Guarded([&] {
        widget->OnPointerDown(found.normalized);
        widget->OnPointerUp();
        // Asked again after the two callbacks, since either may have disabled the widget.
        if (widget->IsInteractable()) {
            widget->OnClick();
        }
    });
    if (auto* field = dynamic_cast<UIInputField*>(widget); field && field->isFocused()) {
        Focus(*field);
    }
    return PressResult::Pressed;
}

PressResult EventSystem::SetTextNamed(const std::string& name, const std::string& text) {
    Located found;
    PressResult result = Locate(
        name, [](UISelectable& s) { return dynamic_cast<UIInputField*>(&s) != nullptr; }, found);
    if (result != PressResult::Pressed) {
        return result;
    }
    // The filter given to Locate accepts input fields alone, so the static_cast is valid.
    auto* field = static_cast<UIInputField*>(found.widget);
    if (_Focused && _Focused.get() != field) {
        Unfocus();
    }
    _Engine.Guarded([&] {
        // The flag is set directly so that the text goes in as part of an edit, without opening
        // the platform's text input as Focus would.
        field->_IsFocused = true;
        field->SetText(text);
        field->EndEdit();
    });
    // If the finger had already focused this very field, its edit is now over, so the focus and
    // the text input must be given up too.
    if (_Focused.get() == field) {
        Unfocus();
    }
    return PressResult::Pressed;
}

PressResult EventSystem::SetValueNamed(const std::string& name, float value) {
    Located found;
    PressResult result = Locate(
        name, [](UISelectable& s) { return dynamic_cast<UISlider*>(&s) != nullptr; }, found);
    if (result != PressResult::Pressed) {
        return result;
    }
    auto* slider = static_cast<UISlider*>(found.widget);
    // Unlike PressNamed, this sends no pointer events and leaves the selected object and the
    // focused field as they were.
    _Engine.Guarded([&] { slider->SetValue(value); });
    return PressResult::Pressed;
}

// ---------------------------------------------------------------------------
// Snapshot and drawing
// ---------------------------------------------------------------------------

namespace {

// Holds the first enabled component of each kind on one object; null means it has none.
struct Kinds {
    UISelectable* selectable = nullptr;
    UIScrollList* list = nullptr;
    UIText* text = nullptr;
    UIImage* image = nullptr;
};

Kinds KindsOf(const GameObject& object) {
    Kinds k;
    for (const auto& component : object.components()) {
        // Disabled components are passed over, so an object with nothing else drops out of the
        // snapshot.
        if (!component->enabled()) {
            continue;
        }
        Component* c = component.get();
        if (auto* s = dynamic_cast<UISelectable*>(c); s && !k.selectable) {
            k.selectable = s;
        } else if (auto* l = dynamic_cast<UIScrollList*>(c); l && !k.list) {
            k.list = l;
        } else if (auto* t = dynamic_cast<UIText*>(c); t && !k.text) {
            k.text = t;
        } else if (auto* i = dynamic_cast<UIImage*>(c); i && !k.image) {
            k.image = i;
        }
    }
    return k;
}

const char* SelectableKind(const UISelectable& s) {
    if (dynamic_cast<const UIToggle*>(&s)) {
        return "toggle";
    }
    if (dynamic_cast<const UISlider*>(&s)) {
        return "slider";
    }
    if (dynamic_cast<const UIInputField*>(&s)) {
        return "input";
    }
    // The fallback for any other selectable, so a new widget class shows up as a button until it
    // gets its own test above.
    return "button";
}

float SelectableValue(const UISelectable& s) {
    if (auto* toggle = dynamic_cast<const UIToggle*>(&s)) {
        return toggle->isOn() ? 1.0f : 0.0f;
    }
    if (auto* slider = dynamic_cast<const UISlider*>(&s)) {
        return slider->value();
    }
    return 0.0f;
}

std::string SelectableText(const UISelectable& s) {
    if (auto* field = dynamic_cast<const UIInputField*>(&s)) {
        return field->text();
    }
    // Widgets other than input fields, sliders included, report the first label found, or an empty
    // string if there is none.
    const UIText* label = s.gameObject().GetComponentInChildren<UIText>();
    return label ? label->text : std::string();
}

}  // namespace

EventSystem::TextMeasurer EventSystem::MeasureWith(TextRasterizer& rasterizer) {
    // The rasterizer is captured by reference, so it must outlive the returned function and any
    // event system that stores it.
    return [&rasterizer](const TextDraw& draw) {
        TextStyle style;
        style.font = draw.font;
        style.size = draw.fontSize;
        style.minSize = draw.minSize;
        style.maxSize = draw.maxSize;
        style.bestFit = draw.bestFit;
        style.wrap = draw.wrap;
        style.bold = draw.bold;
        style.lineSpacing = draw.lineSpacing;
        // The anchor counts row by row through a 3×3 grid: value 5 gives column 2 and row 1, which
        // is right and middle.
        int column = static_cast<int>(draw.anchor) % 3;
        int row = static_cast<int>(draw.anchor) / 3;
        style.hAlign = column == 0 ? HAlign::Left : column == 1 ? HAlign::Center : HAlign::Right;
        style.vAlign = row == 0 ? VAlign::Top : row == 1 ? VAlign::Middle : VAlign::Bottom;
        TextMetrics m =
            rasterizer.Measure(draw.text, style, static_cast<int>(std::lround(draw.boxSize.x)),
                               static_cast<int>(std::lround(draw.boxSize.y)));
        return TextFit{m.missingGlyphs, m.overflows};
    };
}

std::vector<WidgetInfo> EventSystem::Snapshot() const {
    UITree tree = BuildTree();
    std::vector<WidgetInfo> out;
    for (const UINode& node : tree.nodes()) {
        // A node yields at most one entry, chosen in the order selectable, list, text, image. A
        // button's background image on the same object is therefore not listed apart.
        Kinds k = KindsOf(*node.object);
        if (!k.selectable && !k.list && !k.text && !k.image) {
            continue;
        }
        WidgetInfo info;
        info.name = node.object->name();
        info.rect = node.ScreenBounds();
        info.interactable = node.interactable && node.blocksRaycasts;
        info.opacity = node.alpha;
        if (k.selectable) {
            info.kind = SelectableKind(*k.selectable);
            info.text = SelectableText(*k.selectable);
            info.value = SelectableValue(*k.selectable);
            info.interactable = info.interactable && k.selectable->IsInteractable();
            // Opacities multiply: a group at 0.5, a graphic at 0.8 and a state colour at 0.5 give
            // 0.2.
            if (const UIGraphic* g = k.selectable->TintedGraphic()) {
                info.opacity *= g->color.a * k.selectable->StateColor().a;
            }
        } else if (k.list) {
            info.kind = "scroll";
            info.value = k.list->scrollOffset();
        } else if (k.text) {
            info.kind = "text";
            info.text = k.text->text;
            info.opacity *= k.text->color.a;
            // Without a measurer the entry keeps its defaults, 0 missing glyphs and no overflow.
            if (_Measurer) {
                TextFit fit = _Measurer(k.text->MakeDraw(node, Color::White()));
                info.missingGlyphs = fit.missingGlyphs;
                info.overflows = fit.overflows;
            }
        } else {
            info.kind = "image";
            info.value = k.image->fillAmount;
            info.opacity *= k.image->color.a;
        }
        out.push_back(std::move(info));
    }
    return out;
}

void EventSystem::AppendDrawItems(DrawList& list) const {
    UITree tree = BuildTree();
    // A widget's state colour goes onto the graphic it tints.
    std::map<const UIGraphic*, Color> tints;
    // Tints are gathered in a pass of their own because the tinted graphic may sit on another
    // node, even one drawn before the widget's. If two widgets tint the same graphic, the later
    // one in the tree wins.
    for (const UINode& node : tree.nodes()) {
        for (UISelectable* s : node.object->GetComponents<UISelectable>()) {
            if (const UIGraphic* g = s->enabled() ? s->TintedGraphic() : nullptr) {
                tints[g] = s->StateColor();
            }
        }
    }
    for (const UINode& node : tree.nodes()) {
        // Applies to drawing alone; Snapshot still lists such a node, with opacity 0.
        if (node.alpha <= 0.0f) {
            continue;
        }
        for (UIGraphic* graphic : node.object->GetComponents<UIGraphic>()) {
            if (!graphic->enabled()) {
                continue;
            }
            auto found = tints.find(graphic);
            Color tint = found != tints.end() ? found->second : Color::White();
            // The group's alpha is multiplied into the state colour's, so 0.5 and 0.5 leave 0.25.
            tint.a *= node.alpha;
            // Emit may add any number of items, so the lengths before the call mark where the new
            // ones begin. Items already in the list are left untouched.
            size_t sprites = list.sprites.size();
            size_t texts = list.texts.size();
            graphic->Emit(node, tint, list);
            for (size_t i = sprites; i < list.sprites.size(); ++i) {
                SpriteDraw& s = list.sprites[i];
                // Space, order and clipping come from the node and replace whatever Emit set, so
                // graphics need not fill them in.
                s.space = DrawSpace::Screen;
                s.sortingOrder = node.sortingOrder;
                s.clip = node.clipped;
                s.clipRect = node.clip;
            }
            for (size_t i = texts; i < list.texts.size(); ++i) {
                TextDraw& t = list.texts[i];
                t.space = DrawSpace::Screen;
                t.sortingOrder = node.sortingOrder;
                t.clip = node.clipped;
                t.clipRect = node.clip;
            }
        }
    }
}
