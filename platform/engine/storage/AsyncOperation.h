#pragma once

namespace Engine {

// An engine operation that finishes over later frames. It never completes while it is being
// created; each poll of `isDone` advances it, so it completes on a poll, in the order the game
// polls, with no thread and no clock involved. Fibers wait on one by polling it once per step.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone();
    // 0 until the operation has done its work, 1 once done.
    float progress() const { return progress_; }

protected:
    AsyncOperation() = default;
    // Does the next piece of work; called by `isDone` until `Complete` was called.
    virtual void Advance() = 0;
    void Complete() {
        progress_ = 1.0f;
        done_ = true;
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
};

inline bool AsyncOperation::isDone() {
    if (!done_) Advance();
    return done_;
}

} // namespace Engine
