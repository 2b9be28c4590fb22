/*
 * Keeps one blocker's look and its springy chain in step with the rules state of its piece.
 * OnInitialized clears what an earlier use left, subscribes to the state, the piece and the board
 * input, then applies the current state by hand. Chain changes pass through isDirty_ and runner_,
 * both served by Update, and end in UpdateChain, which anchors the spring to the view of the
 * linked blocker. Hits go through a routine that swaps the looks and rattles the spring. A failed
 * match on the blocker's cell marks the springs of its whole chain dirty.
 */
#include "board/visuals/contiguous_blocker/VisualContiguousBlocker.h"

#include "base/random/EngineRandom.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/contiguous_blocker/SpringSegmentPath.h"
#include "board/visuals/effects/HealthParticleEffect.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>

namespace BoardEngine {

namespace {

constexpr float RattleSpread = 0.032f;

void SetShown(VisualSprite* sprite, bool shown) {
    if (sprite != nullptr) sprite->gameObject()->SetActive(shown);
}

// Lowers z by one and caps it at -1, so z 0 gives -1, z -3 gives -4 and z 5 gives -1.
Engine::Vector3 InFrontOfBlocker(Engine::Vector3 p) {
    return {p.x, p.y, std::min(p.z - 1.0f, -1.0f)};
}

} // namespace

void VisualContiguousBlocker::Awake() {
    if (SpringSegmentPath* chain = springChain.get()) chain->gameObject()->SetActive(false);
}

void VisualContiguousBlocker::OnInitialized() {
    // Routines and chain subscriptions of an earlier use go first, so that none of them acts on
    // the state fetched below.
    runner_.Terminate();
    isDirty_ = false;
    chainBuilt_ = {};
    chainRemoved_ = {};
    if (SpringSegmentPath* chain = springChain.get()) chain->gameObject()->SetActive(false);
    SetShown(normalSprite.get(), true);
    SetShown(brokenSprite.get(), false);
    IPiece* piece = GetVisualPiece()->Piece();
    // Null for a piece that carries no such state; the view then keeps its intact look and hides
    // its chain.
    contiguousBlockerState_ = piece->GetState<ContiguousBlockerState>();
    if (contiguousBlockerState_ != nullptr) {
        chainBuilt_ = contiguousBlockerState_->ChainBuilt.Subscribe([this] { OnChainBuilt(); });
        chainRemoved_ = contiguousBlockerState_->ChainRemoved.Subscribe([this] { OnRemovedAsChain(); });
        Own(contiguousBlockerState_->Broken().Subscribe(
            [this](ContiguousBlockerState& state) { UpdatePivots(state.IsBroken(), true); }));
    }
    Own(piece->WasHit().Subscribe([this](const HitInfo&) { OnPieceHit(); }));
    // A chain built before the subscriptions above raises no event here, so the handler is called
    // once by hand. The look is set the same way but without the effect, because a piece that
    // starts out broken has not just been broken.
    OnChainBuilt();
    UpdatePivots(contiguousBlockerState_ != nullptr && contiguousBlockerState_->IsBroken(), false);
    VisualBoard* board = GetVisualBoard();
    if (FlickeringLight* light = flickeringLight.get())
        light->Initialize(board != nullptr && board->ShouldDisablePieceIdleAnimations());
    GameBoard* gameBoard = board != nullptr ? board->Board() : nullptr;
    contiguousBlockerSystem_ =
        gameBoard != nullptr ? gameBoard->GetSystem<ContiguousBlockerSystem>() : nullptr;
    if (auto* input = gameBoard != nullptr ? gameBoard->GetSystem<BoardInput>() : nullptr)
        Own(input->Events().CannotMatch().Subscribe([this](Coord at) { OnCannotMatchPiece(at); }));
}

void VisualContiguousBlocker::Update() {
    runner_.Step();
    if (isDirty_) {
        isDirty_ = false;
        UpdateChain();
    }
}

void VisualContiguousBlocker::OnChainBuilt() {
    // The flag and the routine both lead to UpdateChain. OnDisable stops the routine but leaves
    // the flag set, so a chain built just before is still picked up by the next Update.
    isDirty_ = true;
    runner_.Run(Fibers::FiberHelper::RunDelayed(0.0f, [this] { UpdateChain(); }));
}

VisualContiguousBlocker* VisualContiguousBlocker::GetVisualBlocker(IPiece* piece) const {
    VisualBoard* board = GetVisualBoard();
    VisualPiece* view = piece != nullptr && board != nullptr ? board->GetVisualPiece(piece) : nullptr;
    return view != nullptr ? view->gameObject()->GetComponent<VisualContiguousBlocker>() : nullptr;
}

VisualContiguousBlocker*
VisualContiguousBlocker::GetVisualBlocker(const ContiguousBlockerState* state) const {
    VisualBoard* board = GetVisualBoard();
    GameBoard* gameBoard = board != nullptr ? board->Board() : nullptr;
    if (state == nullptr || gameBoard == nullptr) return nullptr;
    IPiece* found = nullptr;
    // States are compared by address over the board's pieces, so the cost grows with their number.
    // The callback cannot stop the iteration, and the null test keeps the first match.
    gameBoard->Pieces().IterateAllPieces([&](IPiece* piece) {
        if (found == nullptr && piece->GetState<ContiguousBlockerState>() == state) found = piece;
    });
    return GetVisualBlocker(found);
}

void VisualContiguousBlocker::UpdateChain() {
    SpringSegmentPath* chain = springChain.get();
    if (chain == nullptr) return;
    // Without a link the spring is hidden. With a link whose piece has no view, it is shown but
    // keeps the anchor and path it had.
    if (contiguousBlockerState_ == nullptr || contiguousBlockerState_->Link == nullptr) {
        chain->gameObject()->SetActive(false);
        return;
    }
    chain->gameObject()->SetActive(true);
    VisualContiguousBlocker* linked = GetVisualBlocker(contiguousBlockerState_->Link);
    if (linked == nullptr) return;
    // The anchor is set first, since the path runs from this end to that anchor.
    chain->SetOtherAnchor(linked->ChainPivot());
    chain->BuildPath();
    chain->SetPhysicsActive(true);
}

void VisualContiguousBlocker::OnPieceHit() {
    // The broken state is read when the hit is raised and passed by value, so a later change does
    // not alter this routine.
    runner_.Run(RunHit(contiguousBlockerState_ != nullptr && contiguousBlockerState_->IsBroken()));
}

Fibers::Routine VisualContiguousBlocker::RunHit(bool broken) {
    UpdatePivots(broken, true);
    AddRattle();
    co_yield nullptr;
}

void VisualContiguousBlocker::SpawnEffect(const Engine::GameObject& effect, Engine::Vector3 localPosition) {
    VisualBoard* board = GetVisualBoard();
    if (board != nullptr && board->EffectsPool() != nullptr)
        board->EffectsPool()->SpawnEffectInstance(effect, InFrontOfBlocker(localPosition),
                                                  gameObject()->layer(), nullptr, {});
}

void VisualContiguousBlocker::UpdatePivots(bool broken, bool spawnEffect) {
    VisualSprite* brokenLook = brokenSprite.get();
    // Read before the sprites are switched, or a fresh break would look like an old one and show
    // no effect. Both the hit and the Broken event come here; the second finds the broken sprite
    // already on and spawns nothing more.
    const bool wasBroken = brokenLook != nullptr && brokenLook->gameObject()->activeSelf();
    SetShown(normalSprite.get(), !broken);
    SetShown(brokenLook, broken);
    if (broken && spawnEffect && !wasBroken && hitEffect != nullptr)
        SpawnEffect(*hitEffect, transform()->localPosition());
}

void VisualContiguousBlocker::AddRattle() {
    SpringSegmentPath* chain = springChain.get();
    // A hidden or unanchored spring has no second end to take a midpoint from.
    if (chain == nullptr || !chain->gameObject()->activeSelf() || chain->OtherAnchor() == nullptr) return;
    const Engine::Vector3 a = transform()->position();
    const Engine::Vector3 b = chain->OtherAnchor()->position();
    KorvaneModules::Random::EngineRandom random;
    const float r1 = random.GetNextFloat();
    const float r2 = random.GetNextFloat();
    // The midpoint of the two ends, shifted on each axis by its own random number times
    // RattleSpread: ends at x 0 and 2 with r1 at 0.5 give 1 + 0.016 = 1.016.
    const Engine::Vector2 centre{a.x + (b.x - a.x) * 0.5f + r1 * RattleSpread,
                                 a.y + (b.y - a.y) * 0.5f + r2 * RattleSpread};
    chain->AddForce(centre, rattleAmountOnHit);
    chain->SetDirty();
}

void VisualContiguousBlocker::OnRemovedAsChain() {
    if (clearEffect != nullptr) SpawnEffect(*clearEffect, transform()->localPosition());
    SpringSegmentPath* chain = springChain.get();
    if (chain != nullptr && chain->gameObject()->activeSelf() && !chain->Particles().empty() &&
        chainBreakEffect != nullptr) {
        VisualBoard* board = GetVisualBoard();
        // The middle is a world position while SpawnEffect takes one local to the board, hence the
        // conversion.
        if (const auto middle = chain->GetMiddlePosition(); middle.has_value() && board != nullptr)
            SpawnEffect(*chainBreakEffect, board->transform()->InverseTransformPoint(*middle));
    }
    // The chain is gone: its building and removal are heard no more.
    chainBuilt_ = {};
    chainRemoved_ = {};
}

void VisualContiguousBlocker::OnCannotMatchPiece(Coord coord) {
    ICell* cell = GetVisualPiece()->Piece()->Cell();
    // Each blocker view subscribed to the input hears every failed match; the one on that cell
    // answers for the whole chain.
    if (cell == nullptr || cell->coord() != coord) return;
    UpdateAllVisualBlockersInChain();
}

void VisualContiguousBlocker::UpdateAllVisualBlockersInChain() {
    ICell* cell = GetVisualPiece()->Piece()->Cell();
    VisualBoard* board = GetVisualBoard();
    if (cell == nullptr || contiguousBlockerSystem_ == nullptr || board == nullptr ||
        board->Board() == nullptr)
        return;
    auto chains = contiguousBlockerSystem_->ActiveChains();
    const ContiguousBlockerChain* chain =
        ContiguousBlockerUtility::FindActiveChainForBlocker(cell->coord(), chains);
    if (chain == nullptr) return;
    for (const Coord at : *chain) {
        IPiece* piece = board->Board()->Pieces().GetMainPieceAt(at);
        // Cells of the chain whose main piece is absent or has no blocker state are passed over,
        // and the rest are still marked.
        if (piece == nullptr || piece->GetState<ContiguousBlockerState>() == nullptr) continue;
        if (VisualContiguousBlocker* view = GetVisualBlocker(piece))
            if (SpringSegmentPath* spring = view->SpringChain()) spring->SetDirty();
    }
}

} // namespace BoardEngine
