// The desktop HTTP client against a real server on 127.0.0.1: answers arrive only through Poll,
// every failure is reported (never as success) and comes back within its time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "common/TestHttpServer.h"
#include "engine/CurlHttpClient.h"

namespace {

using engine::CurlHttpClient;
using engine::HttpLimits;
using engine::HttpResponse;
using testsupport::TestHttpServer;

class CurlHttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"status\":true}", "application/json");
        });
        server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server.server.Get("/redirect",
                          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        server.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server.Stall("/stall");
        ASSERT_TRUE(server.Start());
    }

    // Polls until the answer is in, at most `limitMs`; returns it with the time it took.
    std::optional<HttpResponse> Fetch(const std::string& url, HttpLimits limits, double* tookMs = nullptr,
                                      int limitMs = 5000) {
        std::optional<HttpResponse> got;
        int calls = 0;
        auto start = std::chrono::steady_clock::now();
        client.Get(url, limits, [&](const HttpResponse& r) {
            got = r;
            ++calls;
        });
        EXPECT_FALSE(got) << "answered from inside Get";
        EXPECT_EQ(client.Pending(), 1);
        while (!got && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(limitMs)) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (tookMs)
            *tookMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LE(calls, 1);
        EXPECT_EQ(client.Pending(), got ? 0 : 1);
        return got;
    }

    static HttpLimits Small() {
        HttpLimits l;
        l.connectTimeoutMs = 300;
        l.totalTimeoutMs = 400;
        l.maxBodyBytes = 16 * 1024;
        return l;
    }

    TestHttpServer server;
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, AnswersWithStatusAndBody) {
    struct Case {
        const char* path;
        int status;
        std::string body;
    } cases[] = {
        {"/ok", 200, "{\"status\":true}"},
        {"/missing", 404, "not here"},  // a server answer, whatever its status
        {"/redirect", 200, "{\"status\":true}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Fetch(server.Url(c.path), Small());
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->completed);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body, c.body);
        EXPECT_EQ(r->error, "");
    }
}

TEST_F(CurlHttpClientTest, FailuresAreReportedWithinTheTimeOut) {
    TestHttpServer closed;  // bound then stopped: nothing listens on its port any more
    ASSERT_TRUE(closed.Start());
    const std::string refused = closed.Url("/ok");
    closed.Stop();

    struct Case {
        std::string url;
        const char* what;
    } cases[] = {
        {server.Url("/stall"), "stalled past the total time-out"},
        {server.Url("/big"), "body over the size cap"},
        {refused, "connection refused"},
        {server.Url("/to-file"), "redirect to another scheme"},
        {"ftp://127.0.0.1/file", "not http"},
        {"::not a url::", "not an address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double took = 0;
        auto r = Fetch(c.url, Small(), &took);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->completed);
        EXPECT_EQ(r->status, 0);
        EXPECT_EQ(r->body, "");
        EXPECT_NE(r->error, "");
        EXPECT_LT(took, 2000);  // the 400 ms limit plus slack, not libcurl's defaults
    }
}

TEST_F(CurlHttpClientTest, ABodyExactlyAtTheCapIsAccepted) {
    HttpLimits limits = Small();
    limits.maxBodyBytes = 64 * 1024;
    auto r = Fetch(server.Url("/big"), limits);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->completed);
    EXPECT_EQ(r->body.size(), 64u * 1024);
}

TEST_F(CurlHttpClientTest, CancelAllDropsRequestsWithoutCallingThem) {
    bool called = false;
    client.Get(server.Url("/stall"), Small(), [&](const HttpResponse&) { called = true; });
    client.Get("::bad::", Small(), [&](const HttpResponse&) { called = true; });
    client.Poll();
    EXPECT_EQ(client.Pending(), 1);  // the bad address was answered by that Poll, the stall waits
    called = false;
    client.Get(server.Url("/stall"), Small(), [&](const HttpResponse&) { called = true; });
    client.CancelAll();
    EXPECT_EQ(client.Pending(), 0);
    for (int i = 0; i < 50; ++i) client.Poll();
    EXPECT_FALSE(called);
}

TEST_F(CurlHttpClientTest, ACallbackMayStartTheNextRequest) {
    std::string second;
    client.Get(server.Url("/missing"), Small(), [&](const HttpResponse&) {
        client.Get(server.Url("/ok"), Small(), [&](const HttpResponse& r) { second = r.body; });
    });
    for (int i = 0; i < 3000 && second.empty(); ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(second, "{\"status\":true}");
}

}  // namespace
