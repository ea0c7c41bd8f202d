#include "ads/GetDataFromAPI.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <optional>

#include "ads/GameInfo.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

using engine::Log;

void GetDataFromAPI::Start() {
    StartRoutine(FetchData());
}

bool GetDataFromAPI::IsConfiguredAddress(const std::string& url) {
    // The built-in address lies in the reserved .invalid domain, which no resolver answers.
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return !url.empty();
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = url.find_first_of(":/?#", hostStart);
    std::string host =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    for (char& c : host) c = char(std::tolower((unsigned char)c));
    const std::string reserved = ".invalid";
    return !host.empty() && host != "invalid" &&
           !(host.size() > reserved.size() &&
             host.compare(host.size() - reserved.size(), reserved.size(), reserved) == 0);
}

engine::Routine GetDataFromAPI::FetchData() {
    // No address was configured (neither the scene data nor --config-url): nothing to ask, and
    // not a failure; the run simply has no adverts.
    if (!IsConfiguredAddress(GameInfo::DataUrl)) {
        Log::Info("[GetDataFromAPI] No remote configuration address is set: this run shows no adverts.");
        co_return;
    }
    // Step 1: the request; the frame loop polls it, this routine looks once a frame.
    engine::HttpClient* http = GetScene().Http();
    if (!http) {
        Log::Error("[GetDataFromAPI] No HTTP client in this run: the remote configuration is not fetched.");
        co_return;
    }
    auto answer = std::make_shared<std::optional<engine::HttpResponse>>();
    http->Get(GameInfo::DataUrl, limits, [answer](const engine::HttpResponse& r) { *answer = r; });
    while (!*answer) co_await engine::NextFrame();

    // Step 2: the body.
    const engine::HttpResponse& r = **answer;
    const bool ok = r.completed && r.status >= 200 && r.status < 300;
    if (!ok || r.body.empty()) {
        // The error text may quote the server (a redirect's host): it is logged made printable.
        if (!r.completed)
            Log::Error("remote configuration: " + ForLog(r.error, 300));
        else if (!ok)
            Log::Error("remote configuration: HTTP/1.1 " + std::to_string(r.status) + " from " +
                       GameInfo::DataUrl);
        else
            Log::Error("The remote configuration answer from " + GameInfo::DataUrl + " is empty.");
        co_return;
    }
    Log::Info(ForLog(r.body));
    WordData parsed;
    std::string error;
    if (!ReadWordData(r.body, parsed, error)) {
        Log::Error("[GetDataFromAPI] The remote configuration cannot be read: " + ForLog(error, 300) + ".");
        co_return;
    }
    wordData = std::move(parsed);
    // The advert components start at the next frame, after GetData has put their values in place.
    if (ADObject && !adsActivated_) ADObject->SetActive(true);
    adsActivated_ = true;
    GetData();
}

void GetDataFromAPI::GetData() {
    const Keyword& k = wordData.data.keyword;
    const Ad_id& a = wordData.data.ad_id;
    GameInfo::Version = k.version;
    GameInfo::MoreGame = k.moregame;
    GameInfo::GoogleBannerID = a.admob_banner;
    GameInfo::GoogleInterstitialID = a.admob_inter;
    GameInfo::GoogleRewardID = a.admob_reward;
    GameInfo::facebook_banner = a.fb_banner;
    GameInfo::facebook_inter = a.fb_inter;
    GameInfo::facebook_reward = a.fb_reward;
    GameInfo::ad_type = a.ads_priority;
    GameInfo::UpdateLink = k.updatelink;
    GameInfo::UpdateMsg = k.updatemsg;

    float published = 0, own = 0;
    auto convert = [](const std::string& text, float& value) {
        if (TryParseVersion(text, value)) return true;
        Log::Error("[GetDataFromAPI] Cannot compare versions: \"" + ForLog(text, 40) +
                   "\" is not a decimal number.");
        return false;
    };
    if (!convert(GameInfo::Version, published) || !convert(GetScene().GetPlatform().Version(), own)) return;
    if (own < published) {
        if (Update_Panel) Update_Panel->SetActive(true);
        // Laid out once, and only as much as the panel's line can show.
        if (UpdateMsg) UpdateMsg->text = engine::utf8::Shorten(GameInfo::UpdateMsg, kMaxUpdateMsgBytes);
    } else if (Update_Panel) {
        Update_Panel->SetActive(false);
    }
}

void GetDataFromAPI::OnUpdateButtonClick() {
    GetScene().GetPlatform().OpenURL(GameInfo::UpdateLink);
}

bool GetDataFromAPI::TryParseVersion(const std::string& text, float& out) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        out = 0;
        return true;
    }
    size_t end = text.find_last_not_of(" \t") + 1;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const char* digits = first;
    if (*digits == '+' || *digits == '-') ++digits;
    // Digits, one point, an exponent: no "inf", "nan" or hexadecimal.
    if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.'))
        return false;
    if (*first == '+') ++first;
    float value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || ptr != last) return false;
    out = value;
    return true;
}

std::string GetDataFromAPI::ForLog(const std::string& body, std::size_t limit) {
    return engine::utf8::Printable(body, limit);
}
