#pragma once
// A real HTTP server on 127.0.0.1 for the tests, on a port the system picks, serving on its own
// thread. Tests register handlers on `server` before Start(). A "stall" handler sleeps until the
// server stops, so a client time-out can be shown without leaving a slow test behind.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testsupport {

class TestHttpServer {
  public:
    TestHttpServer() = default;
    ~TestHttpServer() { Stop(); }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Binds and starts serving (on another loopback address when given, such as 127.0.0.2);
    // returns false when no port could be bound.
    bool Start(const std::string& host = "127.0.0.1") {
        host_ = host;
        // One request per connection ("Connection: close"): a connection left open would make Stop
        // wait out the keep-alive (5 s) for a next request that never comes.
        server.set_keep_alive_max_count(1);
        port_ = server.bind_to_any_port(host);
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return server.is_running();
    }
    void Stop() {
        stopping_ = true;
        if (thread_.joinable()) {
            server.stop();
            thread_.join();
        }
    }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://" + host_ + ":" + std::to_string(port_) + path;
    }
    // Registers a handler that answers nothing until the server stops.
    void Stall(const std::string& path) {
        server.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
    }

    httplib::Server server;

  private:
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::string host_ = "127.0.0.1";
};

}  // namespace testsupport
