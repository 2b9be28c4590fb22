#pragma once

#include "base/random/IRandom.h"

namespace BoardEngine {

class ClusterCalculator;
class FormationSettings;

struct ClusterRewardUtility {
    // Walks every id in map order, empty lists included; draws once per line-attack reward.
    static void SetClusterRewards(const FormationSettings& settings, bool powerPiecesDisabled,
                                  KorvaneModules::Random::IRandom& random, ClusterCalculator& calculator);
};

} // namespace BoardEngine
