/*
 * Fills the labels of the intro and info views with numbers from the feature's data as each widget
 * is initialized, and switches the intro's pivots by the cool-down.
 */
#include "liveops/battle_royale/game/BattleRoyaleViewTexts.h"

#include "core/localization/L.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"

namespace Client::BattleRoyale {

namespace {

// The label's own text serves as the localization key and the formatted result replaces it, so a
// label is meant to be filled once: a second call would look up the finished text. A missing label
// is skipped.
void Fill(const Engine::Ref<Engine::UI::Text>& text, std::int32_t value) {
    if (Engine::UI::Text* label = text.get()) label->SetText(System::Format(L::Get(label->text()), value));
}

} // namespace

void BattleRoyaleInfoViewLifecycleHandler::InitializeComponent(BattleRoyaleInfoViewWidget* widget) {
    const auto rewards = data_->GetRewardsPackage();
    Fill(widget->startText, data_->GetStartingNumberOfPlayers());
    Fill(widget->endText, rewards.Items.empty() ? 0 : rewards.Items.front().Amount);
    Fill(widget->bottomText, data_->GetProgressRequiredForCompletion());
}

void BattleRoyaleIntroViewLifecycleHandler::InitializeComponent(BattleRoyaleIntroViewWidget* widget) {
    Fill(widget->startText, data_->GetProgressRequiredForCompletion());
    // Read once for both groups, so exactly one of them is switched on.
    const bool coolingDown = time_->HasActiveCooldownTimer();
    for (const auto& pivot : widget->hasCooldownPivots)
        if (pivot) pivot->SetActive(coolingDown);
    for (const auto& pivot : widget->canActivatePivots)
        if (pivot) pivot->SetActive(!coolingDown);
}

void BattleRoyaleIntroViewLifecycleHandler::TeardownComponent(BattleRoyaleIntroViewWidget*) {
    hub_->InvokeIntroViewShown();
}

} // namespace Client::BattleRoyale
