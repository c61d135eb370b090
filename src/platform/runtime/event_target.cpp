#include "platform/runtime/event_target.hpp"

#include <algorithm>

namespace plectaro::runtime {

void EventTarget::addListener(EventType type, Listener listener) {
    if (hasListener(type, listener)) {
        return;
    }
    entries_.push_back({type, std::make_shared<Listener>(std::move(listener)),
                        std::make_shared<bool>(true)});
}

void EventTarget::removeListener(EventType type, const Listener& listener) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.type == type && e.listener->sameAs(listener);
    });
    if (it == entries_.end()) {
        return;
    }
    *it->alive = false;
    entries_.erase(it);
}

bool EventTarget::hasListener(EventType type, const Listener& listener) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.type == type && e.listener->sameAs(listener);
    });
}

bool EventTarget::hasListeners(EventType type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.type == type; });
}

int EventTarget::listenerCount(EventType type) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.type == type; }));
}

void EventTarget::notify(Event& e) {
    if (!hasListeners(e.type)) {
        return;
    }
    std::vector<Entry> snapshot;
    for (const Entry& entry : entries_) {
        if (entry.type == e.type) {
            snapshot.push_back(entry);
        }
    }
    for (const Entry& entry : snapshot) {
        if (!*entry.alive) {
            continue;
        }
        (*entry.listener)(e);
        if (e.immediatePropagationStopped) {
            break;
        }
    }
}

} // namespace plectaro::runtime
