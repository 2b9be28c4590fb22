#pragma once

#include <string>

namespace Engine {

// A system library that the game opens when a feature first needs it instead of linking it, so
// that no start waits for the dynamic loader to map it and everything it pulls in. An opened
// library stays open for the rest of the process: its threads and callbacks may outlive any user.
class SharedLibrary {
public:
    // The library by its file name (its soname); null, with the loader's reason in `error`, when
    // it cannot be opened. Safe from any thread; each library is opened once.
    static SharedLibrary* Open(const std::string& fileName, std::string& error);

    // Points `function` at the library's `name`, or at null; the first name missing goes into
    // `error`, so that a table of functions is bound in one go and checked once.
    template <typename Function> void Bind(const char* name, Function& function, std::string& error) const {
        function = reinterpret_cast<Function>(Find(name));
        if (function == nullptr && error.empty()) error = fileName_ + " has no " + name;
    }

private:
    SharedLibrary(std::string fileName, void* handle) : fileName_(std::move(fileName)), handle_(handle) {}
    void* Find(const char* name) const;

    std::string fileName_;
    void* handle_;
};

} // namespace Engine
