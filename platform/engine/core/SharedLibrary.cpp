/*
 * Opens libraries with dlopen and keeps each success in a map by file name, guarded by one mutex.
 * The map owns the objects and callers borrow them. A failure is not stored, so a later Open tries
 * again.
 */
#include "platform/engine/core/SharedLibrary.h"

#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>

namespace Engine {

SharedLibrary* SharedLibrary::Open(const std::string& fileName, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<SharedLibrary>> opened;
    std::lock_guard lock(mutex);
    if (auto it = opened.find(fileName); it != opened.end()) return it->second.get();
    // Its own symbols stay its own: nothing loaded later binds to them by accident.
    void* handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror clears its message when read, so one call has to serve both the test and the
        // text.
        const char* reason = ::dlerror();
        error = reason != nullptr ? reason : fileName + " cannot be opened";
        return nullptr;
    }
    auto library = std::unique_ptr<SharedLibrary>(new SharedLibrary(fileName, handle));
    return opened.emplace(fileName, std::move(library)).first->second.get();
}

void* SharedLibrary::Find(const char* name) const {
    return ::dlsym(handle_, name);
}

} // namespace Engine
