/*
 * Builds the address a load fetches from a base, the network, the format and the unit id. Only the
 * unit id is encoded, so network and format must already be valid path segments.
 */
#include "ads/HouseAdUrls.h"

#include <cctype>

namespace HouseAdUrls {

std::string PathSegment(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Reading bytes as unsigned gives isalnum a valid argument and keeps c >> 4 within the 16
    // digits: a slash is 0x2F and becomes %2F.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Origin(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}

std::string AdvertUrl(const std::string& server, const std::string& configurationUrl,
                      const std::string& network, const std::string& format, const std::string& unitId) {
    std::string base = server.empty() ? Origin(configurationUrl) : server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + network + "/" + format + "/" + PathSegment(unitId);
}

}  // namespace HouseAdUrls
