#pragma once
// The running platform as the game sees it: which platform it is, the app's identifier and
// version, opening links, and the screen/touch switches. The SDL backend implements it for the
// desktop; the recording version serves headless runs and tests.
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { DesktopDevelopment, Android, IPhone, Web, Other };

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

    RuntimePlatform platform = RuntimePlatform::DesktopDevelopment;
    std::string appId = "com.quillmoorgames.letterloom";
    std::string version = "1.0";
    std::vector<std::string> opened;
    bool keepAwake = false;
    bool multiTouch = true;
};

}  // namespace engine
