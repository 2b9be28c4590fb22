/*
 * Declares the game-side implementations of the rate-us prompt's button, reward widget and
 * progression interface. The two widgets hold engine references to game components and forward to
 * them. The composer builds the progression provider from the level services and exposes it only
 * through its interface, which keeps the prompt independent of the level code.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "social/rate_us/IMainProgressionProvider.h"
#include "social/rate_us/RateUsRateButton.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Code::UI {
class GrayableButton;
}
namespace Client::Rewards {
class RewardDisplayWidget;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace Client::RateUs {

// The rate button drawn as the game's grayable button: greyed while not interactable, and its
// presses (which it reports only while enabled) click the base.
class RateUsGrayableRateButton final : public KorvaneModules::RateUs::RateUsRateButton {
public:
    RateUsGrayableRateButton() = default;
    // Written by hand to leave out pressed_: the copy refers to the same button but has no
    // subscription until its own Awake runs. A subscription's callback is bound to the object that
    // made it and would click the original.
    RateUsGrayableRateButton(const RateUsGrayableRateButton& other)
        : RateUsRateButton(other), grayableButton(other.grayableButton) {}

    Engine::Ref<Code::UI::GrayableButton> grayableButton;

    void Refresh(bool isInteractable) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Subscription pressed_;
};

// The reward drawn with the game's reward display widget.
class RateUsRewardDisplayWidget final : public KorvaneModules::RateUs::RateUsRewardWidget {
public:
    RateUsRewardDisplayWidget() = default;
    RateUsRewardDisplayWidget(const RateUsRewardDisplayWidget&) = default;

    Engine::Ref<Client::Rewards::RewardDisplayWidget> rewardDisplayWidget;

    void Refresh(const std::string& rewardId, std::int32_t amount) override;
};

// Nothing won yet in this run counts as no win: the prompt waits for one.
class MainProgressionProvider final : public KorvaneModules::RateUs::IMainProgressionProvider {
public:
    // The progression is kept for later queries, so ownership is shared. The session events are
    // used only while constructing, and the provider retains just the subscription.
    MainProgressionProvider(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& levelSessionEvents);
    std::int32_t CurrentLevelNumber() override;
    bool LastLevelWon() override { return lastLevelWon_; }

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression_;
    bool lastLevelWon_ = false;
    // Declared last and so destroyed first, which ends the callback before the members it writes
    // to are gone.
    Engine::Subscription finalResult_;
};

// Creates the provider as soon as it is constructed, so results are followed from then on, even
// before anything asks for progression.
class RateUsProgressionSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    RateUsProgressionSystemComposer(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
        : progression(std::make_shared<MainProgressionProvider>(std::move(mainLevelsProgression),
                                                                levelSessionEvents)) {}

    std::shared_ptr<KorvaneModules::RateUs::IMainProgressionProvider> progression;
};

void RegisterRateUsProgressionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::RateUs
