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
    // Whether the last Present showed another picture than the one before it, or the last
    // PollEvents took any event: a window's loop rests while neither happens. A picture that
    // differs only in ambient motion (renderers that say so) does not count: a resting loop keeps
    // drawing it at its ambient rate. A backend that cannot tell says it changed.
    virtual bool FrameChanged() const { return true; }
    // Whether the last Present found ambient motion moving where it shows: a resting loop then
    // steps frames at the ambient rate.
    virtual bool AmbientMoving() const { return false; }
    // Waits until an event arrives or `seconds` pass, leaving the event for PollEvents; true when
    // one is waiting. A backend without events waits for nothing.
    virtual bool WaitForEvent(double seconds) {
        (void)seconds;
        return false;
    }
};

} // namespace Engine
