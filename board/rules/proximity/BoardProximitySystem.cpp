#include "board/rules/proximity/BoardProximitySystem.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/proximity/LogCategory.h"
#include "board/rules/proximity/ProximityCalculators.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

namespace KorvaneModules::BoardProximityToCompletion {

void BoardProximityToCompletion::Initialize() {
    for (IBoardProximityCalculator* calculator :
         boardProximityCalculators_.GetProcessOrderSortedCalculators())
        calculator->Initialize();
}

float BoardProximityToCompletion::CalculateProximityToCompletion(IGameBoard& gameBoard,
                                                                 ProximityMap& proximityMap) {
    const auto& calculators = boardProximityCalculators_.GetProcessOrderSortedCalculators();
    // Every claim is made before any calculator counts.
    for (IBoardProximityCalculator* calculator : calculators)
        calculator->ResetCalculator(proximityMap, goalPieces_);
    float value = 0.0f;
    for (IBoardProximityCalculator* calculator : calculators)
        if (calculator->HasPiecesToIterateOn() || calculator->AlwaysRun())
            value += calculator->CalculateProximityValue(gameBoard, proximityMap, goalPieces_);
    return value;
}

bool BoardProximityToCompletionFactory::SupportsBoardType(std::type_index boardType) const {
    return boardType == std::type_index(typeid(BoardEngine::LevelAsset));
}

std::unique_ptr<IProximityToCompletion> BoardProximityToCompletionFactory::CreateProximityToCompletion(
    std::type_index, IBoardProximityCalculators& boardProximityCalculators,
    const IProximityGoalPieces& goalPieces) const {
    return std::make_unique<BoardProximityToCompletion>(boardProximityCalculators, goalPieces);
}

void CompositeProximityToCompletionFactory::Register(
    std::shared_ptr<const IProximityToCompletionFactory> factory) {
    if (factory) factories_.push_back(std::move(factory));
}

std::unique_ptr<IProximityToCompletion> CompositeProximityToCompletionFactory::CreateProximityToCompletion(
    std::type_index boardType, IBoardProximityCalculators& boardProximityCalculators,
    const IProximityGoalPieces& goalPieces) const {
    for (const auto& factory : factories_)
        if (factory->SupportsBoardType(boardType))
            return factory->CreateProximityToCompletion(boardType, boardProximityCalculators, goalPieces);
    return std::make_unique<ZeroValueProximityToCompletionMock>();
}

BoardProximitySystem::BoardProximitySystem(IGameBoard& gameBoard,
                                           const BoardEngine::IBoardStability* boardStability,
                                           BoardEngine::IBoardInput* boardInput,
                                           const IProximityGoalPieces& proximityGoalPieces,
                                           const IProximityToCompletionFactory& proximityToCompletionFactory,
                                           BoardEngine::HittableSpawnerDamaging* hittableSpawnerDamaging,
                                           const BoardEngine::IMovesTracker& movesTracker)
    : gameBoard_(gameBoard), boardStability_(boardStability), movesTracker_(movesTracker),
      map_(std::vector<IPiece*>{}) {
    calculators_ = BoardProximityComponentCalculatorsLoader::Load();
    if (calculators_ != nullptr) {
        // The board brings the piece types it was assembled with; the calculators keep no copy.
        for (IBoardProximityCalculator* calculator : calculators_->GetProcessOrderSortedCalculators())
            if (auto* user = dynamic_cast<IUsesPieceDefinitions*>(calculator))
                user->UsePieceDefinitions(gameBoard.Pieces().Definitions());
        proximityToCompletion_ = proximityToCompletionFactory.CreateProximityToCompletion(
            typeid(BoardEngine::LevelAsset), *calculators_, proximityGoalPieces);
    } else {
        // Without its calculators the board cannot measure anything: it reports no work left.
        KorvaneLogging::Log::Error(Logging::ProximityLogCategory::Instance(), [] {
            return std::string("Proximity calculators template missing: ") +
                   BoardProximityComponentCalculatorsLoader::PATH + "; the proximity estimate stays 0";
        });
    }
    if (!proximityToCompletion_)
        proximityToCompletion_ = std::make_unique<ZeroValueProximityToCompletionMock>();
    if (boardInput != nullptr) {
        auto& events = boardInput->Events();
        willMakeMove_ = events.WillMakeMove().Subscribe([this] {
            if (shouldUpdateProximity_) UpdateProximity();
        });
        madeMove_ = events.MadeMove().Subscribe(
            [this](const BoardEngine::DetectedInput&) { shouldUpdateProximity_ = true; });
    }
    if (hittableSpawnerDamaging != nullptr)
        replaceActionEnd_ = hittableSpawnerDamaging->OnReplaceActionEnd().Subscribe(
            [this](const BoardEngine::HittableSpawnerDamaging::ReplaceActionEndEventParameters&) {
                shouldUpdateProximity_ = true;
            });
}

void BoardProximitySystem::Start() {
    proximityToCompletion_->Initialize();
    UpdateProximity();
}

void BoardProximitySystem::Tick() {
    if (shouldUpdateProximity_ && (boardStability_ == nullptr || boardStability_->IsBoardStable()))
        UpdateProximity();
}

float BoardProximitySystem::Compute() {
    // The plain estimate goes first, so the board goes on from what the shortcut left its
    // calculators holding.
    std::optional<float> plainValue;
    if (crossCheck_) {
        ProximityMap plain(gameBoard_.Pieces());
        plain.SetSkipsByDefinition(false);
        plainValue = proximityToCompletion_->CalculateProximityToCompletion(gameBoard_, plain);
    }
    map_.Restart(gameBoard_.Pieces());
    const float value = proximityToCompletion_->CalculateProximityToCompletion(gameBoard_, map_);
    walksSkipped_ += map_.SkippedWalks();
    if (plainValue && std::bit_cast<std::uint32_t>(*plainValue) != std::bit_cast<std::uint32_t>(value))
        ++estimatesMissed_;
    return value;
}

namespace {

using ProximityValues = std::vector<std::pair<std::int32_t, float>>;

ProximityValues::const_iterator FindValue(const ProximityValues& values, std::int32_t movesUsed) {
    const auto it = std::ranges::lower_bound(values, movesUsed, {}, &ProximityValues::value_type::first);
    return it != values.end() && it->first == movesUsed ? it : values.end();
}

} // namespace

void BoardProximitySystem::UpdateProximity() {
    shouldUpdateProximity_ = false;
    const std::int32_t movesUsed = movesTracker_.MovesUsed();
    const float value = Compute();
    // Moves only go up in play, so the new estimate almost always goes last.
    if (proximityValues_.empty()) proximityValues_.reserve(32);
    const auto it =
        std::ranges::lower_bound(proximityValues_, movesUsed, {}, &ProximityValues::value_type::first);
    if (it != proximityValues_.end() && it->first == movesUsed)
        it->second = value;
    else
        proximityValues_.emplace(it, movesUsed, value);
}

float BoardProximitySystem::GetFirstProximityValue() const {
    const auto it = FindValue(proximityValues_, 0);
    return it != proximityValues_.end() ? it->second : -1.0f;
}

float BoardProximitySystem::GetCurrentProximityValue() {
    const auto it = FindValue(proximityValues_, movesTracker_.MovesUsed());
    return it != proximityValues_.end() ? it->second : Compute();
}

std::vector<float> BoardProximitySystem::GetProximityValues() const {
    std::vector<float> values;
    values.reserve(proximityValues_.size());
    for (const auto& [moves, value] : proximityValues_)
        values.push_back(value);
    return values;
}

} // namespace KorvaneModules::BoardProximityToCompletion
