#include "services/AppInfo.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/IUrlOpener.h"
#include "services/Utilities.h"

namespace {
IUrlOpener* g_Opener = nullptr;
}

AppInfo& AppInfo::Create(Engine& engine) {
    if (AppInfo* live = Instance()) {
        return *live;
    }
    GameObject& object = engine.CreateObject("AppInfo");
    // The addresses are set before the object wakes, as an editor would have set them.
    object.SetActive(false);
    auto* info = object.AddComponent<AppInfo>();
    info->APP_NAME = "Lapyard";
    info->APPSTORE_ID = "1640028815";
    info->BUNDLE_ID = "com.lapyard.idlemerge";
    info->APPSTORE_HOMEPAGE = "https://apps.apple.com/developer/lapyard-games/id1640028800";
    info->PLAYSTORE_HOMEPAGE = "https://play.google.com/store/apps/dev?id=5210473398516127001";
    info->FACEBOOK_ID = "lapyardgame";
    info->TWITTER_NAME = "lapyardgame";
    info->SUPPORT_EMAIL = "support@lapyard.games";
    object.SetActive(true);
    return *info;
}

void AppInfo::SetUrlOpener(IUrlOpener* opener) {
    g_Opener = opener;
}

bool AppInfo::OpenURL(const std::string& url) {
    if (!g_Opener) {
        Log::Warning("[App Info] No link opener for " + IUrlOpener::Printable(url));
        return false;
    }
    return g_Opener->Open(url);
}

void AppInfo::Start() {
    CompleteLinks();
}

void AppInfo::CompleteLinks() {
    if (_LinksCompleted) {
        return;
    }
    _LinksCompleted = true;
    // The ids are escaped as they go in: an id with a space or a '&' then stays one
    // harmless part of its link instead of breaking it or adding a query of its own.
    const std::string appStoreId = Utilities::EscapeURL(APPSTORE_ID);
    const std::string bundleId = Utilities::EscapeURL(BUNDLE_ID);
    APPSTORE_LINK += appStoreId;
    PLAYSTORE_LINK += bundleId;
    APPSTORE_SHARE_LINK += appStoreId;
    PLAYSTORE_SHARE_LINK += bundleId;
    FACEBOOK_LINK += Utilities::EscapeURL(FACEBOOK_ID);
    TWITTER_LINK += Utilities::EscapeURL(TWITTER_NAME);
}
