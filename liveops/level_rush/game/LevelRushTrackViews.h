/*
 * These scene components show a player's place on a staged track and move together when it
 * changes. The bar, scroll, character, its controller and the lives widgets implement
 * IProgressAnimator: SnapTo jumps to a state, while the pre, main and post routines carry a move
 * from one ViewProgress to another. The track views take their stage marker positions through
 * Refresh, so it comes before any snap or move. Tiers stand apart: each gets its own data, and a
 * claim press leaves as a signal with the reward and a transform. The copy constructors written
 * out here carry template references over and leave runtime state at its defaults.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "liveops/level_rush/game/LevelRushAnimation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
// This type and the ones below are only declared, because references and shared pointers to them
// need no full definition here. A source file that calls their members has to include the real
// headers.
class Animator;
} // namespace Engine
namespace Client::Chest {
class ChestVisuals;
}
namespace Client::Rewards {
class IRewardWidgetFactory;
}
namespace Client::Tooltips {
class SimpleTooltipWidget;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}

// The parts along the progress screen's track: the bar with its stage markers, the scroll that
// follows it, the tiers with their chests, the character and the attempts.
namespace Client::LevelRush {

// The three data structs have the same member but are distinct types, so the compiler rejects an
// object meant for one view when it is passed to the Refresh of another.
struct LevelRushProgressBarData {
    StageMarkers StageMarkerPositions;
};
struct LevelRushAutoScrollData {
    StageMarkers StageMarkerPositions;
};
struct LevelRushCharacterData {
    StageMarkers StageMarkerPositions;
};

class LevelRushStageIndicator final : public Engine::ScriptBehaviour {
public:
    LevelRushStageIndicator() = default;
    // The copied members are listed by hand. A field added to the class but not to this list
    // compiles without complaint and starts at its default in every copy.
    LevelRushStageIndicator(const LevelRushStageIndicator& other)
        : ScriptBehaviour(other), label(other.label) {}

    Engine::Ref<Engine::UI::Text> label;

    void SetStageNumber(std::int32_t stageNumber);
};

// Two interfaces meet here, so SnapTo is overloaded: a ViewProgress moves the bar as part of the
// track, while a bare stage number comes through IStageAnimator. The argument type alone picks the
// overload.
class LevelRushProgressBar final : public Engine::ScriptBehaviour,
                                   public IProgressAnimator,
                                   public IStageAnimator {
public:
    LevelRushProgressBar() = default;
    LevelRushProgressBar(const LevelRushProgressBar& other);

    // Template settings. The meter is a filled image (a gradient-mapped one in the shipped art).
    Engine::Ref<Engine::UI::Image> meterFill;
    Engine::Ref<Engine::GameObject> stageMarkerTemplate;
    Engine::Ref<LevelRushStageIndicator> stageIndicator;
    // Channels run from 0 to 1. Here 0.047, 0.298 and 0.106 are about 12, 76 and 27 out of 255, a
    // dark green; the unfilled colour below comes to about 217, 209 and 242, a pale lilac.
    Engine::Color filledMarkerColor{0.047f, 0.298f, 0.106f, 1.0f};
    Engine::Color unfilledMarkerColor{0.85f, 0.82f, 0.95f, 1.0f};

    // Once per opening: one marker per stage, the first and last hidden.
    void Refresh(const LevelRushProgressBarData& data);
    void SetMeterFill(float value);
    // Returns the member itself and not a copy, so a caller that keeps the reference sees later
    // changes and must not use it after the component is gone.
    const std::vector<float>& Fills() const { return fills_; }
    const std::vector<Engine::Ref<Engine::GameObject>>& StageMarkers() const { return stageMarkers_; }

    void SnapTo(ViewProgress progress) override;
    // This view has no work before the move. The co_return is still needed: it makes the body a
    // coroutine that finishes without waiting, where an empty body would return no Routine at all.
    Fibers::Routine AnimatePreProgress(ViewProgress, ViewProgress) override { co_return; }
    // The arguments come by value so that the coroutine keeps its own copies. References could
    // dangle, since the caller's objects may be gone when the routine resumes on a later frame.
    Fibers::Routine AnimateProgress(ViewProgress from, ViewProgress to, float duration,
                                    Engine::AnimationCurve curve,
                                    Engine::AnimationCurve followCurve) override;
    // The stage triggers fire one a frame and are dropped when the animation ends: the number
    // settles on the stage the tiers count, not on the last trigger that made it.
    Fibers::Routine AnimatePostProgress(ViewProgress current) override;
    void SnapTo(std::int32_t stage) override;
    void Animate(std::int32_t stage) override;

private:
    std::int32_t ClampStage(std::int32_t stage) const;
    float MarkerWorldY(std::int32_t stage) const;
    void PlaceIndicator(float y);

    std::vector<Engine::Ref<Engine::GameObject>> stageMarkers_;
    std::vector<Engine::Ref<Engine::UI::Graphic>> stageMarkerGraphics_;
    std::vector<float> fills_;
};

class LevelRushAutoScroll final : public Engine::ScriptBehaviour, public IProgressAnimator {
public:
    static constexpr float TopHoldSeconds = 0.75f;
    static constexpr float TopToBottomSeconds = 2.0f;

    LevelRushAutoScroll() = default;
    LevelRushAutoScroll(const LevelRushAutoScroll& other)
        : ScriptBehaviour(other), scrollRect(other.scrollRect) {}

    Engine::Ref<Engine::UI::ScrollRect> scrollRect;

    void Refresh(const LevelRushAutoScrollData& data);
    const std::vector<float>& NormalPositions() const { return normalPositions_; }
    void ScrollTo(std::int32_t stage);
    Fibers::Routine ScrollFromTopToBottom();

    // Only the stage is read from the progress, so two states that differ just in attempts ask for
    // the same scroll.
    void SnapTo(ViewProgress progress) override { ScrollTo(progress.CurrentStage()); }
    Fibers::Routine AnimatePreProgress(ViewProgress, ViewProgress) override { co_return; }
    Fibers::Routine AnimateProgress(ViewProgress from, ViewProgress to, float duration,
                                    Engine::AnimationCurve curve,
                                    Engine::AnimationCurve followCurve) override;
    Fibers::Routine AnimatePostProgress(ViewProgress) override { co_return; }

private:
    Fibers::Routine Scroll(std::int32_t from, std::int32_t to, float duration, Engine::AnimationCurve curve);

    // Empty in a new component and in a copy, since the copy constructor takes scrollRect alone.
    // Each copy needs its own Refresh before it is asked to scroll.
    std::vector<float> normalPositions_;
};

// ---- tiers ---------------------------------------------------------------------------------------------

class ILevelRushRewardIconFactory {
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~ILevelRushRewardIconFactory() = default;
    // The caller owns the icons.
    virtual std::vector<Engine::UI::RectTransform*> Create(const ViewReward& reward) = 0;
};

class LevelRushRewardIconFactory final : public ILevelRushRewardIconFactory {
public:
    explicit LevelRushRewardIconFactory(
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory)
        : rewardWidgetFactory_(std::move(rewardWidgetFactory)) {}
    std::vector<Engine::UI::RectTransform*> Create(const ViewReward& reward) override;

private:
    // Shared ownership keeps the widget factory alive for as long as this object may ask it for
    // icons.
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
};

// Nothing in the struct ties IsOpen to Reward, so whoever fills it has to keep the two consistent.
struct LevelRushTierData {
    std::shared_ptr<KorvaneModules::LevelRush::LevelRushTierVisualSettings> VisualSettings;
    // The tier's reward is claimed.
    bool IsOpen = false;
    // Empty means that there is no reward, which is different from a reward that is present but
    // not yet claimable.
    std::optional<ViewReward> Reward;
};

using ClaimPressedEvent = Engine::Signal<const ViewReward&, Engine::Transform*>;

class LevelRushRewardButton final : public Engine::ScriptBehaviour, public ITierAnimator {
public:
    LevelRushRewardButton() = default;
    LevelRushRewardButton(const LevelRushRewardButton& other);

    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::GameObject> reachedPivot;
    Engine::Ref<Engine::GameObject> unreachedPivot;
    Engine::Ref<Engine::GameObject> claimButton;
    Engine::Ref<Engine::Transform> rewardIconsAnchor;
    // The claim control of the shipped art, bound to InvokeClaimPressed.
    Engine::Ref<Engine::UI::Button> claimControl;

    // Handlers get the reward by reference and the transform as a raw pointer. One that needs the
    // reward after it returns should copy it, and it should not count on the transform still
    // existing.
    ClaimPressedEvent& ClaimPressed() { return claimPressed_; }
    // Empty on a newly constructed button, so test it before reading the value.
    const std::optional<ViewReward>& Reward() const { return reward_; }
    // Bound to the claim button.
    void InvokeClaimPressed();

    void SnapTo(const ViewReward& reward) override;
    // Returns no Routine, unlike the progress animators, so a caller cannot wait here for the
    // change to finish.
    void Animate(const ViewReward& previous, const ViewReward& current) override;

protected:
    void Awake() override;
    // Ends the click subscription with the component, so a claim control that lives longer can no
    // longer call into it.
    void OnDestroy() override { click_.Reset(); }

private:
    void ShowAvailability(ViewReward::ClaimState availability);

    std::optional<ViewReward> reward_;
    ClaimPressedEvent claimPressed_;
    Engine::Subscription click_;
};

class LevelRushTierTooltip final : public Engine::ScriptBehaviour {
public:
    LevelRushTierTooltip() = default;
    LevelRushTierTooltip(const LevelRushTierTooltip& other)
        : ScriptBehaviour(other), tooltipWidget(other.tooltipWidget) {}

    Engine::Ref<Client::Tooltips::SimpleTooltipWidget> tooltipWidget;

    // A new or copied tooltip holds no factory, because the copy constructor takes only
    // tooltipWidget. Every copy therefore needs its own call, and a second call replaces the
    // factory.
    void Initialize(std::shared_ptr<ILevelRushRewardIconFactory> rewardIconFactory) {
        rewardIconFactory_ = std::move(rewardIconFactory);
    }
    void Refresh(const std::optional<ViewReward>& reward);
    // Acts on the first frame without a fresh press: the press that asked must not close it again.
    void Show() { pendingShow_ = true; }
    // Show only raises a flag, so this keeps its old value right after that call. Two calls to
    // Show before the flag is handled leave one request, not two.
    bool IsShown() const { return isShown_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ILevelRushRewardIconFactory> rewardIconFactory_;
    bool pendingShow_ = false;
    bool isShown_ = false;
    Engine::Subscription shown_, hidden_, reset_;
};

class LevelRushTier final : public Engine::ScriptBehaviour {
public:
    LevelRushTier() = default;
    // A copy starts closed, with no subscriptions and a fresh signal. Handlers attached to a
    // template's ClaimPressed do not follow to its copies and must be attached to each one.
    LevelRushTier(const LevelRushTier& other)
        : ScriptBehaviour(other), chest(other.chest), rewardButton(other.rewardButton),
          tooltip(other.tooltip) {}

    Engine::Ref<Client::Chest::ChestVisuals> chest;
    Engine::Ref<LevelRushRewardButton> rewardButton;
    Engine::Ref<LevelRushTierTooltip> tooltip;

    ClaimPressedEvent& ClaimPressed() { return claimPressed_; }
    Engine::Transform* RewardTransform() const;
    bool IsOpen() const { return isOpen_; }
    void InjectDependencies(std::shared_ptr<ILevelRushRewardIconFactory> rewardIconFactory);
    void Refresh(const LevelRushTierData& data);
    Fibers::Routine PlayOpenAnimation();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnChestClicked();

    bool isOpen_ = false;
    ClaimPressedEvent claimPressed_;
    Engine::Subscription claim_, chestClick_;
};

// ---- character and lives -------------------------------------------------------------------------------

class LevelRushCharacter : public Engine::ScriptBehaviour, public IProgressAnimator {
public:
    // State names are matched as text, so the compiler cannot catch a mismatch with the animator's
    // own names. Rename a state in both places; one that has no clip shows up as a length of 0 s.
    static constexpr const char* IDLE_STATE = "Character_LevelRushIdle";
    static constexpr const char* FLYING_DOWN_START_STATE = "Character_LevelRushFlyingDown_Start";
    static constexpr const char* FLYING_DOWN_KEEP_STATE = "Character_LevelRushFlyingDown_Keep";
    static constexpr const char* FLYING_DOWN_END_STATE = "Character_LevelRushFlyingDown_End";
    static constexpr const char* FLYING_UP_START_STATE = "Character_LevelRushFlyingUp_Start";
    static constexpr const char* FLYING_UP_KEEP_STATE = "Character_LevelRushFlyingUp_Keep";
    static constexpr const char* FLYING_UP_END_STATE = "Character_LevelRushFlyingUp_End";

    LevelRushCharacter() = default;
    // The clip lengths, direction and played states are not carried over, so a copy begins with
    // none of them.
    LevelRushCharacter(const LevelRushCharacter& other) : ScriptBehaviour(other), animator(other.animator) {}

    Engine::Ref<Engine::Animator> animator;

    // A state without a clip lasts 0 s.
    float LengthOf(const std::string& state) const;
    // The states played, in order; for tests and the bench.
    const std::vector<std::string>& PlayedStates() const { return played_; }

    // The progress is ignored because the character's resting look does not depend on the stage.
    // Its place on the track is the concern of LevelRushCharacterController.
    void SnapTo(ViewProgress) override { Idle(); }
    Fibers::Routine AnimatePreProgress(ViewProgress from, ViewProgress to) override;
    Fibers::Routine AnimateProgress(ViewProgress from, ViewProgress to, float duration,
                                    Engine::AnimationCurve curve,
                                    Engine::AnimationCurve followCurve) override;
    Fibers::Routine AnimatePostProgress(ViewProgress current) override;

protected:
    void Awake() override;

private:
    void Play(const std::string& state);
    void Idle();

    // LengthOf is const and so cannot use operator[], which would insert a missing name. Look
    // names up with find and treat a miss as 0.
    std::map<std::string, float> clipLengthsByName_;
    // Has three states: empty for no direction, true for up and false for down. Testing the
    // optional itself asks whether a direction is set, so a downward move passes that test too;
    // read the value to learn the direction.
    std::optional<bool> progressingUpward_;
    std::vector<std::string> played_;
};

// The character variant some themes use; it plays like the other.
class LevelRushCharacterHard final : public LevelRushCharacter {
public:
    LevelRushCharacterHard() = default;
    // The defaulted copy goes through the base's copy constructor, which carries over the
    // animator. A field added to this class would be copied without further work, unlike in
    // classes that list their members.
    LevelRushCharacterHard(const LevelRushCharacterHard&) = default;
};

class LevelRushCharacterController final : public Engine::ScriptBehaviour, public IProgressAnimator {
public:
    static constexpr const char* InvalidIndexError = "LevelRushCharacterController_InvalidIndex";

    LevelRushCharacterController() = default;
    // Nothing of the source is carried over, not even the content transform, so a copy needs
    // InjectDependencies and Refresh of its own.
    LevelRushCharacterController(const LevelRushCharacterController& other) : ScriptBehaviour(other) {}

    // The analytics take the client error of a stage outside the track; without them it is only logged.
    void InjectDependencies(Engine::Transform* contentTransform,
                            std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics = nullptr);
    void Refresh(const LevelRushCharacterData& data);
    // How far the content has scrolled since the layout.
    float ContentOffsetY() const;
    std::int32_t CurrentStageIndex() const { return currentStageIndex_; }

    void SnapTo(ViewProgress progress) override;
    Fibers::Routine AnimatePreProgress(ViewProgress, ViewProgress) override { co_return; }
    Fibers::Routine AnimateProgress(ViewProgress from, ViewProgress to, float duration,
                                    Engine::AnimationCurve curve,
                                    Engine::AnimationCurve followCurve) override;
    Fibers::Routine AnimatePostProgress(ViewProgress) override { co_return; }

protected:
    void Update() override;

private:
    float MarkerHeight(std::int32_t stage) const;
    void PlaceAt(float y);

    Engine::Ref<LevelRushCharacter> character_;
    StageMarkers stageMarkerPositions_;
    Engine::Ref<Engine::Transform> contentTransform_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    float initialContentY_ = 0;
    // Zero in a new controller, so CurrentStageIndex alone cannot tell a character not yet placed
    // from one at index 0.
    std::int32_t currentStageIndex_ = 0;
    // Update can run on frames where AnimateProgress is suspended halfway, so the two share the
    // object during a move. The flag must not stay true once the move is over, whichever way the
    // routine ends.
    bool isAnimatingPosition_ = false;
};

class ILevelRushLives {
public:
    virtual ~ILevelRushLives() = default;
    // Implementations show the count at once here, while AnimateLives gives the caller a routine
    // to wait on.
    virtual void SetLives(std::int32_t viewProgressAttemptsRemaining) = 0;
    virtual Fibers::Routine AnimateLives(std::int32_t viewProgressAttemptsRemaining) = 0;
};

// The attempts left, shown at once: every step of the track's progress animation sets the count it
// ends on. The widgets differ only in how they show the count.
class LevelRushLivesWidget : public Engine::ScriptBehaviour,
                             public ILevelRushLives,
                             public IProgressAnimator {
public:
    // Written once for every lives widget. SetLives stays pure in this class, so a derived widget
    // supplies only the way a count is drawn.
    Fibers::Routine AnimateLives(std::int32_t attempts) override;
    // For a template's animation event.
    void StartAnimation(std::int32_t attempts) { SetLives(attempts); }

    void SnapTo(ViewProgress progress) override { SetLives(progress.AttemptsRemaining()); }
    // The count drops before the move.
    Fibers::Routine AnimatePreProgress(ViewProgress, ViewProgress to) override;
    // The move itself leaves the count alone. Going from 3 attempts to 2, the step before it
    // already shows 2, and the step after it sets the count from the progress it is given.
    Fibers::Routine AnimateProgress(ViewProgress, ViewProgress, float, Engine::AnimationCurve,
                                    Engine::AnimationCurve) override {
        co_return;
    }
    Fibers::Routine AnimatePostProgress(ViewProgress current) override;

protected:
    // Protected, since this class serves only as a base for widgets that implement SetLives.
    LevelRushLivesWidget() = default;
    LevelRushLivesWidget(const LevelRushLivesWidget& other) : ScriptBehaviour(other) {}
};

// The attempts left, as a number.
class LevelRushViewLives final : public LevelRushLivesWidget {
public:
    LevelRushViewLives() = default;
    LevelRushViewLives(const LevelRushViewLives& other)
        : LevelRushLivesWidget(other), lifeNumber(other.lifeNumber) {}

    Engine::Ref<Engine::UI::Text> lifeNumber;

    void SetLives(std::int32_t attempts) override;
};

// The attempts left, as a row of life images.
class LevelRushButtonLives final : public LevelRushLivesWidget {
public:
    LevelRushButtonLives() = default;
    LevelRushButtonLives(const LevelRushButtonLives& other)
        : LevelRushLivesWidget(other), lives(other.lives) {}

    // The row's length limits what it can show: with three images, 4 attempts cannot look
    // different from 3.
    std::vector<Engine::Ref<Engine::GameObject>> lives;

    void SetLives(std::int32_t attempts) override;
};

// The consequence of a failed level with attempts to spare: one life of the row goes after a delay.
class LevelRushConsequenceWidget final : public Engine::ScriptBehaviour {
public:
    LevelRushConsequenceWidget() = default;
    // From, To and the timer are left out, so a copy starts with all three at 0. Set the counts on
    // the copy itself and not on the template.
    LevelRushConsequenceWidget(const LevelRushConsequenceWidget& other)
        : ScriptBehaviour(other), livesIndicator(other.livesIndicator), animationDelay(other.animationDelay) {
    }

    Engine::Ref<LevelRushButtonLives> livesIndicator;
    float animationDelay = 0.25f;
    // From and To are plain fields, so assigning them triggers nothing; a new value counts only
    // when the component next reads it.
    std::int32_t From = 0;
    std::int32_t To = 0;

    float AnimationTimer() const { return animTimer_; }

protected:
    void Start() override;
    void Update() override;

private:
    float animTimer_ = 0;
};

} // namespace Client::LevelRush
