/*
 * Fills, runs and builds the screen that ends a won run. The controller's coroutine checks the
 * run's state, creates a view, gives it the pot and the winners, and shows it. It then waits for
 * the view's continue signal before it goes through the reward steps and removes the view. The
 * view holds no reward logic: it displays the data it is given and turns a click into that signal.
 * The builder creates the objects and sets the references that the view reads.
 */
#include "liveops/battle_royale/game/BattleRoyaleRewardView.h"

#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/battle_royale/game/BattleRoyaleAvatarWidget.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace BR = KorvaneModules::BattleRoyale;

namespace Client::BattleRoyale {

using Engine::Color;

// Copies the template settings only. The signal and the click subscription start empty, so a copy
// shares no listeners with its source and gets its own in Awake. A new template setting must be
// added to this list too, or copies fall back to its default.
BattleRoyaleRewardView::BattleRoyaleRewardView(const BattleRoyaleRewardView& other)
    : CanvasView(other), maxReward(other.maxReward), rewardShare(other.rewardShare),
      sharedRewardDescription(other.sharedRewardDescription),
      sharedRewardDescriptionFormat(other.sharedRewardDescriptionFormat),
      sharedWithOneDescription(other.sharedWithOneDescription), avatarContainer(other.avatarContainer),
      singleWinnerPivots(other.singleWinnerPivots), multipleWinnersPivots(other.multipleWinnersPivots),
      continueButton(other.continueButton) {}

void BattleRoyaleRewardView::Awake() {
    if (continueButton)
        if (auto* button = continueButton->GetComponentInChildren<Engine::UI::Button>(true))
            tapped_ = button->onClick().AddListener([this] { InvokeContinue(); });
}

void BattleRoyaleRewardView::UpdateVisuals(const BattleRoyaleRewardViewData& data) {
    if (maxReward) maxReward->SetText(std::to_string(data.MaxRewards));
    if (rewardShare) rewardShare->SetText(std::to_string(data.Share()));
    if (sharedRewardDescription) {
        // The player is one of the winners and is not counted among the others: 4 winners give
        // "with 3 players", while 2 give 1 and take the singular text, which has no placeholder.
        const int others = static_cast<int>(data.Winners.size()) - 1;
        sharedRewardDescription->SetText(others == 1 ? sharedWithOneDescription
                                                     : System::Format(sharedRewardDescriptionFormat, others));
    }
    avatarContainer.UpdateAvatars(data.Winners, avatarContainer.NumberOfImagesSlotsAvailable());
    // The two groups are exclusive. A sole winner's sharing text, formatted with 0 others, stays
    // unseen because the built template puts that label under a multiple-winners pivot.
    const bool single = data.Winners.size() == 1;
    for (const auto& pivot : singleWinnerPivots)
        if (pivot) pivot->SetActive(single);
    for (const auto& pivot : multipleWinnersPivots)
        if (pivot) pivot->SetActive(!single);
}

Fibers::Routine BattleRoyaleRewardController::ShowView() {
    // Runs on a completed, still unclaimed run only, so calling this again after a successful
    // claim shows nothing.
    if (progression_->GetProgressionState() != BR::BattleRoyaleProgressionState::Completed ||
        rewards_->HasClaimedRewards())
        co_return;
    BattleRoyaleRewardView* view = createView_ ? createView_() : nullptr;
    // Leaving here comes before the reward is marked or claimed, so a failed creation changes no
    // reward state.
    if (view == nullptr) co_return;
    auto shared = KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view);
    BattleRoyaleRewardViewData data;
    data.MaxRewards = gemReward_->GetGemReward().Amount;
    data.Winners = avatars_->GetCurrentSprintAvatars(0);
    // Filled before it is shown, so the template's placeholder zeros don't appear first.
    view->UpdateVisuals(data);
    co_yield presenter_->Show(shared);
    isViewShowing_ = true;
    {
        // The flag is raised before this subscription exists, so a tap can't be overwritten by it.
        // The block ends the subscription with the wait, and later taps no longer reach the
        // controller.
        auto continued = view->Continue().Subscribe([this] { isViewShowing_ = false; });
        while (isViewShowing_)
            co_yield nullptr;
    }
    // Marked only after the tap: a stop while the screen is still waiting leaves the reward
    // unmarked.
    rewards_->ReadyToClaimReward();
    // Without a flow factory the presentation is skipped, but the claim below still runs.
    if (rewardFlows_) {
        auto flowData = std::make_shared<const KorvaneModules::RewardGiver::RewardFlowData>(
            rewards_->GetFinalReward().Items, std::string(), false, false);
        co_yield rewardFlows_->CreateFlow(flowData)->Run();
    }
    // The presentation plays before the grant: a stop in between leaves the pot to be claimed.
    rewards_->TryToClaimRewards();
    // Hiding is awaited before the object is destroyed, because the presenter still works with the
    // view until then.
    co_yield presenter_->Hide(shared);
    if (Engine::GameObject* object = view->ViewGameObject()) Engine::Object::Destroy(object);
}

void BuildBattleRoyaleRewardView(Engine::GameObject& root) {
    using namespace Client::ViewTemplates;
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<BattleRoyaleRewardView>();
    // The backdrop takes the taps beside the button: none reaches the screen below. Opaque: the
    // board showed through it.
    Backdrop(root, Color(0.04f, 0.1f, 0.22f, 1.0f));
    Engine::GameObject* banner = Child(root, "Banner", {0.05f, 0.78f}, {0.95f, 0.9f});
    Panel(*banner, Color(0.95f, 0.75f, 0.25f));
    Label(*banner, "Title", "You survived!", 84, Color(0.3f, 0.18f, 0.05f));
    Engine::GameObject* pot = Child(root, "Pot", {0.1f, 0.68f}, {0.9f, 0.76f});
    Label(*Child(*pot, "Caption", {0, 0}, {0.6f, 1}), "Text", "Prize pot", 40, Color(1, 1, 1));
    view->maxReward =
        Label(*Child(*pot, "Amount", {0.6f, 0}, {1, 1}), "MaxReward", "0", 56, Color(1, 0.9f, 0.5f));
    Engine::GameObject* share = Child(root, "Share", {0.1f, 0.58f}, {0.9f, 0.66f});
    Label(*Child(*share, "Caption", {0, 0}, {0.6f, 1}), "Text", "Your share", 40, Color(1, 1, 1));
    view->rewardShare =
        Label(*Child(*share, "Amount", {0.6f, 0}, {1, 1}), "RewardShare", "0", 64, Color(1, 0.9f, 0.5f));
    // Shares its rectangle with "Single" below. They don't overlap on screen because UpdateVisuals
    // activates just one of them.
    Engine::GameObject* multiple = Child(root, "Multiple", {0.05f, 0.5f}, {0.95f, 0.57f});
    view->sharedRewardDescription = Label(*multiple, "Description", "", 36, Color(0.8f, 0.9f, 1));
    view->multipleWinnersPivots.push_back(multiple);
    Engine::GameObject* single = Child(root, "Single", {0.05f, 0.5f}, {0.95f, 0.57f});
    Label(*single, "Description", "The whole prize is yours!", 40, Color(0.8f, 0.9f, 1));
    view->singleWinnerPivots.push_back(single);
    Engine::GameObject* winners = Child(root, "Winners", {0.1f, 0.2f}, {0.9f, 0.48f});
    for (int i = 0; i < 8; ++i) {
        // Two rows of four, centred in their columns: slot 5 has column 1, so x = (1 + 0.5) / 4 =
        // 0.375, and y = 0.28 in the lower row. Equal minimum and maximum anchors make this a
        // point, and the slot's size comes from the 140 by 140.
        const float x = (static_cast<float>(i % 4) + 0.5f) / 4.0f, y = i < 4 ? 0.72f : 0.28f;
        Engine::GameObject* slot = Child(*winners, "Winner" + std::to_string(i), {x, y}, {x, y}, {140, 140});
        Panel(*slot, Color(1, 1, 1));
        slot->AddComponent<Engine::UI::CanvasGroup>();
        AddAvatarWidget(*slot);
        // Slots start hidden, so those without a winner stay empty.
        slot->SetActive(false);
        view->avatarContainer.slots.push_back(slot);
    }
    auto parts =
        Button(root, "ContinueButton", {520, 150}, {0, 0}, 0.1f, Color(0.3f, 0.7f, 0.35f), "Collect");
    view->continueButton = parts.pivot;
}

} // namespace Client::BattleRoyale
