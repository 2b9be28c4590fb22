/*
 * Supplies the log category for battle royale messages through Instance, which builds it on the
 * first call and returns the same object afterwards.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace KorvaneModules::BattleRoyale {

class BattleRoyaleLogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    BattleRoyaleLogCategory() : NamedLogCategory("BattleRoyale") {}
    static const BattleRoyaleLogCategory& Instance() {
        static const BattleRoyaleLogCategory instance;
        return instance;
    }
};

} // namespace KorvaneModules::BattleRoyale
