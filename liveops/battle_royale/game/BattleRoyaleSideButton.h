/*
 * Pairs a side button with the controller that feeds it. The controller subscribes to run and
 * intro events when the button instance is created and drops the subscriptions when it is
 * destroyed; in between, each event makes it work out the bar again from the progression. Copies
 * of the button carry the template's references but not its runtime state, which Inject and Awake
 * set on each instance.
 */
#pragma once

// The battle royale's side button: its radial bar shows the levels won of the run in progress.
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "liveops/progression_features/ProgressionFeatureButton.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <vector>

namespace Client::CanvasElements {
class RadialProgressBar;
}

namespace Client::BattleRoyale {

class BattleRoyaleProgressionFeatureButton final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButton {
public:
    BattleRoyaleProgressionFeatureButton() = default;
    // Only the base and the template references are copied. model_ and click_ start empty in the
    // copy, because the click listener captures the original's this. A new template reference must
    // be added to this list too, or copies would lack it.
    BattleRoyaleProgressionFeatureButton(const BattleRoyaleProgressionFeatureButton& other)
        : ProgressionFeatureButton(other), radialProgressBar(other.radialProgressBar), button(other.button) {}

    // Template settings.
    Engine::Ref<Client::CanvasElements::RadialProgressBar> radialProgressBar;
    // The press control; may be absent (the button is then pressed from code only).
    Engine::Ref<Engine::UI::Button> button;

    void Inject(std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> model) {
        model_ = std::move(model);
    }
    void UpdateProgress(const BattleRoyaleCounterData& counter);
    // A hook for buttons that show the run's state; this one shows none.
    void UpdateState(KorvaneModules::BattleRoyale::BattleRoyaleProgressionState) {}

protected:
    void Awake() override;
    void OnDestroy() override { click_.Reset(); }

private:
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> model_;
    Engine::Subscription click_;
};

class BattleRoyaleProgressionFeatureButtonController final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButtonController {
public:
    BattleRoyaleProgressionFeatureButtonController(
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleEvents> events,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> model,
        std::shared_ptr<BattleRoyaleEvents> hub)
        : events_(std::move(events)), progression_(std::move(progression)), model_(std::move(model)),
          hub_(std::move(hub)) {}

    // Null when there is no button instance or it is of another type, so callers must check before
    // use.
    BattleRoyaleProgressionFeatureButton* Button() const {
        return dynamic_cast<BattleRoyaleProgressionFeatureButton*>(ButtonInstance());
    }
    void UpdateRadialBar();

protected:
    void OnButtonInstanceCreated() override;
    void OnButtonInstanceDestroyed() override { subscriptions_.clear(); }

private:
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleEvents> events_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> model_;
    std::shared_ptr<BattleRoyaleEvents> hub_;
    // The callbacks capture the controller. Both the creation and the destruction hook clear the
    // list, so it holds the subscriptions of one button instance at most.
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Client::BattleRoyale
