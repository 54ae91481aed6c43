// AppInfo: the app's store, publisher, social and support addresses, one object for the
// whole run. A later copy (a scene that carries its own) destroys itself at creation, so
// the links are completed once: at the first frame the store links get the app's ids and
// the social links the page id and account name.
//
// Links leave the game through the opener given to SetUrlOpener (the host's); without
// one a link is logged and not opened.
#pragma once

#include <string>

#include "foundation/Singleton.h"

class Engine;
class IUrlOpener;

class AppInfo : public Singleton<AppInfo> {
public:
    std::string APP_NAME = "[APP_NAME]";
    std::string APPSTORE_ID = "[APPSTORE_ID]";
    std::string BUNDLE_ID = "[BUNDLE_ID]";
    std::string APPSTORE_LINK = "itms-apps://itunes.apple.com/app/id";
    std::string PLAYSTORE_LINK = "market://details?id=";
    std::string APPSTORE_SHARE_LINK = "https://apps.apple.com/app/id";
    std::string PLAYSTORE_SHARE_LINK = "https://play.google.com/store/apps/details?id=";
    std::string APPSTORE_HOMEPAGE = "[APPSTORE_HOMEPAGE]";
    std::string PLAYSTORE_HOMEPAGE = "[PLAYSTORE_HOMEPAGE]";
    std::string FACEBOOK_ID = "[FACEBOOK_ID]";
    std::string TWITTER_NAME = "[TWITTER_NAME]";
    std::string SUPPORT_EMAIL = "[SUPPORT_EMAIL]";
    std::string FACEBOOK_LINK = "https://www.facebook.com/";
    std::string TWITTER_LINK = "https://twitter.com/";

    // The version shown in support mails.
    static constexpr const char* Version = "1.0.0";

    AppInfo() { _IsPersistent = true; }

    // The game's own AppInfo with its addresses, unless one lives already.
    static AppInfo& Create(Engine& engine);

    bool LinksCompleted() const { return _LinksCompleted; }

    // Where links go; null unsets it.
    static void SetUrlOpener(IUrlOpener* opener);
    // Hands `url` to the opener; false when there is none or it refused the link.
    static bool OpenURL(const std::string& url);

protected:
    void Start() override;

private:
    void CompleteLinks();

    bool _LinksCompleted = false;
};
