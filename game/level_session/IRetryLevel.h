#pragma once

namespace Client::LevelSessionClient {

// Whether the level just played is to be played again, and whether the running session is such a
// repeat. Shared by the session starter, the pre-attempt runner and the attempt runner.
class IRetryLevel {
public:
    virtual ~IRetryLevel() = default;
    virtual bool ShouldRetry() const = 0;
    virtual bool IsRetryAttempt() const = 0;
    virtual void SetToRetry() = 0;
    virtual void SetAsRetryAttempt() = 0;
    virtual void Clear() = 0;
};

} // namespace Client::LevelSessionClient
