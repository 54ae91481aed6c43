// ShareUIController: the racing end panel's share panel. It previews the run's still
// picture or its animated clip and shares the one chosen.
//
// Share() saves the picture into the pictures folder first (the PNG as `pngFilename`.png,
// the clip exported once as `gifFilename`.gif) and then hands it to the share service:
// the still to the share sheet, the clip uploaded once and its link shared — a second
// share of the same clip reuses the link. Where the platform has no share sheet or
// upload, the panel says the picture was saved and where. The message tells the run's
// real result: the gold pieces collected.
//
// The preview is fitted to its box keeping the picture's proportions. The clip starts
// `clipStartDelay` s after it is chosen and then plays in a loop at the clip's own frame
// rate, on game time, so a scripted run shows the same frame at the same moment.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

class GifClip;
class StillPicture;
class ScreenshotSharer;
class UIImage;
class UIText;

class ShareUIController : public Component {
public:
    enum class ImageType { Still = 0, Animated = 1 };

    Ref<GameObject> container;
    Ref<UIImage> staticImage;
    Ref<GameObject> noImageMsg;
    Ref<GameObject> statusbar;
    Ref<UIText> statusText;
    Ref<UIImage> gifButton;
    Ref<UIImage> pngButton;
    // The format switch names the format shown.
    Ref<UIText> formatText;
    std::string stillName = "PNG";
    std::string clipName = "GIF";
    Color buttonEnableColor = Color::White();
    Color buttonDisableColor = Color(0.6f, 0.6f, 0.6f, 1.0f);
    std::string gifExportingText = "GENERATING GIF";
    std::string gifUploadingText = "UPLOADING TO GIPHY";
    float clipStartDelay = 0.5f;

    ImageType imageType = ImageType::Still;
    std::string pngPath;
    std::string gifPath;
    std::string giphyUrl;
    bool isExportingGif = false;
    bool isUploadingGif = false;

    // Takes this run's pictures and gold count, and shows the preview.
    void Show(ScreenshotSharer& sharer, int goldCollected);
    void SwitchFormat();
    void Share();
    void SharePNG();
    void ShareGIF();
    void ShareURL(const std::string& url);
    // The sharer's message with the run's result and the app's name filled in.
    std::string ConstructShareMessage() const;
    static std::string FillMessage(std::string message, int gold, const std::string& appName);

    // What the panel last told the player ("" when nothing).
    const std::string& status() const { return _Status; }
    // The clip frame on show; -1 while no clip plays (a still, the start delay, no clip).
    int clipFrame() const { return _ClipFrame; }
    // The size that fits `width`×`height` into `box` keeping its proportions.
    static Vec2 FitInto(Vec2 box, int width, int height);

protected:
    void Update() override;
    // The status bar lies outside the panel: it goes when the panel goes.
    void OnDisable() override;

private:
    void LoadPreview();
    void ShowPicture(const std::shared_ptr<StillPicture>& pixels, const std::string& name);
    void AdvanceClip(float dt);
    bool ExportGIF();
    void UploadGIFToGiphy();
    void SetStatus(const std::string& text);

    Ref<ScreenshotSharer> _Sharer;
    int _Gold = 0;
    int _PreviewSerial = 0;
    // The preview's box as laid out, before any picture was fitted into it.
    Vec2 _PreviewBox{0.0f, 0.0f};
    // Game time since the clip was chosen; negative while no clip is to play.
    double _ClipElapsed = -1.0;
    int _ClipFrame = -1;
    std::string _ClipTexture;
    std::string _Status;
};
