#pragma once
// The remote configuration document as plain records, field names identical to its JSON keys:
//   {"status":true,"data":{"keyword":{"version","updatelink","updatemsg","moregame"},
//    "ad_id":{"admob_reward","fb_banner","ads_priority","admob_banner","fb_reward","admob_inter","fb_inter"}}}
// ReadWordData is the one reader of that document: keys match exactly, keys without a field are
// ignored, and a field that is missing or not of its type reads as empty (false for status).
#include <string>

struct Keyword {
    std::string version, updatelink, updatemsg, moregame;
};

struct Ad_id {
    std::string admob_reward, fb_banner, ads_priority, admob_banner, fb_reward, admob_inter, fb_inter;
};

struct Data {
    Keyword keyword;
    Ad_id ad_id;
};

struct WordData {
    bool status = false;  // read, never consulted
    Data data;
};

// Reads `body` into `out`. Returns false, with the reason in `error` and `out` untouched, when the
// body is not JSON or its top level is not an object. Never throws.
bool ReadWordData(const std::string& body, WordData& out, std::string& error);
