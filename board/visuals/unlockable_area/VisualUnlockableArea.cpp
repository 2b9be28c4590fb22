/*
 * Puts a cover over each locked area, hides the piece views below it and takes the cover away when
 * the area unlocks. The system copies the template once per area and calls Initialize on the copy,
 * which sizes the background, hides the pieces and subscribes to the area and its goal. From then
 * on signals drive the view: a collected piece plays a sound, and UnlockStarted starts the
 * AnimateOut routine, which ends by destroying the object. The routines move on only when Update
 * steps them.
 */
#include "board/visuals/unlockable_area/VisualUnlockableArea.h"

#include "board/engine/areas/UnlockableArea.h"
#include "board/engine/areas/UnlockableAreasSystem.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/IConcealableVisual.h"
#include "board/visuals/goals/VisualCollectGoalsSystem.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/unlockable_area/VisualUnlockableAreaGoal.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Material.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Puts an object and everything below it on one layer.
void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (int i = 0; i < object.transform()->childCount(); ++i)
        SetLayerRecursively(*object.transform()->GetChild(i)->gameObject(), layer);
}

// The time of the last key, taken as the curve's length; a curve without keys counts as 0 long.
float CurveLength(const Engine::AnimationCurve& curve) {
    return curve.keys().empty() ? 0.0f : curve.keys().back().time;
}

// Each frame the curve's value at the time elapsed, ending on its last key.
template <class Apply> Fibers::Routine Animate(const Engine::AnimationCurve& curve, Apply apply) {
    // The curve is held by reference from frame to frame, so it must outlive the routine; the
    // callers here pass members of the component.
    const float length = CurveLength(curve);
    for (float elapsed = 0.0f;; elapsed += Engine::Time::deltaTime()) {
        // Clamping the time makes the last call land exactly on the end. With a length of 0.5 and
        // frames of 0.3, the curve is read at 0, 0.3 and 0.5. A length of 0 gives one call and no
        // wait.
        apply(curve.Evaluate(std::min(elapsed, length)));
        if (elapsed >= length) co_return;
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    }
}

} // namespace

// Copies the settings only. The area, board pointers, own material, fibers and subscriptions start
// empty in the copy until Initialize fills them. A new setting has to be added to this list, or
// instances made from the template lose it.
VisualUnlockableArea::VisualUnlockableArea(const VisualUnlockableArea& other)
    : ScriptBehaviour(other), tileSize(other.tileSize), background(other.background),
      backgroundSprite(other.backgroundSprite), backgroundTiledSprite(other.backgroundTiledSprite),
      addedBackgroundSize(other.addedBackgroundSize), sliceBorderSize(other.sliceBorderSize),
      mediumAreaBorderSize(other.mediumAreaBorderSize), smallAreaBorderScale(other.smallAreaBorderScale),
      wallHeight(other.wallHeight), initialDepth(other.initialDepth), effectDepth(other.effectDepth),
      visualGoal(other.visualGoal), shineCurve(other.shineCurve), alphaCurve(other.alphaCurve),
      vanishEffect(other.vanishEffect), vanishEffectScale(other.vanishEffectScale),
      areaRemovedSounddDelay(other.areaRemovedSounddDelay), areaRemovedSound(other.areaRemovedSound),
      goalCollectedSoundDelay(other.goalCollectedSoundDelay), goalCollectedSound(other.goalCollectedSound),
      unlockedHapticFeedbackDelay(other.unlockedHapticFeedbackDelay),
      unlockedHapticFeedbackSequence(other.unlockedHapticFeedbackSequence) {}

void VisualUnlockableArea::Initialize(UnlockableArea& area,
                                      VisualCollectGoalsSystem* visualCollectGoalsSystem,
                                      VisualBoard& visualBoard, ICells& cells, IPieces& pieces) {
    // Lets go of the handlers of an earlier call before new ones are added, so that one signal is
    // not answered twice.
    subscriptions_.clear();
    visualBoardPool_ = visualBoard.EffectsPool();
    area_ = &area;
    visualBoard_ = &visualBoard;
    cells_ = &cells;
    pieces_ = &pieces;
    // These steps read area_, pieces_ and visualBoard_, so the pointers above must be set first;
    // both return early without an area.
    InitializeBackground();
    SetPiecesActive(false);
    if (VisualUnlockableAreaGoal* goal = visualGoal.get())
        goal->Initialize(area, visualCollectGoalsSystem, visualBoard);
    subscriptions_.push_back(area.UnlockStarted.Subscribe([this] { OnUnlockStarted(); }));
    // An area may have no goal. Then no collecting sound is hooked up, but unlocking still opens
    // it.
    if (IGoalData* goal = area.Goal())
        subscriptions_.push_back(goal->PieceCollected().Subscribe(
            [this](IPiece*) { PlaySound(goalCollectedSound, goalCollectedSoundDelay); }));
    soundPlayer_ = &visualBoard.SoundPlayer();
}

void VisualUnlockableArea::InitializeBackground() {
    if (area_ == nullptr) return;
    const Engine::Vector2 size = area_->Size();
    if (Engine::Transform* root = background.get()) {
        root->gameObject()->SetActive(true);
        root->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // With the template's numbers, an area of 3 by 2 becomes 3.2 by 2.3, and the tiled part,
    // shortened by wallHeight, 3.2 by 2.125.
    backgroundSize_ = {size.x * tileSize + addedBackgroundSize.x, size.y * tileSize + addedBackgroundSize.y};
    const Engine::Vector2 tiledSize{backgroundSize_.x, backgroundSize_.y - wallHeight};
    const float shorter = std::min(size.x, size.y);
    // The shorter side picks the border: the full one from three tiles up, the medium one below
    // that.
    float border = shorter >= 3.0f ? sliceBorderSize : mediumAreaBorderSize;
    // Capped at half the width and half the tiled height, so that opposite borders cannot overlap.
    // A single tile, 1.2 by 1.125 in its tiled part, keeps 0.5 here and shrinks to 0.35 in the
    // next step.
    border = std::min({border, backgroundSize_.x / 2.0f, tiledSize.y / 2.0f});
    if (shorter <= 1.0f) border *= smallAreaBorderScale;
    sliceBorder_ = border;
    const Engine::Vector4 sides{border, border, border, border};
    TextureQuad* quad = backgroundSprite.get();
    TextureQuad* tiled = backgroundTiledSprite.get();
    if (quad != nullptr) {
        quad->SetSize(backgroundSize_);
        quad->SetSliceBorder(sides);
        // The root sits in the middle of the background, so this offset puts the quad's origin at
        // the top left corner.
        quad->transform()->SetLocalPosition(
            {-backgroundSize_.x / 2.0f, backgroundSize_.y / 2.0f, initialDepth});
        quad->Refresh();
    }
    if (tiled != nullptr) {
        tiled->SetSize(tiledSize);
        tiled->SetSliceBorder(sides);
        tiled->Refresh();
    }
    const Engine::Vector2 bottomLeft = area_->BottomLeft();
    // The depth is taken from the bottom right cell at the top layer; without a board it is 0.
    const float z =
        visualBoard_ != nullptr ? visualBoard_->GetDepth(area_->BottomRight(), BoardLayer::Top, 0.0f) : 0.0f;
    // Moves the root half a background up and right from the outer corner of the bottom left cell.
    // That corner stays fixed, and addedBackgroundSize extends the cover to the right and upwards.
    transform()->SetLocalPosition({backgroundSize_.x / 2.0f + bottomLeft.x - tileSize / 2.0f,
                                   backgroundSize_.y / 2.0f + bottomLeft.y - tileSize / 2.0f, z});
    // Its own material, so that one area's shine leaves the others alone.
    if (tiled != nullptr && tiled->Material() != nullptr) {
        tiledMaterial_ = std::make_shared<Engine::Material>(*tiled->Material());
        tiled->SetMaterial(tiledMaterial_);
        tiledMaterial_->SetFloat(ShineProperty, 0.0f);
    }
}

// Hides or shows the views of the pieces on every layer of every cell in the area. Does nothing
// before Initialize has set the pointers.
void VisualUnlockableArea::SetPiecesActive(bool active) {
    if (area_ == nullptr || pieces_ == nullptr || visualBoard_ == nullptr) return;
    for (const Coord& at : area_->Iterate()) {
        for (std::int32_t layer :
             IBoardLayersExtensions::IterateLayersBottomToTop(BoardLayerImplementation())) {
            IPiece* piece = pieces_->GetPieceAt(at, layer, CellsFilter::AllCells);
            VisualPiece* view = piece != nullptr ? visualBoard_->GetVisualPiece(piece) : nullptr;
            if (view == nullptr) continue;
            // A view that can conceal itself does so on its own terms, and its object stays
            // active.
            if (auto* concealable = view->gameObject()->GetComponent<IConcealableVisual>()) {
                if (active)
                    concealable->Show();
                else
                    concealable->Hide();
                continue;
            }
            // The pooled-state block goes on along with hiding and comes off again just before the
            // view is shown.
            visualBoard_->SetBlockAsPooledObjectState(view->gameObject(), !active);
            view->gameObject()->SetActive(active);
        }
    }
}

// Stops sounds that still wait out their delay and passes the call on to the goal display. An
// opening under way is left running.
void VisualUnlockableArea::CleanUp() {
    fiberRunner_.Terminate();
    if (VisualUnlockableAreaGoal* goal = visualGoal.get()) goal->CleanUp();
}

void VisualUnlockableArea::Update() {
    // Both are created in the Manual bucket, so delayed sounds and the opening advance here, once
    // per update.
    fiberRunner_.Step();
    if (!animateOutFiber_.IsTerminated()) animateOutFiber_.Step();
}

void VisualUnlockableArea::OnDisable() {
    fiberRunner_.Terminate();
    animateOutFiber_.Terminate();
}

void VisualUnlockableArea::OnUnlockStarted() {
    animateOutFiber_.Start(AnimateOut());
}

void VisualUnlockableArea::PlaySound(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound,
                                     float delay) {
    // A sound that was never set is skipped. A delay of 0 plays at once, as the template's
    // collecting sound does; a longer one goes through fiberRunner_.
    if (sound == nullptr) return;
    if (delay > 0.0f) {
        fiberRunner_.Run(PlaySoundWithDelay(sound, delay));
        return;
    }
    if (soundPlayer_ != nullptr) soundPlayer_->Play(sound);
}

// Takes the sound by value, because the routine outlives the call that started it and must keep
// the asset alive during the wait.
Fibers::Routine
VisualUnlockableArea::PlaySoundWithDelay(std::shared_ptr<const AudioCore::SoundEffectAsset> sound,
                                         float delay) {
    co_yield Fibers::FiberHelper::Wait(delay);
    if (soundPlayer_ != nullptr) soundPlayer_->Play(sound);
}

void VisualUnlockableArea::PlayHapticFeedback(
    const std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence>& sequence,
    float delay) {
    if (visualBoard_ != nullptr)
        if (IVisualHapticFeedbackSystem* haptics = visualBoard_->VisualHapticFeedbackSystem())
            haptics->PlaySequence(sequence, delay);
}

// The whole opening in order: wait for the goal display, reveal the pieces, fade everything out,
// destroy the cover.
Fibers::Routine VisualUnlockableArea::AnimateOut() {
    VisualUnlockableAreaGoal* goal = visualGoal.get();
    // Pieces still flying to the goal land first, so the display does not fade while they are on
    // their way.
    while (goal != nullptr && !goal->IsDoneAnimating())
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    // The pieces come back before the fade begins, so that they show through as the cover grows
    // transparent.
    SetPiecesActive(true);
    PlaySound(areaRemovedSound, areaRemovedSounddDelay);
    PlayHapticFeedback(unlockedHapticFeedbackSequence, unlockedHapticFeedbackDelay);
    // The effect is scaled with the background: 3.2 by 2.3 at a scale of 0.8 gives 2.56 by 1.84.
    if (vanishEffect != nullptr && visualBoardPool_ != nullptr)
        visualBoardPool_->SpawnEffectInstance(
            *vanishEffect, transform()->localPosition(), gameObject()->layer(), nullptr,
            {backgroundSize_.x * vanishEffectScale, backgroundSize_.y * vanishEffectScale});
    // The parts run side by side, and the longest decides when this goes on. They are collected in
    // a list because the goal's part is there only if the cover has a goal display.
    std::vector<Fibers::Routine> parts;
    parts.push_back(ShineAnimate());
    parts.push_back(AlphaAnimateBackgroundOut());
    if (goal != nullptr) parts.push_back(goal->AnimateOut());
    co_yield Fibers::FiberHelper::RunParallel(std::move(parts));
    // Asked once more, since destroying the object also takes the goal display below it.
    while (goal != nullptr && !goal->IsDoneAnimating())
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    Engine::Object::Destroy(gameObject());
}

Fibers::Routine VisualUnlockableArea::ShineAnimate() {
    // The routine holds its own share of the material, so it stays valid to the last frame.
    std::shared_ptr<Engine::Material> material = tiledMaterial_;
    co_yield Animate(shineCurve, [material](float shine) {
        if (material != nullptr) material->SetFloat(ShineProperty, shine);
    });
}

Fibers::Routine VisualUnlockableArea::AlphaAnimateBackgroundOut() {
    // Only the depth changes. In the template the tiles are a child of this quad and move along.
    if (TextureQuad* quad = backgroundSprite.get()) {
        const Engine::Vector3 at = quad->transform()->localPosition();
        quad->transform()->SetLocalPosition({at.x, at.y, effectDepth});
    }
    // The references are looked up anew each frame, so a quad that has gone is skipped.
    co_yield Animate(alphaCurve, [this](float alpha) {
        for (TextureQuad* quad : {backgroundSprite.get(), backgroundTiledSprite.get()})
            if (quad != nullptr) quad->SetAlpha(alpha);
    });
}

void VisualUnlockableAreaSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    // A visual board bound to a new board keeps no cover of the last one.
    for (const Engine::Ref<VisualUnlockableArea>& earlier : created_)
        if (VisualUnlockableArea* view = earlier.get()) Engine::Object::DestroyImmediate(view->gameObject());
    created_.clear();
    gameBoard_ = &gameBoard;
    visualBoard_ = &visualBoard;
    // Looked up on the same object as this system. Without it the covers still appear, but without
    // a goal icon and with no pieces flying to them.
    visualCollectGoalsSystem_ = gameObject()->GetComponent<VisualCollectGoalsSystem>();
    unlockableAreasSystem_ = gameBoard.GetSystem<UnlockableAreasSystem>();
    if (unlockableAreasSystem_ == nullptr) return;
    for (UnlockableArea* area : unlockableAreasSystem_->IterateAreas())
        if (area != nullptr) CreateArea(*area);
}

void VisualUnlockableAreaSystem::CreateArea(UnlockableArea& area) {
    if (unlockableAreaTemplate == nullptr || gameBoard_ == nullptr || visualBoard_ == nullptr) return;
    VisualUnlockableArea* view = Engine::Object::Instantiate(*unlockableAreaTemplate);
    if (view == nullptr) return;
    areaVisual_ = view;
    created_.emplace_back(view);
    view->transform()->SetParent(transform(), false);
    view->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Must come before Initialize and any flight: the goal display and the vanish effect later
    // read the layer from these objects.
    SetLayerRecursively(*view->gameObject(), gameObject()->layer());
    view->Initialize(area, visualCollectGoalsSystem_, *visualBoard_, gameBoard_->Cells(),
                     gameBoard_->Pieces());
}

void VisualUnlockableAreaSystem::CleanUp() {
    if (VisualUnlockableArea* view = areaVisual_.get()) view->CleanUp();
}

} // namespace BoardEngine
