/*
 * Works out which sprite a normal piece shows and when that choice is made again. The name is
 * built from the piece's colour, the active theme and the power piece its cluster earns.
 * VisualNormalPieceSystem maps engine pieces to their icon parts, and VisualClusteringSystem uses
 * that map after a cluster change. It only marks icons; each marked icon recomputes its name in
 * its own next Tick, whereas a colour change updates the sprite at once.
 */
#include "board/visuals/normal_piece/VisualNormalPiece.h"

#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/ClusterCalculator.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/Rocket.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>

namespace BoardEngine {

// The first entry for the colour wins, and a colour without an entry gives nullopt. With the name
// "red" and the theme "snow" the result is "red_snow" if the collection has that sprite, otherwise
// plain "red".
std::optional<std::string> VisualNormalPieceSettings::GetSpriteName(MatchColors colorType) const {
    for (const ColorableColorInfoRemake& entry : colorableNames) {
        if (entry.colorType != colorType) continue;
        if (activeTheme.empty()) return entry.normalspriteName;
        const std::string themed = entry.normalspriteName + "_" + activeTheme;
        return normalPieceCollection->Get(themed) ? themed : entry.normalspriteName;
    }
    return std::nullopt;
}

Engine::Color VisualNormalPieceSettings::GetHitEffectTint(MatchColors colorType) const {
    for (const ColorableColorInfoRemake& entry : colorableNames) {
        if (entry.colorType == colorType) return entry.hitEffectTint;
    }
    // White stands for a colour that has no entry.
    return Engine::Color::white;
}

} // namespace BoardEngine

using namespace BoardEngine;

VisualSprite* VisualNormalPiece::MainSprite() {
    // Looked up on first use and then cached, unless SetMainSprite came first. A failed search is
    // not remembered, so the next call tries again. Copies start with a null cache and therefore
    // find the sprite under their own object.
    if (mainSprite_ == nullptr && gameObject() != nullptr)
        mainSprite_ = gameObject()->GetComponentInChildren<VisualSprite>(true);
    return mainSprite_;
}

MatchColors VisualNormalPiece::Color() const {
    return colorState_ ? colorState_->Colors : MatchColors::None;
}

void VisualNormalPiece::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    matchableState_ = piece->GetState<MatchableState>();
    colorState_ = piece->GetState<ColorableState>();
    // Drops a mark or a delayed forced icon left from an earlier binding, which would otherwise
    // land on the new piece.
    mustUpdateIcon_ = false;
    forceIcons_ = false;
    if (colorState_ != nullptr) Own(colorState_->ColorChanged.Subscribe([this] { UpdateSprites(); }));
    Own(piece->WasHit().Subscribe([this](const HitInfo&) { OnHit(); }));
    // Must come after both states are set, since the sprite name is built from them.
    UpdateSprites();
}

void VisualNormalPiece::OnHit() {
    VisualBoard* board = GetVisualBoard();
    if (hitEffect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 at = GetVisualPiece()->transform()->localPosition();
    // The depth is at least one unit in front of the piece and never above -1: a piece at z 3
    // gives -1, one at z -2 gives -3.
    board->EffectsPool()->SpawnEffectInstance(*hitEffect, {at.x, at.y, std::min(at.z - 1.0f, -1.0f)},
                                              GetVisualPiece()->gameObject()->layer(), nullptr, {Color()});
}

void VisualNormalPiece::UpdateSprites() {
    iconName_ = GetSpriteName();
    // The name is kept even when there is no sprite to show it.
    if (VisualSprite* sprite = MainSprite()) sprite->SetSpriteName(iconName_);
}

std::string VisualNormalPiece::GetColorableColorName() const {
    // Missing settings and an unlisted colour both end in an empty name.
    if (!settings_) return {};
    return settings_->GetSpriteName(Color()).value_or(std::string());
}

std::string VisualNormalPiece::GetSpriteName() const {
    const std::string colorName = GetColorableColorName();
    // The reward follows the theme, as in "red_snow_Rocket". Only the part before the reward was
    // looked up in the collection.
    if (matchableState_ != nullptr && matchableState_->rewardSpawnInfo.Earns())
        return colorName + "_" + GetPowerPieceName();
    return colorName;
}

std::string VisualNormalPiece::GetPowerPieceName() const {
    if (matchableState_ == nullptr || !matchableState_->rewardSpawnInfo.Earns()) return {};
    const IPieceDefinition* reward = matchableState_->rewardSpawnInfo.pieceToSpawn;
    if (reward == nullptr) return {};
    // The order decides for a definition that carries several of these components: Power is tested
    // last, so it names the sprite only when the other three are absent.
    if (reward->HasComponent<Rocket>()) return "Rocket";
    if (reward->HasComponent<Bomb>()) return "Bomb";
    if (reward->HasComponent<Magic>()) return "Magic";
    if (reward->HasComponent<Power>()) return "Propeller";
    return {};
}

void VisualNormalPiece::ForceVisualColor(MatchColors colors) {
    // The piece's own colour state is untouched, so the next UpdateSprites replaces the forced
    // colour.
    iconName_ = settings_ ? settings_->GetSpriteName(colors).value_or(std::string()) : std::string();
    if (VisualSprite* sprite = MainSprite()) sprite->SetSpriteName(iconName_);
}

void VisualNormalPiece::ForceVisualIconSprite(const std::string& spriteName, float delay) {
    // A delayed icon is parked for Tick to apply; a second delayed call overwrites the name and
    // delay of the first.
    if (delay > 0.0f) {
        forceIcons_ = true;
        forceIconDelay_ = delay;
        forceSpriteName_ = spriteName;
        return;
    }
    iconName_ = spriteName;
}

void VisualNormalPiece::Tick(float deltaTime) {
    if (forceIcons_) {
        // With a delay of 0.25 and frames of 0.1 the remainder goes 0.15, 0.05, -0.05, so the name
        // changes on the third tick.
        if (forceIconDelay_ > 0.0f) forceIconDelay_ -= deltaTime;
        if (forceIconDelay_ <= 0.0f) {
            iconName_ = forceSpriteName_;
            forceIcons_ = false;
        }
    }
    // Runs after the forced icon, so when both fall in the same tick the recomputed name is the
    // one that stays.
    if (mustUpdateIcon_) {
        // Cleared even when no piece is bound; that mark is dropped, and OnInitialized computes
        // the icon afresh at the next binding.
        mustUpdateIcon_ = false;
        if (GetVisualPiece() != nullptr && GetVisualPiece()->Piece() != nullptr) UpdateSprites();
    }
}

void VisualNormalPiece::Update() {
    Tick(Engine::Time::deltaTime());
}

namespace BoardEngine {

void VisualNormalPieceSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    visualBoard_ = &visualBoard;
    subscriptions_.push_back(
        SubscribePieceAdded(gameBoard.Pieces(), [this](IPiece* piece) { Added(piece); }));
    subscriptions_.push_back(SubscribePieceRemoved(
        gameBoard.Pieces(), [this](IPiece* piece) { visualNormalPieces_.erase(piece); }));
    // Pieces already on the board are taken in here, since the subscription reports only later
    // ones. Adding a piece twice merely rewrites its entry.
    for (IPiece* piece : gameBoard.Pieces().IteratePieces(CellsFilter::AllCells))
        Added(piece);
}

void VisualNormalPieceSystem::Added(IPiece* piece) {
    if (piece->Definition().Id() != NormalPieceId) return;
    // The view has to exist by now: a piece without one, or whose view lacks the icon part, is not
    // recorded, and Get returns null for it.
    VisualPiece* view = visualBoard_->GetVisualPiece(piece);
    auto* part = view ? view->gameObject()->GetComponent<VisualNormalPiece>() : nullptr;
    if (part != nullptr) visualNormalPieces_[piece] = part;
}

VisualNormalPiece* VisualNormalPieceSystem::Get(IPiece* piece) const {
    const auto found = visualNormalPieces_.find(piece);
    return found == visualNormalPieces_.end() ? nullptr : found->second;
}

std::vector<VisualNormalPiece*> VisualNormalPieceSystem::All() const {
    std::vector<VisualNormalPiece*> out;
    out.reserve(visualNormalPieces_.size());
    // The map is ordered by piece address, so callers can't count on a meaningful order.
    for (const auto& entry : visualNormalPieces_)
        out.push_back(entry.second);
    return out;
}

void VisualClusteringSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    normalPieces_ = visualBoard.gameObject()->GetComponent<VisualNormalPieceSystem>();
    clusterSystem_ = gameBoard.GetSystem<ClusterSystem>();
    gravitySystem_ = gameBoard.GetSystemFromInterfaceType<IGravitySystem>();
    formationSettings_ = gameBoard.Setup().Get<FormationSettings>();
    if (gravitySystem_ != nullptr) {
        subscriptions_.push_back(gravitySystem_->PieceStartedFalling().Subscribe([this](IPiece* piece) {
            if (piece->Busyness().IsBusyWith<GravityBusyState>()) cooldowns_[piece] = Engine::Time::time();
        }));
    }
    if (clusterSystem_ != nullptr) {
        subscriptions_.push_back(clusterSystem_->ClustersChanged.Subscribe([this] {
            // Only the first change sets the time. Later changes while dirty don't move it, so a
            // steady stream of them can't postpone the refresh beyond maxDirtyTime.
            if (isDirty_) return;
            isDirty_ = true;
            dirtyTime_ = Engine::Time::time();
        }));
    }
    // Entries are keyed by pointer, so they must go with the piece.
    subscriptions_.push_back(
        SubscribePieceRemoved(gameBoard.Pieces(), [this](IPiece* piece) { cooldowns_.erase(piece); }));
}

void VisualClusteringSystem::Refresh(float now) {
    if (!isDirty_ || clusterSystem_ == nullptr) return;
    // Nothing falling means no wait. Otherwise the change must be maxDirtyTime old: with the
    // default 0.15, a change at 5.0 is held at 5.1 and let through at 5.2.
    if (gravitySystem_ == nullptr || !gravitySystem_->AnyFalling())
        dirtyTime_ = 0.0f;
    else if (now - dirtyTime_ < maxDirtyTime)
        return;
    const bool waitForGravity =
        formationSettings_ != nullptr && formationSettings_->waitForGravityBeforeUpdatingClusterIcon;
    bool allRefreshed = true;
    for (const auto& [id, cluster] : clusterSystem_->GetClusterCalculator().ClustersPerGroup()) {
        bool coolingDown = false;
        for (const MatchableState* matchable : cluster) {
            IPiece* piece = matchable->Piece;
            // Stamped again on each pass while the piece is still falling, so its cooldown counts
            // from the last time it was seen falling. The loop doesn't stop at the first cooling
            // piece, because the others need their stamps too.
            if (piece->Busyness().IsBusyWith<GravityBusyState>()) cooldowns_[piece] = now;
            const auto cooldown = cooldowns_.find(piece);
            if (cooldown != cooldowns_.end() && now - cooldown->second < cooldownAfterGravityState)
                coolingDown = true;
        }
        if (waitForGravity && coolingDown) {
            // Holds back this cluster alone; the rest are still marked in this pass.
            allRefreshed = false;
            continue;
        }
        for (const MatchableState* matchable : cluster) {
            if (normalPieces_ == nullptr) break;
            if (VisualNormalPiece* icon = normalPieces_->Get(matchable->Piece)) icon->MarkIconToBeUpdated();
        }
    }
    // One waiting cluster keeps the whole system dirty, so later passes visit all clusters again
    // and mark the finished ones once more, which only recomputes their names.
    if (allRefreshed) isDirty_ = false;
}

void VisualClusteringSystem::Update() {
    Refresh(Engine::Time::time());
}

} // namespace BoardEngine
