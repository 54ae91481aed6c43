/*
 * Builds panel pieces in code. Each builder creates a named child under the given parent, adds its
 * UIRect, then its image or text, and returns references so the caller can adjust the result.
 */
#include "board/PanelWidgets.h"

#include "art/ArtPanels.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

PanelWidgets::Frame PanelWidgets::AddFrame(Engine& engine, Transform& parent,
                                           const std::string& prefix, Vec2 size) {
    GameObject& hud = engine.CreateObject(prefix + ".Hud", &parent);
    hud.AddComponent<UIRect>()->SetStretch();
    hud.AddComponent<UIImage>()->color = Color(0.02f, 0.04f, 0.08f, 0.6f);
    // The panel is a child of the cover, so it hangs under "<prefix>.Hud" rather than directly
    // under `parent`.
    GameObject& panel = engine.CreateObject(prefix + ".Panel", &hud.transform());
    panel.AddComponent<UIRect>()->SetFixed({0.5f, 0.5f}, size);
    panel.AddComponent<UIImage>()->SetSliced("panel", ArtPanels::PanelSlice());
    return {hud, panel};
}

void PanelWidgets::SetText(const Ref<UIText>& label, const std::string& text) {
    if (UIText* widget = label.get()) {
        widget->text = text;
    }
}

UIText& PanelWidgets::AddText(Engine& engine, Transform& parent, const std::string& name,
                              Vec2 anchor, Vec2 size, int fontSize, Color color) {
    GameObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<UIRect>()->SetFixed(anchor, size);
    auto* text = object.AddComponent<UIText>();
    text->fontSize = fontSize;
    // The requested size is also the upper limit, so best fit can only shrink: a fontSize of 40
    // may go down to 16. Pass at least 16 to keep the range in order.
    text->maxSize = fontSize;
    text->minSize = 16;
    text->bestFit = true;
    text->bold = true;
    text->color = color;
    return *text;
}

UIImage& PanelWidgets::AddImage(Engine& engine, Transform& parent, const std::string& name,
                                Vec2 anchor, Vec2 size, const std::string& picture) {
    GameObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<UIRect>()->SetFixed(anchor, size);
    auto* image = object.AddComponent<UIImage>();
    image->texture = picture;
    // A caller that needs a pressable picture has to turn this back on through the returned
    // reference.
    image->raycastTarget = false;
    return *image;
}
