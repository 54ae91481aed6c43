// UnavailableShareService: the share service of a platform without a share sheet or an
// upload (desktop, headless). Every request is refused as NotAvailable and counted, so a
// run can tell what the game asked for.
#pragma once

#include "platform/IShareService.h"

class UnavailableShareService : public IShareService {
public:
    bool CanShare() const override { return false; }
    bool CanUpload() const override { return false; }
    ShareResult ShareFile(const std::string& path, const std::string& message) override;
    ShareResult ShareLink(const std::string& url, const std::string& message) override;
    void Upload(const std::string& path, const UploadAccount& account, Progress progress,
                Uploaded done) override;

    int requests() const { return _Requests; }
    const std::string& lastMessage() const { return _LastMessage; }

private:
    int _Requests = 0;
    std::string _LastMessage;
};
