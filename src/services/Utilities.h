// Utilities: the operations that open the app's addresses (AppInfo's), for buttons.
// The store pages exist on Android and iPhone only; elsewhere those two do nothing.
#pragma once

#include <string>
#include <string_view>

enum class StorePlatform { Android, iPhone, Other };

class Utilities {
public:
    // The platform the game runs on, as far as app stores are concerned.
    static StorePlatform CurrentPlatform();

    static void RateApp(StorePlatform platform = CurrentPlatform());
    static void ShowMoreGames(StorePlatform platform = CurrentPlatform());
    static void OpenFacebookPage();
    static void OpenTwitterPage();
    // A mail to support with the app's name and version as the subject.
    static void ContactUs();
    // The address ContactUs opens; empty without an AppInfo.
    static std::string ContactUsLink();

    // Percent-encoded as a web form encodes text (letters, digits and "-_.*" stay, every
    // other byte of the UTF-8 text becomes %XX), with spaces as "%20" rather than "+".
    static std::string EscapeURL(std::string_view url);
};
