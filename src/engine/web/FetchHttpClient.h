#pragma once
// FetchHttpClient: the browser build's HttpClient, on the page's fetch. Get() starts a fetch and
// returns; the browser moves it while the page's event loop runs between frames, and Poll() hands
// the finished ones to their callbacks. The limits are the desktop client's: no answer (not even
// the status line and headers) within the connect time-out, or no whole body within the total
// time-out, fails; a body past the size cap fails as soon as it gets there (the fetch is aborted).
// Only http and https are fetched. The browser adds its own rules on top: a cross-origin server
// must allow the page's origin (CORS), or the request fails like a refused connection.
// Redirects are followed by the browser, which never tells the page the address it connected to,
// so the desktop client's rule (no redirect from a public server into the local network) cannot
// be checked here; what holds is the browser's own: a cross-origin hop must pass CORS like any
// request, and Chromium's private network access checks stop public pages reaching local ones.
#include <vector>

#include "engine/Http.h"

namespace engine {

class FetchHttpClient : public HttpClient {
  public:
    FetchHttpClient() = default;
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Get(const std::string& url, const HttpLimits& limits, Callback done) override;
    void Poll() override;
    int Pending() const override;
    void CancelAll() override;

  private:
    struct Request {
        int id = 0;  // the page's handle; 0 when the request failed before it reached fetch
        Callback done;
        std::string startError;
    };
    std::vector<Request> requests_;
    int nextId_ = 1;
};

}  // namespace engine
