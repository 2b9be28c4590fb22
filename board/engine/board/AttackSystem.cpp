#include "board/engine/board/AttackSystem.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"

#include <algorithm>
#include <utility>

namespace BoardEngine {

const SingleDamage& AttackScope::DefaultDamage() {
    static const SingleDamage damage;
    return damage;
}

const ICustomAttackDamage* AttackScope::GetAttackDamage(IPiece* attacker) {
    if (attacker == nullptr) return &DefaultDamage();
    // Definitions change no more once built: the last one's answer holds while the attacker is
    // of it.
    const IPieceDefinition& definition = attacker->Definition();
    if (&definition != damageOf_) {
        const auto* custom = definition.FindComponentImplementing<ICustomAttackDamage>();
        damage_ = custom != nullptr ? custom : &DefaultDamage();
        damageOf_ = &definition;
    }
    return damage_;
}

void AttackScope::FillCellAttackInfo(CellAttackInfo& info, Coord at, HitType hitType, IPiece* attacker,
                                     std::shared_ptr<void> customAttackData) {
    info.hitType = hitType;
    info.at = at;
    info.matchColours = matchColors_;
    info.attackScope = this;
    info.attacker = attacker;
    info.attackDamage = GetAttackDamage(attacker);
    info.customAttackData = std::move(customAttackData);
}

void AttackScope::QueueCellAttack(Coord at, HitType hitType, IPiece* attacker,
                                  std::shared_ptr<void> customAttackData) {
    if (cells_.IsLocationDisabled(at)) return;
    CellAttackInfo info;
    FillCellAttackInfo(info, at, hitType, attacker, std::move(customAttackData));
    attackSystem_.QueueCellAttack(info);
}

void AttackScope::DirectHitCell(Coord at, HitType hitType, IPiece* attacker,
                                std::shared_ptr<void> customAttackData) {
    if (cells_.IsLocationDisabled(at)) return;
    // The hit is built around its attack and handed on in place.
    HitInfo hit;
    FillCellAttackInfo(hit.attackInfo, at, hitType, attacker, std::move(customAttackData));
    attackSystem_.HitCell(hit);
}

void AttackScope::DirectHit(IPiece* piece, Coord at, HitType hitType, IPiece* attacker) {
    if (cells_.IsLocationDisabled(at)) return;
    HitInfo hit;
    hit.piece = piece;
    FillCellAttackInfo(hit.attackInfo, at, hitType, attacker, nullptr);
    hit.damage = piece ? hit.attackInfo.attackDamage->GetDamage(piece) : 0;
    attackSystem_.Hit(hit);
}

void AttackScope::DirectHit(IPiece* piece) {
    if (piece == nullptr) return;
    ICell* cell = piece->Cell();
    // A piece off the grid has no location to hit it at.
    if (cell == nullptr) return;
    DirectHit(piece, cell->coord(), HitType::None, nullptr);
}

namespace {
template <class F> void ForEachPieceTopDown(Coord at, const ICells& cells, F f) {
    ICell* cell = cells.Get(at, CellsFilter::OnlyEnabledCells);
    if (cell == nullptr) return;
    for (std::int32_t layer = cells.Layers().Count() - 1; layer >= 0; --layer)
        if (IPiece* piece = cell->GetPiece(layer)) f(piece);
}
} // namespace

void AttackScopeExtensions::LockPiecesForCellAttack(AttackScope& attackScope, Coord at, const ICells& cells) {
    ForEachPieceTopDown(at, cells, [&](IPiece* p) { p->Busyness().TryAcquireLock(&attackScope); });
}

void AttackScopeExtensions::UnlockPiecesInCell(AttackScope& attackScope, Coord at, const ICells& cells) {
    ForEachPieceTopDown(at, cells, [&](IPiece* p) { p->Busyness().TryReleaseLock(&attackScope); });
}

bool CellAttackResolver::TryResolveAttack(const CellAttackInfo& attack, HitInfo& result) {
    HitInfo hit;
    hit.attackInfo = attack;
    if (Resolve(hit)) {
        result = std::move(hit);
        return true;
    }
    result = HitInfo();
    return false;
}

bool CellAttackResolver::Resolve(HitInfo& hit) {
    const CellAttackInfo& attack = hit.attackInfo;
    const ICells& cells = gameBoard_.Cells();
    ICell* cell = cells.Get(attack.at, CellsFilter::OnlyEnabledCells);
    if (cell == nullptr) return false;
    const auto kinds = static_cast<std::int32_t>(attack.hitType);
    enum class Outcome { Next, Hit, Stop };
    // Each layer's piece is asked once whether this scope already hit it: it decides both whether
    // it takes the hit and whether it shields the layers below.
    const auto ask = [&](IPiece * piece) __attribute__((always_inline)) {
        const IPieceDefinition& definition = piece->Definition();
        const bool once = !definition.MultipleHitsPerScope();
        const bool hitInScope = once && PieceHasBeenHitInScope(piece, attack.attackScope);
        if ((kinds & ~static_cast<std::int32_t>(definition.HitFlags())) == 0 && !hitInScope) {
            const auto* filter = definition.FindComponentImplementing<IAttackHitFilter>();
            if (filter == nullptr || filter->IsAttackAllowed(piece, attack)) {
                hit.piece = piece;
                hit.damage = attack.attackDamage ? attack.attackDamage->GetDamage(piece) : 1;
                AddScopedHitForPiece(piece, attack.attackScope, once);
                return Outcome::Hit;
            }
        }
        return hitInScope || definition.HasComponent<BlockAttacksBelowPiece>() ? Outcome::Stop
                                                                               : Outcome::Next;
    };
    // Layers from the top down. A layer the cell has no slot for is asked of the cell, which
    // refuses it as before; the others are read from the cell's own slots, without a call each.
    const std::int32_t layers = cells.Layers().Count();
    const CellPieceList& slots = cell->PiecesByLayer();
    const std::size_t held = slots.size();
    std::int32_t layer = layers - 1;
    for (; layer >= 0 && static_cast<std::size_t>(layer) >= held; --layer)
        if (IPiece* piece = cell->GetPiece(layer))
            if (const Outcome outcome = ask(piece); outcome != Outcome::Next) return outcome == Outcome::Hit;
    IPiece* const* const top = slots.data();
    for (auto at = static_cast<std::size_t>(std::max(layer + 1, 0)); at-- > 0;)
        if (IPiece* piece = top[at])
            if (const Outcome outcome = ask(piece); outcome != Outcome::Next) return outcome == Outcome::Hit;
    return false;
}

bool CellAttackResolver::PieceHasBeenHitInScope(const IPiece* piece, const AttackScope* attackScope) const {
    if (attackScope == nullptr) return unscopedHits_.contains(piece);
    const auto& hits = attackScope->hitPieces_;
    return std::find(hits.begin(), hits.end(), piece) != hits.end();
}

// `knownNew`: the scope was just asked and had not hit the piece.
void CellAttackResolver::AddScopedHitForPiece(const IPiece* piece, AttackScope* attackScope, bool knownNew) {
    if (attackScope == nullptr) {
        unscopedHits_.insert(piece);
        return;
    }
    // Whether it was hit is all that is asked: each piece is kept once.
    auto& hits = attackScope->hitPieces_;
    if (!knownNew && std::find(hits.begin(), hits.end(), piece) != hits.end()) return;
    if (hits.capacity() == 0) hits.reserve(8);
    hits.push_back(piece);
}

bool CompositeAttackResolver::TryResolveAttack(const CellAttackInfo& attack, HitInfo& result) {
    for (const auto& resolver : attackResolvers_)
        if (resolver->TryResolveAttack(attack, result)) return true;
    result = HitInfo();
    return false;
}

AttackSystem::AttackSystem(IGameBoard& gameBoard, std::shared_ptr<IAttackResolver> attackResolver)
    : attackResolver_(std::move(attackResolver)),
      cellResolver_(dynamic_cast<CellAttackResolver*>(attackResolver_.get())), gameBoard_(gameBoard) {
    // A tap makes two scopes and a blast or combo more: a play's first taps would otherwise
    // regrow the list one doubling at a time.
    scopes_.reserve(64);
    // The queue and the batch trade places each tick: room for a blast's attacks in each at once,
    // not a block at every doubling.
    enqueuedAttacks_.reserve(kFirstQueueRoom);
    batch_.reserve(kFirstQueueRoom);
}

AttackScope& AttackSystem::CreateAttackScope(std::int32_t matchColours) {
    scopes_.push_back(std::make_unique<AttackScope>(*this, gameBoard_.Cells(), matchColours));
    return *scopes_.back();
}

void AttackSystem::HitCell(HitInfo& hit) {
    // Few boards listen to every attacked cell: the test is cheaper than the call.
    if (cellAttacked_.Count() != 0) cellAttacked_.Raise(hit.attackInfo);
    if (cellResolver_ != nullptr) {
        if (cellResolver_->Resolve(hit)) Hit(hit);
        return;
    }
    HitInfo resolved;
    if (attackResolver_->TryResolveAttack(hit.attackInfo, resolved)) Hit(resolved);
}

void AttackSystem::DirectHitCell(const CellAttackInfo& attackInfo) {
    HitInfo hit;
    hit.attackInfo = attackInfo;
    HitCell(hit);
}

void AttackSystem::DirectHit(const HitInfo& hitInfo) {
    HitInfo hit = hitInfo;
    Hit(hit);
}

void AttackSystem::Tick() {
    if (enqueuedAttacks_.empty()) {
        SleepTicks(); // until an attack is queued
        return;
    }
    // Out of line: most ticks queue nothing, and their test then saves no registers.
    [this]() __attribute__((noinline)) {
        batch_.clear();
        std::swap(batch_, enqueuedAttacks_);
        // Attacks queued by listeners during this batch wait for the next tick.
        for (CellAttackInfo& attack : batch_) {
            HitInfo hit;
            hit.attackInfo = std::move(attack);
            HitCell(hit);
        }
        batch_.clear();
    }
    ();
}

void AttackSystem::Hit(HitInfo& hit) {
    IPiece* piece = hit.piece;
    if (piece == nullptr) return;
    if (piece->IsBusy()) {
        std::int32_t allowed = 0;
        if (!DoesAllowDamageWhileBusy(hit, allowed)) return;
        hit.damage = allowed;
    }
    if (!piece->CanBeHit(hit)) return;
    const bool wasDying = piece->IsDying();
    pieceHit_.Raise(hit);
    piece->AsInvocation().InvokeWasHit(hit);
    if (!wasDying && piece->IsDying()) pieceLethalHit_.Raise(hit);
    pieceWasHit_.Raise(hit);
}

bool AttackSystem::DoesAllowDamageWhileBusy(const HitInfo& hitInfo, std::int32_t& allowedDamage) const {
    allowedDamage = 0;
    const auto* rule = hitInfo.piece->Definition().FindComponentImplementing<IAllowDamageWhileBusy>();
    if (rule == nullptr) return false;
    if (!rule->IsBusyDamageAllowed(hitInfo, allowedDamage)) return false;
    auto* overrideState = hitInfo.piece->Busyness().Get<IBusyStateOverrideAllowDamageWhileBusy>();
    if (overrideState == nullptr) return true;
    return overrideState->IsBusyDamageAllowed(hitInfo, allowedDamage);
}

} // namespace BoardEngine
