#pragma once
// The running platform as the game sees it: which platform it is, the app's identifier and
// version, opening links, and the screen/touch switches. The SDL backend implements it for the
// desktop; the recording version serves headless runs and tests.
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { DesktopDevelopment, Android, IPhone, Web, Other };

// What became of a text handed to Platform::ShareText.
enum class ShareOutcome {
    Shared,  // the system's share sheet took it (the player picks where it goes)
    Copied,  // it is on the clipboard
    Failed,  // neither was possible
};

class Platform {
  public:
    virtual ~Platform() = default;
    virtual RuntimePlatform Running() const = 0;
    virtual std::string AppId() const = 0;
    virtual std::string Version() const = 0;
    // Opens a link in the system's handler. Only http, https and the store schemes are passed on;
    // anything else is refused (false, with a warning). Never runs a shell.
    virtual bool OpenURL(const std::string& url) = 0;
    virtual void SetKeepAwake(bool keepAwake) = 0;
    virtual void SetMultiTouch(bool enabled) = 0;
    // Hands a short text (a result to share) to the system: its share sheet where it has one, else
    // the clipboard. A platform with neither reports Failed.
    virtual ShareOutcome ShareText(const std::string& text) {
        (void)text;
        return ShareOutcome::Failed;
    }

    // Where the system may clear an app's stored data to make room (a browser's site data), asks it
    // to keep this app's. Cheap to call again; nothing where the data is the app's own files.
    virtual void RequestPersistentStorage() {}
    // True once a newer version of the app is installed and waits for this one to restart (a web
    // app's next build); ApplyUpdate restarts into it. A desktop build never has one.
    virtual bool UpdateReady() const { return false; }
    virtual void ApplyUpdate() {}

    // The schemes OpenURL accepts.
    static bool IsAllowedUrl(const std::string& url);
};

class RecordingPlatform : public Platform {
  public:
    RuntimePlatform Running() const override { return platform; }
    std::string AppId() const override { return appId; }
    std::string Version() const override { return version; }
    bool OpenURL(const std::string& url) override;
    void SetKeepAwake(bool k) override { keepAwake = k; }
    void SetMultiTouch(bool m) override { multiTouch = m; }
    void RequestPersistentStorage() override { ++persistentStorageRequests; }
    bool UpdateReady() const override { return updateReady; }
    void ApplyUpdate() override { ++updatesApplied; }
    // Records the text and answers `shareOutcome`.
    ShareOutcome ShareText(const std::string& text) override {
        shared.push_back(text);
        return shareOutcome;
    }

    RuntimePlatform platform = RuntimePlatform::DesktopDevelopment;
    std::string appId = "com.quillmoorgames.letterloom";
    std::string version = "1.0";
    std::vector<std::string> opened;
    std::vector<std::string> shared;
    ShareOutcome shareOutcome = ShareOutcome::Copied;
    bool keepAwake = false;
    bool multiTouch = true;
    int persistentStorageRequests = 0;
    bool updateReady = false;
    int updatesApplied = 0;
};

}  // namespace engine
