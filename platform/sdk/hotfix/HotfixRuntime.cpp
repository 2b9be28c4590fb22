/*
 * Keeps a mutex-guarded list of loaded module names and a count of loads. Load takes the name from
 * the patch's manifest and ignores the body, Unload removes the name, and Write produces the
 * layout that ReadModuleName parses.
 */
#include "platform/sdk/hotfix/HotfixRuntime.h"

#include <algorithm>
#include <string_view>

namespace Sdk::Hotfix {

HotfixRuntime& HotfixRuntime::Default() {
    static HotfixRuntime runtime;
    return runtime;
}

std::string HotfixRuntime::ReadModuleName(std::span<const std::uint8_t> patch) {
    const std::string_view text(reinterpret_cast<const char*>(patch.data()), patch.size());
    const std::string magicLine = std::string(Magic) + "\n";
    if (!text.starts_with(magicLine)) throw HotfixLoadException("The patch has no manifest");
    std::string_view rest = text.substr(magicLine.size());
    constexpr std::string_view modulePrefix = "module ";
    const auto end = rest.find('\n');
    // The prefix holds no newline, so once it matches, `end` is at least 7 and the length below
    // cannot wrap. For "module Foo" the newline is at 10, giving 3 characters from offset 7.
    if (!rest.starts_with(modulePrefix) || end == std::string_view::npos)
        throw HotfixLoadException("The patch's manifest names no module");
    const std::string_view name = rest.substr(modulePrefix.size(), end - modulePrefix.size());
    // The cast lets bytes from 0x80 up pass, as in UTF-8 names; as signed chars they would count
    // as control characters. A carriage return before the newline is refused.
    if (name.empty() || name.size() > MaxModuleNameBytes ||
        std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        throw HotfixLoadException("The patch's module name is not valid");
    return std::string(name);
}

std::vector<std::uint8_t> HotfixRuntime::Write(const std::string& module, const std::string& body) {
    const std::string text = std::string(Magic) + "\nmodule " + module + "\n" + body;
    return {text.begin(), text.end()};
}

void HotfixRuntime::Load(std::span<const std::uint8_t> patch, bool /*checkNew*/) {
    // Parsed before anything changes, so a refused patch throws with the list and the count
    // untouched.
    const std::string module = ReadModuleName(patch);
    std::lock_guard lock(mutex_);
    // A repeated module keeps its first place but still counts: loading A, B, A leaves A, B and a
    // count of 3.
    if (std::find(loaded_.begin(), loaded_.end(), module) == loaded_.end()) loaded_.push_back(module);
    ++loadCount_;
}

void HotfixRuntime::Unload(const std::string& module) {
    std::lock_guard lock(mutex_);
    // Thrown before the erase, so the module stays listed. The mark is not used up: unloads of it
    // keep failing until Reset.
    if (failingUnloads_.contains(module))
        throw HotfixLoadException("The module " + module + " cannot be unloaded now");
    std::erase(loaded_, module);
}

std::vector<std::string> HotfixRuntime::LoadedModules() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

int HotfixRuntime::LoadCount() const {
    std::lock_guard lock(mutex_);
    return loadCount_;
}

void HotfixRuntime::FailUnloadOf(const std::string& module) {
    std::lock_guard lock(mutex_);
    failingUnloads_.insert(module);
}

void HotfixRuntime::Reset() {
    std::lock_guard lock(mutex_);
    loaded_.clear();
    failingUnloads_.clear();
    loadCount_ = 0;
}

} // namespace Sdk::Hotfix
