#pragma once

#include "platform/runtime/listener.hpp"

#include <memory>
#include <vector>

namespace plectaro::runtime {

// Holds listeners per event type. Adding or removing listeners from inside a dispatch is
// safe: a dispatch calls only the listeners there when it began, skips those removed
// meanwhile and does not call those added meanwhile. A listener may even destroy the
// target it runs on; the dispatch then finishes without touching it.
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
        bool alive;
        Listener listener;
    };
    // Shared with the dispatches in progress, which keep it alive if the target goes.
    // Entries removed while a dispatch runs are only marked; the outermost one sweeps.
    struct Entries {
        std::vector<Entry> list;
        int dispatching = 0;
        bool hasRemoved = false;
    };
    const Entry* findEntry(EventType type, const Listener& listener) const;

    std::shared_ptr<Entries> entries_;
};

} // namespace plectaro::runtime
