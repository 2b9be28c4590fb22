#pragma once

// The texts of the battle royale's intro and info views, filled from the scheduled data as their
// widgets come to life; the intro shows its cool-down state, and its going away tells the game the
// intro was seen.
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "liveops/battle_royale/BattleRoyaleCooldown.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Client::BattleRoyale {

class BattleRoyaleInfoViewWidget final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    BattleRoyaleInfoViewWidget() = default;
    BattleRoyaleInfoViewWidget(const BattleRoyaleInfoViewWidget& other)
        : ComponentLifecycleBroadcaster(other), startText(other.startText), endText(other.endText),
          bottomText(other.bottomText) {}
    // Template settings: texts holding a {0}.
    Engine::Ref<Engine::UI::Text> startText, endText, bottomText;
};

class BattleRoyaleIntroViewWidget final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    BattleRoyaleIntroViewWidget() = default;
    BattleRoyaleIntroViewWidget(const BattleRoyaleIntroViewWidget& other)
        : ComponentLifecycleBroadcaster(other), startText(other.startText),
          hasCooldownPivots(other.hasCooldownPivots), canActivatePivots(other.canActivatePivots) {}
    Engine::Ref<Engine::UI::Text> startText;
    std::vector<Engine::Ref<Engine::GameObject>> hasCooldownPivots, canActivatePivots;
};

// Starting players, the pot and the levels, into the start, end and bottom texts.
class BattleRoyaleInfoViewLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<BattleRoyaleInfoViewWidget> {
public:
    explicit BattleRoyaleInfoViewLifecycleHandler(
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleFeatureDataRetriever> data)
        : ComponentLifecycleHandler(InitializationTiming::Creation), data_(std::move(data)) {}
    void InitializeComponent(BattleRoyaleInfoViewWidget* widget) override;

private:
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleFeatureDataRetriever> data_;
};

class BattleRoyaleIntroViewLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<BattleRoyaleIntroViewWidget> {
public:
    BattleRoyaleIntroViewLifecycleHandler(
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleTime> time,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleFeatureDataRetriever> data,
        std::shared_ptr<BattleRoyaleEvents> hub)
        : ComponentLifecycleHandler(InitializationTiming::Creation), time_(std::move(time)),
          data_(std::move(data)), hub_(std::move(hub)) {}
    void InitializeComponent(BattleRoyaleIntroViewWidget* widget) override;
    void TeardownComponent(BattleRoyaleIntroViewWidget* widget) override;

private:
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleTime> time_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<BattleRoyaleEvents> hub_;
};

} // namespace Client::BattleRoyale
