// IShareService: the phone's system share sheet and the upload of an animated picture to
// the picture hosting service. Where neither exists (desktop, headless) every call answers
// NotAvailable at once and nothing leaves the game.
#pragma once

#include <functional>
#include <string>

enum class ShareResult { Shared, NotAvailable, Failed };

class IShareService {
public:
    struct UploadAccount {
        std::string user;
        std::string apiKey;
        std::string tags;  // comma-separated
    };
    // Progress of an upload in [0, 1].
    using Progress = std::function<void(float)>;
    // The link on success; otherwise an empty link and the reason.
    using Uploaded =
        std::function<void(ShareResult, const std::string& url, const std::string& error)>;

    virtual ~IShareService() = default;

    virtual bool CanShare() const = 0;
    virtual bool CanUpload() const = 0;
    // Opens the share sheet with a picture file and a message.
    virtual ShareResult ShareFile(const std::string& path, const std::string& message) = 0;
    // Opens the share sheet with a link and a message.
    virtual ShareResult ShareLink(const std::string& url, const std::string& message) = 0;
    // Uploads a file; `done` runs exactly once (at once when uploads are not available).
    virtual void Upload(const std::string& path, const UploadAccount& account, Progress progress,
                        Uploaded done) = 0;
};
