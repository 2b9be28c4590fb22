#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>

namespace BoardEngine {

class IPiece;

// What the space rocket's view reads of the piece's gathering: its goal, the amount gathered so
// far, and the two moments it shows. The board's gatherer state provides it.
class ISpaceRocketGathering {
public:
    virtual ~ISpaceRocketGathering() = default;
    virtual std::int32_t Goal() const = 0;
    virtual std::int32_t AmountGathered() const = 0;
    // A piece has set off towards the rocket.
    virtual Engine::Signal<IPiece*>& StartedGatheringPiece() = 0;
    virtual Engine::Signal<>& AmountGatheredChanged() = 0;
};

// Finds the gathering of a piece; none while no finder is installed or the piece gathers nothing.
struct SpaceRocketGathering {
    using Finder = std::function<ISpaceRocketGathering*(IPiece&)>;
    static void SetFinder(Finder finder) { FinderSlot() = std::move(finder); }
    static ISpaceRocketGathering* Find(IPiece& piece) { return FinderSlot() ? FinderSlot()(piece) : nullptr; }

private:
    static Finder& FinderSlot() {
        static Finder finder;
        return finder;
    }
};

} // namespace BoardEngine
