#pragma once
// MulticastEvent<Args...>: a notification with any number of subscribers, raised synchronously on the
// main thread. Raising with no subscriber does nothing. A handler may subscribe or unsubscribe
// handlers (itself included) while the event is being raised; the change applies from the next raise.
#include <functional>
#include <utility>
#include <vector>

namespace QuillmoorGames {

template <class... Args>
class MulticastEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns a token for Unsubscribe; tokens are never reused. An empty handler is ignored (token 0).
    int Subscribe(Handler handler) {
        if (!handler) return 0;
        int token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    // Unknown or already removed tokens are ignored.
    void Unsubscribe(int token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (const Entry& e : snapshot) e.handler(args...);
    }
    bool HasSubscribers() const { return !handlers_.empty(); }
    void Clear() { handlers_.clear(); }

  private:
    struct Entry {
        int token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int lastToken_ = 0;
};

}  // namespace QuillmoorGames
