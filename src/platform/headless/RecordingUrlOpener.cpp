/*
 * Keeps well-formed links in a list without opening them; a malformed one is logged, refused and
 * not recorded.
 */
#include "platform/headless/RecordingUrlOpener.h"

#include "base/Log.h"

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!IsWellFormed(url)) {
        Log::Warning("[Url] Not opening a malformed link: \"" + Printable(url) + "\"");
        return false;
    }
    _Urls.push_back(url);
    return true;
}
