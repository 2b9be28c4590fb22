/*
 * Opens SDL2 and SDL2_ttf at run time and fills one table of function pointers for each. Sdl and
 * Ttf keep their outcome in a function-local static, which C++ initialises once even when threads
 * race, and hand out a pointer into it. A failed outcome is kept too, so a library missing at the
 * first call is not tried again in this process.
 */
#include "platform/engine/core/SdlLibraries.h"

#include "platform/engine/core/SharedLibrary.h"

namespace Engine::SdlLibraries {

namespace {

template <typename Functions> struct Loaded {
    Functions functions{};
    std::string error;
    bool ok = false;
};

Loaded<SdlFunctions> BindSdl() {
    Loaded<SdlFunctions> loaded;
    const SharedLibrary* library = SharedLibrary::Open(kSdl, loaded.error);
    if (library == nullptr) return loaded;
#define BRISEVALE_SDL_BIND(name) library->Bind("SDL_" #name, loaded.functions.name, loaded.error);
    BRISEVALE_SDL_FUNCTIONS(BRISEVALE_SDL_BIND)
#undef BRISEVALE_SDL_BIND
    loaded.ok = loaded.error.empty();
    return loaded;
}

Loaded<TtfFunctions> BindTtf() {
    Loaded<TtfFunctions> loaded;
    const SharedLibrary* library = SharedLibrary::Open(kTtf, loaded.error);
    if (library == nullptr) return loaded;
#define BRISEVALE_TTF_BIND(name) library->Bind("TTF_" #name, loaded.functions.name, loaded.error);
    BRISEVALE_TTF_FUNCTIONS(BRISEVALE_TTF_BIND)
#undef BRISEVALE_TTF_BIND
    // Found in SDL2, which SDL2_ttf links.
    library->Bind("SDL_GetError", loaded.functions.GetError, loaded.error);
    loaded.ok = loaded.error.empty();
    return loaded;
}

} // namespace

const SdlFunctions* Sdl(std::string& error) {
    static const Loaded<SdlFunctions> loaded = BindSdl();
    // `error` is written only on failure, so callers judge the outcome by the returned pointer.
    if (!loaded.ok) error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

const TtfFunctions* Ttf(std::string& error) {
    static const Loaded<TtfFunctions> loaded = BindTtf();
    if (!loaded.ok) error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

} // namespace Engine::SdlLibraries
