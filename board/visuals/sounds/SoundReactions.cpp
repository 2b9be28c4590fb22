/*
 * Turns events of a piece, its view and its goals into sounds on the board's sound player.
 * SoundReactions subscribes to everything in OnInitialized and sends each event through PlaySound,
 * which plays at once or waits on a single fiber. HealthSoundReactions is a separate component
 * that listens only to hits, picks a sound by the hit points left and can keep several delayed
 * sounds waiting. In both, the piece and the player must be set by OnInitialized before a handler
 * can work.
 */
#include "board/visuals/sounds/SoundReactions.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/clusters/MergeBusyStates.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/explosive_blocker/ExplosiveBlocker.h"
#include "board/rules/healable/Healable.h"
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlocker.h"
#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "core/fibers/FiberHelper.h"

#include <algorithm>

namespace BoardEngine {

void SoundReactions::OnInitialized() {
    VisualPiece* view = GetVisualPiece();
    // Stored before the subscriptions, as the handlers and the derived classes' setup read it.
    piece_ = view->Piece();
    Own(view->Landed.Subscribe([this] { PlaySound(land); }));
    // The lambda calls a virtual method, so a derived class changes the hit sound by overriding
    // it, without subscribing again.
    Own(piece_->WasHit().Subscribe([this](const HitInfo& hitInfo) { OnPieceWasHit(hitInfo); }));
    Own(piece_->Busyness().BusyStateChanged().Subscribe([this] { OnPieceBusyStateChanged(); }));
    Own(piece_->DeathSequenceStarted().Subscribe([this] { PlaySound(deathStarted); }));
    if (auto* healable = piece_->GetState<HealableState>())
        Own(healable->WasHealed().Subscribe([this] { PlaySound(healed); }));
    VisualBoard* visualBoard = GetVisualBoard();
    if (GameBoard* board = visualBoard->Board())
        if (auto* tracker = board->GetSystem<IGoalsTracker>())
            Own(tracker->Events().PieceCollected().Subscribe(
                [this](IGoalData* goal, IPiece* collectedPiece) { OnPieceCollected(goal, collectedPiece); }));
    if (auto* megaMultiColor = piece_->GetState<MegaMultiColorBlockerState>())
        Own(megaMultiColor->ColorItemRemoved().Subscribe([this](MatchColors) { PlaySound(colorRemoved); }));
    if (auto* explosive = piece_->GetState<ExplosiveBlockerState>())
        Own(explosive->Exploded().Subscribe([this](ExplosiveBlockerState&) { PlaySound(exploded); }));
    // On a first setup the player is null until here, so a PlaySound call before this line does
    // nothing.
    soundPlayer_ = &visualBoard->SoundPlayer();
    visualBoard_ = visualBoard;
}

void SoundReactions::OnPieceWasHit(const HitInfo& /*hitInfo*/) {
    // Stays -1 for a piece with neither state, so such a piece plays the hit sound and never the
    // clear one. Health wins if both states are present.
    std::int32_t hitPoints = -1;
    if (const auto* health = piece_->States().GetStateImplementing<IHealthState>())
        hitPoints = health->HitPoints();
    else if (const auto* items = piece_->GetState<GoalItemsContainerState>())
        hitPoints = items->HitPoints();
    // Without a clear asset, the last hit falls back to the ordinary hit sound.
    PlaySound(clear && hitPoints == 0 ? clear : hit);
}

void SoundReactions::OnPieceBusyStateChanged() {
    const IPieceBusyness& busyness = piece_->Busyness();
    if (busyness.IsBusyWith<MergeSpawnBusyState>() || busyness.IsBusyWith<SpawnDropAnimationBusyState>())
        PlaySound(spawn);
}

void SoundReactions::OnPieceCollected(IGoalData* /*goalData*/, IPiece* piece) {
    // The tracker reports every collected piece of the board.
    if (piece == piece_) PlaySound(collected);
}

void SoundReactions::PlaySound(const SoundAsset& soundAsset) {
    if (!soundAsset || soundPlayer_ == nullptr) return;
    if (delay > 0.0f) {
        // The routine takes the asset by value, so its own frame keeps the sound alive through the
        // wait, whatever happens to the caller's reference.
        fiber_.Start(PlaySoundWithDelay(soundAsset));
        return;
    }
    soundPlayer_->Play(soundAsset);
}

Fibers::Routine SoundReactions::PlaySoundWithDelay(SoundAsset soundAsset) {
    co_yield Fibers::FiberHelper::Wait(delay);
    // The view may wait in its pool by now; the board it played for may be gone.
    if (VisualBoard* board = visualBoard_.get()) board->SoundPlayer().Play(std::move(soundAsset));
}

// A waiting routine reads this object's player when it resumes, so the fibers are ended first and
// their sounds are dropped.
HealthSoundReactions::~HealthSoundReactions() {
    for (auto& fiber : fibers_)
        fiber->Terminate();
}

void HealthSoundReactions::OnInitialized() {
    piece_ = GetVisualPiece()->Piece();
    Own(piece_->WasHit().Subscribe([this](const HitInfo& hitInfo) { OnPieceWasHit(hitInfo); }));
    soundPlayer_ = &GetVisualBoard()->SoundPlayer();
}

void HealthSoundReactions::OnPieceWasHit(const HitInfo& /*hitInfo*/) {
    const auto* health = piece_->States().GetStateImplementing<IHealthState>();
    // The template gives every health piece at least one entry; anything else stays silent.
    if (health == nullptr || hitSounds.empty()) return;
    const auto last = static_cast<std::int32_t>(hitSounds.size()) - 1;
    // Hit points beyond the list use its last entry and negative ones the first. With 3 entries, 5
    // points left picks entry 2, 1 picks entry 1 and 0 picks entry 0. The empty list has to be
    // ruled out above, since the upper bound would then be -1, below the lower one.
    const SoundEffect& chosen = hitSounds[static_cast<std::size_t>(std::clamp(health->HitPoints(), 0, last))];
    PlaySound(chosen.soundAsset, chosen.delay);
}

void HealthSoundReactions::PlaySound(const SoundAsset& soundAsset, float soundDelay) {
    if (!soundAsset || soundPlayer_ == nullptr) return;
    // Zero or negative delays skip the fiber and play within the hit event itself.
    if (soundDelay <= 0.0f) {
        soundPlayer_->Play(soundAsset);
        return;
    }
    // Finished fibers are removed only here, when the next delayed sound is queued, which keeps
    // the list from growing with every hit.
    std::erase_if(fibers_, [](const std::unique_ptr<Fibers::Fiber>& fiber) { return fiber->IsTerminated(); });
    auto& fiber = fibers_.emplace_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
    fiber->Start(PlaySoundWithDelay(soundAsset, soundDelay));
}

Fibers::Routine HealthSoundReactions::PlaySoundWithDelay(SoundAsset soundAsset, float soundDelay) {
    co_yield Fibers::FiberHelper::Wait(soundDelay);
    if (soundPlayer_ != nullptr) soundPlayer_->Play(std::move(soundAsset));
}

// Counts unfinished fibers rather than taking the list's size, because finished ones stay in it
// until the next delayed sound.
std::size_t HealthSoundReactions::PendingSounds() const {
    return static_cast<std::size_t>(std::count_if(fibers_.begin(), fibers_.end(),
                                                  [](const auto& fiber) { return !fiber->IsTerminated(); }));
}

} // namespace BoardEngine
