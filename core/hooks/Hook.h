#pragma once

#include "core/fibers/Routine.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace KorvaneModules::PuzzleGames::GameCore {

// A hook: a function returning a routine, with an identity so that it can be unregistered. Two
// hooks are equal when they call the same function on the same object: a free function, a member
// function bound to an object, or any callable registered under an explicit key.
template <class... Args> class Hook {
public:
    using Function = std::function<Fibers::Routine(Args...)>;

    Hook(Fibers::Routine (*function)(Args...)) // NOLINT: implicit, so a function name is a hook
        : function_(function), object_(nullptr) {
        StoreId(function);
    }

    template <class C>
    Hook(C* object, Fibers::Routine (C::*method)(Args...))
        : function_([object, method](Args... args) { return (object->*method)(std::move(args)...); }),
          object_(object) {
        StoreId(method);
    }

    // `key` names the callable: the same key unregisters it.
    Hook(const void* key, Function function) : function_(std::move(function)), object_(key) {}

    Fibers::Routine operator()(Args... args) const { return function_(std::move(args)...); }

    bool operator==(const Hook& other) const { return object_ == other.object_ && id_ == other.id_; }

private:
    template <class P> void StoreId(const P& pointer) {
        static_assert(sizeof(P) <= sizeof(id_), "function pointer too large for a hook identity");
        std::memcpy(id_.data(), &pointer, sizeof(P));
    }

    Function function_;
    const void* object_;
    std::array<unsigned char, 16> id_{};
};

} // namespace KorvaneModules::PuzzleGames::GameCore
