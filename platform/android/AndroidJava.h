#pragma once

#include "platform/system/Exceptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// The bridge to Android classes, as the game's code calls it: create an object by class name,
// read static or instance fields by name, call static or instance methods by name with boxed
// arguments. On the desktop every class name resolves to a desktop implementation registered in
// the ClassRegistry (see DesktopClasses.h); an unknown class, method or field raises an
// AndroidJavaException as the device's bridge does.
namespace Android {

class AndroidJavaObject;
using JavaObject = std::shared_ptr<AndroidJavaObject>;
// A boxed argument or result; the empty alternative is Java's null.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

class AndroidJavaException : public System::Exception {
public:
    explicit AndroidJavaException(const std::string& message) : System::Exception(message) {}
};

// Unboxes a result to the type the caller asked for; a mismatch is a bridge failure.
template <class T> T Unbox(const JavaValue& value);

class AndroidJavaObject : public std::enable_shared_from_this<AndroidJavaObject> {
public:
    using Method = std::function<JavaValue(AndroidJavaObject& self, const JavaArgs& args)>;

    explicit AndroidJavaObject(std::string className) : className_(std::move(className)) {}
    virtual ~AndroidJavaObject() = default;

    const std::string& ClassName() const { return className_; }

    JavaValue GetField(const std::string& name) const;
    void SetField(const std::string& name, JavaValue value);
    bool HasField(const std::string& name) const;
    JavaValue CallMethod(const std::string& name, const JavaArgs& args = {});
    void DefineMethod(const std::string& name, Method method);

    template <class T> T Get(const std::string& name) const { return Unbox<T>(GetField(name)); }
    template <class T = void, class... A> T Call(const std::string& name, A&&... args) {
        JavaValue result = CallMethod(name, JavaArgs{JavaValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<T>) return Unbox<T>(result);
    }

    // Releases the handle; a disposed object refuses every further use.
    void Dispose() { disposed_ = true; }
    bool IsDisposed() const { return disposed_; }

private:
    void RequireLive() const;

    std::string className_;
    std::vector<std::pair<std::string, JavaValue>> fields_;
    std::vector<std::pair<std::string, Method>> methods_;
    bool disposed_ = false;
};

// A class object: static fields and methods, and construction by class name.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className);
    const std::string& ClassName() const { return className_; }

    JavaValue GetStaticField(const std::string& name) const;
    JavaValue CallStaticMethod(const std::string& name, const JavaArgs& args = {}) const;

    template <class T> T GetStatic(const std::string& name) const { return Unbox<T>(GetStaticField(name)); }
    template <class T = void, class... A> T CallStatic(const std::string& name, A&&... args) const {
        JavaValue result = CallStaticMethod(name, JavaArgs{JavaValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<T>) return Unbox<T>(result);
    }

    // A new instance of the class, built by its registered constructor.
    static JavaObject NewObject(const std::string& className, const JavaArgs& args = {});

private:
    std::string className_;
};

// What a class name resolves to.
struct ClassDefinition {
    std::function<JavaObject(const JavaArgs& args)> Construct;
    std::vector<std::pair<std::string, std::function<JavaValue()>>> StaticFields;
    std::vector<std::pair<std::string, std::function<JavaValue(const JavaArgs& args)>>> StaticMethods;
};

class ClassRegistry {
public:
    // Registers or replaces a class.
    static void Register(const std::string& className, ClassDefinition definition);
    static void Unregister(const std::string& className);
    static const ClassDefinition* Find(const std::string& className);
    static void Clear();
    // Only the desktop classes again, as at start.
    static void Reset();
};

template <class T> T Unbox(const JavaValue& value) {
    if constexpr (std::is_same_v<T, JavaValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
        if (const auto* l = std::get_if<std::int64_t>(&value)) return *l;
    } else if constexpr (std::is_same_v<T, double>) {
        if (const auto* f = std::get_if<float>(&value)) return *f;
        if (const auto* d = std::get_if<double>(&value)) return *d;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (const auto* s = std::get_if<std::string>(&value)) return *s;
        // A null string reads as empty text: the game treats null and empty answers alike.
        if (std::holds_alternative<std::monostate>(value)) return std::string();
    } else if constexpr (std::is_same_v<T, JavaObject>) {
        if (const auto* o = std::get_if<JavaObject>(&value)) return *o;
        if (std::holds_alternative<std::monostate>(value)) return nullptr;
    } else {
        if (const auto* t = std::get_if<T>(&value)) return *t;
    }
    throw AndroidJavaException("java.lang.ClassCastException: unexpected result type");
}

} // namespace Android
