#pragma once

namespace BrisevaleGameboardGameCore {

// Developer requests to end the level being played.
class ILevelCheatRequester {
public:
    virtual ~ILevelCheatRequester() = default;
    virtual void RequestWin() = 0;
    virtual void RequestLose() = 0;
};

// What the game binds: the requests have no effect in a shipped build.
class NullLevelCheatRequester final : public ILevelCheatRequester {
public:
    void RequestWin() override {}
    void RequestLose() override {}
};

} // namespace BrisevaleGameboardGameCore
