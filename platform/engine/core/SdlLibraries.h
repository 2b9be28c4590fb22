/*
 * Two macro lists name the SDL2 and SDL2_ttf functions the engine calls, and the structs below
 * turn each listed name into a typed function pointer. SdlLibraries.cpp expands the same lists a
 * second time to look the symbols up, so the members and their bindings cannot drift apart. Code
 * that needs SDL calls SdlLibraries::Sdl or SdlLibraries::Ttf, tests the result for null, and then
 * calls through the table. The SDL headers supply types here: decltype does not evaluate its
 * operand, so naming a function in it leaves no reference for the linker to resolve.
 */
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <string>

namespace Engine {

// SDL2 and SDL2_ttf are opened the first time a window, an offscreen drawing or a font file needs
// them, not linked: with what they pull in (the display servers' clients, the sound servers', the
// session bus) they were most of the libraries a start mapped, and a headless run never uses
// them. Only the .cpp files that talk to SDL include this header.
//
// Each table holds the functions of its library that the engine calls, named without the
// library's prefix.
#define BRISEVALE_SDL_FUNCTIONS(X)                                                                           \
    X(SetHint)                                                                                               \
    X(InitSubSystem)                                                                                         \
    X(QuitSubSystem)                                                                                         \
    X(WasInit)                                                                                               \
    X(Quit)                                                                                                  \
    X(GetError)                                                                                              \
    X(CreateWindow)                                                                                          \
    X(DestroyWindow)                                                                                         \
    X(GetWindowSize)                                                                                         \
    X(CreateRenderer)                                                                                        \
    X(CreateSoftwareRenderer)                                                                                \
    X(DestroyRenderer)                                                                                       \
    X(GetRendererOutputSize)                                                                                 \
    X(GetRendererInfo)                                                                                       \
    X(GL_GetProcAddress)                                                                                     \
    X(SetRenderDrawColor)                                                                                    \
    X(SetRenderDrawBlendMode)                                                                                \
    X(RenderClear)                                                                                           \
    X(RenderFillRect)                                                                                        \
    X(RenderGeometry)                                                                                        \
    X(RenderCopy)                                                                                            \
    X(RenderCopyF)                                                                                           \
    X(SetRenderTarget)                                                                                       \
    X(RenderSetClipRect)                                                                                     \
    X(RenderPresent)                                                                                         \
    X(CreateTexture)                                                                                         \
    X(CreateTextureFromSurface)                                                                              \
    X(UpdateTexture)                                                                                         \
    X(DestroyTexture)                                                                                        \
    X(SetTextureBlendMode)                                                                                   \
    X(SetTextureScaleMode)                                                                                   \
    X(SetTextureColorMod)                                                                                    \
    X(SetTextureAlphaMod)                                                                                    \
    X(CreateRGBSurfaceWithFormat)                                                                            \
    X(FreeSurface)                                                                                           \
    X(LockSurface)                                                                                           \
    X(UnlockSurface)                                                                                         \
    X(PollEvent)                                                                                             \
    X(WaitEventTimeout)                                                                                      \
    X(StartTextInput)                                                                                        \
    X(SetClipboardText)                                                                                      \
    X(ShowSimpleMessageBox)                                                                                  \
    X(ShowMessageBox)                                                                                        \
    X(NewAudioStream)                                                                                        \
    X(AudioStreamPut)                                                                                        \
    X(AudioStreamFlush)                                                                                      \
    X(AudioStreamAvailable)                                                                                  \
    X(AudioStreamGet)                                                                                        \
    X(FreeAudioStream)

// One entry added here yields both the member and its binding, with no other edit. It is also a
// new requirement: when the installed library lacks that symbol, Ttf returns null for the whole
// table, not just for that function. WasInit and Quit stand in the SDL list as well, which is no
// clash because each list fills its own struct. Each line but the last must end in a backslash, or
// the list stops there.
#define BRISEVALE_TTF_FUNCTIONS(X)                                                                           \
    X(Init)                                                                                                  \
    X(WasInit)                                                                                               \
    X(Quit)                                                                                                  \
    X(OpenFont)                                                                                              \
    X(CloseFont)                                                                                             \
    X(SetFontStyle)                                                                                          \
    X(FontHeight)                                                                                            \
    X(FontAscent)                                                                                            \
    X(GlyphIsProvided32)                                                                                     \
    X(GlyphMetrics32)                                                                                        \
    X(SizeUTF8)                                                                                              \
    X(RenderUTF8_Blended)

// Loaded value-initialises its table, so each pointer starts out null until Bind sets it. Sdl
// hands the table out only when the whole list was found, so its users need no null check on
// single members. A member written here by hand, outside the list, would need its own Bind call in
// BindSdl and would otherwise stay null.
struct SdlFunctions {
// X(Quit) becomes `decltype(&::SDL_Quit) Quit;`, so a call with wrong arguments fails to compile
// just as a direct call would. An entry must name a real function, not a macro alias:
// SDL_BlitSurface would take its type from the function behind it, yet be looked up under the
// alias, which the library does not export.
#define BRISEVALE_SDL_MEMBER(name) decltype(&::SDL_##name) name;
    BRISEVALE_SDL_FUNCTIONS(BRISEVALE_SDL_MEMBER)
#undef BRISEVALE_SDL_MEMBER
};

// A table of its own lets SDL2_ttf be absent while SDL2 still works: only Ttf then returns null.
// GetError stays out of the list because the list's macros would look for TTF_GetError, which
// SDL_ttf.h defines as a macro for SDL_GetError. BindTtf therefore binds it by hand, before it
// decides whether the table is complete.
struct TtfFunctions {
#define BRISEVALE_TTF_MEMBER(name) decltype(&::TTF_##name) name;
    BRISEVALE_TTF_FUNCTIONS(BRISEVALE_TTF_MEMBER)
#undef BRISEVALE_TTF_MEMBER
    // SDL2_ttf reports its errors through SDL's.
    decltype(&::SDL_GetError) GetError;
};

namespace SdlLibraries {

// A soname without a slash, so dlopen looks for it along the loader's usual search path. The
// string is also the key under which SharedLibrary keeps the opened library, and it begins the
// message for a missing symbol, as in "libSDL2-2.0.so.0 has no SDL_RenderGeometry".
inline constexpr const char* kSdl = "libSDL2-2.0.so.0";
// The loader maps SDL2 along with this library as its dependency, so Ttf works whether or not Sdl
// was called before.
inline constexpr const char* kTtf = "libSDL2_ttf-2.0.so.0";

// The library's functions, opened and bound on the first call from any thread; null, with the
// loader's reason in `error`, when the library cannot be opened or lacks one of them. Later calls
// give the same answer.
const SdlFunctions* Sdl(std::string& error);
// Binding runs no SDL function, so initialising the library, with TTF_Init through the table's
// Init, remains the caller's task. The table belongs to a static inside the function and must not
// be deleted.
const TtfFunctions* Ttf(std::string& error);

} // namespace SdlLibraries

} // namespace Engine
