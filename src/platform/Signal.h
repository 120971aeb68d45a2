#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace platform {

// A list of handlers for one event, called in registration order.
// A handler added while the event is being delivered first runs at the next delivery.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    void add(Handler handler) { _handlers.push_back(std::move(handler)); }

    void emit(Args... args) const {
        // A deque keeps the running handler in place while another is appended.
        const std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            _handlers[i](args...);
        }
    }

    std::size_t size() const { return _handlers.size(); }
    bool empty() const { return _handlers.empty(); }

private:
    std::deque<Handler> _handlers;
};

} // namespace platform
