/*
 * Counts and refuses each request on the spot; the two share calls also keep their message, which
 * Upload leaves as it was.
 */
#include "platform/UnavailableShareService.h"

#include "base/Log.h"

ShareResult UnavailableShareService::ShareFile(const std::string& path,
                                               const std::string& message) {
    ++_Requests;
    _LastMessage = message;
    Log::Info("[Share] no share sheet here for " + path);
    return ShareResult::NotAvailable;
}

ShareResult UnavailableShareService::ShareLink(const std::string& url, const std::string& message) {
    ++_Requests;
    _LastMessage = message;
    Log::Info("[Share] no share sheet here for " + url);
    return ShareResult::NotAvailable;
}

// The result is delivered before Upload returns, and the progress call-back is never run.
void UnavailableShareService::Upload(const std::string&, const UploadAccount&, Progress,
                                     Uploaded done) {
    ++_Requests;
    if (done) {
        done(ShareResult::NotAvailable, "", "not available");
    }
}
