// The house network's advert addresses: where a load goes, and how a unit id becomes a path segment.
#include <gtest/gtest.h>

#include "ads/HouseAdUrls.h"

namespace {

// Pins down how a request address is built: a base, then network, format and unit id. The base is
// the advert server or, if none is set, the origin of the configuration address, and the id is
// escaped so that a slash in it cannot add a path level. Plain strings go in and out, so no game
// or server runs.
TEST(HouseAdUrlsTest, UnitIdsBecomeOnePathSegment) {
    const std::pair<std::string, std::string> cases[] = {
        {"house-banner", "house-banner"},
        {"house_banner.v2~x", "house_banner.v2~x"},
        {"ca-app-pub-7303513958472609/1183954061", "ca-app-pub-7303513958472609%2F1183954061"},
        {"a b?c#d", "a%20b%3Fc%23d"},
        {"..", ".."},
        {"\xc3\xa9", "%C3%A9"},
        {"", ""},
    };
    // Escaping goes byte by byte: the two UTF-8 bytes C3 A9 become "%C3%A9".
    for (const auto& [id, segment] : cases) EXPECT_EQ(HouseAdUrls::PathSegment(id), segment) << id;
}

TEST(HouseAdUrlsTest, OriginIsSchemeHostAndPort) {
    const std::pair<std::string, std::string> cases[] = {
        {"http://127.0.0.1:8765/lumacrest/android", "http://127.0.0.1:8765"},
        {"https://config.example.com?x=1", "https://config.example.com"},
        {"https://config.example.com#top", "https://config.example.com"},
        {"https://config.example.com", "https://config.example.com"},
        {"config.example.com/lumacrest", ""},
        {"", ""},
    };
    // The address is cut at the first slash, question mark or hash after the host; without a
    // scheme the origin is empty.
    for (const auto& [url, origin] : cases) EXPECT_EQ(HouseAdUrls::Origin(url), origin) << url;
}

TEST(HouseAdUrlsTest, ALoadAsksTheAdvertServerOrElseTheConfigurationHost) {
    struct Case {
        const char* server;
        const char* configuration;
        const char* expected;
    };
    const Case cases[] = {
        {"", "http://127.0.0.1:8765/lumacrest/android", "http://127.0.0.1:8765/google/banner/house-banner"},
        {"https://ads.example.com", "http://127.0.0.1:8765/x",
         "https://ads.example.com/google/banner/house-banner"},
        {"https://ads.example.com//", "", "https://ads.example.com/google/banner/house-banner"},
        {"https://ads.example.com/house/", "", "https://ads.example.com/house/google/banner/house-banner"},
    };
    // A set server wins over the configuration address; its trailing slashes are dropped but its
    // own path, such as /house, stays.
    for (const Case& c : cases)
        EXPECT_EQ(HouseAdUrls::AdvertUrl(c.server, c.configuration, "google", "banner", "house-banner"),
                  c.expected)
            << c.server << " | " << c.configuration;
    EXPECT_EQ(HouseAdUrls::AdvertUrl("http://h", "", "audience", "rewarded", "a/b"),
              "http://h/audience/rewarded/a%2Fb");
}

}  // namespace
