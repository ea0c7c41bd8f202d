#pragma once
// HTTP GET as the game sees it. Requests start on the main thread and are answered there, from
// Poll(), which the frame loop calls once a frame: the main thread never waits on the network.
// The desktop build answers through libcurl's multi interface, the web build through the
// browser's fetch; both apply the same limits and report failures the same way.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct HttpLimits {
    int connectTimeoutMs = 5000;         // no connection by then: failed
    int totalTimeoutMs = 10000;          // no whole answer by then: failed
    std::size_t maxBodyBytes = 1 << 20;  // a longer body: failed (the transfer is cut off)
};

struct HttpResponse {
    // True when a server answered with a whole body within the limits (whatever its status).
    // False on a bad address, a refused connection, a time-out or an oversized body.
    bool completed = false;
    int status = 0;     // the HTTP status when completed, else 0
    std::string body;   // the body when completed, else empty
    std::string error;  // why it did not complete, for the log; empty when completed
};

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    // Starts a GET of `url`. `done` runs exactly once, from a later Poll() on the calling thread,
    // never from inside Get.
    virtual void Get(const std::string& url, const HttpLimits& limits, Callback done) = 0;
    // Delivers the answers that have arrived. The frame loop calls it once a frame.
    virtual void Poll() = 0;
    // Requests started and not yet delivered.
    virtual int Pending() const = 0;
    // Drops every pending request without running its callback (teardown).
    virtual void CancelAll() = 0;
};

// True for an address (IPv4 or IPv6 text, as connected to) of this machine or a private network:
// loopback, private (10/8, 172.16/12, 192.168/16, fc00::/7), link-local, carrier-grade shared
// (100.64/10), unspecified, and IPv4-mapped forms of these. Not an address at all: false.
bool IsLocalAddress(const std::string& ip);

// The client of this build (libcurl on the desktop, fetch in the browser).
std::unique_ptr<HttpClient> MakeHttpClient();

}  // namespace engine
