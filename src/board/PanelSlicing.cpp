/*
 * Start passes the object of every canvas found to SliceUnder, which can also be called directly
 * for a single subtree.
 */
#include "board/PanelSlicing.h"

#include "art/ArtPanels.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"

int PanelSlicing::SliceUnder(const GameObject& root) {
    int sliced = 0;
    for (UIImage* image : root.GetComponentsInChildren<UIImage>(true)) {
        NineSlice slice;
        // SliceOf comes last, so it is asked only about simple, unfilled images, and `slice` is
        // used only after it succeeded.
        if (image->type != UIImage::ImageType::Simple || image->fillMethod != FillMethod::None ||
            !ArtPanels::SliceOf(image->texture, slice)) {
            continue;
        }
        image->SetSliced(image->texture, slice);
        ++sliced;
    }
    return sliced;
}

void PanelSlicing::Start() {
    for (Canvas* canvas : engine().FindObjectsOfType<Canvas>(true)) {
        SliceUnder(canvas->gameObject());
    }
}
