#pragma once

namespace Client::LevelSessionClient {

// Whether a session is running, and the one way to start one.
class ILevelSessionStarter {
public:
    virtual ~ILevelSessionStarter() = default;
    virtual bool IsLevelSessionRunning() const = 0;
    virtual void TryStartLevelSession() = 0;
};

} // namespace Client::LevelSessionClient
