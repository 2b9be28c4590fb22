#pragma once

namespace BoardEngine {

// Whether the super magic live event is on for the level being played. The game side owns the
// real event; the board only asks.
class ISuperMagicEvent {
public:
    virtual ~ISuperMagicEvent() = default;
    virtual bool IsActive() const = 0;
};

// The event that is never on: the game runs no super magic event of its own, and tools and
// headless play leave it off.
class InactiveSuperMagicEvent final : public ISuperMagicEvent {
public:
    bool IsActive() const override { return false; }
};

} // namespace BoardEngine
