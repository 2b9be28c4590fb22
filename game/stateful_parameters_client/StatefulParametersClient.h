#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "game/stateful_parameters/StatefulParameterProviders.h"

#include <memory>

namespace Client::StatefulParametersClient {

// What the lives provider reads of the player's lives: only the count in force. The economy's lives
// service is adapted to it where the game composes both.
class ILivesCount {
public:
    virtual ~ILivesCount() = default;
    virtual std::int32_t GetLivesCount() = 0;
};

class AnalyticsContextProvider final : public StatefulParameters::IAnalyticsContextProvider {
public:
    // The game has one playing context.
    std::string GetContext() override { return "main"; }
};

class LivesAmountProvider final : public StatefulParameters::ILivesAmountProvider {
public:
    explicit LivesAmountProvider(std::shared_ptr<ILivesCount> lives) : lives_(std::move(lives)) {}
    std::int32_t GetLivesAmount() override { return lives_->GetLivesCount(); }

private:
    std::shared_ptr<ILivesCount> lives_;
};

class StatefulParametersClientSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit StatefulParametersClientSystemComposer(std::shared_ptr<ILivesCount> lives)
        : livesAmountProvider(std::make_shared<LivesAmountProvider>(std::move(lives))),
          analyticsContextProvider(std::make_shared<AnalyticsContextProvider>()) {}
    std::shared_ptr<StatefulParameters::ILivesAmountProvider> livesAmountProvider;
    std::shared_ptr<StatefulParameters::IAnalyticsContextProvider> analyticsContextProvider;
};

void RegisterStatefulParametersClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::StatefulParametersClient
