/*
 * Estimates how much work is left in a level and keeps one estimate per count of moves used.
 * BoardProximitySystem waits for a move or a replacement, then, once the board is stable or as the
 * next move is announced, has BoardProximityToCompletion add up the calculators' values. That
 * class gives each piece to the first calculator that claims its type, by the board's lists per
 * type where possible, else by walking the pieces; failing that, the calculators reset themselves
 * from the map. Owners and run bits live on between estimates, so the steps that clear them
 * matter.
 */
#include "board/rules/proximity/BoardProximitySystem.h"

#include "base/logging/Log.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/proximity/LogCategory.h"
#include "board/rules/proximity/ProximityCalculators.h"
#include "board/rules/proximity/ProximityTables.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::BoardProximityToCompletion {

namespace {

using PieceIdTable = BoardProximityCalculatorComponent::PieceIdTable;

} // namespace

void BoardProximityToCompletion::Initialize() {
    for (IBoardProximityCalculator* calculator :
         boardProximityCalculators_.GetProcessOrderSortedCalculators())
        calculator->Initialize();
}

// Both ways add the values in processing order and must go on doing so: float sums depend on the
// order, and Compute compares the two bit for bit. The hand-out is used when the map allows
// skipping by definition and each calculator is a Component.
float BoardProximityToCompletion::CalculateProximityToCompletion(IGameBoard& gameBoard,
                                                                 ProximityMap& proximityMap) {
    const auto& calculators = boardProximityCalculators_.GetProcessOrderSortedCalculators();
    // Every claim is made before any calculator counts.
    if (proximityMap.SkipsByDefinition() && HandOutToOwners(proximityMap, calculators)) {
        float value = 0.0f;
        // Each turn takes the lowest set bit and then clears it: with runs_ at binary 1010 the
        // components at places 1 and 3 run, in that order. A set with more components than bits is
        // asked one by one instead.
        if (components_.size() <= kMostRunBits) {
            // The components that run, in processing order: their places' bits, lowest first.
            for (std::uint64_t runs = runs_; runs != 0; runs &= runs - 1)
                value +=
                    components_[static_cast<std::size_t>(std::countr_zero(runs))]->CalculateProximityValue(
                        gameBoard, proximityMap, goalPieces_);
        } else {
            for (Component* component : components_)
                if (component->HasPiecesToIterateOn() || component->AlwaysRun())
                    value += component->CalculateProximityValue(gameBoard, proximityMap, goalPieces_);
        }
        // The board's lists given whole were read in place: none is kept past the estimate.
        for (const std::uint32_t place : ownedPlaces_) {
            // ownedPlaces_ also names the lists that ListsByType had set before it gave up, so
            // those are cleared here too; its next call relies on finding only nulls.
            components_[place]->ForgetHandedList();
            ownedLists_[place] = nullptr;
        }
        ownedPlaces_.clear();
        return value;
    }
    for (IBoardProximityCalculator* calculator : calculators)
        calculator->ResetCalculator(proximityMap, goalPieces_);
    // The calculators no longer hold what the last hand-out gave them.
    handOutGoalsVersion_ = -1;
    float value = 0.0f;
    for (IBoardProximityCalculator* calculator : calculators)
        if (calculator->HasPiecesToIterateOn() || calculator->AlwaysRun())
            value += calculator->CalculateProximityValue(gameBoard, proximityMap, goalPieces_);
    return value;
}

// Gives the pieces left in the map to their owners and returns true, or returns false before
// giving out anything when some calculator is not a Component. It refreshes what is remembered
// about the calculators, reads the goals version, hands out by type or by piece, and notes which
// places hold pieces for the next call.
bool BoardProximityToCompletion::HandOutToOwners(ProximityMap& proximityMap,
                                                 const std::vector<IBoardProximityCalculator*>& calculators) {
    // The calculators are recognised by the address and size of their vector. When either differs,
    // what is indexed by place or points to a component is dropped, as the places may now mean
    // other components.
    if (componentsOf_ != calculators.data() || componentsCount_ != calculators.size()) {
        componentsOf_ = calculators.data();
        componentsCount_ = calculators.size();
        components_.clear();
        components_.reserve(calculators.size());
        owners_.clear();
        recentOwners_.fill({});
        ownedLists_.clear();
        ownedPlaces_.clear();
        handedPlaces_.clear();
        runs_ = 0;
        handOutGoalsVersion_ = -1;
        allComponents_ = true;
        for (IBoardProximityCalculator* calculator : calculators) {
            auto* component = BoardEngine::CachedDynamicCast<Component>(calculator);
            allComponents_ = allComponents_ && component != nullptr;
            components_.push_back(component);
        }
        tables_.clear();
        if (allComponents_) {
            tables_.reserve(components_.size());
            for (Component* component : components_)
                tables_.push_back(component->SharedIdTable().get());
        }
    }
    if (!allComponents_) return false;
    if (!goalsTrackerLooked_) {
        goalsTracker_ = dynamic_cast<const BoardEngine::GoalsTracker*>(&goalPieces_);
        goalsTrackerLooked_ = true;
    }
    // The number of collected goals serves as the version. Goals of another kind give -1, which
    // never counts as unchanged, so all components are then handed out anew.
    const std::int64_t goalsVersion =
        goalsTracker_ != nullptr ? static_cast<std::int64_t>(goalsTracker_->CollectGoals().size()) : -1;
    // A calculator that owns none of the types on the board is one whose walk would have been skipped.
    std::int32_t skipped = 0;
    if (ListsByType(proximityMap)) {
        proximityMap.NoteHandOutByType();
        // A calculator given nothing now, as at the last hand-out, under the same goals, is left as
        // that hand-out left it: the goals' answer it took then stands.
        // So only the components that held pieces and those given some now are handed anything;
        // each one's hand-out touches only itself.
        const bool goalsAsBefore = goalsVersion >= 0 && goalsVersion == handOutGoalsVersion_;
        // A component with no list still goes through begin and end, which empties one that held
        // pieces last time. NoteRun comes last because it asks for the component's new state.
        const auto handOut = [&](std::size_t place) {
            Component* component = components_[place];
            component->BeginHandOut();
            if (ownedLists_[place] != nullptr) component->HandOutAll(*ownedLists_[place]);
            component->EndHandOut(goalPieces_, goalsVersion);
            NoteRun(place);
        };
        if (goalsAsBefore) {
            // If places 1 and 4 held pieces last time and 4 and 6 own lists now, only 1 is emptied
            // here, and 4 and 6 are filled below; the others keep their state and run bits.
            for (const std::uint32_t place : handedPlaces_)
                if (ownedLists_[place] == nullptr) handOut(place);
        } else {
            for (std::size_t i = 0; i < components_.size(); ++i)
                if (ownedLists_[i] == nullptr) handOut(i);
        }
        for (const std::uint32_t place : ownedPlaces_)
            handOut(place);
        // Every list given is one type's, never empty: the others hold nothing.
        skipped = static_cast<std::int32_t>(components_.size() - ownedPlaces_.size());
        handedPlaces_.assign(ownedPlaces_.begin(), ownedPlaces_.end());
    } else {
        for (Component* component : components_)
            component->BeginHandOut();
        // Neighbours often share their type, and runs of two types often take turns: the owners of
        // the last two types are kept at hand.
        const BoardEngine::IPieceDefinition* last = nullptr;
        Component* owner = nullptr;
        const BoardEngine::IPieceDefinition* before = nullptr;
        Component* ownerBefore = nullptr;
        for (IPiece* piece : proximityMap.PiecesAsHandedOut()) {
            const BoardEngine::IPieceDefinition* definition = &piece->Definition();
            // For types A, B, A, B the owner is looked up twice: the third piece finds A by the
            // swap alone. A third type C replaces the older of the two, because the swap has just
            // put that one in last.
            if (definition != last) {
                std::swap(last, before);
                std::swap(owner, ownerBefore);
                if (definition != last) {
                    last = definition;
                    owner = OwnerOf(*definition);
                }
            }
            if (owner != nullptr) owner->HandOut(piece);
        }
        handedPlaces_.clear();
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (components_[i]->HoldsPieces())
                handedPlaces_.push_back(static_cast<std::uint32_t>(i));
            else
                ++skipped;
            components_[i]->EndHandOut(goalPieces_, goalsVersion);
            NoteRun(i);
        }
    }
    handOutGoalsVersion_ = goalsVersion;
    proximityMap.NoteSkippedWalks(skipped);
    return true;
}

// Returns the place of the first component that claims the type, or components_.size() when none
// does; that answer is remembered too. Without shared tables nothing is kept here and the
// components are asked each time.
std::size_t BoardProximityToCompletion::OwnerPlaceOf(const BoardEngine::IPieceDefinition& definition) {
    const std::string& id = definition.Id();
    const auto sameTables = [&](const ProximityTables::Owners::Entry& entry) {
        return std::ranges::equal(entry.tables, tables_, {}, &std::shared_ptr<const PieceIdTable>::get);
    };
    // Asked in processing order, as the calculators' walks would ask: the first to claim owns it.
    const auto firstClaiming = [&] {
        std::size_t place = 0;
        while (place < components_.size() && !components_[place]->Claims(definition))
            ++place;
        return place;
    };
    if (sharedTables_ == nullptr) return firstClaiming();
    ProximityTables::Owners& knownOwners = sharedTables_->owners;
    auto entry = std::ranges::find_if(knownOwners.entries, sameTables);
    if (entry != knownOwners.entries.end()) {
        const auto known = std::ranges::find(entry->places, id, &std::pair<std::string, std::size_t>::first);
        if (known != entry->places.end()) return known->second;
    }
    const std::size_t place = firstClaiming();
    if (entry == knownOwners.entries.end()) {
        // At kMost entries the whole store is emptied before the new one goes in, which bounds its
        // size.
        if (knownOwners.entries.size() >= ProximityTables::Owners::kMost) knownOwners.entries.clear();
        // The entry shares ownership of the tables, because sameTables compares addresses: if a
        // table could be freed, another made at the same address would match a stale entry.
        ProximityTables::Owners::Entry made;
        made.tables.reserve(components_.size());
        for (Component* component : components_)
            made.tables.push_back(component->SharedIdTable());
        knownOwners.entries.push_back(std::move(made));
        entry = std::prev(knownOwners.entries.end());
    }
    entry->places.emplace_back(id, place);
    return place;
}

// Sets or clears the one bit of this place, for example 8 for place 3. It has to follow each
// change of a component's pieces, or the next estimate would run the wrong ones. Places beyond the
// bits are ignored, as such a set is asked directly.
void BoardProximityToCompletion::NoteRun(std::size_t place) {
    if (place >= kMostRunBits) return;
    const Component* component = components_[place];
    const std::uint64_t bit = std::uint64_t{1} << place;
    if (component->HasPiecesToIterateOn() || component->AlwaysRun())
        runs_ |= bit;
    else
        runs_ &= ~bit;
}

// Returns true only if the lists of the known types together match the number of pieces left in
// the map and no component would need two of them. owners_ is filled by walks, so the first
// hand-out after a change of calculators has to walk.
bool BoardProximityToCompletion::ListsByType(const ProximityMap& proximityMap) {
    const BoardEngine::IPieces* pieces = proximityMap.WholeBoardOf();
    if (pieces == nullptr || owners_.empty()) return false;
    // Every entry is null here: an estimate forgets the lists it gave when it ends.
    if (ownedLists_.size() != components_.size()) ownedLists_.assign(components_.size(), nullptr);
    // The types met so far; a piece of any other leaves the counts short.
    std::size_t counted = 0;
    for (const Owner& owner : owners_) {
        const std::vector<IPiece*>& list = pieces->PiecesOf(*owner.definition);
        // Types without an owner count as well, since the sum is compared with all pieces left.
        // With 40 pieces left and 38 in the known lists, some type is new: the walk that follows
        // learns it, and the next call can reach 40.
        counted += list.size();
        if (list.empty() || owner.component == nullptr) continue;
        const std::size_t at = owner.place;
        // Two types' pieces would have to be merged in the board's order.
        if (ownedLists_[at] != nullptr) return false;
        ownedLists_[at] = &list;
        ownedPlaces_.push_back(static_cast<std::uint32_t>(at));
    }
    return counted == proximityMap.PiecesLeftCount();
}

// Looks in a slot picked by the definition's address, then in the list of types met so far, and
// only then asks OwnerPlaceOf. Types are told apart by address, so a definition has to stay where
// it is as long as it is remembered here.
BoardProximityToCompletion::Component*
BoardProximityToCompletion::OwnerOf(const BoardEngine::IPieceDefinition& definition) {
    const std::uint64_t address = reinterpret_cast<std::uintptr_t>(&definition);
    // The shift leaves the top four bits of the product, a slot from 0 to 15. When two definitions
    // share a slot, the later one replaces the earlier, which is found again in owners_.
    RecentOwner& recent = recentOwners_[(address * 0x9E3779B97F4A7C15ull) >> 60];
    if (recent.definition == &definition) return recent.owner;
    Component* owner = nullptr;
    const auto known = std::ranges::find(owners_, &definition, &Owner::definition);
    if (known != owners_.end()) {
        owner = known->component;
    } else {
        const std::size_t place = OwnerPlaceOf(definition);
        if (place < components_.size()) owner = components_[place];
        owners_.push_back({&definition, owner, place});
    }
    recent = {&definition, owner};
    return owner;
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
    // Factories are asked in the order they were registered, and the first that supports the type
    // wins; with no match the zero-value object is returned, not null.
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
    : gameBoard_(gameBoard), boardStability_(boardStability),
      stabilityMonitor_(dynamic_cast<const BoardEngine::StabilityMonitoringSystem*>(boardStability)),
      movesTracker_(movesTracker), tables_(gameBoard.Caches().Share<ProximityTables>()),
      goalPieces_(proximityGoalPieces), map_(std::vector<IPiece*>{}) {
    calculators_ = BoardProximityComponentCalculatorsLoader::Load();
    if (calculators_ != nullptr) {
        UseBoardTables(*calculators_);
        // The board brings the piece types it was assembled with; the calculators keep no copy.
        for (IBoardProximityCalculator* calculator : calculators_->GetProcessOrderSortedCalculators())
            if (auto* user = BoardEngine::CachedDynamicCast<IUsesPieceDefinitions>(calculator))
                user->UsePieceDefinitions(gameBoard.Pieces().Definitions());
        proximityToCompletion_ = proximityToCompletionFactory.CreateProximityToCompletion(
            typeid(BoardEngine::LevelAsset), *calculators_, proximityGoalPieces);
        if (auto* byOwners = dynamic_cast<BoardProximityToCompletion*>(proximityToCompletion_.get()))
            byOwners->UseTables(tables_.get());
    } else {
        // Without its calculators the board cannot measure anything: it reports no work left.
        KorvaneLogging::Log::Error(Logging::ProximityLogCategory::Instance(), [] {
            return std::string("Proximity calculators template missing: ") +
                   BoardProximityComponentCalculatorsLoader::PATH + "; the proximity estimate stays 0";
        });
    }
    // Covers both a missing template and a factory that returned null, so the other methods can
    // use the pointer unchecked.
    if (!proximityToCompletion_)
        proximityToCompletion_ = std::make_unique<ZeroValueProximityToCompletionMock>();
    // A move may begin while a requested estimate still waits for a stable board; the estimate is
    // then taken at once, stable or not. The callbacks capture this, so the subscriptions must not
    // outlive the system.
    if (boardInput != nullptr) {
        auto& events = boardInput->Events();
        willMakeMove_ = events.WillMakeMove().Subscribe([this] {
            if (shouldUpdateProximity_) UpdateProximity();
        });
        madeMove_ =
            events.MadeMove().Subscribe([this](const BoardEngine::DetectedInput&) { RequestUpdate(); });
    }
    if (hittableSpawnerDamaging != nullptr)
        replaceActionEnd_ = hittableSpawnerDamaging->OnReplaceActionEnd().Subscribe(
            [this](const BoardEngine::HittableSpawnerDamaging::ReplaceActionEndEventParameters&) {
                RequestUpdate();
            });
}

void BoardProximitySystem::UseBoardTables(IBoardProximityCalculators& calculators) {
    for (IBoardProximityCalculator* calculator : calculators.GetProcessOrderSortedCalculators())
        if (auto* component = BoardEngine::CachedDynamicCast<BoardProximityCalculatorComponent>(calculator))
            component->UseTables(tables_.get());
}

// Initialize has to come before the first estimate. That estimate is filed under the moves used so
// far, which at 0 is the entry GetFirstProximityValue looks for.
void BoardProximitySystem::Start() {
    proximityToCompletion_->Initialize();
    UpdateProximity();
}

void BoardProximitySystem::Tick() {
    if (!shouldUpdateProximity_) { // only a move or a replacement asks for an estimate
        SleepTicks();
        return;
    }
    // With neither a monitor nor a stability source the board counts as stable. Otherwise the
    // request stays set until it is, without SleepTicks, so a later tick asks again.
    const bool stable = stabilityMonitor_ != nullptr
                            ? stabilityMonitor_->IsBoardStable()
                            : boardStability_ == nullptr || boardStability_->IsBoardStable();
    if (stable) UpdateProximity();
}

// Makes the same estimate without the hand-out, for Compute to compare with. Where it can load a
// second set of calculators it uses that one, so that resetting them leaves the board's own set
// alone.
float BoardProximitySystem::PlainEstimate() {
    if (!plainLooked_) {
        // Set before loading, so a load that fails is not tried again at each estimate.
        plainLooked_ = true;
        if (dynamic_cast<const BoardProximityToCompletion*>(proximityToCompletion_.get()) != nullptr)
            plainCalculators_ = BoardProximityComponentCalculatorsLoader::Load();
        if (plainCalculators_ != nullptr) {
            UseBoardTables(*plainCalculators_);
            for (IBoardProximityCalculator* calculator :
                 plainCalculators_->GetProcessOrderSortedCalculators())
                if (auto* user = BoardEngine::CachedDynamicCast<IUsesPieceDefinitions>(calculator))
                    user->UsePieceDefinitions(gameBoard_.Pieces().Definitions());
            auto plain = std::make_unique<BoardProximityToCompletion>(*plainCalculators_, goalPieces_);
            plain->UseTables(tables_.get());
            plainEstimate_ = std::move(plain);
            plainEstimate_->Initialize();
        }
    }
    ProximityMap plain(gameBoard_.Pieces());
    plain.SetSkipsByDefinition(false);
    // Without a set of its own it goes first, so the board goes on from what the shortcut left
    // its calculators holding.
    IProximityToCompletion& estimate = plainEstimate_ != nullptr ? *plainEstimate_ : *proximityToCompletion_;
    return estimate.CalculateProximityToCompletion(gameBoard_, plain);
}

float BoardProximitySystem::Compute() {
    std::optional<float> plainValue;
    if (crossCheck_) plainValue = PlainEstimate();
    map_.Restart(gameBoard_.Pieces());
    const float value = proximityToCompletion_->CalculateProximityToCompletion(gameBoard_, map_);
    walksSkipped_ += map_.SkippedWalks();
    if (map_.HandedOutByType()) ++handOutsByType_;
    // Compares the bits, not the numbers: 0.0 against -0.0 is a miss, while two NaNs with the same
    // bits are not. The miss is only counted; the caller gets the board's own estimate either way.
    if (plainValue && std::bit_cast<std::uint32_t>(*plainValue) != std::bit_cast<std::uint32_t>(value))
        ++estimatesMissed_;
    return value;
}

namespace {

using ProximityValues = std::vector<std::pair<std::int32_t, float>>;

// Needs the values sorted by moves. Among 0, 1 and 3 a search for 2 stops at 3, and the second
// test turns that into not found.
ProximityValues::const_iterator FindValue(const ProximityValues& values, std::int32_t movesUsed) {
    const auto it = std::ranges::lower_bound(values, movesUsed, {}, &ProximityValues::value_type::first);
    return it != values.end() && it->first == movesUsed ? it : values.end();
}

} // namespace

void BoardProximitySystem::UpdateProximity() {
    shouldUpdateProximity_ = false;
    SleepTicks();
    const std::int32_t movesUsed = movesTracker_.MovesUsed();
    const float value = Compute();
    // Moves only go up in play, so the new estimate almost always goes last.
    if (proximityValues_.empty()) proximityValues_.reserve(32);
    const auto it =
        std::ranges::lower_bound(proximityValues_, movesUsed, {}, &ProximityValues::value_type::first);
    // A second estimate at the same count, for example after a replacement, overwrites the first.
    // A count lower than the last is inserted in its place, which keeps the order the binary
    // searches need.
    if (it != proximityValues_.end() && it->first == movesUsed)
        it->second = value;
    else
        proximityValues_.emplace(it, movesUsed, value);
}

// A result of -1 says that nothing has been filed for zero moves, for instance before Start.
float BoardProximitySystem::GetFirstProximityValue() const {
    const auto it = FindValue(proximityValues_, 0);
    return it != proximityValues_.end() ? it->second : -1.0f;
}

// An estimate made here is returned but not stored, so further calls compute again until
// UpdateProximity files one for this count. A stored value is returned even while a newer one is
// requested.
float BoardProximitySystem::GetCurrentProximityValue() {
    const auto it = FindValue(proximityValues_, movesTracker_.MovesUsed());
    return it != proximityValues_.end() ? it->second : Compute();
}

// The values come in order of moves used but without the counts, so after a skipped count the
// index is not the move number: for 0, 1 and 3 moves the value for 3 is at index 2.
std::vector<float> BoardProximitySystem::GetProximityValues() const {
    std::vector<float> values;
    values.reserve(proximityValues_.size());
    for (const auto& [moves, value] : proximityValues_)
        values.push_back(value);
    return values;
}

} // namespace KorvaneModules::BoardProximityToCompletion
