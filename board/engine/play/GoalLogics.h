#pragma once

#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/play/PieceTrackingList.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BoardEngine {

class ICell;
class IPieces;

// One goal of a level: which pieces count, how much is left, how far it is from completion.
class IGoalData {
public:
    virtual ~IGoalData() = default;
    virtual Engine::Signal<IPiece*>& PieceCollected() = 0;
    virtual Engine::Signal<IPiece*>& PieceAdded() = 0;
    virtual Engine::Signal<>& GoalStateChanged() = 0;
    virtual const std::string& PieceId() const = 0;
    virtual MatchColors Colors() const = 0;
    virtual std::int32_t GoalAmountLeft() const = 0;
    virtual std::int32_t GoalDistanceLeft() const = 0;
    virtual bool IsCollectItemGoal() const = 0;
    virtual bool IsGoalComplete() const = 0;
    virtual bool IsMatch(const std::string& pieceId, MatchColors colors) const = 0;
    virtual bool CellContributesTowardsActiveGoal(const ICell* cell) const = 0;
};

class IGoalConsumer {
public:
    virtual ~IGoalConsumer() = default;
    virtual void ConsumePieceToGoal(IPiece* piece) = 0;
};

class IGoalLogicFactory {
public:
    virtual ~IGoalLogicFactory() = default;
    virtual const std::string& ID() const = 0;
    virtual std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                 const SpawningConfiguration* spawningConfiguration) = 0;
};

class IGoalLogicFactoryRegistry {
public:
    virtual ~IGoalLogicFactoryRegistry() = default;
    virtual IGoalLogicFactory* TryGetGoalLogicFactory(const std::string& factoryType) const = 0;
    // A second factory under one id is a programming error.
    virtual void Register(std::shared_ptr<IGoalLogicFactory> factory) = 0;
};

class GoalLogicFactoryRegistry final : public IGoalLogicFactoryRegistry {
public:
    explicit GoalLogicFactoryRegistry(IPieces& pieces);
    IGoalLogicFactory* TryGetGoalLogicFactory(const std::string& factoryType) const override;
    void Register(std::shared_ptr<IGoalLogicFactory> factory) override;

private:
    // Every board registers some fifteen factories: their nodes come from the block pool.
    std::map<std::string, std::shared_ptr<IGoalLogicFactory>, std::less<>,
             Fibers::PoolAllocator<std::pair<const std::string, std::shared_ptr<IGoalLogicFactory>>>>
        factories_;
};

// Marker interfaces of states whose pieces pass through without counting (portal entries/exits).
class IGoalTrackingIgnoreAddingState {
public:
    virtual ~IGoalTrackingIgnoreAddingState() = default;
};
class IGoalTrackingIgnoreRemovingState {
public:
    virtual ~IGoalTrackingIgnoreRemovingState() = default;
};
// Implemented by the drop-collectible component: such a piece waits for the cells below it.
class IDropCollectible {
public:
    virtual ~IDropCollectible() = default;
};

struct GoalTrackingUtility {
    static MatchColors GetColorsFromPiece(const IPiece* piece);
};

// Goal pieces on the board by hit points, weakest first: how many have each value. Made on every
// estimate of a goal's distance, so a sorted list from the block pool, not a tree of nodes.
using HitPointCounts = std::vector<std::pair<std::int32_t, std::int32_t>,
                                   Fibers::PoolAllocator<std::pair<std::int32_t, std::int32_t>>>;

struct GoalLogicHelpers {
    static bool IsMatch(const std::string& currentPieceId, const std::string& targetPieceId,
                        MatchColors currentPieceColor, MatchColors targetPieceColor);
    static bool IsMatch(const IPiece* piece, const std::string& targetPieceId, MatchColors targetPieceColor);
    static std::int32_t GetPieceHealth(const IPiece* piece);
    // The goal pieces in enabled cells with more than 0 hit points.
    static HitPointCounts GetHitPointsCounterMap(const IPieces& pieces, const std::string& targetPieceId,
                                                 MatchColors targetPieceColor);
    // `counts`: (hit points, pieces) ascending by hit points, as HitPointCounts or a std::map.
    template <class Counts>
    static std::int32_t GetTotalHitPoints(const Counts& counts, std::int32_t fallbackValue) {
        if (counts.empty()) return fallbackValue;
        std::int32_t total = 0;
        for (const auto& [hp, count] : counts)
            total = Saturated(total, std::int64_t{hp} * count);
        return total;
    }
    static const Spawner* GetSpawner(const SpawningConfiguration* spawningConfiguration,
                                     const std::string& targetPieceId, MatchColors targetColor);
    // The hit points a spawner's pieces arrive with: its preset health, or 1.
    static std::int32_t GetSpawnedPieceHitPoints(const Spawner& spawner);
    // The hits `amountLeft` goal pieces still need, weakest on the board first; pieces the board
    // lacks come from `spawner` (none: they add nothing), and the result is then at least
    // `amountLeft`.
    template <class Counts>
    static std::int32_t GetGoalDistance(const Counts& hitPointsCounterMap, std::int32_t amountLeft,
                                        const Spawner* spawner);
    static std::int32_t GetGoalDistance(const std::map<std::int32_t, std::int32_t>& hitPointsCounterMap,
                                        std::int32_t amountLeft, const Spawner* spawner) {
        return GetGoalDistance<std::map<std::int32_t, std::int32_t>>(hitPointsCounterMap, amountLeft,
                                                                     spawner);
    }
    // a + b, held within the range of std::int32_t.
    static std::int32_t Saturated(std::int32_t a, std::int64_t b) {
        // Outside input decides hit points: saturate rather than overflow.
        const std::int64_t sum = std::int64_t{a} + b;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    }
};

template <class Counts>
std::int32_t GoalLogicHelpers::GetGoalDistance(const Counts& counts, std::int32_t amountLeft,
                                               const Spawner* spawner) {
    std::int64_t piecesInMap = 0;
    for (const auto& [hp, count] : counts)
        piecesInMap += count;
    std::int64_t counted = 0;
    std::int32_t distance = 0;
    // Weakest first: the hits the goal needs at the least. Values of 150 and more are never walked.
    for (const auto& [hp, count] : counts) {
        if (hp >= 150) break;
        for (std::int32_t i = 0; i < count; ++i) {
            ++counted;
            distance = Saturated(distance, hp);
            if (counted == amountLeft) return distance;
            if (counted == piecesInMap) {
                std::int32_t withSpawned = distance;
                if (spawner != nullptr)
                    withSpawned = Saturated(distance, (std::int64_t{amountLeft} - counted) *
                                                          GetSpawnedPieceHitPoints(*spawner));
                return std::max(amountLeft, withSpawned);
            }
        }
    }
    // Only pieces too strong to walk are left: every piece still owed takes one hit at the least.
    return std::max(amountLeft, distance);
}

class DefaultGoalLogicBase : public IGoalData {
public:
    explicit DefaultGoalLogicBase(std::shared_ptr<const LevelGoal> assetGoal);
    Engine::Signal<>& GoalStateChanged() override { return goalStateChanged_; }
    const std::string& PieceId() const override { return pieceId_; }
    MatchColors Colors() const override { return assetGoal_->Colors; }
    bool IsCollectItemGoal() const override { return false; }
    bool IsGoalComplete() const override { return GoalAmountLeft() <= 0; }
    bool IsMatch(const std::string& pieceId, MatchColors colors) const override;
    bool CellContributesTowardsActiveGoal(const ICell* cell) const override;

protected:
    bool IsMatch(const IPiece* piece) const;
    void InvokeChanged() { goalStateChanged_.Raise(); }
    std::shared_ptr<const LevelGoal> assetGoal_;

private:
    std::string pieceId_;
    Engine::Signal<> goalStateChanged_;
};

class DefaultGoalLogicFixedAmount : public DefaultGoalLogicBase, public IGoalConsumer {
public:
    DefaultGoalLogicFixedAmount(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                                std::shared_ptr<const LevelGoal> assetGoal,
                                const SpawningConfiguration* spawningConfiguration);
    Engine::Signal<IPiece*>& PieceCollected() override { return pieceCollected_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return pieceAdded_; }
    std::int32_t GoalAmountLeft() const override { return amountLeft_; }
    std::int32_t GoalDistanceLeft() const override { return GetGoalDistance(); }
    void ConsumePieceToGoal(IPiece* piece) override;
    virtual std::int32_t GetGoalDistance() const;

protected:
    IPieces& pieces_;
    const SpawningConfiguration* spawningConfiguration_;
    std::int32_t amountLeft_;

private:
    Engine::Signal<IPiece*> pieceCollected_;
    Engine::Signal<IPiece*> pieceAdded_;
};

class DefaultGoalLogicClearAll : public DefaultGoalLogicBase {
public:
    DefaultGoalLogicClearAll(IPieceTrackingListFactory& pieceTrackingListFactory,
                             std::shared_ptr<const LevelGoal> assetGoal);
    Engine::Signal<IPiece*>& PieceCollected() override { return pieceCollected_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return pieceAdded_; }
    std::int32_t GoalAmountLeft() const override { return clearAllList_->Count(); }
    std::int32_t GoalDistanceLeft() const override;

private:
    Engine::Signal<IPiece*> pieceCollected_;
    Engine::Signal<IPiece*> pieceAdded_;
    std::shared_ptr<IPieceTrackingList> clearAllList_;
    Engine::Subscription onAdded_, onRemoved_;
};

class ItemsContainerClearAllGoalLogic : public DefaultGoalLogicBase, public IGoalConsumer {
public:
    ItemsContainerClearAllGoalLogic(IPieceTrackingListFactory& pieceTrackingListFactory,
                                    std::shared_ptr<const LevelGoal> assetGoal);
    Engine::Signal<IPiece*>& PieceCollected() override { return pieceCollected_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return pieceAdded_; }
    std::int32_t GoalAmountLeft() const override;
    std::int32_t GoalDistanceLeft() const override { return GetGoalDistance(); }
    void ConsumePieceToGoal(IPiece* piece) override;
    virtual std::int32_t GetGoalDistance() const { return GoalAmountLeft(); }

private:
    void OnPieceAdded(IPiece* piece);
    void OnPieceRemoved(IPiece* piece);

    std::vector<std::pair<IPiece*, const IGoalItemsContainerState*>> goalItemsContainerStates_;
    std::shared_ptr<IPieceTrackingList> pieceTrackingList_;
    Engine::Signal<IPiece*> pieceCollected_;
    Engine::Signal<IPiece*> pieceAdded_;
    Engine::Subscription onAdded_, onRemoved_;
};

// Counts up the items collected from matching pieces; never in the way of completion.
class CollectItemGoalLogic final : public IGoalData {
public:
    CollectItemGoalLogic(IPieces& pieces, std::shared_ptr<const LevelGoal> assetGoal);
    Engine::Signal<IPiece*>& PieceCollected() override { return pieceCollected_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return pieceAdded_; }
    Engine::Signal<>& GoalStateChanged() override { return goalStateChanged_; }
    const std::string& PieceId() const override { return pieceId_; }
    MatchColors Colors() const override { return assetGoal_->Colors; }
    std::int32_t GoalAmountLeft() const override { return amount_; }
    std::int32_t GoalDistanceLeft() const override { return amount_; }
    bool IsCollectItemGoal() const override { return true; }
    bool IsGoalComplete() const override { return true; }
    // Exactly the goal's colours: a colourless goal counts only colourless pieces.
    bool IsMatch(const std::string& pieceId, MatchColors colors) const override;
    bool CellContributesTowardsActiveGoal(const ICell*) const override { return false; }

private:
    std::shared_ptr<const LevelGoal> assetGoal_;
    std::string pieceId_;
    std::int32_t amount_ = 0;
    Engine::Signal<IPiece*> pieceCollected_;
    Engine::Signal<IPiece*> pieceAdded_;
    Engine::Signal<> goalStateChanged_;
    Engine::Subscription onCollected_;
};

// The shape of an element's goal factory that counts its own way only for clear-all goals: a
// fixed amount is counted by the default logic.
class ClearAllOrFixedAmountGoalLogicFactory : public IGoalLogicFactory {
public:
    ClearAllOrFixedAmountGoalLogicFactory(IPieces& pieces,
                                          IPieceTrackingListFactory& pieceTrackingListFactory)
        : pieces_(pieces), pieceTrackingListFactory_(pieceTrackingListFactory) {}
    std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                 const SpawningConfiguration* spawningConfiguration) override {
        if (assetGoal->IsClearAllGoal)
            return CreateClearAllGoalData(std::move(assetGoal), spawningConfiguration);
        return std::make_shared<DefaultGoalLogicFixedAmount>(pieces_, pieceTrackingListFactory_,
                                                             std::move(assetGoal), spawningConfiguration);
    }

protected:
    virtual std::shared_ptr<IGoalData>
    CreateClearAllGoalData(std::shared_ptr<const LevelGoal> assetGoal,
                           const SpawningConfiguration* spawningConfiguration) = 0;

    IPieces& pieces_;
    IPieceTrackingListFactory& pieceTrackingListFactory_;
};

class CollectGoalLogicFactory final : public IGoalLogicFactory {
public:
    explicit CollectGoalLogicFactory(IPieces& pieces) : pieces_(pieces) {}
    const std::string& ID() const override { return id_; }
    std::shared_ptr<IGoalData> CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                                            const SpawningConfiguration*) override {
        return std::make_shared<CollectItemGoalLogic>(pieces_, std::move(assetGoal));
    }

private:
    IPieces& pieces_;
    std::string id_ = "Collect Item";
};

} // namespace BoardEngine
