#pragma once

#include "platform/runtime/event.hpp"

#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace plectaro::runtime {

// A handler with an identity that can be compared: wiring the same handler twice must be
// one wiring, and std::function cannot be compared. The identity is the owner plus either
// the member-function pointer's bytes or a key chosen by the caller.
class Listener {
public:
    template <class C> Listener(C* owner, void (C::*method)(Event&)) : owner_(owner) {
        key_.assign(typeid(method).name());
        key_.push_back('#');
        char bytes[sizeof(method)];
        std::memcpy(bytes, &method, sizeof(method));
        key_.append(bytes, sizeof(method));
        call_ = [owner, method](Event& e) { (owner->*method)(e); };
    }

    Listener(const void* owner, std::string key, std::function<void(Event&)> call)
        : owner_(owner), key_(std::move(key)), call_(std::move(call)) {}

    bool sameAs(const Listener& other) const {
        return owner_ == other.owner_ && key_ == other.key_;
    }
    void operator()(Event& e) const { call_(e); }

private:
    const void* owner_;
    std::string key_;
    std::function<void(Event&)> call_;
};

} // namespace plectaro::runtime
