#pragma once

#include "platform/engine/backend/IBackend.h"
#include "platform/engine/loop/Screen.h"

namespace Engine {

// Draws nothing and receives no events: input comes only from the Input queue.
class HeadlessBackend final : public IBackend {
public:
    HeadlessBackend(int width = Screen::kDefaultWidth, int height = Screen::kDefaultHeight)
        : width_(width), height_(height) {}

    void PollEvents() override {}
    void Present() override { ++presentedFrames_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool IsHeadless() const override { return true; }

    int presentedFrames() const { return presentedFrames_; }

private:
    int width_;
    int height_;
    int presentedFrames_ = 0;
};

} // namespace Engine
