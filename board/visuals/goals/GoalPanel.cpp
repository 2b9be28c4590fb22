/*
 * Supplies the goal panel's pieces, counts each goal down in a slot, and ties goals to slots.
 * SetupGoals builds the slots; after that a flying piece comes in through
 * TransferFlyingPieceToPanelLayer, GetFinalPosition gives its target, and its landing reaches the
 * slot through UpdateGoalNumber. A slot also listens to its goal's state change, which redraws
 * without counting. LateUpdate clears the depth offset and canvas flag that the transfers share. A
 * goal with no slot is tolerated: its flights aim at the widget itself and its counts are dropped.
 */
#include "board/visuals/goals/GoalPanel.h"

#include "base/logging/Log.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/visuals/goals/LogCategory.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

#include <cmath>

namespace BoardEngine {

namespace {

template <class T> bool Carries(const Engine::GameObject& object) {
    return object.GetComponent<T>() != nullptr;
}

} // namespace

VisualCollectGoalPool::VisualCollectGoalPool(const VisualGoalsPrefabDatabase& database,
                                             std::shared_ptr<Pool> persistedPool)
    : persistedPool_(std::move(persistedPool)) {
    for (const VisualStaticGoalEntry& entry : database.StaticGoals())
        staticGoalPathCache_[entry.id] = entry.path;
    for (const VisualAnimatingGoalEntry& entry : database.AnimatingGoals())
        animatingGoalPathCache_[entry.id] = entry.path;
}

const Engine::GameObject* VisualCollectGoalPool::LoadTemplate(const std::string& path,
                                                              bool (*carries)(const Engine::GameObject&)) {
    const std::string full = std::string(ResourceFolder) + path;
    if (!Engine::ObjectTemplates::Contains(full)) {
        KorvaneModules::KorvaneLogging::Log::Error(GoalVisualsLogging::LogCategory::Instance(),
                                                   [&] { return "No goal piece template at " + full; });
        return nullptr;
    }
    const Engine::GameObject* loaded = Engine::ObjectTemplates::Load(full);
    // A template that exists but lacks the wanted component is treated like a missing one, so the
    // acquire methods never take a copy without it from the pool.
    return loaded != nullptr && carries(*loaded) ? loaded : nullptr;
}

template <class T>
const Engine::GameObject* VisualCollectGoalPool::LoadGoalPiece(const std::string& id, const PathMap& paths,
                                                               TemplateCache& cache) {
    // A hit may hold null from an earlier failed load; it is returned as it is, without a second
    // try.
    if (const auto cached = cache.find(id); cached != cache.end()) return cached->second;
    const auto path = paths.find(id);
    if (path == paths.end()) return nullptr;
    const Engine::GameObject* loaded = LoadTemplate(path->second, &Carries<T>);
    // Stored even when null, which also keeps the missing-template error to one log per id and
    // cache.
    cache[id] = loaded;
    return loaded;
}

// The template's body is in this source file, so a T used elsewhere must be instantiated here; a
// new piece type without such a line fails to link.
template const Engine::GameObject*
VisualCollectGoalPool::LoadGoalPiece<VisualGoalPiece>(const std::string&, const PathMap&, TemplateCache&);
template const Engine::GameObject*
VisualCollectGoalPool::LoadGoalPiece<VisualAnimatingGoalPiece>(const std::string&, const PathMap&,
                                                               TemplateCache&);

VisualGoalPiece* VisualCollectGoalPool::AcquireGoalPiece(const std::string& pieceId) {
    const Engine::GameObject* goalTemplate =
        LoadGoalPiece<VisualGoalPiece>(pieceId, staticGoalPathCache_, staticGoalsCache_);
    if (goalTemplate == nullptr) return nullptr;
    return persistedPool_->GetInstance<VisualGoalPiece>(goalTemplate, 0, nullptr);
}

VisualAnimatingGoalPiece* VisualCollectGoalPool::AcquireAnimatingGoalPiece(const std::string& pieceId) {
    const Engine::GameObject* goalTemplate =
        LoadGoalPiece<VisualAnimatingGoalPiece>(pieceId, animatingGoalPathCache_, animatingGoalsCache_);
    if (goalTemplate == nullptr) return nullptr;
    return persistedPool_->GetInstance<VisualAnimatingGoalPiece>(goalTemplate, 0, nullptr);
}

// Looks only at the configured paths and loads nothing. True is therefore no promise:
// AcquireAnimatingGoalPiece still gives null when the template behind the path is missing or
// carries no flying piece.
bool VisualCollectGoalPool::HasAnimatingGoalPiece(const std::string& pieceId) const {
    return animatingGoalPathCache_.contains(pieceId);
}

void VisualCollectGoalPool::ReleaseGoalPiece(VisualGoalPiece* piece) {
    if (piece != nullptr) persistedPool_->Release(piece->gameObject());
}

void VisualCollectGoalPool::ReleaseAnimatingGoalPiece(VisualAnimatingGoalPiece* piece) {
    if (piece != nullptr) persistedPool_->Release(piece->gameObject());
}

// The copy shares the template's settings; its own state starts afresh.
VisualGoalSlot::VisualGoalSlot(const VisualGoalSlot& other)
    : ScriptBehaviour(other), goalAmountLabel(other.goalAmountLabel), visualsPivot(other.visualsPivot),
      checkmark(other.checkmark), goalCompleteAnimationBouncePivot(other.goalCompleteAnimationBouncePivot),
      goalCompleteAnimationScalePivot(other.goalCompleteAnimationScalePivot),
      goalCompleteAnimationBounceOffset(other.goalCompleteAnimationBounceOffset),
      goalCompleteAnimationBounce(other.goalCompleteAnimationBounce),
      goalCompleteAnimationScale(other.goalCompleteAnimationScale),
      goalCompleteParticles(other.goalCompleteParticles) {}

// Binds the slot to its goal and draws its first state. The goal is kept by pointer and must
// outlive the slot's use of it; the amount is copied, as from here on the slot counts landings
// itself.
void VisualGoalSlot::Initialize(IGoalData& goalData, VisualGoalPiece* visuals) {
    goalData_ = &goalData;
    pieceId_ = goalData.PieceId();
    colors_ = goalData.Colors();
    goalAmountLeft_ = goalData.GoalAmountLeft();
    if (visuals != nullptr && visualsPivot) {
        Engine::Transform* visual = visuals->transform();
        visual->SetParent(visualsPivot->transform(), true);
        TempHelper::SetLayerRecursively(*visuals->gameObject(), gameObject()->layer());
        visual->SetLocalPosition({0, 0, 0});
        visual->SetLocalScale({1, 1, 1});
        // A UI picture gets the pivot's size as its own size. Any other picture is scaled instead:
        // a pivot of 60 by 40 gives it the scale (60, 40, 1), which fits a picture one unit wide
        // and high.
        const Engine::Rect pivotRect = visualsPivot->rect();
        if (auto* visualRect = visuals->gameObject()->GetComponent<Engine::UI::RectTransform>())
            visualRect->SetSizeDelta({pivotRect.width, pivotRect.height});
        else
            visual->SetLocalScale({pivotRect.width, pivotRect.height, 1});
    }
    // The celebration moves and scales the mark from where the template put it.
    if (goalCompleteAnimationBouncePivot)
        restBouncePosition_ = goalCompleteAnimationBouncePivot->transform()->localPosition();
    if (goalCompleteAnimationScalePivot)
        restMarkScale_ = goalCompleteAnimationScalePivot->transform()->localScale();
    // The callback captures this, so the subscription must not outlive the slot; OnDestroy drops
    // it.
    goalStateChanged_ = goalData.GoalStateChanged().Subscribe([this] { GoalStateChanged(); });
    // Zero draws without counting: a clear goal that is already complete with nothing left shows
    // its mark at once, with no celebration.
    UpdateGoalAmount(0);
}

void VisualGoalSlot::UpdateGoalAmount(std::int32_t amountCollected) {
    if (goalData_ != nullptr && goalData_->IsCollectItemGoal())
        UpdateCollectItemGoal(amountCollected);
    else
        UpdateClearGoal(amountCollected);
}

void VisualGoalSlot::ShowNumber(std::int32_t number) {
    // Hiding the mark matters when a finished goal gains a piece: the slot goes back from mark to
    // number.
    if (checkmark) checkmark->SetActive(false);
    if (goalAmountLabel) {
        goalAmountLabel->gameObject()->SetActive(true);
        goalAmountLabel->SetText(std::to_string(number));
    }
}

// Landings lower the slot's own count and a gained piece, passed as -1, raises it: from 3, a
// landing gives 2 and a gain then gives 3 again. Extra landings may take it below zero, which is
// handled like zero.
void VisualGoalSlot::UpdateClearGoal(std::int32_t amountCollected) {
    goalAmountLeft_ -= amountCollected;
    if (goalAmountLeft_ > 0) {
        ShowNumber(goalAmountLeft_);
        return;
    }
    // A count of zero is not enough for the mark; the goal itself must agree. Until it does, the
    // slot shows neither number nor mark, and a later state change with amount 0 brings the mark
    // without the celebration.
    const bool complete = goalData_ == nullptr || goalData_->IsGoalComplete();
    if (checkmark) checkmark->SetActive(complete);
    if (goalAmountLabel) goalAmountLabel->gameObject()->SetActive(false);
    if (complete && amountCollected != 0) TriggerGoalCompleteAnimation();
}

void VisualGoalSlot::UpdateCollectItemGoal(std::int32_t amountCollected) {
    goalAmountLeft_ += amountCollected;
    // Reads the goal's current number instead of the slot's own count, so this number does not
    // wait for flights still in the air.
    ShowNumber(goalData_ != nullptr ? goalData_->GoalAmountLeft() : goalAmountLeft_);
}

void VisualGoalSlot::TriggerGoalCompleteAnimation() {
    if (checkmark) checkmark->SetActive(true);
    if (goalAmountLabel) goalAmountLabel->gameObject()->SetActive(false);
    if (goalCompleteAnimationBouncePivot) goalCompleteAnimationBouncePivot->SetActive(true);
    // More pieces of a done goal landing during its celebration (a level with more on the board
    // than the goal asks) are the same completion: started again, the animation took the mark's
    // half-grown scale as its end and left it nearly invisible.
    if (IsCompleteAnimationRunning()) return;
    goalCompeleteAnimationFiber_.Start(GoalCompleteAnimation());
}

// Both tweens use the rest values stored by Initialize, not the current transform, so each
// celebration begins the same way. With the default settings the bounce is 10 units up at time
// 0.15 and back at 0.3, while the mark grows from nothing to its rest scale.
Fibers::Routine VisualGoalSlot::GoalCompleteAnimation() {
    if (goalCompleteParticles) goalCompleteParticles->Play();
    std::vector<Fibers::Routine> tweens;
    if (goalCompleteAnimationBouncePivot) {
        Engine::Transform* bounce = goalCompleteAnimationBouncePivot->transform();
        tweens.push_back(FiberAnimation::MoveLocalTransform(
            bounce, restBouncePosition_, restBouncePosition_ + goalCompleteAnimationBounceOffset,
            goalCompleteAnimationBounce, 0.0f));
    }
    if (goalCompleteAnimationScalePivot) {
        Engine::Transform* scale = goalCompleteAnimationScalePivot->transform();
        tweens.push_back(FiberAnimation::ScaleTransform(scale, Engine::Vector3(), restMarkScale_,
                                                        goalCompleteAnimationScale, 0.0f));
    }
    co_yield Fibers::FiberHelper::RunParallel(std::move(tweens));
}

bool VisualGoalSlot::IsMatch(const std::string& pieceId, MatchColors colors) const {
    return pieceId == pieceId_ && colors == colors_;
}

Engine::Vector3 VisualGoalSlot::GetPivotPosition() const {
    return visualsPivot ? visualsPivot->transform()->position() : transform()->position();
}

Engine::Vector3 VisualGoalSlot::GetVisualPivotSize() const {
    if (!visualsPivot) return {0, 0, 1};
    const Engine::Rect r = visualsPivot->rect();
    return {r.width, r.height, 1};
}

VisualCollectGoalWidget::VisualCollectGoalWidget(const VisualCollectGoalWidget& other)
    : ScriptBehaviour(other), animatingPivot(other.animatingPivot), slotPrefab(other.slotPrefab),
      verticalSlotGrid(other.verticalSlotGrid), canvasRect(other.canvasRect), timerLabel(other.timerLabel) {}

// The timer is held by raw pointer and read in LateUpdate, so it must live as long as the widget
// uses it. An attempt without one hides the label.
void VisualCollectGoalWidget::InjectLevelAttempt(ILevelAttempt& levelAttempt) {
    timer_ = levelAttempt.Has<LevelAttemptTimer>() ? levelAttempt.Get<LevelAttemptTimer>() : nullptr;
    if (timerLabel) timerLabel->gameObject()->SetActive(timer_ != nullptr);
}

void VisualCollectGoalWidget::SetupGoals(const std::vector<std::pair<IGoalData*, VisualGoalPiece*>>& goals) {
    ClearSlots();
    if (slotPrefab == nullptr || !verticalSlotGrid) {
        KorvaneModules::KorvaneLogging::Log::Error(GoalVisualsLogging::LogCategory::Instance(), [] {
            return std::string("The goal widget has no slot template");
        });
        return;
    }
    Engine::GameObject* grid = verticalSlotGrid->gameObject();
    for (const auto& [goal, visual] : goals) {
        Engine::GameObject* copy = Engine::Object::Instantiate(*slotPrefab, grid->transform());
        TempHelper::SetLayerRecursively(*copy, grid->layer());
        auto* slot = copy->GetComponent<VisualGoalSlot>();
        if (slot == nullptr || goal == nullptr) continue;
        slot->Initialize(*goal, visual);
        slots_[goal] = slot;
    }
    // Fewer goals get more space above and below: one goal gives 75, two give 50, four give 0 and
    // five give -25. The cast to int comes first because an unsigned size would wrap beyond four.
    const int padding = (4 - static_cast<int>(goals.size())) * 25;
    Engine::UI::RectOffset slotPadding = verticalSlotGrid->padding;
    slotPadding.top = slotPadding.bottom = padding;
    verticalSlotGrid->padding = slotPadding;
    // Done at once rather than left to a later layout pass, because GetFinalPosition reads the
    // slots' world positions.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::UI::RectTransform::Of(grid));
    if (auto* canvas = gameObject()->GetComponentInParent<Engine::UI::Canvas>()) canvas->UpdateRoot();
}

VisualGoalSlot* VisualCollectGoalWidget::SlotOf(IGoalData& goalData) const {
    const auto found = slots_.find(&goalData);
    return found == slots_.end() ? nullptr : found->second;
}

// Keeps the piece's look across the change of space by measuring three of its points on screen,
// its origin and one local unit along x and along y, then finding where those screen points lie in
// the flight pivot's space. The origin gives the place, the other two the scale.
void VisualCollectGoalWidget::TransferFlyingPieceToPanelLayer(Engine::GameObject& flyingPiece,
                                                              IGoalData& /*goalData*/) {
    if (!canvas_) canvas_ = gameObject()->GetComponentInParent<Engine::UI::Canvas>();
    Engine::UI::Canvas* canvas = canvas_.get();
    // The canvas follows the screen and its camera once a frame, before anything maps onto it.
    if (canvas != nullptr && !canvasPlacedThisFrame_) {
        canvas->UpdateRoot();
        canvasPlacedThisFrame_ = true;
    }
    Engine::Camera* projection = canvas != nullptr && canvas->worldCamera() != nullptr
                                     ? canvas->worldCamera()
                                     : Engine::Camera::main();
    Engine::Transform* piece = flyingPiece.transform();
    std::optional<Engine::Vector3> origin, right, up;
    // With no camera nothing can be measured; the piece is still moved to the pivot and keeps its
    // world placement.
    if (projection != nullptr) {
        origin = projection->WorldToScreenPoint(piece->position());
        right = projection->WorldToScreenPoint(piece->TransformPoint({1, 0, 0}));
        up = projection->WorldToScreenPoint(piece->TransformPoint({0, 1, 0}));
    }
    if (animatingPivot) {
        TempHelper::SetLayerRecursively(flyingPiece, animatingPivot->layer());
        // Keeping the world transform leaves the piece where it was when the conversion of its
        // origin below fails.
        piece->SetParent(animatingPivot->transform(), true);
    }
    const Engine::Camera* canvasCamera =
        canvas != nullptr && canvas->renderMode() != Engine::UI::RenderMode::ScreenSpaceOverlay
            ? canvas->worldCamera()
            : nullptr;
    if (origin && canvasRect && animatingPivot) {
        const Engine::Transform& pivot = *animatingPivot->transform();
        Engine::Vector3 local, localRight, localUp;
        if (GoalFlyUiSpaceUtility::TryConvertScreenPointToPivotLocal(
                *canvasRect, pivot, {origin->x, origin->y}, canvasCamera, local)) {
            // The depth offset separates pieces transferred in one frame: the first gets 0, the
            // second -0.25, the third -0.5.
            piece->SetLocalPosition({local.x, local.y, local.z + addedZValue_});
            if (GoalFlyUiSpaceUtility::TryConvertScreenPointToPivotLocal(
                    *canvasRect, pivot, {right->x, right->y}, canvasCamera, localRight) &&
                GoalFlyUiSpaceUtility::TryConvertScreenPointToPivotLocal(*canvasRect, pivot, {up->x, up->y},
                                                                         canvasCamera, localUp))
                GoalFlyUiSpaceUtility::ApplyProjectedUiScale(*piece, local, localRight, localUp);
        }
    }
    addedZValue_ -= 0.25f;
}

Engine::Vector3 VisualCollectGoalWidget::GetFinalPosition(IGoalData& goalData) const {
    const VisualGoalSlot* slot = SlotOf(goalData);
    return slot != nullptr ? slot->GetPivotPosition() : transform()->position();
}

Engine::Vector3 VisualCollectGoalWidget::GetGoalIconSize(IGoalData& /*goalData*/) const {
    return {GoalIconSize, GoalIconSize, GoalIconSize};
}

void VisualCollectGoalWidget::UpdateGoalNumber(IGoalData& goalData, std::int32_t amountCollected) {
    if (VisualGoalSlot* slot = SlotOf(goalData)) slot->UpdateGoalAmount(amountCollected);
}

void VisualCollectGoalWidget::LateUpdate() {
    // Starts the depth sequence afresh and lets the next transfer place the canvas again; without
    // this the offset would keep growing from frame to frame.
    addedZValue_ = 0.0f;
    canvasPlacedThisFrame_ = false;
    // Rounded up, so 2.1 left shows 3, and 0 appears only once the time has run out.
    if (timer_ != nullptr && timerLabel)
        timerLabel->SetText(std::to_string(static_cast<std::int32_t>(std::ceil(timer_->TimeLeft()))));
}

} // namespace BoardEngine
