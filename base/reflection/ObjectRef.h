#pragma once

#include <memory>
#include <typeinfo>

namespace KorvaneModules::ReflectionUtilities {

class TypeInfo;

// A shared reference to an object of a registered type, with the type it is known as: the
// game's universal "object". Objects come in through TypeRegistry::Wrap (shared objects,
// by their most derived registered type when the class is polymorphic) or TypeRegistry::Box
// (values). Casts follow the registered bases and interfaces, so they work across multiple
// inheritance without a common root class.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::shared_ptr<void> pointer, const TypeInfo* type)
        : pointer_(std::move(pointer)), type_(type) {}

    explicit operator bool() const { return pointer_ != nullptr; }
    bool IsNull() const { return pointer_ == nullptr; }

    // The type the reference is known as: the object's own registered type when it could be
    // found, otherwise the static type it was wrapped with. Absent for a null reference.
    const TypeInfo* GetType() const { return pointer_ ? type_ : nullptr; }
    void* Get() const { return pointer_.get(); }
    const std::shared_ptr<void>& Pointer() const { return pointer_; }

    // Whether the object is an instance of the type (itself, a base class or an interface).
    bool IsInstanceOf(const TypeInfo* type) const;
    // The object's address seen as the target type, or null when it is not one.
    void* CastTo(const TypeInfo* target) const;

    // The object as a T (a registered type), sharing ownership; null when it is not a T.
    template <class T> std::shared_ptr<T> As() const {
        void* p = CastToTypeId(typeid(T));
        if (p == nullptr) return nullptr;
        return std::shared_ptr<T>(pointer_, static_cast<T*>(p));
    }

    // Same object (same address as the same type). Objects wrapped by their registered most
    // derived type compare equal whichever base they were handed in as.
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.pointer_.get() == b.pointer_.get() && a.GetType() == b.GetType();
    }

private:
    void* CastToTypeId(const std::type_info& target) const;

    std::shared_ptr<void> pointer_;
    const TypeInfo* type_ = nullptr;
};

} // namespace KorvaneModules::ReflectionUtilities
