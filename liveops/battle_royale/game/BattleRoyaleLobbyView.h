/*
 * Declares the lobby view, the data it shows and the controller that runs it from creation to
 * destruction. The controller hands a BattleRoyaleLobbyData to the view and waits on its Continue
 * signal; the view owns the fiber that drives its animation.
 */
#pragma once

// The screen right after a run starts: the field fills up while a counter climbs to the number of
// players, with the prize pot; continue works once the filling has ended.
#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/Fiber.h"
#include "liveops/battle_royale/game/BattleRoyaleMainView.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"

#include <functional>
#include <memory>
#include <vector>

namespace Client::BattleRoyale {

// One showing's input. The counter's goal is the size of Participants, so no separate count has to
// be kept in step.
struct BattleRoyaleLobbyData {
    std::int32_t RewardAmount = 0;
    std::vector<BattleRoyaleAvatar> Participants;
};

class BattleRoyaleLobbyView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    static constexpr const char* TemplatePath = "BattleRoyale/Views/BattleRoyaleLobbyView";

    BattleRoyaleLobbyView() = default;
    BattleRoyaleLobbyView(const BattleRoyaleLobbyView& other);

    // Template settings.
    Engine::Ref<Engine::UI::Text> rewardText;
    Engine::Ref<Engine::UI::Text> playerCounter;
    BattleRoyaleAvatarContainer avatarContainer;
    Engine::Ref<Engine::GameObject> continueButton;
    float animationDelay = 0.2f;
    // Seconds one avatar takes to grow in; half of it is also the gap between one avatar's start
    // and the next.
    float avatarSpawnDuration = 0.25f;
    float counterAnimationDuration = 1.2f;
    // Maps elapsed fraction to scale. Values are not clamped, so a curve above 1 makes avatars
    // overshoot before they settle at full size.
    Engine::AnimationCurve avatarSpawnAnimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Engine::AnimationCurve counterAnimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    Engine::Signal<>& Continue() { return continue_; }
    void InitializeView(const BattleRoyaleLobbyData& data);
    void AnimateView();
    // Presses while the field still fills are ignored.
    void InvokeContinue();
    bool IsAnimating() const { return !animationFiber_->IsTerminated(); }

    void Awake() override;
    void Update() override;

private:
    Fibers::Routine Animation();
    Fibers::Routine Counter();
    Fibers::Routine Spawn(Engine::GameObject* slot, float delay);

    // Kept as a copy, because the counter reads it over many frames after InitializeView has
    // returned.
    BattleRoyaleLobbyData currentData_;
    Engine::Signal<> continue_;
    Engine::Subscription tapped_;
    // In the manual bucket, the fiber moves on when Update steps it. Each view makes its own.
    std::unique_ptr<Fibers::Fiber> animationFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
};

void BuildBattleRoyaleLobbyView(Engine::GameObject& root);

class BattleRoyaleLobbyViewController final : public IBattleRoyaleLobbyViewController {
public:
    using ViewFactory = std::function<BattleRoyaleLobbyView*()>;

    BattleRoyaleLobbyViewController(
        ViewFactory createView,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
        std::shared_ptr<IBattleRoyaleGemRewardResolver> gemReward,
        std::shared_ptr<IBattleRoyaleAvatarGenerator> avatars)
        : createView_(std::move(createView)), presenter_(std::move(presenter)),
          gemReward_(std::move(gemReward)), avatars_(std::move(avatars)) {}
    Fibers::Routine ShowView() override;

private:
    // May be empty or return null; ShowView then ends at once without showing anything.
    ViewFactory createView_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<IBattleRoyaleGemRewardResolver> gemReward_;
    std::shared_ptr<IBattleRoyaleAvatarGenerator> avatars_;
    // Set once the view is shown and cleared by the Continue signal; ShowView waits on it frame by
    // frame.
    bool isViewShowing_ = false;
};

} // namespace Client::BattleRoyale
