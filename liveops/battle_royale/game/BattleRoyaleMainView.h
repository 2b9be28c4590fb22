#pragma once

// The board of a run: a path of tiles (the start and one per level) with the player's avatar and
// the opponents still in, the level and player counters and the pot. After a level it shows the
// "before" and animates: survivors jump on, the fallen drop off, the counters run.
#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace Client::BattleRoyale {

struct BattleRoyaleTilePivot {
    Engine::Ref<Engine::Transform> startPivot;
    Engine::Ref<Engine::Transform> bezierPivot;
    Engine::Ref<Engine::Transform> destroyPivot;
    // Where the fallen drift to while they sink; none: they fade out where they fell.
    Engine::Ref<Engine::Transform> offScreenDestroyPivot;
};

struct BattleRoyaleTile {
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::Transform> bezierPoint;
    std::vector<BattleRoyaleTilePivot> avatarPivots;
    std::int32_t showMaxAvatars = 12;
    float delayBetweenAvatars = 0.02f;
    float jumpAnimationDuration = 0.35f;
    float scaleAnimationDuration = 0.08f;
    Engine::Vector3 bounceScale{1.15f, 0.85f, 1.0f};
    Engine::AnimationCurve jumpAnimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float moveAnimationDuration = 1.2f;
    Engine::AnimationCurve moveAnimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    std::int32_t MaxAvatarsInTile() const { return showMaxAvatars; }
    // Image i stands on pivot i; an image without a pivot of its own is hidden (a template with too
    // few pivots for its field shows fewer avatars rather than stacking or failing).
    void SetupAvatars(const std::vector<Engine::GameObject*>& images) const;
    Fibers::Routine AnimateProgressAvatars(std::vector<Engine::GameObject*> images,
                                           std::size_t firstPivot) const;
    Fibers::Routine AnimateFailedAvatars(std::vector<Engine::GameObject*> images,
                                         std::size_t firstPivot) const;
};

struct BattleRoyaleTileGroup {
    std::vector<BattleRoyaleTile> tiles;
};

// Slots of avatar pictures set on the template; the slots in use, in the avatars' order.
struct BattleRoyaleAvatarContainer {
    std::vector<Engine::Ref<Engine::GameObject>> slots;
    std::vector<Engine::GameObject*> userImages;

    std::int32_t NumberOfImagesSlotsAvailable() const { return static_cast<std::int32_t>(slots.size()); }
    void UpdateAvatars(const std::vector<BattleRoyaleAvatar>& avatars, std::int32_t max);
};

class IBattleRoyaleMainView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual std::int32_t AvatarsCapacity() = 0;
    virtual Engine::Signal<>& Dismiss() = 0;
    virtual Engine::Signal<>& OpenInfoView() = 0;
    virtual void UpdateVisuals(const BattleRoyaleMainViewData& data) = 0;
    virtual void Animate(const BattleRoyaleMainViewData& data) = 0;
};

class BattleRoyaleMainView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                   public IBattleRoyaleMainView {
public:
    static constexpr const char* TemplatePath = "BattleRoyale/Views/BattleRoyaleMainView";

    BattleRoyaleMainView() = default;
    BattleRoyaleMainView(const BattleRoyaleMainView& other);

    // Template settings.
    Engine::Ref<Engine::UI::Text> levelCounter;
    Engine::Ref<Engine::UI::Text> playersCounter;
    Engine::Ref<Engine::UI::Text> descriptionText;
    Engine::Ref<Engine::UI::Text> rewardAmount;
    Engine::Ref<Engine::UI::Text> tooltipPlayerCount;
    std::vector<BattleRoyaleTileGroup> tileGroup;
    BattleRoyaleAvatarContainer avatarContainer;
    BattleRoyaleAvatarContainer droppedAvatarsContainer;
    Engine::Ref<Engine::GameObject> tapToContinue;
    // Closes the view whether or not it animates; may be absent.
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::GameObject> defaultTextPivot;
    Engine::Ref<Engine::GameObject> lostTextPivot;
    float delayBetweenJumpTypes = 0.15f;
    float counterAnimationDuration = 0.5f;
    Engine::AnimationCurve counterAnimationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    std::string descriptionFormat = "Win {0} levels in a row to share the prize!";
    std::string playerCountFormat = "{0} players left";

    std::int32_t AvatarsCapacity() override;
    Engine::Signal<>& Dismiss() override { return dismiss_; }
    Engine::Signal<>& OpenInfoView() override { return openInfoView_; }
    void UpdateVisuals(const BattleRoyaleMainViewData& data) override;
    void Animate(const BattleRoyaleMainViewData& data) override;
    // One tap skips the animation and closes.
    void InvokeDismiss();
    void InvokeOpenInfoView();
    bool IsAnimating() const { return !animationFiber_->IsTerminated(); }
    const BattleRoyaleMainViewData& CachedData() const { return cachedData_; }
    const BattleRoyaleTile* GetTile(const BattleRoyaleMainViewData& data) const;

    void Awake() override;
    void Update() override;

private:
    Fibers::Routine JumpAnimations(BattleRoyaleMainViewData data);
    Fibers::Routine CounterAnimation(Engine::Ref<Engine::UI::Text> counter, BattleRoyaleCounterData from,
                                     BattleRoyaleCounterData to);

    BattleRoyaleMainViewData cachedData_;
    bool hasData_ = false;
    Engine::Signal<> dismiss_, openInfoView_;
    Engine::Subscription tapped_, closed_;
    std::unique_ptr<Fibers::Fiber> animationFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
};

// The placeholder art of the main view: `slots` avatar slots and as many pivots on every tile, one
// tile group for each run length in `levelCounts`.
void BuildBattleRoyaleMainView(Engine::GameObject& root, std::int32_t slots,
                               const std::vector<std::int32_t>& levelCounts);
void RegisterBattleRoyaleTemplates();

class BattleRoyaleMainViewController final : public IBattleRoyaleMainViewController {
public:
    using ViewFactory = std::function<BattleRoyaleMainView*()>;

    BattleRoyaleMainViewController(
        ViewFactory createView,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
        std::shared_ptr<BattleRoyaleMainViewDataBuilder> data,
        std::shared_ptr<IBattleRoyaleViewAnimationState> animationState,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression,
        std::shared_ptr<IBattleRoyaleRewardController> reward)
        : createView_(std::move(createView)), presenter_(std::move(presenter)), data_(std::move(data)),
          animationState_(std::move(animationState)), progression_(std::move(progression)),
          reward_(std::move(reward)) {}
    Fibers::Routine ShowView() override;

private:
    ViewFactory createView_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<BattleRoyaleMainViewDataBuilder> data_;
    std::shared_ptr<IBattleRoyaleViewAnimationState> animationState_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyaleRewardController> reward_;
    bool isViewOpen_ = false;
};

} // namespace Client::BattleRoyale
