#pragma once

#include "liveops/consequences/Consequences.h"

#include <cstdint>
#include <memory>

namespace Client::Consequences {
class IConsequencesAssets;
}

namespace KorvaneModules::Consequences {

// What the win-streak consequence reads of the win streak event: the levels won in a row.
class IWinStreakLengthReader {
public:
    virtual ~IWinStreakLengthReader() = default;
    virtual std::int32_t GetCurrentWinStreak() = 0;
};

// Losing a running win streak; shown only when the consequences bundle is there.
class WinStreakConsequence final : public IConsequence {
public:
    static constexpr const char* Id = "WinStreak";
    static constexpr const char* TotalStreakLabelPath = "WinStreakTotalStreakSprite/TotalStreakLabel";

    WinStreakConsequence(std::shared_ptr<Client::Consequences::IConsequencesAssets> assets,
                         std::shared_ptr<IWinStreakLengthReader> streak)
        : assets_(std::move(assets)), streak_(std::move(streak)) {}

    std::string Identifier() const override { return Id; }
    bool IsRelevant() override;
    Engine::GameObject* GetConsequenceWidget() override;

private:
    std::shared_ptr<Client::Consequences::IConsequencesAssets> assets_;
    std::shared_ptr<IWinStreakLengthReader> streak_;
};

} // namespace KorvaneModules::Consequences
