// The desktop HTTP client against a real server on 127.0.0.1: answers arrive only through Poll,
// every failure is reported (never as success) and comes back within its time-out.
#include <gtest/gtest.h>

#include <atomic>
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

// Each test gets its own running server and client. Tests that need one answer go through Fetch,
// which also checks the delivery rules; the others call Get and Poll themselves.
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
            // Four times the cap in Small, so this body fails under the usual limits and passes
            // once the cap is raised to its exact size.
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server.server.Get("/redirect",
                          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        server.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            // Following this would hand back a file of the local machine as if the server had sent
            // it.
            res.set_redirect("file:///etc/passwd");
        });
        server.Stall("/stall");
        ASSERT_TRUE(server.Start());
    }

    // Polls until the answer is in, at most `limitMs`; returns it with the time it took.
    std::optional<HttpResponse> Fetch(const std::string& url, HttpLimits limits, double* tookMs = nullptr,
                                      int limitMs = 5000) {
        // Fetch needs a client with nothing else waiting, because it expects exactly one pending
        // request after Get.
        std::optional<HttpResponse> got;
        int calls = 0;
        auto start = std::chrono::steady_clock::now();
        client.Get(url, limits, [&](const HttpResponse& r) {
            got = r;
            ++calls;
        });
        // No Poll has run yet, so an answer here would mean the callback was called from within
        // Get.
        EXPECT_FALSE(got) << "answered from inside Get";
        EXPECT_EQ(client.Pending(), 1);
        // The steady clock keeps the limit right even if the system time is changed meanwhile.
        while (!got && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(limitMs)) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (tookMs)
            *tookMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LE(calls, 1);
        // A delivered request must no longer count as pending; one that ran out of time here still
        // does.
        EXPECT_EQ(client.Pending(), got ? 0 : 1);
        return got;
    }

    static HttpLimits Small() {
        HttpLimits l;
        // Both limits lie far below the 5000 ms that Fetch waits, so the client's own time-out
        // ends a stalled request first.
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
    // Taken while the server runs, so the address holds a port that was really bound.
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
        // Addresses that can never be sent take the same route: Fetch checks that even their
        // failure waits for Poll.
        auto r = Fetch(c.url, Small(), &took);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->completed);
        // The server does send a 200 and part of a body for /big. Neither may show, or a caller
        // looking only at the status would take the cut answer for a whole one.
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
    // 65536 bytes against a cap of 65536: the limit itself is still allowed.
    EXPECT_EQ(r->body.size(), 64u * 1024);
}

TEST_F(CurlHttpClientTest, CancelAllDropsRequestsWithoutCallingThem) {
    bool called = false;
    client.Get(server.Url("/stall"), Small(), [&](const HttpResponse&) { called = true; });
    client.Get("::bad::", Small(), [&](const HttpResponse&) { called = true; });
    client.Poll();
    EXPECT_EQ(client.Pending(), 1);  // the bad address was answered by that Poll, the stall waits
    // The bad address has set the flag, so it is cleared to catch only calls from the two stalled
    // requests.
    called = false;
    // This one has not been through a Poll when it is cancelled, while the first stall has;
    // CancelAll must drop both.
    client.Get(server.Url("/stall"), Small(), [&](const HttpResponse&) { called = true; });
    client.CancelAll();
    EXPECT_EQ(client.Pending(), 0);
    // A request that was only hidden from the count could still deliver here.
    for (int i = 0; i < 50; ++i) client.Poll();
    EXPECT_FALSE(called);
}

TEST_F(CurlHttpClientTest, ACallbackMayStartTheNextRequest) {
    std::string second;
    client.Get(server.Url("/missing"), Small(), [&](const HttpResponse&) {
        // Runs while Poll is delivering the first answer, so the client must accept a new request
        // in the middle of that.
        client.Get(server.Url("/ok"), Small(), [&](const HttpResponse& r) { second = r.body; });
    });
    // Gives up after 3000 rounds, at least 3 s. A failed second request has an empty body, so it
    // ends there too.
    for (int i = 0; i < 3000 && second.empty(); ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(second, "{\"status\":true}");
}

TEST(LocalAddressTest, LoopbackPrivateAndLinkLocalAddressesAreLocal) {
    for (const char* ip : {"127.0.0.1", "127.8.9.10", "10.1.2.3", "172.16.0.1", "172.31.255.255",
                           "192.168.1.1", "169.254.169.254", "100.64.0.1", "0.0.0.0", "::1", "::", "fd00::1",
                           "fc12::3", "fe80::1", "::ffff:127.0.0.1", "::ffff:192.168.0.9"})
        EXPECT_TRUE(engine::IsLocalAddress(ip)) << ip;
    // Mostly near misses: 172.15 and 172.32 lie on either side of the private block, 100.128 just
    // past the shared one, and fec0 just past fe80::/10. A host name is not looked up; text that
    // is no numeric address counts as not local.
    for (const char* ip :
         {"8.8.8.8", "172.32.0.1", "172.15.255.255", "192.169.0.1", "100.128.0.1", "11.0.0.1", "2001:db8::1",
          "::ffff:8.8.8.8", "fec0::1", "localhost", "", "127.0.0.1.5"})
        EXPECT_FALSE(engine::IsLocalAddress(ip)) << ip;
}

// A redirect from a public server never reaches into the local network: the address each request
// is sent to is checked (here 127.0.0.2 stands for a public server, 127.0.0.1 for the local one).
// A server that is local itself may redirect locally, so the local configuration server works.
class RedirectTest : public CurlHttpClientTest {
  protected:
    void SetUp() override {
        CurlHttpClientTest::SetUp();
        inner.server.Get("/secret", [this](const httplib::Request&, httplib::Response& res) {
            // Handlers run on the server's threads while the test reads the count, hence the
            // atomic.
            ++secretHits;
            res.set_content("secret", "text/plain");
        });
        ASSERT_TRUE(inner.Start());
        for (TestHttpServer* s : {&outer, &outer2}) {
            s->server.Get("/to-inner", [this](const httplib::Request&, httplib::Response& res) {
                res.set_redirect(inner.Url("/secret"));
            });
            s->server.Get("/to-outer2", [this](const httplib::Request&, httplib::Response& res) {
                // The address is built when a request comes in, not here: outer starts before
                // outer2 does, so outer2's port is not yet known at this point.
                res.set_redirect(outer2.Url("/ok"));
            });
            s->server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
                res.set_content("public", "text/plain");
            });
            ASSERT_TRUE(s->Start("127.0.0.2"));
        }
        client.SetLocalAddressTest([](const std::string& ip) { return ip == "127.0.0.1"; });
    }
    void TearDown() override { client.SetLocalAddressTest(nullptr); }

    TestHttpServer inner, outer, outer2;
    std::atomic<int> secretHits{0};
};

TEST_F(RedirectTest, APublicServerCannotRedirectIntoTheLocalNetwork) {
    // The local server warmed up first, so a pooled connection to it is there to be reused.
    ASSERT_EQ(Fetch(inner.Url("/secret"), Small())->body, "secret");
    // The refusal must hold again when connections left from the first round may be reused.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::optional<HttpResponse> r = Fetch(outer.Url("/to-inner"), Small());
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->completed);
        // The message names the address that was reached for, not the server that sent the
        // redirect.
        EXPECT_EQ(r->error, "a redirect to the local address 127.0.0.1 was refused");
        EXPECT_EQ(r->body, "");
    }
    EXPECT_EQ(secretHits, 1);  // only the warm-up reached it
    // Public to public is followed.
    std::optional<HttpResponse> r = Fetch(outer.Url("/to-outer2"), Small());
    ASSERT_TRUE(r && r->completed);
    // Only the /ok of the outer servers says this; the one on the base fixture's server answers
    // with JSON.
    EXPECT_EQ(r->body, "public");
}

TEST_F(RedirectTest, ALocalServerMayRedirectLocally) {
    client.SetLocalAddressTest(nullptr);  // the real rule: every server here is local
    std::optional<HttpResponse> r = Fetch(outer.Url("/to-inner"), Small());
    ASSERT_TRUE(r && r->completed) << (r ? r->error : "no answer");
    EXPECT_EQ(r->body, "secret");
}

}  // namespace
