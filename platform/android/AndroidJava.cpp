/*
 * Carries out name-based Java calls on the desktop. Objects hold their own fields and methods,
 * while classes are found by name in a registry kept in the engine's context, which fills itself
 * with the desktop classes on first access. AndroidJavaClass stores just a name and goes through
 * RequireClass at each use, and NewObject leaves the building to the registered Construct. Names
 * that are not found throw an AndroidJavaException whose text starts with the Java error's name.
 */
#include "platform/android/AndroidJava.h"

#include "platform/android/DesktopClasses.h"
#include "platform/system/Context.h"

#include <algorithm>
#include <unordered_map>

namespace Android {

namespace {
// In the engine's context: each test's context starts with the desktop classes alone.
struct Registered {
    std::unordered_map<std::string, ClassDefinition> classes;
    bool installed = false;
};

std::unordered_map<std::string, ClassDefinition>& Classes() {
    Registered& registered = System::Context::Get<Registered>();
    if (!registered.installed) {
        // Set before installing, because a class registered during the install comes back through
        // this function: with the flag still false it would start the install again, without end.
        registered.installed = true;
        InstallDesktopClasses();
    }
    return registered.classes;
}

// The reference points into the map. Adding other classes leaves it valid, but removing this class
// or clearing the registry ends it.
const ClassDefinition& RequireClass(const std::string& className) {
    const ClassDefinition* definition = ClassRegistry::Find(className);
    if (definition == nullptr) throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
    return *definition;
}
} // namespace

void AndroidJavaObject::RequireLive() const {
    if (disposed_) throw AndroidJavaException("java.lang.IllegalStateException: disposed " + className_);
}

// Returns a copy of the value, though a JavaObject inside it still refers to the same object.
JavaValue AndroidJavaObject::GetField(const std::string& name) const {
    RequireLive();
    for (const auto& [key, value] : fields_)
        if (key == name) return value;
    throw AndroidJavaException("java.lang.NoSuchFieldError: " + className_ + "." + name);
}

// Makes no disposal check, so it answers where GetField would throw.
bool AndroidJavaObject::HasField(const std::string& name) const {
    return std::any_of(fields_.begin(), fields_.end(), [&](const auto& f) { return f.first == name; });
}

// Replacing in place keeps each name unique, so the first match GetField finds is the only one.
void AndroidJavaObject::SetField(const std::string& name, JavaValue value) {
    RequireLive();
    for (auto& [key, existing] : fields_) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    fields_.emplace_back(name, std::move(value));
}

// The object is passed as self, so one function can be defined on several objects and work on the
// fields of each.
JavaValue AndroidJavaObject::CallMethod(const std::string& name, const JavaArgs& args) {
    RequireLive();
    for (auto& [key, method] : methods_)
        if (key == name) return method(*this, args);
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + className_ + "." + name);
}

void AndroidJavaObject::DefineMethod(const std::string& name, Method method) {
    for (auto& [key, existing] : methods_) {
        if (key == name) {
            existing = std::move(method);
            return;
        }
    }
    methods_.emplace_back(name, std::move(method));
}

// An unknown class fails here and not at the first call. The check reads className_ because the
// parameter has been moved from.
AndroidJavaClass::AndroidJavaClass(std::string className) : className_(std::move(className)) {
    RequireClass(className_);
}

JavaValue AndroidJavaClass::GetStaticField(const std::string& name) const {
    // Looked up afresh at each read: a class registered again takes effect on existing class
    // objects, and one since removed throws.
    for (const auto& [key, read] : RequireClass(className_).StaticFields)
        if (key == name) return read();
    throw AndroidJavaException("java.lang.NoSuchFieldError: " + className_ + "." + name);
}

JavaValue AndroidJavaClass::CallStaticMethod(const std::string& name, const JavaArgs& args) const {
    for (const auto& [key, method] : RequireClass(className_).StaticMethods)
        if (key == name) return method(args);
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + className_ + "." + name);
}

JavaObject AndroidJavaClass::NewObject(const std::string& className, const JavaArgs& args) {
    const ClassDefinition& definition = RequireClass(className);
    // A class may be registered for its static members alone. Calling an empty Construct would
    // throw std::bad_function_call, which handlers of AndroidJavaException do not catch.
    if (!definition.Construct) throw AndroidJavaException("java.lang.InstantiationException: " + className);
    return definition.Construct(args);
}

void ClassRegistry::Register(const std::string& className, ClassDefinition definition) {
    Classes()[className] = std::move(definition);
}

void ClassRegistry::Unregister(const std::string& className) {
    Classes().erase(className);
}

const ClassDefinition* ClassRegistry::Find(const std::string& className) {
    auto it = Classes().find(className);
    return it == Classes().end() ? nullptr : &it->second;
}

// The installed flag stays set, so the desktop classes do not come back by themselves; the
// registry is empty until Register or Reset.
void ClassRegistry::Clear() {
    Classes().clear();
}

void ClassRegistry::Reset() {
    Classes().clear();
    // Called outright because the install on first access happens once per context.
    InstallDesktopClasses();
}

} // namespace Android
