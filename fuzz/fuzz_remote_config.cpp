// The remote configuration and the house creatives as the network delivers them: arbitrary bytes.
//
// Properties: reading never throws; a body is accepted exactly when it is a JSON object, and then
// every text field holds the document's string under its key (empty when missing or not a string);
// a refused body leaves the record untouched; the version conversion accepts only one decimal
// number; the logged form of a body is one line of bounded length.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "ads/GetDataFromAPI.h"
#include "ads/HouseAdNetwork.h"
#include "ads/WordData.h"

using fuzzsupport::Escaped;

namespace {

std::string Expected(const nlohmann::json& doc, const char* section, const char* key) {
    auto data = doc.find("data");
    if (data == doc.end() || !data->is_object()) return "";
    auto s = data->find(section);
    if (s == data->end() || !s->is_object()) return "";
    auto v = s->find(key);
    return v != s->end() && v->is_string() ? v->get<std::string>() : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLog();
    const std::string body(reinterpret_cast<const char*>(data), size);

    WordData read;
    read.data.keyword.version = "untouched";
    std::string error;
    const bool ok = ReadWordData(body, read, error);
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    const bool object = !doc.is_discarded() && doc.is_object();
    FUZZ_CHECK(ok == object, "accepted a body that is not a JSON object, or refused one: " + Escaped(body));
    if (!ok) {
        FUZZ_CHECK(read.data.keyword.version == "untouched", "a refused body changed the record");
        FUZZ_CHECK(!error.empty(), "a refused body gave no reason");
    } else {
        FUZZ_CHECK(read.data.keyword.version == Expected(doc, "keyword", "version"), "version misread");
        FUZZ_CHECK(read.data.keyword.updatelink == Expected(doc, "keyword", "updatelink"),
                   "updatelink misread");
        FUZZ_CHECK(read.data.ad_id.ads_priority == Expected(doc, "ad_id", "ads_priority"),
                   "ads_priority misread");
        FUZZ_CHECK(read.data.ad_id.fb_reward == Expected(doc, "ad_id", "fb_reward"), "fb_reward misread");
        float v = 0;
        if (GetDataFromAPI::TryParseVersion(read.data.keyword.version, v))
            FUZZ_CHECK(v == v, "a version converted to not-a-number: " + Escaped(read.data.keyword.version));
    }

    const std::string line = GetDataFromAPI::ForLog(body);
    FUZZ_CHECK(line.size() <= 600 + 40, "the logged body is too long");
    for (char c : line)
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a control character in the log");

    HouseCreative creative;
    if (HouseCreative::Parse(body, creative, error)) {
        FUZZ_CHECK(!creative.title.empty(), "a creative without a title was accepted");
        FUZZ_CHECK(creative.duration >= 1 && creative.duration <= 60,
                   "a creative's duration is out of range");
        FUZZ_CHECK(creative.title.size() <= 120 && creative.text.size() <= 400,
                   "a creative text is unbounded");
    }
    return 0;
}
