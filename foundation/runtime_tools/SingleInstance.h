#pragma once

#include "base/reflection/TypeRegistry.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "platform/system/Exceptions.h"

#include <string>
#include <typeinfo>

namespace KorvaneModules {

// Allows one live instance of each T (T derives SingleInstance<T>). A second construction while
// one is recorded fails and leaves the recorded one; only ResetInstance() lets a new one be made.
// It lives beside the non-generic RuntimeTools::SingleInstance, since C++ cannot give a class and
// a class template one name in one namespace.
template <class T> class SingleInstance : public RuntimeTools::SingleInstance {
protected:
    SingleInstance() {
        if (recorded) throw System::Exception("SingleInstance already initialized: type=" + TypeText());
        recorded = true;
        instance = static_cast<T*>(this);
    }
    // A dead object is never handed out, but the guard stays closed until ResetInstance().
    ~SingleInstance() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    static void ResetInstance() {
        instance = nullptr;
        recorded = false;
    }

    static inline T* instance = nullptr;

private:
    // Base constructors cannot see the most derived type in C++, so the text is T's registered name.
    static std::string TypeText() {
        const ReflectionUtilities::TypeInfo* type =
            ReflectionUtilities::TypeRegistry::Default().Find(typeid(T));
        return type != nullptr && type->IsRegistered() ? type->FullName() : "(unregistered type)";
    }

    static inline bool recorded = false;
};

} // namespace KorvaneModules
