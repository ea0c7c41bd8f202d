/*
 * Parses a configuration body into a fresh record and hands it over in one move at the end, so a
 * failed read cannot leave a half-filled result. Only the two top-level checks can refuse a body.
 * Below them Member and Text turn each mismatch into null or an empty string.
 */
#include "ads/WordData.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

const json* Member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string Text(const json& object, const char* key) {
    const json* v = Member(object, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

}  // namespace

bool ReadWordData(const std::string& body, WordData& out, std::string& error) {
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded()) {
        error = "the configuration is not JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "the configuration is not a JSON object";
        return false;
    }
    WordData read;
    if (const json* s = Member(doc, "status"); s && s->is_boolean()) read.status = s->get<bool>();
    // Stands in for an absent object, so the references below have something that outlives the
    // call to bind to.
    static const json empty = json::object();
    const json* data = Member(doc, "data");
    const json& d = data ? *data : empty;
    const json* keyword = Member(d, "keyword");
    const json& k = keyword ? *keyword : empty;
    // Filled by position: the order must follow the fields of Keyword, and since all are strings a
    // swapped pair would still compile.
    read.data.keyword = {Text(k, "version"), Text(k, "updatelink"), Text(k, "updatemsg"),
                         Text(k, "moregame")};
    const json* adId = Member(d, "ad_id");
    const json& a = adId ? *adId : empty;
    read.data.ad_id = {Text(a, "admob_reward"), Text(a, "fb_banner"), Text(a, "ads_priority"),
                       Text(a, "admob_banner"), Text(a, "fb_reward"), Text(a, "admob_inter"),
                       Text(a, "fb_inter")};
    out = std::move(read);
    return true;
}
