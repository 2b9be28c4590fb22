#pragma once

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace KorvaneModules::ContentManifest {

class IDatabaseName {
public:
    virtual ~IDatabaseName() = default;
    virtual const std::string& Name() const = 0;
};

// The database of a type is named after the type: its short name and ".asset".
class TypeDatabaseName final : public IDatabaseName {
public:
    explicit TypeDatabaseName(std::string shortTypeName) : name_(std::move(shortTypeName) + ".asset") {}
    const std::string& Name() const override { return name_; }

private:
    std::string name_;
};

class TypeAssetName {
public:
    // One name object per type for the whole run.
    template <class T> static const IDatabaseName& GetAssetName() {
        auto& names = Names();
        auto& name = names[std::type_index(typeid(T))];
        if (!name) name = std::make_unique<TypeDatabaseName>(ShortName(typeid(T).name()));
        return *name;
    }

private:
    static std::map<std::type_index, std::unique_ptr<IDatabaseName>>& Names() {
        static std::map<std::type_index, std::unique_ptr<IDatabaseName>> names;
        return names;
    }
    // The demangled name after its last namespace.
    static std::string ShortName(const char* mangled) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : mangled;
        const auto colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }
};

} // namespace KorvaneModules::ContentManifest
