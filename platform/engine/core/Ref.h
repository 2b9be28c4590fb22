#pragma once

#include "platform/engine/core/Object.h"

#include <cstddef>
#include <memory>

namespace Engine {

// A weak handle to a scene object that reads as null once the object is destroyed, whether or
// not its memory is still held somewhere.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object == nullptr) return;
        if (auto shared = object->weak_from_this().lock()) {
            ptr_ = std::shared_ptr<T>(shared, object);
        }
    }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // Null when destroyed. The pointer is safe within the caller's scope while the owner lives.
    T* get() const {
        auto locked = ptr_.lock();
        return locked && Alive(*locked) ? locked.get() : nullptr;
    }
    // Holds the object's memory for a scope in which it may be destroyed.
    std::shared_ptr<T> lock() const {
        auto locked = ptr_.lock();
        return locked && Alive(*locked) ? locked : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    // Object's own test: a type may hide IsAlive with one of its own (a particle system's asks
    // whether particles live).
    static bool Alive(const T& object) { return static_cast<const Object&>(object).IsAlive(); }

    std::weak_ptr<T> ptr_;
};

} // namespace Engine
