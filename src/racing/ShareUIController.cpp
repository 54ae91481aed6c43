#include "racing/ShareUIController.h"

#include <memory>

#include "app/AppServices.h"
#include "app/ApplicationLanguage.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "platform/IAlert.h"
#include "platform/IPictureFolder.h"
#include "platform/IShareService.h"
#include "racing/ScreenshotSharer.h"
#include "services/AppInfo.h"

namespace {
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}
}  // namespace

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

void ShareUIController::LoadPreview() {
    const ScreenshotSharer* sharer = _Sharer.get();
    const bool still = imageType == ImageType::Still;
    if (UIText* t = formatText.get()) {
        t->text = still ? stillName : clipName;
    }
    const bool has = sharer && (still ? !sharer->CapturedScreenshot().empty()
                                      : sharer->RecordedClip() != nullptr);
    if (GameObject* msg = noImageMsg.get()) {
        msg->SetActive(!has);
    }
    UIImage* image = staticImage.get();
    if (!image) {
        return;
    }
    image->gameObject().SetActive(has);
    auto* render = engine().GetSystem<RenderSystem>();
    if (!has || !render) {
        return;
    }
    // The clip previews by its first frame, as the file will show it.
    std::shared_ptr<StillPicture> pixels;
    if (still) {
        pixels = std::make_shared<StillPicture>(sharer->CapturedScreenshot());
    } else {
        const GifClip& clip = *sharer->RecordedClip();
        std::vector<std::uint32_t> first;
        clip.FrameArgb(0, first);
        pixels = std::make_shared<StillPicture>(clip.width(), clip.height(), std::move(first));
    }
    if (pixels->empty()) {
        return;
    }
    // A new name for every picture: the renderer keeps what it built under a name.
    const std::string name = "racing-share-still-" + std::to_string(++_PreviewSerial);
    render->textures().Register(
        name,
        [pixels](PixelCanvas& canvas) {
            const int w = pixels->width(), h = pixels->height();
            for (int y = 0; y < canvas.height(); ++y) {
                const int sy = y * h / canvas.height();
                for (int x = 0; x < canvas.width(); ++x) {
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
    if (GameObject* bar = statusbar.get()) {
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
    if (!share || !share->CanUpload()) {
        SetStatus(ApplicationLanguage::Text_description_racing_saved + "\n" + gifPath);
        return;
    }
    const ScreenshotSharer* sharer = _Sharer.get();
    isUploadingGif = true;
    SetStatus(gifUploadingText);
    Ref<ShareUIController> self(this);
    share->Upload(
        gifPath, {sharer->giphyUsername, sharer->giphyApiKey, sharer->giphyUploadTags},
        [self](float progress) {
            if (ShareUIController* me = self.get()) {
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
                me->giphyUrl = url;
                me->SetStatus("");
                me->ShareURL(url);
                return;
            }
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
    if (!share || share->ShareLink(url, ConstructShareMessage()) != ShareResult::Shared) {
        SetStatus(ApplicationLanguage::Text_description_racing_saved + "\n" + gifPath);
    }
}
