#pragma once

#include "platform/runtime/event.hpp"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace plectaro::runtime {

// A handler with an identity that can be compared: wiring the same handler twice must be
// one wiring, and std::function cannot be compared. The identity is the owner plus either
// the member function (its type and pointer bytes) or a key chosen by the caller.
// Member-function listeners allocate nothing: a screen wires hundreds of them at once.
class Listener {
public:
    template <class C> Listener(C* owner, void (C::*method)(Event&)) : owner_(owner) {
        using Method = void (C::*)(Event&);
        static_assert(sizeof(Method) <= sizeof(method_), "unusual member-function pointer");
        methodType_ = &typeid(Method);
        std::memcpy(method_, &method, sizeof(Method));
        invoke_ = [](const Listener& self, Event& e) {
            Method m;
            std::memcpy(&m, self.method_, sizeof(Method));
            C* target = static_cast<C*>(const_cast<void*>(self.owner_));
            (target->*m)(e);
        };
    }

    Listener(const void* owner, std::string key, std::function<void(Event&)> call)
        : owner_(owner), key_(std::move(key)),
          call_(std::make_shared<const std::function<void(Event&)>>(std::move(call))) {
        invoke_ = [](const Listener& self, Event& e) { (*self.call_)(e); };
    }

    bool sameAs(const Listener& other) const {
        if (owner_ != other.owner_) {
            return false;
        }
        if (methodType_ != nullptr || other.methodType_ != nullptr) {
            return methodType_ != nullptr && other.methodType_ != nullptr &&
                   *methodType_ == *other.methodType_ &&
                   std::memcmp(method_, other.method_, sizeof(method_)) == 0;
        }
        return key_ == other.key_;
    }
    // The handler's code lives outside this object (in the owner's class, or in a shared
    // function object), so a dispatch may move the listener while the handler runs.
    void operator()(Event& e) const { invoke_(*this, e); }

private:
    // Room for a member-function pointer on the common ABIs: code pointer plus adjustment.
    static constexpr std::size_t MethodBytes = 2 * sizeof(void*);

    const void* owner_;
    const std::type_info* methodType_ = nullptr;
    alignas(void*) unsigned char method_[MethodBytes] = {};
    void (*invoke_)(const Listener&, Event&) = nullptr;
    std::string key_;
    std::shared_ptr<const std::function<void(Event&)>> call_;
};

} // namespace plectaro::runtime
