#pragma once

#include "devtools/console/TouchConsoleProSystemBuilder.h"
#include "platform/engine/core/Forward.h"

#include <memory>

namespace Code::BootStrapping {

// A dim layer over every screen, under the console: the fade shows it, the input switch makes it
// take every tap so none reaches the game. Made on first use.
class TouchConsoleScreenCover {
public:
    static constexpr const char* ObjectName = "DevelopmentConsoleCover";
    static constexpr int SortingOrder = 32050;
    static constexpr float DimAlpha = 0.8f;

    void SetDimmed(bool dimmed);
    void SetBlocking(bool blocking);
    bool IsDimmed() const { return dimmed_; }
    bool IsBlocking() const { return blocking_; }
    // Null until the cover is needed.
    Engine::GameObject* Object() const;

private:
    void Apply();

    bool dimmed_ = false;
    bool blocking_ = false;
    std::shared_ptr<void> view_;
};

// The console's screen dimming.
class CameraFadeForTouchConsole final : public KorvaneModules::TouchConsolePro::ICameraFade {
public:
    explicit CameraFadeForTouchConsole(std::shared_ptr<TouchConsoleScreenCover> cover)
        : cover_(std::move(cover)) {}
    void FadeOut() override { cover_->SetDimmed(true); }
    void FadeIn() override { cover_->SetDimmed(false); }

private:
    std::shared_ptr<TouchConsoleScreenCover> cover_;
};

// The console's input blocking: while the console is open, taps stop at the cover.
class TouchConsoleInputImplementation final : public KorvaneModules::TouchConsolePro::IInput {
public:
    explicit TouchConsoleInputImplementation(std::shared_ptr<TouchConsoleScreenCover> cover)
        : cover_(std::move(cover)) {}
    void EnableInput() override { cover_->SetBlocking(false); }
    void DisableInput() override { cover_->SetBlocking(true); }

private:
    std::shared_ptr<TouchConsoleScreenCover> cover_;
};

} // namespace Code::BootStrapping
