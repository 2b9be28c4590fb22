#pragma once

#include "core/di/SystemComposition.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "game/level_playing_visuals/IDifficultyThemedButton.h"
#include "game/map_elements_visuals/MapLevelDifficulty.h"
#include "game/map_elements_visuals/MapLevelVariant.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
} // namespace Engine
namespace KorvaneModules::KorvaneUI {
class FilledProgressBar;
class GradientTexture;
class LumaImage;
} // namespace KorvaneModules::KorvaneUI
namespace KorvaneModules::Boosters {
class IBoosterRegistry;
namespace GameCore {
class AnyBoosterRewardTargetLifecycleHandler;
}
} // namespace KorvaneModules::Boosters
namespace KorvaneModules::LevelAbstractions {
class IMainLevelsDatabaseGetter;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace Client::MapElementsVisuals {
class IMapLevelVariantProvider;
}
namespace Client::Story {
class IStoryDayStatusRetriever;
class IStoryFacade;
} // namespace Client::Story
namespace Client::UI {
class RewardTooltip;
}

namespace Client::MainFlow {

class IMainViewDataGatherer;
class IMainViewRefreshTrigger;

// A reward multiplier of at least 1: raw values of 1 or less read as 1.
class LevelRewardMultiplier {
public:
    constexpr LevelRewardMultiplier() = default;
    constexpr explicit LevelRewardMultiplier(std::int32_t rawValue) : rawValue_(rawValue) {}
    constexpr std::int32_t Value() const { return rawValue_ > 1 ? rawValue_ : 1; }
    constexpr bool HasMultiplier() const { return Value() != 1; }
    static constexpr LevelRewardMultiplier None() { return LevelRewardMultiplier(1); }

private:
    std::int32_t rawValue_ = 1;
};

struct LevelButtonViewData {
    std::int32_t LevelNumber = 0;
    bool HasLevelToPlay = false;
    MapElementsVisuals::MapLevelDifficulty Difficulty = MapElementsVisuals::MapLevelDifficulty::Normal;
    LevelRewardMultiplier Multiplier;
};

struct StoryButtonViewData {
    std::int32_t Day = 0;
    std::int32_t CompletedTasks = 0;
    std::int32_t TotalTasks = 0;
    bool IsDayComplete = false;
    std::vector<Rewards::RewardWidgetData> ChestRewards;
    // No task of the story is left to start yet: the story ends where the shipped content does.
    bool IsOutOfContent = false;
};

class ILevelMultiplierDefinition {
public:
    virtual ~ILevelMultiplierDefinition() = default;
    virtual LevelRewardMultiplier GetMultiplier(MapElementsVisuals::MapLevelVariant variant) = 0;
};

// By difficulty alone, until a configuration feeds the multipliers.
class PlaceholderLevelMultiplierDefinition final : public ILevelMultiplierDefinition {
public:
    LevelRewardMultiplier GetMultiplier(MapElementsVisuals::MapLevelVariant variant) override;
};

class ILevelRewardMultiplierProvider {
public:
    virtual ~ILevelRewardMultiplierProvider() = default;
    virtual LevelRewardMultiplier GetMultiplier(MapElementsVisuals::MapLevelVariant variant) = 0;
};

class LevelRewardMultiplierProvider final : public ILevelRewardMultiplierProvider {
public:
    explicit LevelRewardMultiplierProvider(std::shared_ptr<ILevelMultiplierDefinition> definition)
        : definition_(std::move(definition)) {}
    LevelRewardMultiplier GetMultiplier(MapElementsVisuals::MapLevelVariant variant) override {
        return definition_->GetMultiplier(variant);
    }

private:
    std::shared_ptr<ILevelMultiplierDefinition> definition_;
};

class ILevelStateRetriever {
public:
    virtual ~ILevelStateRetriever() = default;
    virtual LevelButtonViewData GetLevelState() = 0;
};

class LevelStateRetriever final : public ILevelStateRetriever {
public:
    LevelStateRetriever(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<MapElementsVisuals::IMapLevelVariantProvider> variantProvider,
        std::shared_ptr<ILevelRewardMultiplierProvider> multiplierProvider)
        : progression_(std::move(progression)), variantProvider_(std::move(variantProvider)),
          multiplierProvider_(std::move(multiplierProvider)) {}
    LevelButtonViewData GetLevelState() override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    std::shared_ptr<MapElementsVisuals::IMapLevelVariantProvider> variantProvider_;
    std::shared_ptr<ILevelRewardMultiplierProvider> multiplierProvider_;
};

class IStoryDataRetriever {
public:
    virtual ~IStoryDataRetriever() = default;
    virtual StoryButtonViewData GetStoryData() = 0;
};

class StoryDataRetriever final : public IStoryDataRetriever {
public:
    StoryDataRetriever(std::shared_ptr<Story::IStoryDayStatusRetriever> dayStatusRetriever,
                       std::shared_ptr<Story::IStoryFacade> storyFacade)
        : dayStatusRetriever_(std::move(dayStatusRetriever)), storyFacade_(std::move(storyFacade)) {}
    StoryButtonViewData GetStoryData() override;

private:
    std::shared_ptr<Story::IStoryDayStatusRetriever> dayStatusRetriever_;
    std::shared_ptr<Story::IStoryFacade> storyFacade_;
};

// The home view's play button: the next level's number, difficulty and multiplier, or a
// more-levels-soon state.
class LevelButton final : public Engine::ScriptBehaviour,
                          public Client::LevelPlayingContext::IDifficultyThemedButton {
public:
    LevelButton() = default;

    // Template settings.
    Engine::Ref<Engine::GameObject> levelInfoLabels;
    Engine::Ref<Engine::GameObject> moreLevelsSoonLabel;
    Engine::Ref<Engine::UI::Text> levelNumberLabel;
    Engine::Ref<Engine::UI::Text> difficultyLabel;
    Engine::Ref<KorvaneModules::KorvaneUI::LumaImage> background;
    Engine::Ref<Engine::GameObject> multiplierTag;
    Engine::Ref<Engine::UI::Text> multiplierLabel;
    std::string levelLabelFormat = "Level {0}";
    std::string multiplierLabelFormat = "x{0}";
    Engine::Gradient normalGradient, hardGradient, superHardGradient;
    std::shared_ptr<KorvaneModules::KorvaneUI::GradientTexture> normalGradientTexture, hardGradientTexture,
        superHardGradientTexture;
    std::shared_ptr<Engine::Material> normalTextMaterial, hardTextMaterial, superHardTextMaterial;
    std::string normalLabel, hardLabel = "Hard", superHardLabel = "Super Hard";

    Engine::Signal<>& Clicked() { return clicked_; }
    void Refresh(const LevelButtonViewData& data);
    // While this says no, the button takes no tap: a tap it took and then dropped, because what
    // the home screen shows over itself was on its way, was a tap the player lost.
    std::function<bool()> takesTaps;
    // While this says yes the button, faded as it is, still takes a tap and plays: the tap a player
    // gives "next" the moment a win ends, while home waits under its curtain for its actions, is
    // the one meant to start the level, and nothing of home's has opened over it yet.
    std::function<bool()> keepsTaps;
    // Faded while the button takes no tap, so that a player sees it is not ready yet.
    Engine::Ref<Engine::UI::CanvasGroup> fade;
    static constexpr float NotReadyAlpha = 0.45f;
    void SetThemeDifficulty(const std::string& difficulty) override;
    Engine::UI::Button* EngineButton() const { return button_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // After the frame's routines: home's actions move on there, and the look drawn this frame is
    // the one the next frame's tap meets.
    void LateUpdate() override;

private:
    void ApplyDifficulty(MapElementsVisuals::MapLevelDifficulty difficulty);
    void UpdateInteractable();
    void PlaceLevelNumber(bool withDifficulty);
    void OnTapped();

    Engine::Signal<> clicked_;
    // A tap taken while the curtain still opens over home: the level it starts waits for the
    // curtain to go, or its own curtain would have to wait on this one, over a home already put out.
    bool tapWaitsForTheCurtain_ = false;
    Engine::Subscription curtainsDown_;
    // The number's lower edge as the template places it, above the difficulty; -1 until read.
    float numberBottomWithDifficulty_ = -1;
    Engine::UI::Button* button_ = nullptr;
    bool hasLevelToPlay_ = true;
    Engine::Subscription buttonClick_;
};

class StoryButton final : public Engine::ScriptBehaviour {
public:
    StoryButton() = default;

    // Template settings.
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::GameObject> storyProgressPivot;
    Engine::Ref<Engine::GameObject> newChapterPivot;
    Engine::Ref<Engine::UI::Text> newChapterLabel;
    Engine::Ref<Engine::UI::Text> dayLabel;
    std::string dayLabelText = "Day {0}";
    // On the finished day: the next day to start with a tap, or no more days yet.
    std::string nextDayText = "Start Day {0}";
    std::string newChapterSoonText = "New chapter soon";
    Engine::Ref<KorvaneModules::KorvaneUI::FilledProgressBar> progressBar;
    Engine::Ref<UI::RewardTooltip> chestRewardTooltip;

    Engine::Signal<>& Clicked() { return clicked_; }
    void Refresh(const StoryButtonViewData& data);

protected:
    void Awake() override;

private:
    Engine::Signal<> clicked_;
    Engine::Subscription buttonClick_;
};

class StarBankButton final : public Engine::ScriptBehaviour {
public:
    StarBankButton() = default;

    Engine::Ref<Engine::UI::Button> button;
    Engine::Signal<>& Clicked() { return clicked_; }

protected:
    void Awake() override;

private:
    Engine::Signal<> clicked_;
    Engine::Subscription buttonClick_;
};

class MainUISystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MainUISystemComposer(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter>
            mainLevelsDatabaseGetter,
        std::shared_ptr<Story::IStoryFacade> storyFacade,
        std::shared_ptr<Story::IStoryDayStatusRetriever> storyDayStatusRetriever,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> boosterRegistry);

    std::shared_ptr<IMainViewDataGatherer> mainViewDataGatherer;
    std::shared_ptr<IMainViewRefreshTrigger> mainViewRefreshTrigger;
    // Hands the booster registry to every landing point for any booster as it is created.
    std::shared_ptr<KorvaneModules::Boosters::GameCore::AnyBoosterRewardTargetLifecycleHandler>
        anyBoosterRewardTargetLifecycleHandler;
};

} // namespace Client::MainFlow
