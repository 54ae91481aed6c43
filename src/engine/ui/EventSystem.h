// EventSystem: turns the finger into widget presses, clicks and drags, and draws the
// interface.
//
// At the start of every frame (before any component runs) it looks at the finger:
//   press    the top-most touch target under it catches the press (canvases by
//            sortingOrder, then hierarchy order, later siblings on top); the nearest
//            widget at or above the target handles it, if it and its groups are
//            interactable. Groups that do not block raycasts let the press through.
//   move     a slider follows the finger; a scroll list starts dragging once the finger
//            has moved DragThreshold pixels, which cancels a click on a row's button.
//   release  a click when the finger lifts over the same widget it pressed.
// A press that lands on any touch target belongs to the interface: the world is told to
// ignore it through IsPointerOverUI (Input::IsPointerOverUI).
//
// Scripts press widgets by name (PressNamed) as a finger would: only when shown,
// interactable and not covered by another widget.
//
// AppendDrawItems gives the interface's screen items; the host adds it to the render
// system as a submitter.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/DrawList.h"
#include "engine/IEngineSystem.h"
#include "engine/Object.h"
#include "platform/IInput.h"

class Engine;
class GameObject;
class TextRasterizer;
class UITree;
class UISelectable;
class UIScrollList;
class UIInputField;

enum class PressResult {
    Pressed,
    NotFound,         // no widget of that kind has that name
    Hidden,           // not active in the hierarchy, or under no canvas
    NotInteractable,  // itself, or a canvas group above it, refuses (or lets touches through)
    Covered,          // another widget lies on top of it, or it is out of view
};

// One shown widget, for the state dump.
struct WidgetInfo {
    std::string name;
    std::string kind;  // "button", "toggle", "slider", "input", "scroll", "text", "image"
    std::string text;  // texts and text fields; a button's or toggle's first label
    bool interactable = false;
    float opacity = 1.0f;  // canvas groups × colour × state tint
    float value = 0.0f;    // slider value, toggle 1/0, image fill, scroll offset
    int missingGlyphs = 0;
    bool overflows = false;
    Rect rect;  // on screen, reference pixels
};

struct TextFit {
    int missingGlyphs = 0;
    bool overflows = false;
};

class EventSystem : public IEngineSystem {
public:
    static constexpr int SystemOrder = -900;
    static constexpr float DragThreshold = 20.0f;
    using TextMeasurer = std::function<TextFit(const TextDraw&)>;

    EventSystem(Engine& engine, IInput& input);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    int Order() const override { return SystemOrder; }
    void BeginFrame() override;

    // The running engine's event system; nullptr when it has none.
    static EventSystem* current();

    bool IsPointerOverUI() const;
    UIInputField* focusedField() const;
    // The object of the widget pressed last (already set while its click runs, so a
    // handler shared by many buttons can tell which one it was); nullptr after a press
    // on nothing.
    GameObject* currentSelectedGameObject() const { return _Selected.get(); }

    // Script commands. Anything but Pressed does nothing and logs an info line.
    PressResult PressNamed(const std::string& name);
    // Types the whole text into the named field and ends the edit.
    PressResult SetTextNamed(const std::string& name, const std::string& text);
    PressResult SetValueNamed(const std::string& name, float value);
    static const char* ResultName(PressResult result);

    // Every shown widget, in drawing order.
    std::vector<WidgetInfo> Snapshot() const;
    // Tells the snapshot how many glyphs a text lacks and whether it overflows its box.
    void SetTextMeasurer(TextMeasurer measurer) { _Measurer = std::move(measurer); }
    // A measurer that lays the text out with the game's fonts, at reference size.
    static TextMeasurer MeasureWith(TextRasterizer& rasterizer);

    // The interface's screen items for this frame, in drawing order.
    void AppendDrawItems(DrawList& list) const;

private:
    struct Press {
        bool active = false;
        Vec2 start;
        Ref<UISelectable> target;  // null when the press caught nothing that reacts
        Ref<UIScrollList> list;
        bool dragging = false;
        bool clickCancelled = false;
    };
    struct Located {
        UISelectable* widget = nullptr;
        Vec2 normalized;
    };

    UITree BuildTree() const;
    void ApplyTextEdits();
    void HandlePress(const UITree& tree, Vec2 at);
    void HandleHeld(const UITree& tree, Vec2 at);
    void HandleRelease(const UITree& tree, Vec2 at);
    void EndPressWithoutClick();
    void Focus(UIInputField& field);
    void Unfocus();

    PressResult Locate(const std::string& name, const std::function<bool(UISelectable&)>& accepts,
                       Located& out) const;

    Engine& _Engine;
    IInput& _Input;
    Press _Press;
    bool _PressBeganOverUI = false;
    mutable bool _PointerOverUI = false;
    mutable bool _PointerOverUIKnown = false;
    Ref<UIInputField> _Focused;
    Ref<GameObject> _Selected;
    bool _TextInputOn = false;
    TextMeasurer _Measurer;
};
