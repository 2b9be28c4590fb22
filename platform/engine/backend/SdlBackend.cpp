#include "platform/engine/backend/SdlBackend.h"

#include "platform/engine/backend/DesktopUrlOpener.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlAudioSink.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/backend/ShownPicture.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/SdlLibraries.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Clipboard.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

KeyCode ToKeyCode(SDL_Keycode key) {
    // Printable keys share their ASCII value; letters arrive lower-case.
    if (key >= 8 && key <= 127) {
        if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
        return static_cast<KeyCode>(key);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    }
    switch (key) {
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE:
        return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
        return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS:
        return KeyCode::KeypadEquals;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_NUMLOCKCLEAR:
        return KeyCode::Numlock;
    case SDLK_CAPSLOCK:
        return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK:
        return KeyCode::ScrollLock;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    default:
        return KeyCode::None;
    }
}

int ToMouseButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// How many pictures the window drew, whole and in part, and how many of them moved only ambient
// motion: written, when BRISEVALE_PICTURE_COUNTS names a file, to that file a few times a second,
// for bench/window-at-rest to read the pictures a second of a screen at rest; and, at each picture
// drawn whole, what it drew, to the file's name with ".drawn" added: each command's source, a line
// each, with "ambient" and "covers" after a tab where they hold, for the bench to tell the screen.
struct PictureCounts {
    long long whole = 0;
    long long partial = 0;
    long long ambient = 0;
    std::string file = [] {
        const char* named = std::getenv("BRISEVALE_PICTURE_COUNTS");
        return std::string(named != nullptr ? named : "");
    }();
    double reportedAt = -1.0;

    // Whole or not at all: a reader never sees half a file.
    static void Write(const std::string& path, const std::string& text) {
        const std::string temp = path + ".new";
        std::FILE* out = std::fopen(temp.c_str(), "w");
        if (out == nullptr) return;
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        if (std::fclose(out) == 0 && written) std::rename(temp.c_str(), path.c_str());
    }

    void Report(double now, const DrawList& drawn, bool drewWhole) {
        if (file.empty()) return;
        if (drewWhole) {
            std::string lines;
            for (const DrawCommand& command : drawn.commands) {
                lines += command.source;
                if (command.ambient) lines += "\tambient";
                if (command.covers) lines += "\tcovers";
                lines += '\n';
            }
            Write(file + ".drawn", lines);
        }
        if (now - reportedAt < 0.25) return;
        reportedAt = now;
        char line[128];
        std::snprintf(line, sizeof line, "%.3f %lld %lld %lld\n", now, whole, partial, ambient);
        Write(file, line);
    }
};

} // namespace

struct SdlBackend::Impl {
    explicit Impl(const SdlFunctions& functions) : sdl(functions) {}

    const SdlFunctions& sdl;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlSceneRenderer> scene; // released before the renderer it draws with
    std::shared_ptr<SdlAudioSink> audio;     // null when there is no sound device
    int width = 0;
    int height = 0;
    // SDL finger ids are arbitrary 64-bit numbers; the game sees small ones, lowest free first.
    std::map<SDL_FingerID, int> fingers;
    // The room each frame draws in; it outlives the picture kept below, which gives its room back.
    FrameScratch frame;
    // What the window shows: a frame that would draw the same is not drawn again.
    ShownPicture shown;
    const std::chrono::steady_clock::time_point opened = std::chrono::steady_clock::now();
    Color shownClear;
    bool polledEvents = false;
    bool presentedNew = false;
    bool presentedAmbientOnly = false; // the new picture moved only ambient motion
    // The picture the window shows, kept at the window's size; null when the renderer has none.
    SDL_Texture* picture = nullptr;
    int pictureWidth = 0;
    int pictureHeight = 0;
    bool pictureFailed = false;
    PictureCounts counts;

    SDL_Texture* Picture() {
        int w = 0;
        int h = 0;
        sdl.GetRendererOutputSize(renderer, &w, &h);
        if (picture != nullptr && (w != pictureWidth || h != pictureHeight)) {
            sdl.DestroyTexture(picture);
            picture = nullptr;
            shown.Forget();
        }
        if (picture != nullptr || pictureFailed || w < 1 || h < 1) return picture;
        picture = sdl.CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (picture == nullptr) {
            // Every picture is then drawn whole, straight into the window.
            pictureFailed = true;
            Debug::LogWarning(std::string("The window redraws whole pictures: ") + sdl.GetError());
            return nullptr;
        }
        pictureWidth = w;
        pictureHeight = h;
        shown.Forget();
        return picture;
    }

    ~Impl() {
        if (audio && AudioOutput::Sink() == audio.get()) AudioOutput::SetSink(nullptr);
        audio.reset();
        Input::SetMouseActsAsTouch(false);
        scene.reset();
        if (picture) sdl.DestroyTexture(picture);
        if (renderer) sdl.DestroyRenderer(renderer);
        if (window) sdl.DestroyWindow(window);
        sdl.QuitSubSystem(SDL_INIT_VIDEO);
        // The last subsystem out shuts SDL down (and its session-bus connection with it).
        if (sdl.WasInit(SDL_INIT_EVERYTHING) == 0) sdl.Quit();
    }

    int FingerFor(SDL_FingerID id, bool create) {
        if (auto it = fingers.find(id); it != fingers.end()) return it->second;
        if (!create) return -1;
        // Touch 0 belongs to the mouse while its left button is held.
        int n = Input::mouseTouchHeld() ? 1 : 0;
        while (std::ranges::any_of(fingers, [n](const auto& entry) { return entry.second == n; }))
            ++n;
        fingers[id] = n;
        return n;
    }

    Vector2 ToScreen(float x, float y) const { return {x, static_cast<float>(height) - y}; }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    // A player at a desktop follows links in the desktop's browser.
    Application::SetURLOpener(&DesktopUrlOpener::Open);
}
SdlBackend::~SdlBackend() {
    Application::SetURLOpener(nullptr);
    Clipboard::SetSink(nullptr);
}

namespace {

// Xlib ends the process from inside the event poll when the display goes away (the session ended,
// the server died), and the static teardown then runs under the live game. Leave as a kill does
// instead: what the game keeps is written as it changes.
[[noreturn]] int DisplayLost(void*) {
    static constexpr char message[] = "brisevale: the display went away; quitting\n";
    [[maybe_unused]] const ssize_t written = ::write(2, message, sizeof message - 1);
    std::_Exit(1);
}

// Only where SDL already loaded Xlib: a Wayland session maps nothing more for this.
void LeaveQuietlyWhenTheDisplayGoes() {
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    using IOErrorHandler = int (*)(void*);
    using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
    if (auto set = reinterpret_cast<SetIOErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"))) set(DisplayLost);
    ::dlclose(xlib);
}

// Whether the renderer's OpenGL is a software rasteriser (Mesa's llvmpipe, softpipe or swrast).
bool DrawsInSoftware(const SdlFunctions& sdl, SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (sdl.GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
    if (std::string_view(info.name).find("opengl") == std::string_view::npos) return false;
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(sdl.GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    if (name == nullptr) return false;
    const std::string_view gl(reinterpret_cast<const char*>(name));
    return gl.find("llvmpipe") != std::string_view::npos || gl.find("softpipe") != std::string_view::npos ||
           gl.find("Software Rasterizer") != std::string_view::npos ||
           gl.find("swrast") != std::string_view::npos;
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const std::string& title, int width, int height) {
    std::string error;
    const SdlFunctions* loaded = SdlLibraries::Sdl(error);
    if (loaded == nullptr) {
        Debug::LogError("SDL video initialisation failed: " + error);
        return nullptr;
    }
    const SdlFunctions& sdl = *loaded;
    // Input makes its own mouse from touches; SDL must not add a second one.
    sdl.SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl.SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("SDL video initialisation failed: ") + sdl.GetError());
        return nullptr;
    }
    LeaveQuietlyWhenTheDisplayGoes();
    auto impl = std::make_unique<Impl>(sdl);
    impl->window = sdl.CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (impl->window == nullptr) {
        Debug::LogError(std::string("Opening the window failed: ") + sdl.GetError());
        return nullptr;
    }
    impl->renderer = sdl.CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    if (impl->renderer != nullptr && DrawsInSoftware(sdl, impl->renderer)) {
        // OpenGL drawn by the processor (a display without a GPU, Xvfb) copies and shows the whole
        // window through its rasteriser at every picture, however little changed: SDL's own
        // software renderer, shown straight to the display, costs a small part of that.
        sdl.DestroyRenderer(impl->renderer);
        impl->renderer = nullptr;
        sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (impl->renderer == nullptr)
        impl->renderer = sdl.CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (impl->renderer == nullptr) {
        Debug::LogError(std::string("Creating the renderer failed: ") + sdl.GetError());
        return nullptr;
    }
    impl->scene = std::make_unique<SdlSceneRenderer>(impl->renderer);
    sdl.GetWindowSize(impl->window, &impl->width, &impl->height);
    sdl.StartTextInput();
    // A window without a sound device still runs; the sources play virtually.
    impl->audio = SdlAudioSink::Create();
    if (impl->audio) AudioOutput::SetSink(impl->audio);
    Input::SetMouseActsAsTouch(true);
    Clipboard::SetSink([set = sdl.SetClipboardText](const std::string& text) { set(text.c_str()); });
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

int SdlBackend::width() const {
    return impl_->width;
}
int SdlBackend::height() const {
    return impl_->height;
}

void SdlBackend::PollEvents() {
    Impl& s = *impl_;
    SDL_Event e;
    s.polledEvents = false;
    while (s.sdl.PollEvent(&e) != 0) {
        s.polledEvents = true;
        switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The kept picture's pixels are gone with the renderer's.
            s.shown.Forget();
            break;
        case SDL_WINDOWEVENT:
            // Whatever happened to the window, its next frame is drawn whole.
            s.shown.Forget();
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                s.width = e.window.data1;
                s.height = e.window.data2;
                Screen::SetResolution(s.width, s.height);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Application::SetFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Application::SetFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                Application::SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                Application::SetPaused(false);
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::QueueMousePosition(
                s.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = ToMouseButton(e.button.button);
            if (button < 0) break;
            Input::QueueMousePosition(
                s.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            Input::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            Input::QueueMouseScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int finger = s.FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (finger < 0) break;
            const Vector2 at = s.ToScreen(e.tfinger.x * static_cast<float>(s.width),
                                          e.tfinger.y * static_cast<float>(s.height));
            if (e.type == SDL_FINGERDOWN) {
                Input::QueueTouchDown(finger, at);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::QueueTouchMove(finger, at);
            } else {
                Input::QueueTouchUp(finger, at);
                s.fingers.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat != 0) break;
            const KeyCode key = ToKeyCode(e.key.keysym.sym);
            if (key != KeyCode::None) Input::QueueKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            Input::QueueText(e.text.text);
            break;
        default:
            break;
        }
    }
}

void SdlBackend::Present() {
    Impl& s = *impl_;
    DrawList list = DrawList::Build(s.frame);
    const bool sameClear =
        s.shownClear.r == clearColor_.r && s.shownClear.g == clearColor_.g && s.shownClear.b == clearColor_.b;
    // A still screen costs the frame's building only: the window keeps showing what it shows.
    std::optional<std::vector<std::size_t>> changed;
    const ShownPicture::Change change =
        sameClear ? s.shown.Compare(list, &changed) : ShownPicture::Change::Other;
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.opened).count();
    s.presentedNew = change != ShownPicture::Change::None;
    s.presentedAmbientOnly = change == ShownPicture::Change::AmbientOnly;
    if (!s.presentedNew || (s.presentedAmbientOnly && !s.shown.AmbientDue(now))) return;
    // The picture is drawn into a texture that keeps it, so that the next one redraws only where
    // it differs; the window, whose own pixels a renderer need not keep, gets a copy of it whole.
    SDL_Texture* picture = s.Picture();
    // A new texture, or none, holds nothing of the picture the comparison was made with.
    if (picture == nullptr || !s.shown.holds()) changed.reset();
    if (!changed) s.shown.Forget();
    s.sdl.SetRenderTarget(s.renderer, picture);
    const bool drewWhole = s.scene->DrawOver(s.shown, list, clearColor_, changed);
    ++(drewWhole ? s.counts.whole : s.counts.partial);
    if (s.presentedAmbientOnly) ++s.counts.ambient;
    if (picture != nullptr) {
        s.sdl.SetRenderTarget(s.renderer, nullptr);
        s.sdl.RenderCopy(s.renderer, picture, nullptr, nullptr);
    }
    s.sdl.RenderPresent(s.renderer);
    s.shownClear = clearColor_;
    s.counts.Report(now, list, drewWhole);
    s.shown.Keep(std::move(list), now);
}

bool SdlBackend::FrameChanged() const {
    return (impl_->presentedNew && !impl_->presentedAmbientOnly) || impl_->polledEvents;
}

bool SdlBackend::AmbientMoving() const {
    return impl_->presentedAmbientOnly;
}

bool SdlBackend::WaitForEvent(double seconds) {
    const int ms = seconds > 0.0 ? static_cast<int>(seconds * 1000.0) : 0;
    return impl_->sdl.WaitEventTimeout(nullptr, ms) != 0;
}

} // namespace Engine
