#pragma once
// CurlHttpClient: the desktop HttpClient, on libcurl's multi interface. Get() only adds a transfer;
// Poll() lets libcurl move every transfer as far as it can without waiting and hands the finished
// ones to their callbacks, so the frame loop never blocks on the network. Limits are enforced by
// libcurl (connect and total time-outs) and by the body writer (the size cap). https uses the
// system's certificate store; only http and https are spoken, on redirects too. A redirect never
// leads to a loopback or private address unless the first request already went to one (the
// local configuration server keeps working): the address checked is the one each request is
// actually sent to, after name resolution, so a public name that resolves to 127.0.0.1 is caught.
#include <functional>
#include <memory>
#include <string>

#include "engine/Http.h"

namespace engine {

class CurlHttpClient : public HttpClient {
  public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, const HttpLimits& limits, Callback done) override;
    void Poll() override;
    int Pending() const override;
    void CancelAll() override;

    // Tests only: which addresses count as local (default IsLocalAddress). On one machine every
    // server is local; a test names the addresses that stand for the public ones.
    void SetLocalAddressTest(std::function<bool(const std::string&)> isLocal);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
