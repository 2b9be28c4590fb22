#pragma once

#include "base/random/IRandom.h"

namespace BoardEngine {

class ClusterCalculator;
class FormationSettings;

struct ClusterRewardUtility {
    // Walks the lists the latest calculation filled; those that earn draw in map order, once per
    // line-attack reward.
    static void SetClusterRewards(const FormationSettings& settings, bool powerPiecesDisabled,
                                  KorvaneModules::Random::IRandom& random, ClusterCalculator& calculator);
};

} // namespace BoardEngine
