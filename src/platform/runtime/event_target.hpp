#pragma once

#include "platform/runtime/listener.hpp"

#include <memory>
#include <vector>

namespace plectaro::runtime {

// Holds listeners per event type. Adding or removing listeners from inside a dispatch is
// safe: a dispatch works on a snapshot, skips listeners removed meanwhile and does not call
// listeners added meanwhile.
class EventTarget {
public:
    EventTarget() = default;
    EventTarget(const EventTarget&) = delete;
    EventTarget& operator=(const EventTarget&) = delete;
    virtual ~EventTarget() = default;

    void addListener(EventType type, Listener listener);
    void removeListener(EventType type, const Listener& listener);
    bool hasListener(EventType type, const Listener& listener) const;
    bool hasListeners(EventType type) const;
    int listenerCount(EventType type) const;

    // Calls this target's own listeners for e.type; no bubbling.
    void notify(Event& e);

private:
    struct Entry {
        EventType type;
        std::shared_ptr<Listener> listener;
        std::shared_ptr<bool> alive;
    };
    std::vector<Entry> entries_;
};

} // namespace plectaro::runtime
