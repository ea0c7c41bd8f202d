/*
 * Runs HTTP GET requests on one libcurl multi handle. Get prepares an easy handle and queues it;
 * Poll drives the queue, during which libcurl calls BeforeRequest to check the address and Write
 * to gather the body. Both work on the request's Transfer record, which Finish then turns into a
 * response. Callbacks run from Poll alone, after their records have left the list, and a request
 * that could not start goes the same way instead of answering inside Get.
 */
#include "engine/CurlHttpClient.h"

#include <curl/curl.h>

#include <functional>
#include <list>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// libcurl's global set-up has to come before its other calls and may not run twice at once, so the
// first client does it and the others skip it or wait for it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpClient::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        Impl* owner = nullptr;
        Callback done;
        // Requests sent so far (the first, then one per redirect) and whether the first went to a
        // loopback or private address; set when a redirect into one was refused.
        int requests = 0;
        bool firstWasLocal = false;
        std::string refusedAddress;
        std::size_t maxBody = 0;
        std::string body;
        bool oversized = false;
        // libcurl writes here while the easy handle lives, so the buffer belongs to the record. If
        // it stays empty, Finish falls back to curl_easy_strerror.
        char errorBuffer[CURL_ERROR_SIZE] = {};
        // Set when the transfer could not even start; answered at the next Poll.
        bool failedToStart = false;
        std::string startError;
    };

    // Null when curl_multi_init failed: Get then records a failed start and Poll passes libcurl
    // by.
    CURLM* multi = nullptr;
    std::list<Transfer> transfers;  // stable addresses: libcurl holds pointers into them
    std::function<bool(const std::string&)> isLocal = IsLocalAddress;

    // Runs before every request libcurl sends, on a new or a reused connection, with the address
    // it is connected to: a redirect may not lead from a public server into the local network.
    static int BeforeRequest(void* user, char* ip, char*, int, int) {
        auto* t = static_cast<Transfer*>(user);
        const bool local = t->owner->isLocal(ip ? ip : "");
        if (t->requests++ == 0) {
            t->firstWasLocal = local;
            return CURL_PREREQFUNC_OK;
        }
        if (local && !t->firstWasLocal) {
            t->refusedAddress = ip;
            return CURL_PREREQFUNC_ABORT;
        }
        return CURL_PREREQFUNC_OK;
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Tested before appending, so body never grows past the cap: with a cap of 10 and 8 bytes
        // held, 2 more fit, while 3 are refused and body stays at 8.
        if (t->body.size() + n > t->maxBody) {
            t->oversized = true;
            return 0;  // libcurl stops the transfer with a write error
        }
        t->body.append(data, n);
        return n;
    }

    void Release(Transfer& t) {
        // The handle must leave the multi handle before it is cleaned up. Setting it to null makes
        // a second call do nothing.
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
    }

    // Has to run before Release, because the status is read from the easy handle. Specific causes
    // are tested first: a stop by Write or BeforeRequest also arrives as an error code. An HTTP
    // 404 still counts as completed, with status 404.
    HttpResponse Finish(Transfer& t, CURLcode code) {
        HttpResponse r;
        if (t.failedToStart) {
            r.error = t.startError;
            return r;
        }
        // A declared length past the cap is refused by libcurl before the body comes: the same failure.
        if (t.oversized || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "the answer is larger than " + std::to_string(t.maxBody) + " bytes";
            return r;
        }
        if (!t.refusedAddress.empty()) {
            r.error = "a redirect to the local address " + t.refusedAddress + " was refused";
            return r;
        }
        if (code != CURLE_OK) {
            r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
            return r;
        }
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.completed = true;
        r.status = int(status);
        r.body = std::move(t.body);
        return r;
    }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // The easy handles have to be gone before the multi handle is cleaned up.
    CancelAll();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void CurlHttpClient::Get(const std::string& url, const HttpLimits& limits, Callback done) {
    Impl::Transfer& t = impl_->transfers.emplace_back();
    t.owner = impl_.get();
    t.done = std::move(done);
    t.maxBody = limits.maxBodyBytes;
    // The record stays in the list after its handle is released, so that Poll finds it and
    // delivers the error.
    auto fail = [&](const std::string& why) {
        impl_->Release(t);
        t.failedToStart = true;
        t.startError = why;
    };
    if (!impl_->multi) return fail("the HTTP client could not start");
    t.easy = curl_easy_init();
    if (!t.easy) return fail("the HTTP client could not start a request");
    CURL* e = t.easy;
    // Lets Poll get from a finished easy handle back to its record.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // curl_easy_setopt is variadic and converts nothing, so numbers must be passed as exactly long
    // or curl_off_t.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(limits.totalTimeoutMs));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Impl::BeforeRequest);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &t);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Letterloom");
    if (curl_easy_setopt(e, CURLOPT_URL, url.c_str()) != CURLE_OK)
        return fail("not a usable address: " + url);
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK)
        return fail("the HTTP client could not queue " + url);
}

void CurlHttpClient::Poll() {
    if (impl_->transfers.empty()) return;
    int running = 0;
    if (impl_->multi) curl_multi_perform(impl_->multi, &running);

    // Take the finished transfers out first: a callback may start new requests or cancel others.
    std::vector<std::pair<Callback, HttpResponse>> ready;
    std::vector<Impl::Transfer*> finished;
    int left = 0;
    // A message is no longer valid once its handle is removed from the multi handle, so this loop
    // only notes the records and leaves Release to the next one.
    while (CURLMsg* msg = impl_->multi ? curl_multi_info_read(impl_->multi, &left) : nullptr) {
        if (msg->msg != CURLMSG_DONE) continue;
        Impl::Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        ready.emplace_back(std::move(t->done), impl_->Finish(*t, msg->data.result));
        finished.push_back(t);
    }
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
        bool done = it->failedToStart;
        // CURLE_OK is only a filler here: Finish returns the start error before it looks at the
        // code.
        if (done) ready.emplace_back(std::move(it->done), impl_->Finish(*it, CURLE_OK));
        for (Impl::Transfer* f : finished) done = done || f == &*it;
        if (done) {
            impl_->Release(*it);
            it = impl_->transfers.erase(it);
        } else {
            ++it;
        }
    }
    // These callbacks are no longer in the list, so a CancelAll made by one of them does not stop
    // the rest of this batch.
    for (auto& [callback, response] : ready)
        if (callback) callback(response);
}

int CurlHttpClient::Pending() const {
    return int(impl_->transfers.size());
}

void CurlHttpClient::CancelAll() {
    // The callbacks of cancelled requests are dropped without being called.
    for (Impl::Transfer& t : impl_->transfers) impl_->Release(t);
    impl_->transfers.clear();
}

void CurlHttpClient::SetLocalAddressTest(std::function<bool(const std::string&)> isLocal) {
    impl_->isLocal = isLocal ? std::move(isLocal) : IsLocalAddress;
}

std::unique_ptr<HttpClient> MakeHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

}  // namespace engine
