#pragma once

namespace Engine {

// What the Player needs of the outside world: events in, frames out. The engine state itself
// (objects, input, screen) never depends on which backend runs.
class IBackend {
public:
    virtual ~IBackend() = default;
    // Feeds what happened since the last call into Input, Screen and Application (a close
    // request becomes Application::Quit).
    virtual void PollEvents() = 0;
    // Shows the frame just computed.
    virtual void Present() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool IsHeadless() const = 0;
};

} // namespace Engine
