/*
 * Builds the data behind the home screen's level and story buttons, draws it on them, and turns
 * taps on those two and the star bank button into signals. The retrievers condense progression and
 * story status into plain view data, and a button's Refresh writes that data to its labels,
 * colours and tap state. LevelButton also decides in each LateUpdate whether it may be tapped, and
 * holds a tap made under a curtain until the curtain has gone. MainUISystemComposer builds the
 * retrievers and hands them to the main view's data gatherer, next to the trigger for its
 * refreshes.
 */
#include "game/home_screen/HomeButtons.h"

#include "core/localization/L.h"
#include "economy/boosters/BoosterButtons.h"
#include "economy/rewards/widgets/RewardTooltip.h"
#include "game/home_screen/MainView.h"
#include "game/map_elements_visuals/MapLevelDifficultyTranslator.h"
#include "game/map_elements_visuals/MapLevelVariantProvider.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "story/story_facade/StoryFacade.h"
#include "ui/luma_gradients/LumaImage.h"
#include "ui/progress_bars/ProgressBar.h"
#include "ui/transition_client/TransitionClient.h"

namespace Client::MainFlow {

using MapElementsVisuals::MapLevelDifficulty;

namespace {

// A reference that resolves to null is skipped, so callers can pass parts a template leaves out
// without checking them first.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.get()) target->SetActive(active);
}

void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
    if (Engine::UI::Text* target = label.get()) target->SetText(std::move(text));
}

} // namespace

// Hard gives 2 and SuperHard gives 3, which the button shows as "x2" and "x3" with its default
// format. Any other difficulty gives None, whose value of 1 makes Refresh hide the tag.
LevelRewardMultiplier
PlaceholderLevelMultiplierDefinition::GetMultiplier(MapElementsVisuals::MapLevelVariant variant) {
    switch (variant.Difficulty()) {
    case MapLevelDifficulty::Hard:
        return LevelRewardMultiplier(2);
    case MapLevelDifficulty::SuperHard:
        return LevelRewardMultiplier(3);
    default:
        return LevelRewardMultiplier::None();
    }
}

LevelButtonViewData LevelStateRetriever::GetLevelState() {
    LevelButtonViewData data;
    data.LevelNumber = progression_->CurrentLevelNumber();
    // Returns before the variant lookup, so no variant is asked for once every available level is
    // completed. The level number set above still goes out with the data.
    if (progression_->CompletedAllAvailableLevels()) {
        data.HasLevelToPlay = false;
        data.Difficulty = MapLevelDifficulty::Normal;
        data.Multiplier = LevelRewardMultiplier::None();
        return data;
    }
    // The variant is found by the level's index, while the label shows its number: two separate
    // values of the progression. Difficulty and multiplier come from this one variant, so they
    // can't disagree.
    const auto variant = variantProvider_->GetLevelVariant(progression_->CurrentLevelIndex());
    data.HasLevelToPlay = true;
    data.Difficulty = variant.Difficulty();
    data.Multiplier = multiplierProvider_->GetMultiplier(variant);
    return data;
}

// Without a story facade the story never counts as out of content, and the button stays tappable.
// With one, a completed day in the last chapter is enough, even when IsEndOfContent says no.
StoryButtonViewData StoryDataRetriever::GetStoryData() {
    const Story::StoryDayStatus status = dayStatusRetriever_->Get(Story::MainStoryId);
    // A finished day in the last chapter the content has is where the story stops for now.
    const bool outOfContent = storyFacade_ != nullptr &&
                              (storyFacade_->IsEndOfContent(Story::MainStoryId) ||
                               (status.IsDayComplete && storyFacade_->IsInLastChapter(Story::MainStoryId)));
    // The values are matched to the fields of StoryButtonViewData by position, so a field added or
    // moved there must be added or moved here as well.
    return StoryButtonViewData{status.Day,           status.CompletedTasks, status.TotalTasks,
                               status.IsDayComplete, status.ChestRewards,   outOfContent};
}

// May leave button_ null when the object has no Button; the code below checks for that before each
// use.
void LevelButton::Awake() {
    button_ = gameObject()->GetComponent<Engine::UI::Button>();
}

void LevelButton::OnEnable() {
    // Needs Awake to have set button_ first. This listener and the curtain one capture this, and
    // OnDisable drops both, so they are renewed each time the button is enabled.
    if (button_ != nullptr) buttonClick_ = button_->onClick().AddListener([this] { OnTapped(); });
    // In the frame the curtain goes, before home's actions can begin.
    curtainsDown_ = Client::TransitionClient::CurtainTaps::CurtainsDown().Subscribe([this] {
        if (!tapWaitsForTheCurtain_) return;
        // Cleared before the signal is raised, so a handler that brings the curtain round again
        // finds no held tap to replay. The level is checked once more because a Refresh may have
        // taken it away while the tap was waiting.
        tapWaitsForTheCurtain_ = false;
        if (hasLevelToPlay_) clicked_.Raise();
    });
}

// Forgetting the held tap matters: otherwise a button disabled under the curtain and enabled later
// would start a level at the next curtain's end.
void LevelButton::OnDisable() {
    buttonClick_.Reset();
    curtainsDown_.Reset();
    tapWaitsForTheCurtain_ = false;
}

// The held tap is a flag, not a count: three taps under one curtain raise the signal once.
void LevelButton::OnTapped() {
    if (Client::TransitionClient::CurtainTaps::CurtainUp()) {
        tapWaitsForTheCurtain_ = true;
        return;
    }
    clicked_.Raise();
}

void LevelButton::LateUpdate() {
    // Runs first so that the interactable check below sees this frame's state. TakeOn stands last
    // in the condition, so it is not called while the button couldn't act on the tap.
    UpdateInteractable();
    // "Next" tapped as a win ends lands on the curtain closing over the board: the tap is the
    // level's once home lies under the opening curtain with this button where it was tapped.
    if (button_ != nullptr && button_->IsInteractable() && button_->isActiveAndEnabled() &&
        Client::TransitionClient::CurtainTaps::TakeOn(*gameObject()))
        OnTapped();
}

// An unset takesTaps counts as ready, and keepsTaps is asked only when the button is not. If
// takesTaps says no and keepsTaps says yes, the button is interactable at alpha 0.45. Without a
// level to play it takes no taps but stays at full alpha, since it isn't waiting for anything.
void LevelButton::UpdateInteractable() {
    const bool ready = !takesTaps || takesTaps();
    const bool keeps = !ready && keepsTaps && keepsTaps();
    if (button_ != nullptr) button_->SetInteractable(hasLevelToPlay_ && (ready || keeps));
    if (Engine::UI::CanvasGroup* group = fade.get())
        group->SetAlpha(!hasLevelToPlay_ || ready ? 1.0f : NotReadyAlpha);
}

void LevelButton::Refresh(const LevelButtonViewData& data) {
    SetActive(levelInfoLabels, data.HasLevelToPlay);
    SetActive(moreLevelsSoonLabel, !data.HasLevelToPlay);
    // Must be stored before UpdateInteractable, which reads it for both the tap state and the
    // fade.
    hasLevelToPlay_ = data.HasLevelToPlay;
    UpdateInteractable();
    SetText(levelNumberLabel, System::Format(levelLabelFormat, data.LevelNumber));
    ApplyDifficulty(data.Difficulty);
    SetActive(multiplierTag, data.Multiplier.HasMultiplier());
    if (data.Multiplier.HasMultiplier())
        SetText(multiplierLabel, System::Format(multiplierLabelFormat, data.Multiplier.Value()));
}

// Changes the look alone: number, multiplier and tap state stay, and the next Refresh puts its own
// difficulty over this one.
void LevelButton::SetThemeDifficulty(const std::string& difficulty) {
    ApplyDifficulty(MapElementsVisuals::MapLevelDifficultyTranslator::Translate(difficulty));
}

// Anything other than Hard or SuperHard gets the normal look. A gradient texture, when set, is
// used in place of the plain gradient.
void LevelButton::ApplyDifficulty(MapLevelDifficulty difficulty) {
    const bool superHard = difficulty == MapLevelDifficulty::SuperHard;
    const bool hard = difficulty == MapLevelDifficulty::Hard;
    const Engine::Gradient& gradient = superHard ? superHardGradient : hard ? hardGradient : normalGradient;
    const auto& texture = superHard ? superHardGradientTexture
                          : hard    ? hardGradientTexture
                                    : normalGradientTexture;
    const auto& material = superHard ? superHardTextMaterial : hard ? hardTextMaterial : normalTextMaterial;
    const std::string& label = superHard ? superHardLabel : hard ? hardLabel : normalLabel;
    if (KorvaneModules::KorvaneUI::LumaImage* image = background.get()) {
        if (texture != nullptr)
            image->SetGradientTextureAsset(texture);
        else
            image->SetGradient(gradient);
    }
    // Without a material for this difficulty both labels keep the one they have.
    if (material != nullptr) {
        if (Engine::UI::Text* text = levelNumberLabel.get()) text->SetMaterial(material);
        if (Engine::UI::Text* text = difficultyLabel.get()) text->SetMaterial(material);
    }
    if (Engine::UI::Text* text = difficultyLabel.get()) {
        text->SetText(label);
        // With the default empty normalLabel this hides the difficulty label on normal levels.
        text->gameObject()->SetActive(!label.empty());
    }
    PlaceLevelNumber(!label.empty());
}

void LevelButton::PlaceLevelNumber(bool withDifficulty) {
    // Without a difficulty under it the number stands in the middle of the button, not in its
    // upper half over an empty lower one.
    Engine::UI::Text* number = levelNumberLabel.get();
    Engine::Transform* holder = number != nullptr ? number->transform()->parent() : nullptr;
    // The anchor is moved on the number's parent. When that parent is the button itself nothing
    // moves, as the change would reshape the whole button.
    if (holder == nullptr || holder == transform()) return;
    auto* rect = Engine::UI::RectTransform::Of(holder->gameObject());
    if (rect == nullptr) return;
    // Read once, before the first write below, because afterwards the anchor may hold 0 instead of
    // the template's value. With 0.4 in the template, a normal level sets 0, and a later hard one
    // gets 0.4 back.
    if (numberBottomWithDifficulty_ < 0) numberBottomWithDifficulty_ = rect->anchorMin().y;
    rect->SetAnchorMin({rect->anchorMin().x, withDifficulty ? numberBottomWithDifficulty_ : 0.0f});
}

// Subscribed once for the component's life, unlike LevelButton, which subscribes on each enable.
void StoryButton::Awake() {
    if (Engine::UI::Button* target = button.get())
        buttonClick_ = target->onClick().AddListener([this] { clicked_.Raise(); });
}

void StoryButton::Refresh(const StoryButtonViewData& data) {
    // Exactly one of the two pivots is shown. When day 3 is finished and more content exists, the
    // default text reads "Start Day 4", while dayLabel still gets "Day 3".
    SetActive(storyProgressPivot, !data.IsDayComplete);
    SetActive(newChapterPivot, data.IsDayComplete);
    // A finished day is closed by a tap that starts the next one; only a story with nothing more to
    // start says so and takes no taps.
    SetText(newChapterLabel, data.IsOutOfContent ? ::L::Get(newChapterSoonText)
                                                 : System::Format(::L::Get(nextDayText), data.Day + 1));
    if (auto* target = button.get()) target->SetInteractable(!data.IsOutOfContent);
    SetText(dayLabel, System::Format(::L::Get(dayLabelText), data.Day));
    if (auto* bar = progressBar.get()) bar->SetProgressAndText(data.CompletedTasks, data.TotalTasks);
    if (auto* tooltip = chestRewardTooltip.get()) tooltip->Refresh(data.ChestRewards);
}

void StarBankButton::Awake() {
    if (Engine::UI::Button* target = button.get())
        buttonClick_ = target->onClick().AddListener([this] { clicked_.Raise(); });
}

// Builds the whole chain in the constructor, so the public members are filled as soon as the
// composer exists.
MainUISystemComposer::MainUISystemComposer(
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter,
    std::shared_ptr<Story::IStoryFacade> storyFacade,
    std::shared_ptr<Story::IStoryDayStatusRetriever> storyDayStatusRetriever,
    std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> boosterRegistry)
    : anyBoosterRewardTargetLifecycleHandler(
          std::make_shared<KorvaneModules::Boosters::GameCore::AnyBoosterRewardTargetLifecycleHandler>(
              std::move(boosterRegistry))) {
    auto proxyProvider =
        std::make_shared<MapElementsVisuals::DefaultLevelProxyProvider>(std::move(mainLevelsDatabaseGetter));
    auto variantProvider =
        std::make_shared<MapElementsVisuals::LevelProxyMapLevelVariantProvider>(proxyProvider);
    auto multiplierProvider = std::make_shared<LevelRewardMultiplierProvider>(
        std::make_shared<PlaceholderLevelMultiplierDefinition>());
    // Copies the progression and the story facade, because the refresh trigger below takes them by
    // move. Swapping the two statements would give the retrievers null pointers.
    mainViewDataGatherer = std::make_shared<MainViewDataGatherer>(
        std::make_shared<LevelStateRetriever>(mainLevelsProgression, variantProvider, multiplierProvider),
        std::make_shared<StoryDataRetriever>(std::move(storyDayStatusRetriever), storyFacade));
    mainViewRefreshTrigger =
        std::make_shared<MainViewRefreshTrigger>(std::move(mainLevelsProgression), std::move(storyFacade));
}

} // namespace Client::MainFlow
