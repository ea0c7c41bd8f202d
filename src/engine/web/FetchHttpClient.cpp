/*
 * Runs GET requests on the browser's fetch and delivers their results when the game polls. Each
 * started request has two halves joined by an id: a record on the page, filled in by promises and
 * timers, and a Request in requests_ that holds the callback. Poll() copies a finished record into
 * an HttpResponse, deletes it and then runs the callback, so callbacks run inside Poll() and not
 * from the browser's events. A started request's record stays in the page's table until
 * letterloom_fetch_forget removes it, which both TakeResponse() and CancelAll() do.
 */
#include "engine/web/FetchHttpClient.h"

#include <emscripten.h>

#include <utility>

// The page side: one record per request in Module.letterloomFetches, polled by id. Every way a
// request ends goes through finish(), which keeps the first outcome and stops the timers.
// clang-format off
EM_JS(void, letterloom_fetch_start, (int id, const char* urlText, int connectMs, int totalMs, double maxBytes), {
    var url = UTF8ToString(urlText);
    var table = Module.letterloomFetches || (Module.letterloomFetches = {});
    var controller = new AbortController();
    var r = {done: false, completed: false, status: 0, body: null, error: "", controller: controller};
    table[id] = r;
    var headersTimer = 0;
    var totalTimer = 0;
    function finish(completed, status, body, error) {
        // After a time-out the abort makes the fetch reject, and the catch below calls fail()
        // again; this keeps the time-out text instead of the abort's message.
        if (r.done) return;
        r.done = true;
        r.completed = completed;
        r.status = status;
        r.body = body;
        r.error = error;
        clearTimeout(headersTimer);
        clearTimeout(totalTimer);
    }
    function fail(why) {
        finish(false, 0, null, why);
        controller.abort();
    }
    var tooLarge = "the answer is larger than " + maxBytes + " bytes";
    headersTimer = setTimeout(function() { fail("no answer from " + url + " within " + connectMs + " ms"); }, connectMs);
    totalTimer = setTimeout(function() { fail("no whole answer from " + url + " within " + totalMs + " ms"); }, totalMs);
    fetch(url, {signal: controller.signal, cache: "no-store", credentials: "omit", redirect: "follow"})
        .then(function(response) {
            // The headers are in, so from here only the total time-out limits the body.
            clearTimeout(headersTimer);
            if (r.done) return;
            var declared = response.headers.get("Content-Length");
            // An early exit only: a missing or non-numeric length passes, and the count of bytes
            // read below enforces the cap.
            if (declared !== null && Number(declared) > maxBytes) return fail(tooLarge);
            // Any HTTP status counts as completed, so a 404 arrives as an answer with its status,
            // not as an error.
            if (!response.body) return finish(true, response.status, new Uint8Array(0), "");
            var reader = response.body.getReader();
            var chunks = [];
            var total = 0;
            function pump() {
                return reader.read().then(function(part) {
                    if (r.done) return;
                    if (part.done) {
                        // Joins the chunks in order: chunks of 3 and 5 bytes give a total of 8 and
                        // are written at offsets 0 and 3.
                        var body = new Uint8Array(total);
                        var at = 0;
                        for (var i = 0; i < chunks.length; i++) {
                            body.set(chunks[i], at);
                            at += chunks[i].length;
                        }
                        return finish(true, response.status, body, "");
                    }
                    total += part.value.length;
                    // Checked before the chunk is kept: with a cap of 10, chunks of 6 and 5 bytes
                    // fail at 11, while exactly 10 bytes pass.
                    if (total > maxBytes) return fail(tooLarge);
                    chunks.push(part.value);
                    // Returning the promise lets a failed read at any depth reach the catch at the
                    // end of the chain.
                    return pump();
                });
            }
            return pump();
        })
        .catch(function(e) { fail("cannot fetch " + url + ": " + (e && e.message ? e.message : String(e))); });
});

// 0 while running; 1 done with a whole answer; 2 done without one.
EM_JS(int, letterloom_fetch_state, (int id), {
    var r = Module.letterloomFetches && Module.letterloomFetches[id];
    if (!r || !r.done) return 0;
    return r.completed ? 1 : 2;
});

EM_JS(int, letterloom_fetch_status, (int id), {
    return Module.letterloomFetches[id].status;
});

EM_JS(int, letterloom_fetch_body_size, (int id), {
    var r = Module.letterloomFetches[id];
    return r.body ? r.body.length : 0;
});

// The caller provides room for letterloom_fetch_body_size bytes; no terminator is written.
EM_JS(void, letterloom_fetch_copy_body, (int id, char* out), {
    var r = Module.letterloomFetches[id];
    if (r.body) HEAPU8.set(r.body, out);
});

EM_JS(int, letterloom_fetch_error_size, (int id), {
    return lengthBytesUTF8(Module.letterloomFetches[id].error) + 1;
});

EM_JS(void, letterloom_fetch_copy_error, (int id, char* out, int size), {
    stringToUTF8(Module.letterloomFetches[id].error, out, size);
});

// Forgets the request; a running one is aborted first (its outcome is never read).
EM_JS(void, letterloom_fetch_forget, (int id), {
    var table = Module.letterloomFetches;
    var r = table && table[id];
    if (!r) return;
    if (!r.done) {
        // Set before the abort, so the rejection it causes, or a timer still to fire, finds the
        // request done and records nothing.
        r.done = true;
        r.controller.abort();
    }
    delete table[id];
});
// clang-format on

namespace engine {

namespace {

bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Call only for a finished request: a running one would be read as a failure with an empty error
// and then aborted.
HttpResponse TakeResponse(int id) {
    HttpResponse r;
    if (letterloom_fetch_state(id) == 1) {
        r.completed = true;
        r.status = letterloom_fetch_status(id);
        r.body.resize(std::size_t(letterloom_fetch_body_size(id)));
        if (!r.body.empty()) letterloom_fetch_copy_body(id, r.body.data());
    } else {
        int size = letterloom_fetch_error_size(id);
        // The size includes the terminator, which is cut off again below: "abc" takes 4 bytes and
        // find() returns 3.
        std::string error(std::size_t(size), '\0');
        letterloom_fetch_copy_error(id, error.data(), size);
        error.resize(error.find('\0'));
        r.error = std::move(error);
    }
    letterloom_fetch_forget(id);
    return r;
}

}  // namespace

FetchHttpClient::~FetchHttpClient() {
    CancelAll();
}

void FetchHttpClient::Get(const std::string& url, const HttpLimits& limits, Callback done) {
    Request& r = requests_.emplace_back();
    r.done = std::move(done);
    if (!IsWebAddress(url)) {
        r.startError = "not a usable address: " + url;  // answered at the next Poll, like any other
        return;
    }
    // Ids start at 1, which leaves 0 to mark a request that never reached the page.
    r.id = nextId_++;
    letterloom_fetch_start(r.id, url.c_str(), limits.connectTimeoutMs, limits.totalTimeoutMs,
                           double(limits.maxBodyBytes));
}

void FetchHttpClient::Poll() {
    // Take the finished requests out first: a callback may start new requests or cancel others.
    std::vector<std::pair<Callback, HttpResponse>> ready;
    // Results are collected in the order the requests were made, not the order they finished.
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (it->id != 0 && letterloom_fetch_state(it->id) == 0) {
            ++it;
            continue;
        }
        HttpResponse response;
        if (it->id == 0)
            response.error = it->startError;
        else
            response = TakeResponse(it->id);
        ready.emplace_back(std::move(it->done), std::move(response));
        it = requests_.erase(it);
    }
    // This batch has already left requests_, so a callback that calls CancelAll() does not stop
    // the remaining callbacks here.
    for (auto& [callback, response] : ready)
        if (callback) callback(response);
}

int FetchHttpClient::Pending() const {
    return int(requests_.size());
}

// Drops the callbacks without running them; refused addresses have no record on the page to
// forget.
void FetchHttpClient::CancelAll() {
    for (const Request& r : requests_)
        if (r.id != 0) letterloom_fetch_forget(r.id);
    requests_.clear();
}

std::unique_ptr<HttpClient> MakeHttpClient() {
    return std::make_unique<FetchHttpClient>();
}

}  // namespace engine
