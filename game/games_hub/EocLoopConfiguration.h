#pragma once

namespace KorvaneModules::GamesHub {

// The end-of-content loop setting the rest of the game reads.
class IEocLoopConfiguration {
public:
    virtual ~IEocLoopConfiguration() = default;
    virtual bool HasEocLoop() const = 0;
};

class NullEocLoopConfiguration final : public IEocLoopConfiguration {
public:
    bool HasEocLoop() const override { return false; }
};

} // namespace KorvaneModules::GamesHub
