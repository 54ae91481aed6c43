/*
 * Opens the app's store, social and support addresses, which it takes from the AppInfo instance.
 * The store operations choose between two links by platform, while the mail operation first builds
 * a mailto link with an escaped subject. Without an AppInfo nothing is opened and a warning is
 * logged.
 */
#include "services/Utilities.h"

#include <SDL.h>

#include <cstring>

#include "base/Log.h"
#include "services/AppInfo.h"

namespace {
// Logs the warning itself, so callers need only test for null and return.
const AppInfo* Info() {
    const AppInfo* info = AppInfo::Instance();
    if (!info) {
        Log::Warning("[App Info] No AppInfo; the link is not opened");
    }
    return info;
}

bool KeptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '*';
}
}  // namespace

StorePlatform Utilities::CurrentPlatform() {
    const char* name = SDL_GetPlatform();
    // The comparison is exact and case-sensitive, against the names SDL reports. Any other name,
    // such as a desktop system's, becomes Other.
    if (std::strcmp(name, "Android") == 0) {
        return StorePlatform::Android;
    }
    if (std::strcmp(name, "iOS") == 0) {
        return StorePlatform::iPhone;
    }
    return StorePlatform::Other;
}

void Utilities::RateApp(StorePlatform platform) {
    // Tested before Info(), so a platform without a store page does not log a warning about
    // AppInfo.
    if (platform == StorePlatform::Other) {
        return;
    }
    if (const AppInfo* info = Info()) {
        AppInfo::OpenURL(platform == StorePlatform::Android ? info->PLAYSTORE_LINK
                                                            : info->APPSTORE_LINK);
    }
}

void Utilities::ShowMoreGames(StorePlatform platform) {
    if (platform == StorePlatform::Other) {
        return;
    }
    if (const AppInfo* info = Info()) {
        AppInfo::OpenURL(platform == StorePlatform::Android ? info->PLAYSTORE_HOMEPAGE
                                                            : info->APPSTORE_HOMEPAGE);
    }
}

void Utilities::OpenFacebookPage() {
    if (const AppInfo* info = Info()) {
        AppInfo::OpenURL(info->FACEBOOK_LINK);
    }
}

void Utilities::OpenTwitterPage() {
    if (const AppInfo* info = Info()) {
        AppInfo::OpenURL(info->TWITTER_LINK);
    }
}

void Utilities::ContactUs() {
    std::string link = ContactUsLink();
    // Empty means there was no AppInfo, which Info() has already logged.
    if (!link.empty()) {
        AppInfo::OpenURL(link);
    }
}

std::string Utilities::ContactUsLink() {
    const AppInfo* info = Info();
    if (!info) {
        return {};
    }
    // The whole subject is escaped, so an '&' in the app name cannot start a new mail field. For a
    // name "Car" and version "1.2" it becomes "Car%20%5B1.2%5D%20Support".
    const std::string subject = EscapeURL(info->APP_NAME + " [" + AppInfo::Version + "] Support");
    return "mailto:" + info->SUPPORT_EMAIL + "?subject=" + subject + "&body=" + EscapeURL("");
}

std::string Utilities::EscapeURL(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // In the worst case each byte becomes three characters, so the text never has to grow again.
    out.reserve(url.size() * 3);
    for (char ch : url) {
        // Where char is signed, a UTF-8 byte above 0x7F would be negative and the shift below
        // would index outside kHex.
        auto c = static_cast<unsigned char>(ch);
        if (KeptAsIs(c)) {
            out += ch;
        } else if (c == ' ') {
            // A form would write '+'; mail programs read that as a plus sign.
            out += "%20";
        } else {
            out += '%';
            // High half first: '[' is 0x5B, so 5 and 11 pick '5' and 'B', giving "%5B".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}
