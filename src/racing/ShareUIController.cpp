/*
 * Drives the share panel: it previews the run's still or clip and passes the chosen one to the
 * pictures folder and the share service. Show begins a new run by clearing the saved paths and the
 * link. Those strings then record progress: an empty one means the step is still to be done, a
 * filled one is reused by the next press. Preview pictures reach the screen as named textures,
 * with Update moving the clip on by game time. The outcome of a step is told through the status
 * text, which also decides whether the status bar is visible.
 */
#include "racing/ShareUIController.h"

#include <algorithm>
#include <memory>

#include "app/AppServices.h"
#include "app/ApplicationLanguage.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "platform/IAlert.h"
#include "platform/IPictureFolder.h"
#include "platform/IShareService.h"
#include "racing/ScreenshotSharer.h"
#include "services/AppInfo.h"

namespace {
// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since an empty string matches at each position and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}
}  // namespace

// With 12 gold and the name "My Game", "[score] in [AppName]! [#AppName]" becomes "12 in My Game!
// #MyGame". Only spaces are dropped for the tag; other characters of the name stay.
std::string ShareUIController::FillMessage(std::string message, int gold,
                                           const std::string& appName) {
    std::string tag = "#";
    for (char c : appName) {
        if (c != ' ') {
            tag += c;
        }
    }
    ReplaceAll(message, "[score]", std::to_string(gold));
    ReplaceAll(message, "[#AppName]", tag);
    ReplaceAll(message, "[AppName]", appName);
    return message;
}

std::string ShareUIController::ConstructShareMessage() const {
    std::string message = ApplicationLanguage::Text_description_racing_share;
    // The localised text comes first; the sharer's own message is used only when that text is
    // empty.
    if (message.empty() && _Sharer) {
        message = _Sharer->shareMessage;
    }
    const AppInfo* info = AppInfo::Instance();
    return FillMessage(message, _Gold, info ? info->APP_NAME : "Lapyard");
}

void ShareUIController::Show(ScreenshotSharer& sharer, int goldCollected) {
    _Sharer = &sharer;
    _Gold = goldCollected;
    pngPath.clear();
    gifPath.clear();
    giphyUrl.clear();
    // The clip is preselected only when there is a clip and no still. With neither, the choice is
    // Still and LoadPreview shows the message that there is no picture.
    imageType = sharer.CapturedScreenshot().empty() && sharer.RecordedClip() ? ImageType::Animated
                                                                             : ImageType::Still;
    if (GameObject* c = container.get()) {
        c->SetActive(true);
    }
    SetStatus("");
    LoadPreview();
}

void ShareUIController::SwitchFormat() {
    imageType = imageType == ImageType::Still ? ImageType::Animated : ImageType::Still;
    LoadPreview();
}

// The smaller of the two ratios wins, so neither side leaves the box. A 320×480 picture in a
// 300×200 box has ratios 0.9375 and 0.4167 and comes out at about 133×200. A size of zero or less
// returns the box itself and avoids the division.
Vec2 ShareUIController::FitInto(Vec2 box, int width, int height) {
    if (width <= 0 || height <= 0) {
        return box;
    }
    const float scale =
        std::min(box.x / static_cast<float>(width), box.y / static_cast<float>(height));
    return {static_cast<float>(width) * scale, static_cast<float>(height) * scale};
}

void ShareUIController::LoadPreview() {
    const ScreenshotSharer* sharer = _Sharer.get();
    const bool still = imageType == ImageType::Still;
    if (UIText* t = formatText.get()) {
        t->text = still ? stillName : clipName;
    }
    const GifClip* clip = sharer ? sharer->RecordedClip() : nullptr;
    // A clip counts only once its recording has stopped and it holds a frame. This is decided here
    // alone, so a clip that becomes ready later appears after the next Show or SwitchFormat.
    const bool has = sharer && (still ? !sharer->CapturedScreenshot().empty()
                                      : clip != nullptr && !clip->empty());
    if (GameObject* msg = noImageMsg.get()) {
        msg->SetActive(!has);
    }
    // Both are reset before any early return: the negative time halts a clip played before, and
    // frame -1 makes the first frame of the next one count as new.
    _ClipElapsed = -1.0;
    _ClipFrame = -1;
    UIImage* image = staticImage.get();
    if (!image) {
        return;
    }
    // The clip shows nothing until its start delay is over.
    image->gameObject().SetActive(has && still);
    if (!has) {
        return;
    }
    if (!still) {
        // Zero sets AdvanceClip going; the picture itself appears there once the delay has passed.
        _ClipElapsed = 0.0;
        _ClipTexture = "racing-share-clip-" + std::to_string(++_PreviewSerial);
        return;
    }
    // The still is copied, so the texture's builder does not depend on the sharer keeping the same
    // picture.
    ShowPicture(std::make_shared<StillPicture>(sharer->CapturedScreenshot()),
                "racing-share-still-" + std::to_string(++_PreviewSerial));
}

void ShareUIController::AdvanceClip(float dt) {
    const ScreenshotSharer* sharer = _Sharer.get();
    const GifClip* clip = sharer ? sharer->RecordedClip() : nullptr;
    // The clip is asked for again on each update because RecordedClip returns null as soon as a
    // new recording starts.
    if (_ClipElapsed < 0.0 || imageType != ImageType::Animated || !clip || clip->empty()) {
        return;
    }
    _ClipElapsed += dt;
    const double playing = _ClipElapsed - clipStartDelay;
    if (playing < 0.0) {
        return;
    }
    const int fps = std::max(clip->fps(), 1);
    // At 15 fps and 3.2 s of playing the product is 48, which in a clip of 45 frames gives frame 3
    // of the second round. The small addition keeps a product that rounding left just under a
    // whole number from falling back to the frame before.
    const int frame =
        static_cast<int>(static_cast<long long>(playing * fps + 1e-6) % clip->frameCount());
    // The game usually runs faster than the clip, so this saves decoding and registering the same
    // frame again.
    if (frame == _ClipFrame) {
        return;
    }
    std::vector<std::uint32_t> argb;
    if (!clip->FrameArgb(frame, argb)) {
        return;
    }
    // Set only after the frame was decoded, so a failed frame is tried again on the next update.
    _ClipFrame = frame;
    // One name for the clip: each new frame replaces the picture under it.
    ShowPicture(std::make_shared<StillPicture>(clip->width(), clip->height(), std::move(argb)),
                _ClipTexture);
}

void ShareUIController::ShowPicture(const std::shared_ptr<StillPicture>& pixels,
                                    const std::string& name) {
    UIImage* image = staticImage.get();
    auto* render = engine().GetSystem<RenderSystem>();
    if (!image || pixels->empty()) {
        return;
    }
    if (auto* rect = image->gameObject().GetComponent<UIRect>()) {
        // The laid-out size is remembered before the first fit. Fitting into the current size
        // instead would shrink the preview with each picture of other proportions.
        if (_PreviewBox.x <= 0.0f) {
            _PreviewBox = rect->sizeDelta;
        }
        rect->sizeDelta = FitInto(_PreviewBox, pixels->width(), pixels->height());
    }
    // For a clip this is what first makes the image visible, as LoadPreview left it hidden for the
    // start delay.
    image->gameObject().SetActive(true);
    if (!render) {
        return;
    }
    // A new name for every still: the renderer keeps what it built under a name until
    // the picture under it is replaced.
    render->textures().Register(
        name,
        [pixels](PixelCanvas& canvas) {
            // The builder shares ownership of the picture, so the pixels stay valid even if it
            // runs after this method has returned.
            const int w = pixels->width(), h = pixels->height();
            for (int y = 0; y < canvas.height(); ++y) {
                // Picks the nearest source row by integer scaling: for 480 picture rows on a
                // canvas of 240, row 10 reads source row 20. As y stays below the canvas height,
                // the result stays below h. Columns work the same way.
                const int sy = y * h / canvas.height();
                for (int x = 0; x < canvas.width(); ++x) {
                    // Pixels lie row by row with red in bits 16 to 23, green in 8 to 15 and blue
                    // in 0 to 7. The top byte is ignored and the preview drawn opaque.
                    const std::uint32_t p =
                        pixels->pixels()[static_cast<std::size_t>(sy) * w + x * w / canvas.width()];
                    canvas.SetPixel(x, y,
                                    Color(((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f,
                                          (p & 0xFF) / 255.0f, 1.0f));
                }
            }
        },
        pixels->width(), pixels->height());
    image->texture = name;
}

void ShareUIController::Update() {
    AdvanceClip(Time::deltaTime());
    if (GameObject* bar = statusbar.get()) {
        // A text left in _Status keeps the bar up, so SetStatus("") is what takes it down, at the
        // next Update.
        const bool busy = isExportingGif || isUploadingGif || !_Status.empty();
        if (bar->activeSelf() != busy) {
            bar->SetActive(busy);
        }
    }
    if (UIImage* b = gifButton.get()) {
        b->color = imageType == ImageType::Animated ? buttonEnableColor : buttonDisableColor;
    }
    if (UIImage* b = pngButton.get()) {
        b->color = imageType == ImageType::Still ? buttonEnableColor : buttonDisableColor;
    }
}

void ShareUIController::OnDisable() {
    if (GameObject* bar = statusbar.get()) {
        // _Status is kept, so the next Update after the panel returns shows the bar again if a
        // text is still set.
        bar->SetActive(false);
    }
}

void ShareUIController::SetStatus(const std::string& text) {
    _Status = text;
    if (UIText* t = statusText.get()) {
        t->text = text;
    }
}

void ShareUIController::Share() {
    if (imageType == ImageType::Still) {
        SharePNG();
    } else {
        ShareGIF();
    }
}

void ShareUIController::SharePNG() {
    const ScreenshotSharer* sharer = _Sharer.get();
    if (!sharer || sharer->CapturedScreenshot().empty()) {
        Log::Info("SharePNG failed: no captured screenshot.");
        return;
    }
    // The file is written once for each Show. pngPath is filled only after a successful save, so a
    // press after a failure tries again.
    if (pngPath.empty()) {
        IPictureFolder* folder = ScreenshotSharer::Pictures();
        const std::string path = folder ? folder->PathFor(sharer->pngFilename + ".png") : "";
        std::string error;
        if (path.empty() || !sharer->CapturedScreenshot().SavePng(path, error)) {
            Log::Warning("[Share] the picture could not be saved: " + error);
            SetStatus(ApplicationLanguage::Text_description_racing_not_saved);
            return;
        }
        pngPath = path;
    }
    IShareService* share = ScreenshotSharer::Share();
    const ShareResult result =
        share ? share->ShareFile(pngPath, ConstructShareMessage()) : ShareResult::NotAvailable;
    // Whatever kept the picture from being shared, the file exists by now, so the player is told
    // where it lies.
    if (result != ShareResult::Shared) {
        SetStatus(ApplicationLanguage::Text_description_racing_saved + "\n" + pngPath);
    }
}

void ShareUIController::ShareGIF() {
    const ScreenshotSharer* sharer = _Sharer.get();
    if (!sharer || !sharer->RecordedClip() || sharer->RecordedClip()->empty()) {
        Log::Warning("ShareGIF failed: nothing was recorded.");
        return;
    }
    // The first press exports and goes straight on to the upload. With a file but no link only the
    // upload is done again, and with a link the link is simply shared.
    if (gifPath.empty()) {
        if (ExportGIF()) {
            UploadGIFToGiphy();
        }
    } else if (giphyUrl.empty()) {
        UploadGIFToGiphy();
    } else {
        ShareURL(giphyUrl);
    }
}

// The caller must have checked that there is a sharer with a recorded clip, since both are used
// here without a test. gifPath is set only on success, so a failed export is repeated by the next
// press.
bool ShareUIController::ExportGIF() {
    const ScreenshotSharer* sharer = _Sharer.get();
    isExportingGif = true;
    SetStatus(gifExportingText);
    IPictureFolder* folder = ScreenshotSharer::Pictures();
    const std::string path = folder ? folder->PathFor(sharer->gifFilename + ".gif") : "";
    std::string error;
    const bool ok = !path.empty() && sharer->RecordedClip()->Write(path, sharer->gifLoop, error);
    isExportingGif = false;
    if (!ok) {
        Log::Warning("[Share] the clip could not be saved: " + error);
        SetStatus(ApplicationLanguage::Text_description_racing_not_saved);
        return false;
    }
    gifPath = path;
    return true;
}

void ShareUIController::UploadGIFToGiphy() {
    IShareService* share = ScreenshotSharer::Share();
    // Without an upload service the exported file is the final result, and its path is shown in
    // place of a link.
    if (!share || !share->CanUpload()) {
        SetStatus(ApplicationLanguage::Text_description_racing_saved + "\n" + gifPath);
        return;
    }
    const ScreenshotSharer* sharer = _Sharer.get();
    isUploadingGif = true;
    SetStatus(gifUploadingText);
    // The callbacks may arrive after the panel is gone. They look it up through this Ref and do
    // nothing if it is empty, where a captured `this` would dangle.
    Ref<ShareUIController> self(this);
    share->Upload(
        gifPath, {sharer->giphyUsername, sharer->giphyApiKey, sharer->giphyUploadTags},
        [self](float progress) {
            if (ShareUIController* me = self.get()) {
                // Progress is a fraction and the percentage is cut, not rounded: 0.256 shows as
                // 25%.
                me->SetStatus(me->gifUploadingText + " " +
                              std::to_string(static_cast<int>(progress * 100.0f)) + "%");
            }
        },
        [self](ShareResult result, const std::string& url, const std::string& error) {
            ShareUIController* me = self.get();
            if (!me) {
                return;
            }
            me->isUploadingGif = false;
            if (result == ShareResult::Shared && !url.empty()) {
                Log::Info("Giphy URL: " + url);
                // Stored before sharing, so that if the share does not go through, the next press
                // reuses the link without another upload.
                me->giphyUrl = url;
                me->SetStatus("");
                me->ShareURL(url);
                return;
            }
            // Reached by each result that brings no link, including Shared with an empty URL. Only
            // Failed also raises the alert.
            me->SetStatus(ApplicationLanguage::Text_description_racing_saved + "\n" + me->gifPath);
            if (result == ShareResult::Failed) {
                if (IAlert* alert = AppServices::Alert()) {
                    alert->Show({"Upload Failed",
                                 "Uploading to Giphy has failed with error " + error,
                                 {"OK", ""}},
                                nullptr);
                }
            }
        });
}

void ShareUIController::ShareURL(const std::string& url) {
    if (url.empty()) {
        Log::Warning("ShareURL failed: the given URL is invalid.");
        return;
    }
    IShareService* share = ScreenshotSharer::Share();
    // If the link cannot be shared, the player is pointed to the saved clip.
    if (!share || share->ShareLink(url, ConstructShareMessage()) != ShareResult::Shared) {
        SetStatus(ApplicationLanguage::Text_description_racing_saved + "\n" + gifPath);
    }
}
