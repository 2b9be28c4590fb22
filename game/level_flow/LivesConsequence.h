/*
 * Makes a lost life one of the consequences of failing: the composer builds a LivesConsequence
 * from the assets and the lives service and hands it to the registry in its constructor.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "liveops/consequences/Consequences.h"

#include <memory>

namespace Client::Consequences {
class IConsequencesAssets;
}
namespace KorvaneModules::Lives {
class ILives;
}

namespace Client::Lives {

// Failing costs a life: shown only with the consequences bundle and without unlimited lives.
class LivesConsequence final : public KorvaneModules::Consequences::IConsequence {
public:
    static constexpr const char* Id = "Lives";

    // assets may be null, which makes IsRelevant answer false; lives is used without a check and
    // must be set.
    LivesConsequence(std::shared_ptr<Client::Consequences::IConsequencesAssets> assets,
                     std::shared_ptr<KorvaneModules::Lives::ILives> lives)
        : assets_(std::move(assets)), lives_(std::move(lives)) {}

    std::string Identifier() const override { return Id; }
    bool IsRelevant() override;
    // Call only after IsRelevant has returned true, since assets is used here without a null
    // check.
    Engine::GameObject* GetConsequenceWidget() override;

private:
    std::shared_ptr<Client::Consequences::IConsequencesAssets> assets_;
    std::shared_ptr<KorvaneModules::Lives::ILives> lives_;
};

class LivesConsequenceSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LivesConsequenceSystemComposer(
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> registry,
        std::shared_ptr<Client::Consequences::IConsequencesAssets> assets,
        std::shared_ptr<KorvaneModules::Lives::ILives> lives) {
        // The composer keeps no reference of its own to the consequence.
        registry->Register(std::make_shared<LivesConsequence>(std::move(assets), std::move(lives)));
    }
};

} // namespace Client::Lives
