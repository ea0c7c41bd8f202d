#include "engine/Platform.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine {

bool Platform::IsAllowedUrl(const std::string& url) {
    static const char* kSchemes[] = {"http://", "https://", "market://", "itms-apps://"};
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* s : kSchemes) {
        std::string scheme = s;
        if (lower.size() > scheme.size() && lower.compare(0, scheme.size(), scheme) == 0) {
            // No control characters or spaces: the handler gets exactly one well-formed link.
            return std::none_of(url.begin(), url.end(),
                                [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
        }
    }
    return false;
}

bool RecordingPlatform::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        // The link may come from a remote answer: logged printable, never raw.
        Log::Warning("Refusing to open a link that is not http, https or a store link: " +
                     utf8::Printable(url, 300));
        return false;
    }
    opened.push_back(url);
    return true;
}

}  // namespace engine
