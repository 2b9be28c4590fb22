#pragma once

#include "platform/engine/backend/IBackend.h"
#include "platform/engine/math/Color.h"

#include <memory>
#include <string>

namespace Engine {

// A desktop window over SDL2: mouse, touch and keys into Input (the mouse's left button also
// acts as touch 0, so touch-driven code works on the desktop), the close button into quit,
// focus and minimise into focus and pause, and sound through SDL2_mixer when a device opens.
// SDL stays inside the .cpp.
class SdlBackend final : public IBackend {
public:
    // Null, with the reason logged, when no window can be opened.
    static std::unique_ptr<SdlBackend> Create(const std::string& title, int width = 540, int height = 960);
    ~SdlBackend() override;

    void PollEvents() override;
    void Present() override;
    int width() const override;
    int height() const override;
    bool IsHeadless() const override { return false; }
    bool FrameChanged() const override;
    bool AmbientMoving() const override;
    bool WaitForEvent(double seconds) override;

    void SetClearColor(Color color) { clearColor_ = color; }

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    Color clearColor_{0.12f, 0.14f, 0.22f, 1.0f};
};

} // namespace Engine
