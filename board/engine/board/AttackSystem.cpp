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

const ICustomAttackDamage* AttackScope::GetAttackDamage(IPiece* attacker) const {
    if (attacker != nullptr)
        if (const auto* custom = attacker->Definition().FindComponentImplementing<ICustomAttackDamage>())
            return custom;
    return &DefaultDamage();
}

CellAttackInfo AttackScope::CreateCellAttackInfo(Coord at, HitType hitType, IPiece* attacker,
                                                 std::shared_ptr<void> customAttackData) {
    CellAttackInfo info;
    info.hitType = hitType;
    info.at = at;
    info.matchColours = matchColors_;
    info.attackScope = this;
    info.attacker = attacker;
    info.attackDamage = GetAttackDamage(attacker);
    info.customAttackData = std::move(customAttackData);
    return info;
}

void AttackScope::QueueCellAttack(Coord at, HitType hitType, IPiece* attacker,
                                  std::shared_ptr<void> customAttackData) {
    if (cells_.IsLocationDisabled(at)) return;
    attackOrders_.QueueCellAttack(CreateCellAttackInfo(at, hitType, attacker, std::move(customAttackData)));
}

void AttackScope::DirectHitCell(Coord at, HitType hitType, IPiece* attacker,
                                std::shared_ptr<void> customAttackData) {
    if (cells_.IsLocationDisabled(at)) return;
    attackOrders_.DirectHitCell(CreateCellAttackInfo(at, hitType, attacker, std::move(customAttackData)));
}

void AttackScope::DirectHit(IPiece* piece, Coord at, HitType hitType, IPiece* attacker) {
    if (cells_.IsLocationDisabled(at)) return;
    HitInfo hit;
    hit.piece = piece;
    hit.attackInfo = CreateCellAttackInfo(at, hitType, attacker, nullptr);
    hit.damage = piece ? hit.attackInfo.attackDamage->GetDamage(piece) : 0;
    attackOrders_.DirectHit(hit);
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
    result = HitInfo();
    const ICells& cells = gameBoard_.Cells();
    ICell* cell = cells.Get(attack.at, CellsFilter::OnlyEnabledCells);
    if (cell == nullptr) return false;
    const auto kinds = static_cast<std::int32_t>(attack.hitType);
    // The cell's own slots, read without a call per layer; a layer it has no slot for is asked
    // of the cell, which refuses it as before.
    const CellPieceList& slots = cell->PiecesByLayer();
    for (std::int32_t layer = cells.Layers().Count() - 1; layer >= 0; --layer) {
        const auto at = static_cast<std::size_t>(layer);
        IPiece* piece = at < slots.size() ? slots[at] : cell->GetPiece(layer);
        if (piece == nullptr) continue;
        // Each layer's piece is asked once whether this scope already hit it: it decides both
        // whether it takes the hit and whether it shields the layers below.
        const IPieceDefinition& definition = piece->Definition();
        const bool hitInScope =
            !definition.MultipleHitsPerScope() && PieceHasBeenHitInScope(piece, attack.attackScope);
        if ((kinds & ~static_cast<std::int32_t>(definition.HitFlags())) == 0 && !hitInScope) {
            const auto* filter = definition.FindComponentImplementing<IAttackHitFilter>();
            if (filter == nullptr || filter->IsAttackAllowed(piece, attack)) {
                result.piece = piece;
                result.damage = attack.attackDamage ? attack.attackDamage->GetDamage(piece) : 1;
                result.attackInfo = attack;
                AddScopedHitForPiece(piece, attack.attackScope);
                return true;
            }
        }
        if (hitInScope || definition.HasComponent<BlockAttacksBelowPiece>()) return false;
    }
    return false;
}

bool CellAttackResolver::CanAttackPiece(IPiece* piece, const CellAttackInfo& attack) const {
    if (piece == nullptr) return false;
    const auto kinds = static_cast<std::int32_t>(attack.hitType);
    if ((kinds & ~static_cast<std::int32_t>(piece->Definition().HitFlags())) != 0) return false;
    if (IsPieceBlockingNewScopeAttacks(piece, attack)) return false;
    if (const auto* filter = piece->Definition().FindComponentImplementing<IAttackHitFilter>())
        return filter->IsAttackAllowed(piece, attack);
    return true;
}

bool CellAttackResolver::IsBlockingAttacksInLayersBelowIt(IPiece* piece, const CellAttackInfo& attack) const {
    if (piece == nullptr) return false;
    if (piece->Definition().HasComponent<BlockAttacksBelowPiece>()) return true;
    return IsPieceBlockingNewScopeAttacks(piece, attack);
}

bool CellAttackResolver::IsPieceBlockingNewScopeAttacks(IPiece* piece, const CellAttackInfo& attack) const {
    return !piece->Definition().MultipleHitsPerScope() && PieceHasBeenHitInScope(piece, attack.attackScope);
}

bool CellAttackResolver::PieceHasBeenHitInScope(IPiece* piece, const AttackScope* attackScope) const {
    auto it = scopedHitsPerPiece_.find(piece);
    return it != scopedHitsPerPiece_.end() &&
           std::find(it->second.begin(), it->second.end(), attackScope) != it->second.end();
}

void CellAttackResolver::AddScopedHitForPiece(IPiece* piece, const AttackScope* attackScope) {
    scopedHitsPerPiece_[piece].push_back(attackScope);
}

bool CompositeAttackResolver::TryResolveAttack(const CellAttackInfo& attack, HitInfo& result) {
    for (const auto& resolver : attackResolvers_)
        if (resolver->TryResolveAttack(attack, result)) return true;
    result = HitInfo();
    return false;
}

AttackSystem::AttackSystem(IGameBoard& gameBoard, std::shared_ptr<IAttackResolver> attackResolver)
    : attackResolver_(std::move(attackResolver)), gameBoard_(gameBoard) {
    // A tap makes two scopes and a blast or combo more: a play's first taps would otherwise
    // regrow the list one doubling at a time.
    scopes_.reserve(64);
}

AttackScope& AttackSystem::CreateAttackScope(std::int32_t matchColours) {
    scopes_.push_back(std::make_unique<AttackScope>(*this, gameBoard_.Cells(), matchColours));
    return *scopes_.back();
}

void AttackSystem::DirectHitCell(const CellAttackInfo& attackInfo) {
    cellAttacked_.Raise(attackInfo);
    HitInfo hit;
    if (attackResolver_->TryResolveAttack(attackInfo, hit)) Hit(std::move(hit));
}

void AttackSystem::Tick() {
    if (enqueuedAttacks_.empty()) return;
    batch_.clear();
    std::swap(batch_, enqueuedAttacks_);
    // Attacks queued by listeners during this batch wait for the next tick.
    for (const CellAttackInfo& attack : batch_) {
        cellAttacked_.Raise(attack);
        HitInfo hit;
        if (attackResolver_->TryResolveAttack(attack, hit)) Hit(std::move(hit));
    }
    batch_.clear();
}

void AttackSystem::Hit(HitInfo hit) {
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
