/*
 * Joins the rate-us prompt to the game's button, reward widget and level progress. Presses on the
 * grayable button arrive through a subscription and leave as the base button's click, while
 * Refresh carries state the other way. The progression provider stores the outcome of the latest
 * final result, so the prompt can ask for it later. The registration at the end makes the
 * components and the composer known by name.
 */
#include "social/rate_us/rewards/RateUsAdapters.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/ComponentTypes.h"
#include "ui/buttons/GrayableButton.h"

namespace Client::RateUs {

void RateUsGrayableRateButton::Awake() {
    RateUsRateButton::Awake();
    // Without an assigned button nothing is subscribed, and Refresh likewise does nothing.
    if (auto* button = grayableButton.get())
        pressed_ = button->ButtonPressed().Subscribe([this] { RaiseClicked(); });
}

void RateUsGrayableRateButton::OnDestroy() {
    RateUsRateButton::OnDestroy();
    // Drops the subscription whose callback captures this, so later presses do not reach a
    // destroyed component.
    pressed_ = {};
}

void RateUsGrayableRateButton::Refresh(bool isInteractable) {
    auto* button = grayableButton.get();
    if (button == nullptr) return;
    if (isInteractable) {
        button->EnableButton();
    } else {
        button->DisableButton();
    }
}

void RateUsRewardDisplayWidget::Refresh(const std::string& rewardId, std::int32_t amount) {
    if (auto* widget = rewardDisplayWidget.get())
        widget->Refresh(Client::Rewards::RewardDisplayWidgetData{rewardId, amount});
}

MainProgressionProvider::MainProgressionProvider(
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& levelSessionEvents)
    : mainLevelsProgression_(std::move(mainLevelsProgression)) {
    // Session events may be absent, and then lastLevelWon_ stays false. The progression is
    // different: CurrentLevelNumber dereferences it, so it must not be null.
    if (levelSessionEvents)
        finalResult_ = levelSessionEvents->AddFinalResult(
            [this](const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>& data) {
                // Each result replaces the last: a win followed by a loss reads as false. Null
                // data also counts as no win.
                lastLevelWon_ = data != nullptr && data->CompletedLevel();
            });
}

std::int32_t MainProgressionProvider::CurrentLevelNumber() {
    return mainLevelsProgression_->CurrentLevelNumber();
}

void RegisterRateUsProgressionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    Engine::ComponentTypes::Register<RateUsGrayableRateButton>("RateUsGrayableRateButton");
    Engine::ComponentTypes::Register<RateUsRewardDisplayWidget>("RateUsRewardDisplayWidget");
    auto assembly = registry.Assembly("com.zarozudidado.rateusprogression");
    assembly.Interface<KorvaneModules::RateUs::IMainProgressionProvider>(
        "KorvaneModules.RateUs.IMainProgressionProvider");
    // The parameter names are given in the same order as the constructor's arguments, so change
    // both together.
    assembly.Class<RateUsProgressionSystemComposer>("Client.RateUs.RateUsProgressionSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>>(
            {.Parameters = {"mainLevelsProgression", "levelSessionEvents"}})
        .Field("progression", &RateUsProgressionSystemComposer::progression);
}

} // namespace Client::RateUs
