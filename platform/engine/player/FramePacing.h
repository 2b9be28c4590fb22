#pragma once

namespace Engine {

// When a window's loop steps its next frame. While anything on screen moves or input comes, every
// frame at the target rate; once a run of frames has shown nothing new and taken no input, the
// loop rests: it waits for input and steps only a few frames a second, so that what time alone
// starts (a timer running out, a routine waiting on seconds, an answer from the network) still
// shows, and the first frame that shows something new brings the full rate back. Ambient motion
// alone keeps a resting loop at a rate of its own, as smooth as it needs. A change at rest
// that no input started and that stops at once (a countdown's tick) rests again after a few still
// frames instead of half a second: a countdown on a still screen would otherwise keep the window
// at the full rate half the time.
class FramePacing {
public:
    // Half a second at 60 frames a second: a pause inside an animation does not rest.
    static constexpr int kStillFramesBeforeRest = 30;
    // At rest, the longest a change that no input started waits to be seen.
    static constexpr double kRestFrameSeconds = 0.1;
    // At rest while ambient motion moves on screen (drifting petals, a pulsing button), the frames
    // come this often instead, for it to move smoothly: each such picture is drawn only where it
    // moved.
    static constexpr double kAmbientFrameSeconds = 1.0 / 24.0;
    // The still frames at the full rate after a change at rest, before the loop rests again; a
    // frame among them that shows something new too keeps the full rate (an animation started).
    static constexpr int kStillFramesAfterChangeAtRest = 3;

    // After each frame: whether it showed a new picture or the window had input.
    void FrameDone(bool changed) {
        if (!changed)
            ++stillFrames_;
        else
            stillFrames_ = resting() ? kStillFramesBeforeRest - kStillFramesAfterChangeAtRest : 0;
    }
    // Input arrived while resting: the frame it starts is stepped at once.
    void Wake() { stillFrames_ = 0; }
    bool resting() const { return stillFrames_ >= kStillFramesBeforeRest; }
    // Seconds from one frame to the next, given the target rate's frame length and whether the
    // last frame moved ambient motion on screen.
    double Interval(double frameSeconds, bool ambientMoving = false) const {
        const double rest = ambientMoving ? kAmbientFrameSeconds : kRestFrameSeconds;
        return resting() && frameSeconds < rest ? rest : frameSeconds;
    }

private:
    int stillFrames_ = 0;
};

} // namespace Engine
