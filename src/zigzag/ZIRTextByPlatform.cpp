/*
 * Replaces the words of the text component on its own object once at start, so `device` must be
 * set before then; without such a component nothing happens.
 */
#include "zigzag/ZIRTextByPlatform.h"

#include "engine/GameObject.h"
#include "engine/ui/UIText.h"

void ZIRTextByPlatform::Start() {
    auto* text = gameObject().GetComponent<UIText>();
    if (!text) {
        return;
    }
    switch (device) {
        case Device::Computer:
            text->text = computerText;
            break;
        case Device::Phone:
            text->text = mobileText;
            break;
        case Device::Console:
            text->text = consoleText;
            break;
        case Device::Other:
            break;
    }
}
