#pragma once

namespace KorvaneModules::Random {
class IRandom;
}

namespace BoardEngine {

// The random stream magic's attacks draw from on a board with a combo system: the combo
// system's own, so magic and combos draw in one sequence.
class IPowerComboRandom {
public:
    virtual ~IPowerComboRandom() = default;
    virtual KorvaneModules::Random::IRandom& Random() const = 0;
};

} // namespace BoardEngine
