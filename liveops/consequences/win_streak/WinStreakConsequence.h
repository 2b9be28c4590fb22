#pragma once

#include "liveops/consequences/Consequences.h"
#include "liveops/streak_core/IStreak.h"

#include <cstdint>
#include <memory>

namespace Client::Consequences {
class IConsequencesAssets;
}

namespace KorvaneModules::Consequences {

// Losing a running win streak (a tier above 0); shown only when the consequences bundle is there.
// The widget tells the levels won in a row.
class WinStreakConsequence final : public IConsequence {
public:
    static constexpr const char* Id = "WinStreak";
    static constexpr const char* TotalStreakLabelPath = "WinStreakTotalStreakSprite/TotalStreakLabel";

    WinStreakConsequence(std::shared_ptr<Client::Consequences::IConsequencesAssets> assets,
                         std::shared_ptr<StreakCore::IStreakStateRetriever> streak)
        : assets_(std::move(assets)), streak_(std::move(streak)) {}

    std::string Identifier() const override { return Id; }
    bool IsRelevant() override;
    Engine::GameObject* GetConsequenceWidget() override;

private:
    std::shared_ptr<Client::Consequences::IConsequencesAssets> assets_;
    std::shared_ptr<StreakCore::IStreakStateRetriever> streak_;
};

} // namespace KorvaneModules::Consequences
