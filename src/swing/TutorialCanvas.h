// TutorialCanvas: the overlay that shows how to swing before the first flight. It is shown
// once ("showedTut" = 1 from then on); its confirm button starts the flight. Its frames
// loop at tutVideoFPS until the player confirms.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/sequence/Sequence.h"

class UICanvasGroup;
class UIImage;

class TutorialCanvas : public Component {
public:
    Ref<GameObject> tutorialCavas;
    Ref<UICanvasGroup> tutorialCanvasGroup;
    bool videoStopped = false;
    float tutVideoFPS = 60.0f;
    int index = 0;
    Ref<UIImage> tutVideoImageSlot;
    std::vector<std::string> tutorialSprites;

    void CallForTutorialCanvas();
    void GotItButtonPressed();
    void StartVideo();
    void SortSpriteArray();
    void DestroyTutorialCanvas(float delay);

private:
    Sequence PlayFrames();
};
