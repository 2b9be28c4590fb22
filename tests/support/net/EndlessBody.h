#pragma once

#include "tests/support/net/LoopbackServer.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

// A body that keeps coming for as long as the client reads it: `piece` sent up to `maxPieces`
// times, `pause` apart. It records how much went out and whether the client hung up, so a test
// can wait (bounded) for the moment the client drops the connection. Held by shared pointer, so
// a server thread still sending keeps it alive.
class EndlessBody : public std::enable_shared_from_this<EndlessBody> {
public:
    EndlessBody(std::string piece, int maxPieces, std::chrono::milliseconds pause = {})
        : piece_(std::move(piece)), maxPieces_(maxPieces), pause_(pause) {}
    EndlessBody(const EndlessBody&) = delete;
    EndlessBody& operator=(const EndlessBody&) = delete;

    // Makes `response` send this body.
    void Attach(LoopbackServer::Response& response) {
        response.stream = [self = shared_from_this()](const auto& sink) { self->Serve(sink); };
    }

    bool WaitStarted(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return sent_ > 0 || ended_; });
    }
    // True once the client has hung up before the last piece.
    bool WaitClientGone(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, limit, [this] { return ended_; });
        return clientGone_;
    }
    std::size_t BytesSent() {
        std::lock_guard lock(mutex_);
        return sent_;
    }

private:
    template <class Sink> void Serve(const Sink& sink) {
        bool gone = false;
        for (int i = 0; i < maxPieces_ && !gone; ++i) {
            if (i > 0 && pause_.count() > 0) std::this_thread::sleep_for(pause_);
            gone = !sink(piece_);
            std::lock_guard lock(mutex_);
            if (!gone) sent_ += piece_.size();
            changed_.notify_all();
        }
        std::lock_guard lock(mutex_);
        ended_ = true;
        clientGone_ = gone;
        changed_.notify_all();
    }

    const std::string piece_;
    const int maxPieces_;
    const std::chrono::milliseconds pause_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t sent_ = 0;
    bool ended_ = false;
    bool clientGone_ = false;
};

} // namespace TestSupport
