#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// The hot-fix runtime: loads one code module's patch and unloads one module's patches. The desktop
// game carries no patchable method bodies, so this one records what is loaded and never runs the
// downloaded bytes; it only reads the patch's manifest, which names the module:
//
//   BRVPATCH 1\n
//   module <name>\n
//   <the patch body, opaque>
//
// A patch without that manifest (or with an empty or over-long module name) is refused with an
// error, as the device runtime refuses a patch it cannot read.
namespace Sdk::Hotfix {

class HotfixLoadException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IHotfixRuntime {
public:
    virtual ~IHotfixRuntime() = default;
    // Loads the patch over what is loaded; `checkNew` asks the runtime to check the patch against
    // the running code first.
    virtual void Load(std::span<const std::uint8_t> patch, bool checkNew) = 0;
    // Drops every patch of the module; nothing loaded is no error.
    virtual void Unload(const std::string& module) = 0;
};

class HotfixRuntime final : public IHotfixRuntime {
public:
    static constexpr const char* Magic = "BRVPATCH 1";
    static constexpr std::size_t MaxModuleNameBytes = 255;

    // The process's runtime.
    static HotfixRuntime& Default();

    void Load(std::span<const std::uint8_t> patch, bool checkNew) override;
    void Unload(const std::string& module) override;

    // The module a patch names; raises HotfixLoadException for one without a valid manifest.
    static std::string ReadModuleName(std::span<const std::uint8_t> patch);
    // A patch's bytes for `module` with `body` after the manifest (tools and tests).
    static std::vector<std::uint8_t> Write(const std::string& module, const std::string& body);

    std::vector<std::string> LoadedModules() const;
    // How many loads have succeeded since the start (or the last Reset).
    int LoadCount() const;
    // Makes the next unloads of `module` fail, as a device runtime whose module is busy does.
    void FailUnloadOf(const std::string& module);
    void Reset();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> loaded_;
    std::set<std::string> failingUnloads_;
    int loadCount_ = 0;
};

} // namespace Sdk::Hotfix
