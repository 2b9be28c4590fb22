#pragma once

#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/element_support/ClearAllGoalData.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BoardEngine {

class IGoalLogicFactoryRegistry;
class IPieces;

// A hittable spawner whose released pieces are owls; the level intro may present each kind of
// piece it releases the first time one appears.
class OwlNest final : public HittableSpawner {
public:
    static constexpr const char* Description =
        "A nest that releases owls onto the board once it is hit enough.";
    static constexpr const char* NestId = "on";
    static constexpr const char* OwlId = "o";

    void PieceInitialized(IPiece& piece) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        HittableSpawner::AppendKeyTypes(keys);
        keys.emplace_back(typeid(OwlNest));
    }
};

// Owls a nest meant to release but found no cell for.
class IOwlSpawnFailedEvent {
public:
    virtual ~IOwlSpawnFailedEvent() = default;
    virtual Engine::Signal<std::int32_t>& OwlSpawnFailed() = 0;
};

// Reads the end of every spawn of a hittable spawner and reports the owls that found no place.
class OwlNestSpawnFailHandler final : public IOwlSpawnFailedEvent {
public:
    explicit OwlNestSpawnFailHandler(HittableSpawnerDamaging& hittableSpawnerDamaging);
    Engine::Signal<std::int32_t>& OwlSpawnFailed() override { return owlSpawnFailed_; }

private:
    void HandleReplaceActionEnd(const HittableSpawnerDamaging::ReplaceActionEndEventParameters& parameters);

    Engine::Signal<std::int32_t> owlSpawnFailed_;
    Engine::Subscription replaceActionEnd_;
};

// A clear-all owl goal: the owls on the board and those the nests still hold. It is met only once
// every nest has released its owls and every owl has left the board.
class OwlNestGoalLogic final : public ClearAllGoalData {
public:
    OwlNestGoalLogic(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                     std::shared_ptr<const LevelGoal> levelGoal, IOwlSpawnFailedEvent& owlSpawnFailedEvent);

    std::int32_t GoalDistanceLeft() const override { return GetGoalDistance(); }
    bool IsMatch(const std::string& pieceId, MatchColors colors) const override;
    bool CellContributesTowardsActiveGoal(const ICell* cell) const override;

    std::int32_t SpawnAmount() const { return spawnAmount_; }

private:
    void OnOwlCollected(IPiece* piece);
    void HandleOwlSpawnFailed(std::int32_t failedAmountToSpawn);
    void CountOwl(IPiece* piece);
    std::int32_t GetGoalDistance() const;

    IPieces& pieces_;
    std::int32_t spawnAmount_ = 0;
    std::shared_ptr<IPieceTrackingList> owlNestPieces_;
    std::shared_ptr<IPieceTrackingList> owlPieces_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Serves level goals whose pieces name the goal logic "OwlNest".
class OwlNestGoalLogicFactory final : public IGoalLogicFactory {
public:
    OwlNestGoalLogicFactory(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                            std::shared_ptr<IOwlSpawnFailedEvent> owlSpawnFailedEvent)
        : pieces_(pieces), pieceTrackingListFactory_(pieceTrackingListFactory),
          owlSpawnFailedEvent_(std::move(owlSpawnFailedEvent)) {}
    const std::string& ID() const override { return id_; }
    std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                 const SpawningConfiguration* spawningConfiguration) override;

private:
    IPieces& pieces_;
    IPieceTrackingListFactory& pieceTrackingListFactory_;
    std::shared_ptr<IOwlSpawnFailedEvent> owlSpawnFailedEvent_;
    std::string id_ = "OwlNest";
};

// Registers the owl goal on every board.
class OwlNestSystem final : public SystemNoStart {
public:
    OwlNestSystem(IPieces& pieces, IGoalLogicFactoryRegistry& goalLogicFactoryRegistry,
                  IPieceTrackingListFactory& pieceTrackingListFactory,
                  HittableSpawnerSystem& hittableSpawnerSystem);

    IOwlSpawnFailedEvent& SpawnFailHandler() { return *spawnFailHandler_; }

private:
    // Shared with the goal factory, which the goal registry may keep past this system.
    std::shared_ptr<OwlNestSpawnFailHandler> spawnFailHandler_;
};

} // namespace BoardEngine
