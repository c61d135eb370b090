/*
 * Keeps the listeners of all event types in one list, in the order they were added, and creates it
 * on the first add. notify walks that list by index, so removal during a walk must not shift
 * entries. The `dispatching` count covers nested walks and decides when dead entries can be
 * erased.
 */
#include "platform/runtime/event_target.hpp"

#include <algorithm>

namespace plectaro::runtime {

namespace {
// Most nodes carry a handful of listeners; one allocation covers them.
constexpr std::size_t TypicalListeners = 4;
} // namespace

const EventTarget::Entry* EventTarget::findEntry(EventType type, const Listener& listener) const {
    if (!entries_) {
        return nullptr;
    }
    for (const Entry& e : entries_->list) {
        // Dead entries don't match, so a listener removed and added again during a dispatch gets a
        // new entry at the end.
        if (e.alive && e.type == type && e.listener.sameAs(listener)) {
            return &e;
        }
    }
    return nullptr;
}

void EventTarget::addListener(EventType type, Listener listener) {
    if (!entries_) {
        entries_ = std::make_shared<Entries>();
        entries_->list.reserve(TypicalListeners);
    } else if (findEntry(type, listener) != nullptr) {
        // A repeated add keeps the first entry and its place in the call order.
        return;
    }
    entries_->list.push_back({type, true, std::move(listener)});
}

void EventTarget::removeListener(EventType type, const Listener& listener) {
    const Entry* found = findEntry(type, listener);
    if (found == nullptr) {
        return;
    }
    auto& list = entries_->list;
    auto it = list.begin() + (found - list.data());
    // Erasing during a walk would skip a listener: if A at index 0 of A, B, C removes itself, B
    // slides to 0 while the loop goes on to 1.
    if (entries_->dispatching > 0) {
        it->alive = false;
        entries_->hasRemoved = true;
    } else {
        list.erase(it);
    }
}

bool EventTarget::hasListener(EventType type, const Listener& listener) const {
    return findEntry(type, listener) != nullptr;
}

bool EventTarget::hasListeners(EventType type) const {
    return listenerCount(type) > 0;
}

int EventTarget::listenerCount(EventType type) const {
    if (!entries_) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(entries_->list.begin(), entries_->list.end(),
                      [&](const Entry& e) { return e.alive && e.type == type; }));
}

void EventTarget::notify(Event& e) {
    if (!entries_) {
        return;
    }
    // Our own reference: a listener may destroy this target.
    std::shared_ptr<Entries> held = entries_;
    Entries& entries = *held;
    struct Dispatching {
        Entries& entries;
        explicit Dispatching(Entries& es) : entries(es) { ++entries.dispatching; }
        ~Dispatching() {
            // A nested notify drops the count from 2 to 1 and leaves the sweep to the outer one,
            // whose index must stay valid.
            if (--entries.dispatching == 0 && entries.hasRemoved) {
                std::erase_if(entries.list, [](const Entry& x) { return !x.alive; });
                entries.hasRemoved = false;
            }
        }
        Dispatching(const Dispatching&) = delete;
        Dispatching& operator=(const Dispatching&) = delete;
    } dispatching(entries);
    // Listeners added from here on land after `count`; the list may grow and move while a
    // listener runs, so each entry is looked up afresh.
    const std::size_t count = entries.list.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries.list[i];
        if (!entry.alive || entry.type != e.type) {
            continue;
        }
        // The `entry` reference may dangle after this call, as an add can reallocate the list.
        entry.listener(e);
        // Plain stopPropagation does not end this loop; Node::dispatch acts on it between nodes.
        if (e.immediatePropagationStopped) {
            break;
        }
    }
}

} // namespace plectaro::runtime
