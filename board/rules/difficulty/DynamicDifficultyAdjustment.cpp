/*
 * Shifts the spawn weights of chosen spawners on one board according to how the player is doing.
 * The factory gives each system two adjusters, one fixed by the attempt count at level load and
 * one recomputed as the moves change; both use one processor to pick the spawners to favour.
 * LoadLevelData must run first: it sets the common multiplier and lets the adjusters record
 * additions by spawner address. AdjustSpawnWeight then adds their sum to the spawner's own weight.
 * Since addresses are the keys, the level data must outlive the system and its spawners must stay
 * in place.
 */
#include "board/rules/difficulty/DynamicDifficultyAdjustment.h"

#include "base/random/IRandom.h"
#include "board/engine/areas/UnlockableArea.h"
#include "board/engine/areas/UnlockableAreasSystem.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/BoardProximity.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "board/rules/gatherer/Gatherer.h"
#include "board/rules/power/MagicSystems.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace BoardEngine {

namespace {

// The first colour state decides, and a spawner without one counts as MatchColors::None. Null
// states are skipped, as dynamic_cast yields null for them.
MatchColors SpawnerColour(const Spawner& spawner) {
    for (const auto& state : spawner.PieceStates)
        if (const auto* colourable = dynamic_cast<const ColorableState*>(state.get()))
            return colourable->Colors;
    return MatchColors::None;
}

// A spawner with no piece id is not normal, so it ends up among the non-normal ones in
// FindSpawnersToFocus.
bool IsNormal(const Spawner& spawner) {
    return spawner.PieceId.has_value() && *spawner.PieceId == DDASpawnerProcessor::NORMAL_PIECE_ID;
}

} // namespace

// ---- additions ---------------------------------------------------------------------------------

void SpawnerWeightAdditions::TryAdd(const Spawner* spawner, float addition) {
    // The first addition recorded for a spawner wins; a later one for the same spawner is dropped
    // and not summed.
    if (!Contains(spawner)) entries_.emplace_back(spawner, addition);
}

// Spawners are told apart by address and not by content, so a copy of a recorded spawner finds
// nothing and gets 0.
float SpawnerWeightAdditions::Get(const Spawner* spawner) const {
    for (const auto& [key, value] : entries_)
        if (key == spawner) return value;
    return 0.0f;
}

// Overwrites the existing entries and adds none. The proximity adjustment relies on this: its set
// of spawners is chosen once and only the value changes afterwards.
void SpawnerWeightAdditions::SetAll(float addition) {
    for (auto& entry : entries_)
        entry.second = addition;
}

bool SpawnerWeightAdditions::Contains(const Spawner* spawner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return entry.first == spawner; });
}

// ---- spawner processor -------------------------------------------------------------------------

DDASpawnerProcessor::DDASpawnerProcessor(std::shared_ptr<KorvaneModules::Random::IRandom> random,
                                         IGoalsTracker& goalsTracker, IGameBoard& gameBoard)
    : random_(std::move(random)), goalsTracker_(goalsTracker), gameBoard_(gameBoard) {}

// A piece is wanted when any of three sources asks for it: the level's goals, an unfinished area,
// or a gatherer with room left.
bool DDASpawnerProcessor::IsTarget(const std::string& pieceId, MatchColors colour) const {
    if (goalsTracker_.FindGoalData(pieceId, colour) != nullptr) return true;
    // An area still locked counts its goal as one of the level's.
    if (const auto* areas = gameBoard_.GetSystem<UnlockableAreasSystem>())
        for (const UnlockableArea* area : areas->IterateAreas())
            if (!area->GoalComplete() && area->Goal() != nullptr && area->Goal()->IsMatch(pieceId, colour))
                return true;
    // So does a gatherer that still takes pieces of this kind.
    if (const auto* gatherers = gameBoard_.GetSystem<GathererSystem>())
        for (const GathererState* state : gatherers->States()) {
            const IPiece* gatherer = state != nullptr ? state->Piece() : nullptr;
            // A gatherer that is full no longer makes its piece a target, so its spawners are not
            // favoured on that account.
            if (gatherer == nullptr || !state->CanGatherMore()) continue;
            const auto* component = gatherer->Definition().GetComponent<Gatherer>();
            if (component == nullptr || component->TargetedPiece() != pieceId) continue;
            const auto* gathererColour = gatherer->GetState<ColorableState>();
            // A gatherer without a colour state takes any colour; one with a colour must equal the
            // spawner's colour exactly.
            if (gathererColour == nullptr || gathererColour->Colors == colour) return true;
        }
    return false;
}

// Records the spawners to favour, each with the same addition. Normal spawners are narrowed to
// goal colours, then those that are targets are recorded, or the heaviest if none is. Non-normal
// spawners follow when allowed.
void DDASpawnerProcessor::FindSpawnersToFocus(const SpawningConfiguration& spawningConfiguration,
                                              bool isChangingNonNormalSpawnersAllowed,
                                              float weightMultiplierAddition,
                                              SpawnerWeightAdditions& additions) {
    std::set<MatchColors> goalColours;
    // Goals without a colour are left out, so they cannot make uncoloured normal spawners match.
    for (const auto& goal : goalsTracker_.CollectGoals())
        if (goal != nullptr && goal->Colors() != MatchColors::None) goalColours.insert(goal->Colors());

    std::vector<const Spawner*> normal;
    std::vector<const Spawner*> nonNormal;
    for (const auto& spawner : spawningConfiguration.Spawners) {
        if (spawner == nullptr) continue;
        if (!IsNormal(*spawner))
            nonNormal.push_back(spawner.get());
        else if (!goalColours.empty() && goalColours.contains(SpawnerColour(*spawner)))
            normal.push_back(spawner.get());
    }
    // If no normal spawner has a goal colour, for instance because the goals are all uncoloured,
    // every normal spawner becomes a candidate again.
    if (normal.empty())
        for (const auto& spawner : spawningConfiguration.Spawners)
            if (spawner != nullptr && IsNormal(*spawner)) normal.push_back(spawner.get());
    // Without normal spawners nothing is recorded, not even for the non-normal ones. It also
    // guarantees that front() below has an element.
    if (normal.empty()) return;

    const auto count = static_cast<std::int32_t>(normal.size());
    // Shuffles the candidates by swapping each position with a random one from itself onwards; the
    // upper bound has to be exclusive to stay inside the list. The order matters only for ties
    // between the heaviest. Four candidates take three draws whether or not a tie arises, so
    // skipping the shuffle would change what later calls draw.
    for (std::int32_t i = 0; i + 1 < count; ++i)
        std::swap(normal[static_cast<std::size_t>(i)],
                  normal[static_cast<std::size_t>(random_->Range(i, count))]);

    bool added = false;
    for (const Spawner* spawner : normal)
        if (IsTarget(NORMAL_PIECE_ID, SpawnerColour(*spawner))) {
            additions.TryAdd(spawner, weightMultiplierAddition);
            added = true;
        }
    // With no target among the candidates a single spawner is favoured. For weights 10, 30 and 30
    // the strict comparison keeps whichever 30 the shuffle put first.
    if (!added) {
        const Spawner* heaviest = normal.front();
        for (const Spawner* spawner : normal)
            if (spawner->Weight > heaviest->Weight) heaviest = spawner;
        additions.TryAdd(heaviest, weightMultiplierAddition);
    }

    // Non-normal spawners are recorded only as targets; there is no heaviest fallback for them.
    if (!isChangingNonNormalSpawnersAllowed) return;
    for (const Spawner* spawner : nonNormal)
        if (IsTarget(spawner->PieceId.value_or(std::string()), SpawnerColour(*spawner)))
            additions.TryAdd(spawner, weightMultiplierAddition);
}

// ---- attempts ----------------------------------------------------------------------------------

DDAAttemptsAdjustment::DDAAttemptsAdjustment(
    std::shared_ptr<const IDDAAttemptsSpawnRatioProvider> attemptsSpawnRatioProvider,
    std::shared_ptr<const IDDALevelAttemptsReader> levelAttemptsReader,
    std::shared_ptr<IDDASpawnerProcessor> spawnerProcessor)
    : attemptsSpawnRatioProvider_(std::move(attemptsSpawnRatioProvider)),
      levelAttemptsReader_(std::move(levelAttemptsReader)), spawnerProcessor_(std::move(spawnerProcessor)) {}

// Everything is settled here: the attempt count is read once, and the additions stay the same for
// the rest of the board.
void DDAAttemptsAdjustment::Initialize(const LevelData& levelData) {
    isEnabled_ = attemptsSpawnRatioProvider_ != nullptr && attemptsSpawnRatioProvider_->IsEnabled();
    if (!isEnabled_) return;
    const LevelBasicData* basic = levelData.FindBasicData();
    // The difficulty's numeric value is the key into the configured table, and a level without
    // basic data is looked up as 0.
    const auto difficulty = basic != nullptr ? static_cast<std::int32_t>(basic->Difficulty) : 0;
    const std::int32_t attempts = levelAttemptsReader_ != nullptr ? levelAttemptsReader_->Attempts() : 0;
    const float addition = attemptsSpawnRatioProvider_->GetWeightMultiplierAddition(attempts, difficulty);
    // Spawners are recorded even when the addition is 0, which leaves their weight unchanged.
    if (const SpawningConfiguration* configuration = levelData.FindSpawningConfiguration())
        spawnerProcessor_->FindSpawnersToFocus(
            *configuration, attemptsSpawnRatioProvider_->IsChangingNonNormalSpawnersEnabled(), addition,
            attemptsAdjustedWeightAdditions_);
}

float DDAAttemptsAdjustment::GetWeightMultiplier(const Spawner& spawner) const {
    return isEnabled_ ? attemptsAdjustedWeightAdditions_.Get(&spawner) : 0.0f;
}

// ---- proximity ---------------------------------------------------------------------------------

float DDAProximityAdjustment::NormalSpawnerCountMultiplier(std::int32_t normalSpawnerCount) {
    // Scales the addition by how many normal spawners compete. An addition of 10 becomes 5 with
    // two spawners, 15 with four and 17 with five or six; counts outside 2 to 6 leave it at 10.
    switch (normalSpawnerCount) {
    case 2:
        return 0.5f;
    case 3:
        return 1.0f;
    case 4:
        return 1.5f;
    case 5:
    case 6:
        return 1.7f;
    default:
        return 1.0f;
    }
}

DDAProximityAdjustment::DDAProximityAdjustment(
    std::function<IBoardProximity*()> boardProximityProvider,
    std::shared_ptr<const IDDALevelAttemptsReader> levelAttemptsReader, IGoalsTracker& /*goalsTracker*/,
    std::shared_ptr<IDDASpawnerProcessor> spawnerProcessor,
    std::shared_ptr<const IDDAProximitySpawnRatioProvider> proximitySpawnRatioProvider,
    IMovesTracker& movesTracker)
    : boardProximityProvider_(std::move(boardProximityProvider)),
      levelAttemptsReader_(std::move(levelAttemptsReader)), spawnerProcessor_(std::move(spawnerProcessor)),
      proximitySpawnRatioProvider_(std::move(proximitySpawnRatioProvider)), movesTracker_(movesTracker) {}

// Gathers what the calculation needs, then subscribes and computes the starting weights. The
// proximity estimate and the tagged data may both be missing, and either case leaves the level
// without proximity additions.
void DDAProximityAdjustment::Initialize(const LevelData& levelData) {
    boardProximity_ = boardProximityProvider_ ? boardProximityProvider_() : nullptr;
    spawningConfiguration_ = levelData.FindSpawningConfiguration();
    normalSpawnerCount_ = 0;
    if (spawningConfiguration_ != nullptr)
        for (const auto& spawner : spawningConfiguration_->Spawners)
            if (spawner != nullptr && IsNormal(*spawner)) ++normalSpawnerCount_;
    normalSpawnerCountMultiplier_ = NormalSpawnerCountMultiplier(normalSpawnerCount_);

    // A named empty list lets the conditional below yield a reference in both cases, with no copy
    // of the level's tags.
    static const std::vector<std::string> noTags;
    const LevelTagData* tagData = levelData.FindLevelTagData();
    taggedData_.reset();
    const DDAProximityTaggedData* tagged =
        proximitySpawnRatioProvider_ != nullptr
            ? proximitySpawnRatioProvider_->GetDataFromTag(tagData != nullptr ? tagData->Tags : noTags)
            : nullptr;
    // Leaving before the subscription means that a level without a matching record does no work on
    // later moves.
    if (tagged == nullptr) return;
    // Copied, so a configuration replaced during play neither invalidates the record nor changes
    // this attempt.
    taggedData_ = *tagged;

    // The moves available at load count as the full length of the attempt. Curve stretching and
    // the move index are both based on this number.
    effectiveMaxMoves_ = movesTracker_.CurrentMoves();
    // A notification arriving before CalculateInitial has enabled the adjustment is ignored by the
    // check at the top of AdjustProximityWeights.
    movesChanged_ = movesTracker_.MovesAmountChanged().Subscribe(
        [this](std::int32_t movesLeft) { AdjustProximityWeights(movesLeft); });
    CalculateInitial();
}

// Starts disabled and switches on only once curves and estimate are in place, so each early return
// leaves the additions at 0.
void DDAProximityAdjustment::CalculateInitial() {
    isEnabled_ = false;
    const std::int32_t attempts = levelAttemptsReader_ != nullptr ? levelAttemptsReader_->Attempts() : 0;
    // With StartAfterAttempt at 3, attempt counts 0 to 2 stop here and 3 goes on. The provider
    // needs no null check, since the tagged data could only come from it.
    if (!proximitySpawnRatioProvider_->IsEnabled() || attempts < taggedData_->ProximityData.StartAfterAttempt)
        return;
    highestMoveIndex_ = 0;
    curves_ = SetupCurves(taggedData_->ProximityData, effectiveMaxMoves_);
    if (boardProximity_ == nullptr) return;
    // Must precede the call to AdjustProximityWeights below, which does nothing while this is
    // false.
    isEnabled_ = true;
    boardProximity_->UpdateProximity();
    // The starting estimate, cut to a whole number, becomes the divisor in Normalize. A start of
    // 57.8 is stored as 57, and the slight excess over 1 is clamped there.
    maxProximity_ = static_cast<std::int32_t>(std::trunc(boardProximity_->GetFirstProximityValue()));
    // The addition of 0 is a placeholder: this call only selects the spawners, and
    // AdjustProximityWeights fills in the value.
    if (spawningConfiguration_ != nullptr)
        spawnerProcessor_->FindSpawnersToFocus(*spawningConfiguration_,
                                               taggedData_->ProximityData.IsChangingNonNormalSpawnersAllowed,
                                               0.0f, proximityAdjustedWeightAdditions_);
    // No move has been spent yet, so this computes the weights for move index 0.
    AdjustProximityWeights(movesTracker_.CurrentMoves());
}

float DDAProximityAdjustment::Normalize(float proximityValue) const {
    // A start too small to scale by (or none stored) leaves the value as it is.
    const float divisor = maxProximity_ >= 2 ? static_cast<float>(maxProximity_) : 1.0f;
    return std::clamp(proximityValue / divisor, 0.0f, 1.0f);
}

// Recomputes the addition from the moves left and the current estimate. With 30 moves at load, 24
// left is index 6; if five are then granted, 29 left would be index 1, but the highest index holds
// it at 6.
void DDAProximityAdjustment::AdjustProximityWeights(std::int32_t movesLeft) {
    if (!isEnabled_) return;
    // Moves added during the attempt never take the expected progress back.
    std::int32_t moveIndex = std::max(highestMoveIndex_, effectiveMaxMoves_ - movesLeft);
    highestMoveIndex_ = moveIndex;
    moveIndex = std::max(moveIndex, 0);
    // Reads the estimate as it stands; an update is requested only in CalculateInitial.
    const float normalized = Normalize(boardProximity_->GetCurrentProximityValue());
    const float addition = proximitySpawnRatioProvider_->GetWeightAddition(moveIndex, normalized, &curves_);
    // The new value replaces the previous one on each selected spawner, so additions do not pile
    // up from move to move.
    proximityAdjustedWeightAdditions_.SetAll(addition * normalSpawnerCountMultiplier_);
}

float DDAProximityAdjustment::GetWeightMultiplier(const Spawner& spawner) const {
    return isEnabled_ ? proximityAdjustedWeightAdditions_.Get(&spawner) : 0.0f;
}

// Tells only whether the configuration is on. It can be true while this level gets no additions,
// for example because of too few attempts.
bool DDAProximityAdjustment::IsProximityConfigEnabled() const {
    return proximitySpawnRatioProvider_ != nullptr && proximitySpawnRatioProvider_->IsEnabled();
}

// The same formula as AdjustProximityWeights for a supplied value and move, without touching the
// stored additions. The index is used as given and is not held at the highest one reached.
float DDAProximityAdjustment::ComputeWeightForProximity(float proximityValue, std::int32_t moveIndex) const {
    if (!isEnabled_) return 0.0f;
    return proximitySpawnRatioProvider_->GetWeightAddition(moveIndex, Normalize(proximityValue), &curves_) *
           normalSpawnerCountMultiplier_;
}

// The difference keeps its sign: 0.5 against an expected 0.75 gives -0.25, where the weight
// calculation would use 0. The spawner count factor is not applied.
float DDAProximityAdjustment::ComputeDeviationForProximity(float proximityValue,
                                                           std::int32_t moveIndex) const {
    if (!isEnabled_) return 0.0f;
    return Normalize(proximityValue) -
           curves_.MovesToNormalizedProximityCurve.Evaluate(static_cast<float>(moveIndex));
}

// ---- system ------------------------------------------------------------------------------------

DynamicDifficultyAdjustmentSystem::DynamicDifficultyAdjustmentSystem(
    IGoalsTracker& goalsTracker, std::vector<std::shared_ptr<ISpawnWeightAdjuster>> spawnWeightAdjusters,
    std::shared_ptr<const IDDAEnabledToggle> ddaEnabledToggle, IMovesTracker& movesTracker,
    std::shared_ptr<const IDDAProximitySpawnRatioProvider> proximitySpawnRatioProvider, IGameBoard& gameBoard)
    : goalsTracker_(goalsTracker), spawnWeightAdjusters_(std::move(spawnWeightAdjusters)),
      ddaEnabledToggle_(std::move(ddaEnabledToggle)), movesTracker_(movesTracker),
      proximitySpawnRatioProvider_(std::move(proximitySpawnRatioProvider)), gameBoard_(gameBoard) {
    // Completion is re-evaluated only when a piece is collected, which spares AdjustSpawnWeight
    // from asking the tracker for each spawner.
    pieceCollected_ = goalsTracker_.Events().PieceCollected().Subscribe(
        [this](IGoalData*, IPiece*) { completedAllGoals_ = goalsTracker_.AreAllGoalsComplete(); });
}

// Only the address of the level data is kept. The multiplier is chosen by precedence: an active
// super magic event first, then a missing provider, then the moves adjustments.
void DynamicDifficultyAdjustmentSystem::LoadLevelData(const LevelData& levelData) {
    levelData_ = &levelData;
    const auto* superMagic = gameBoard_.GetSystem<ISuperMagicEventSystem>();
    // A multiplier of 0 cancels both adjusters, so spawners keep their plain weights during the
    // event.
    if (superMagic != nullptr && superMagic->IsSuperMagicEventActive())
        smfSpawnWeightMultiplier_ = 0.0f;
    else if (proximitySpawnRatioProvider_ == nullptr)
        smfSpawnWeightMultiplier_ = 1.0f;
    else if (movesTracker_.HasMovesAdjustmentById("smf") ||
             movesTracker_.HasMovesAdjustmentById("maintenance-smf"))
        smfSpawnWeightMultiplier_ = proximitySpawnRatioProvider_->SmfMoveAdjustmentActiveMultiplier();
    else
        smfSpawnWeightMultiplier_ = proximitySpawnRatioProvider_->SmfMoveAdjustmentInactiveMultiplier();
    // The adjusters draw from one random source through their shared processor, so the order of
    // initialisation affects which tied spawner each picks.
    for (const auto& adjuster : spawnWeightAdjusters_)
        adjuster->Initialize(levelData);
}

// The list exposes only the common adjuster interface, so the cast looks for the first adjuster
// that can also calculate from a proximity value. Callers must handle null.
const IDDAProximityWeightCalculator* DynamicDifficultyAdjustmentSystem::ProximityCalculator() const {
    for (const auto& adjuster : spawnWeightAdjusters_)
        if (const auto* calculator = dynamic_cast<const IDDAProximityWeightCalculator*>(adjuster.get()))
            return calculator;
    return nullptr;
}

bool DynamicDifficultyAdjustmentSystem::IsProximityConfigEnabled() const {
    const auto* calculator = ProximityCalculator();
    return calculator != nullptr && calculator->IsProximityConfigEnabled();
}

float DynamicDifficultyAdjustmentSystem::AdjustSpawnWeight(const Spawner& spawner) const {
    if ((ddaEnabledToggle_ != nullptr && !ddaEnabledToggle_->IsEnabled()) || completedAllGoals_)
        return spawner.Weight;
    float sum = 0.0f;
    for (const auto& adjuster : spawnWeightAdjusters_)
        sum += adjuster->GetWeightMultiplier(spawner);
    return spawner.Weight + sum * smfSpawnWeightMultiplier_;
}

// Each position in values is taken as the move index, so the first value belongs to the state
// before any move. The result is empty without a calculator, and otherwise as long as the input.
std::vector<float>
DynamicDifficultyAdjustmentSystem::ComputeWeightsFromProximity(const std::vector<float>& values) const {
    std::vector<float> result;
    const auto* calculator = ProximityCalculator();
    if (calculator == nullptr) return result;
    result.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        result.push_back(calculator->ComputeWeightForProximity(values[i], static_cast<std::int32_t>(i)) *
                         smfSpawnWeightMultiplier_);
    return result;
}

// Indexes moves in the same way as ComputeWeightsFromProximity, but returns raw deviations without
// the spawn weight multiplier.
std::vector<float>
DynamicDifficultyAdjustmentSystem::ComputeDeviationsFromProximity(const std::vector<float>& values) const {
    std::vector<float> result;
    const auto* calculator = ProximityCalculator();
    if (calculator == nullptr) return result;
    result.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        result.push_back(calculator->ComputeDeviationForProximity(values[i], static_cast<std::int32_t>(i)));
    return result;
}

// ---- factory -----------------------------------------------------------------------------------

DynamicDifficultyAdjustmentFactory::DynamicDifficultyAdjustmentFactory(
    std::shared_ptr<const IDDALevelAttemptsReader> levelAttemptsReader,
    std::shared_ptr<const IDDAAttemptsSpawnRatioProvider> attemptsProvider,
    std::shared_ptr<const IDDAProximitySpawnRatioProvider> proximityProvider,
    std::shared_ptr<const IDDAEnabledToggle> enabledToggle)
    : levelAttemptsReader_(std::move(levelAttemptsReader)), attemptsProvider_(std::move(attemptsProvider)),
      proximityProvider_(std::move(proximityProvider)), enabledToggle_(std::move(enabledToggle)) {}

// Builds a separate set of objects per board, while the providers, the attempts reader and the
// toggle are shared between boards. The board and both trackers are held by reference and must
// outlive the system.
std::shared_ptr<IDynamicDifficultyAdjustmentSystem>
DynamicDifficultyAdjustmentFactory::Create(IGameBoard& gameBoard,
                                           std::unique_ptr<KorvaneModules::Random::IRandom> random,
                                           IGoalsTracker& goalsTracker, IMovesTracker& movesTracker) {
    // Takes over the random source; both adjusters below share this processor and therefore its
    // sequence of draws.
    auto processor = std::make_shared<DDASpawnerProcessor>(std::move(random), goalsTracker, gameBoard);
    auto attempts =
        std::make_shared<DDAAttemptsAdjustment>(attemptsProvider_, levelAttemptsReader_, processor);
    // The proximity system is made after this one: look it up when the level loads.
    auto proximity = std::make_shared<DDAProximityAdjustment>(
        [&gameBoard] {
            // The estimate registered for the board (its own, or a stand-in bound over it).
            return dynamic_cast<IBoardProximity*>(gameBoard.FindSystemByInterface(typeid(IBoardProximity)));
        },
        levelAttemptsReader_, goalsTracker, processor, proximityProvider_, movesTracker);
    // The attempts adjustment comes first in the list and is therefore initialised first.
    return std::make_shared<DynamicDifficultyAdjustmentSystem>(
        goalsTracker, std::vector<std::shared_ptr<ISpawnWeightAdjuster>>{attempts, proximity}, enabledToggle_,
        movesTracker, proximityProvider_, gameBoard);
}

} // namespace BoardEngine
