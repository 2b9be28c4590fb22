#pragma once

#include "base/random/IRandom.h"

namespace BoardEngine {

class ClusterCalculator;
class FormationSettings;

struct ClusterRewardUtility {
    // Walks the lists the latest calculation filled, in map order; draws once per line-attack
    // reward.
    static void SetClusterRewards(const FormationSettings& settings, bool powerPiecesDisabled,
                                  KorvaneModules::Random::IRandom& random, ClusterCalculator& calculator);
};

} // namespace BoardEngine
