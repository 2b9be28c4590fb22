#pragma once

#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace BoardEngine {
class IGameBoard;
class IHealthState;
class IPiece;
class IPieceDefinition;
class IPieceDefinitionDatabase;
class IPieces;
class IProximityGoalPieces;
} // namespace BoardEngine

namespace KorvaneModules::BoardProximityToCompletion {

using BoardEngine::IGameBoard;
using BoardEngine::IPiece;
using BoardEngine::IProximityGoalPieces;

struct ProximityTables;

// The piece's first state that implements IHealthState, as CachedStateImplementing finds it; the
// estimate asks it of many pieces, whose health and colour states are told by their class alone.
const BoardEngine::IHealthState* HealthStateOf(const IPiece& piece);

// A count per piece id for one estimate. A board holds a handful of ids, so a list beats a map,
// and its room is kept for the next estimate. The ids are viewed, not copied: they are the
// board's definitions' and goals', which outlive an estimate.
class PieceIdCounts {
public:
    void Clear() { entries_.clear(); }
    // The id's count, made 0 when it has none yet.
    std::int32_t& operator[](std::string_view id) {
        for (auto& [known, count] : entries_)
            if (Same(known, id)) return count;
        return entries_.emplace_back(id, 0).second;
    }
    // Sets the id's count unless it has one.
    void TryEmplace(std::string_view id, std::int32_t count) {
        for (const auto& entry : entries_)
            if (Same(entry.first, id)) return;
        entries_.emplace_back(id, count);
    }
    // The id's count, 0 when it has none.
    std::int32_t Find(std::string_view id) const {
        for (const auto& [known, count] : entries_)
            if (Same(known, id)) return count;
        return 0;
    }

private:
    // Most asks view the very string an entry views (one definition's id): no characters compared.
    static bool Same(std::string_view a, std::string_view b) {
        return a.size() == b.size() && (a.data() == b.data() || a == b);
    }

    std::vector<std::pair<std::string_view, std::int32_t>> entries_;
};

// The pieces of one computation that no calculator has claimed yet. Claims are deferred to the
// next hand-out so the list a calculator walks never changes under it.
class ProximityMap {
public:
    // Every piece of the board, in enabled and disabled cells, in the board's order.
    explicit ProximityMap(const BoardEngine::IPieces& pieces);
    explicit ProximityMap(std::vector<IPiece*> pieces);
    // As if made again from the board's pieces, keeping the room of the lists for the next estimate.
    // The pieces are listed when first asked for: a hand-out by the board's lists of each type
    // needs only their count.
    void Restart(const BoardEngine::IPieces& pieces);

    // Applies the claims made since the last call and returns what is left.
    const std::vector<IPiece*>& PiecesToIterate();
    // What is left as the last hand-out left it, the claims since not applied.
    const std::vector<IPiece*>& PiecesAsHandedOut() {
        if (unlisted_ != nullptr) ListPieces();
        return noneIteratedPieces_;
    }
    // How many pieces PiecesAsHandedOut holds, without listing them.
    std::size_t PiecesLeftCount() const;
    void RemovePieceFromMap(IPiece* piece) {
        piecesToStopIterating_.push_back(piece);
        wholeBoardOf_ = nullptr;
    }
    // The pieces the map was made from while it still holds every one of them, in their order;
    // null once a claim was made, or when the map was made from a list.
    const BoardEngine::IPieces* WholeBoardOf() const { return wholeBoardOf_; }
    // The types of the pieces left, each once (a type may have no piece left): a calculator that
    // claims none of them has nothing to walk. Claims go by type, so a claiming calculator takes
    // every piece of the types it claims and drops them from here.
    using Definitions = std::vector<const BoardEngine::IPieceDefinition*,
                                    Fibers::PoolAllocator<const BoardEngine::IPieceDefinition*>>;
    Definitions& UnclaimedDefinitions() {
        if (!definitionsListed_) ListDefinitions();
        return unclaimedDefinitions_;
    }
    // Off, every calculator walks every piece left: the plain claiming the shortcut must equal.
    bool SkipsByDefinition() const { return skipsByDefinition_; }
    void SetSkipsByDefinition(bool value) { skipsByDefinition_ = value; }
    // Calculators that claimed none of the types left and walked no piece.
    std::int32_t SkippedWalks() const { return skippedWalks_; }
    void NoteSkippedWalk() { ++skippedWalks_; }
    void NoteSkippedWalks(std::int32_t count) { skippedWalks_ += count; }
    // Whether this estimate's pieces went to their owners by type, without a walk.
    bool HandedOutByType() const { return handedOutByType_; }
    void NoteHandOutByType() { handedOutByType_ = true; }
    void AddValueInfo(const std::string& name, float value);

    const std::unordered_map<std::string, float>& PieceValues() const { return pieceValues_; }
    float ProximityValue() const { return proximityValue_; }
    void SetProximityValue(float value) { proximityValue_ = value; }

private:
    void ListDefinitions();
    void ListPieces();

    std::vector<IPiece*> noneIteratedPieces_;
    // The board whose pieces are still to be listed into noneIteratedPieces_; null once listed.
    const BoardEngine::IPieces* unlisted_ = nullptr;
    std::vector<IPiece*> piecesToStopIterating_;
    const BoardEngine::IPieces* wholeBoardOf_ = nullptr;
    Definitions unclaimedDefinitions_; // made for every estimate: its room is recycled
    // Listed on first use: an estimate that hands pieces straight to their owners never asks.
    bool definitionsListed_ = false;
    bool skipsByDefinition_ = true;
    std::int32_t skippedWalks_ = 0;
    bool handedOutByType_ = false;
    std::unordered_map<std::string, float> pieceValues_;
    float proximityValue_ = 0.0f;
};

class IBoardProximityCalculator {
public:
    virtual ~IBoardProximityCalculator() = default;
    virtual std::int32_t ProcessingOrder() const = 0;
    virtual bool HasPiecesToIterateOn() const = 0;
    virtual bool AlwaysRun() const = 0;
    virtual void Initialize() = 0;
    virtual float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                          const IProximityGoalPieces& goalPieces) = 0;
    virtual void ResetCalculator(ProximityMap& proximityMap, const IProximityGoalPieces& goalPieces) = 0;
};

class IBoardProximityCalculators {
public:
    virtual ~IBoardProximityCalculators() = default;
    virtual const std::vector<IBoardProximityCalculator*>& GetProcessOrderSortedCalculators() = 0;
};

// Hands the board's piece types to the calculators that claim by what others leave: the
// calculators never load the type database themselves.
class IUsesPieceDefinitions {
public:
    virtual ~IUsesPieceDefinitions() = default;
    virtual void UsePieceDefinitions(const BoardEngine::IPieceDefinitionDatabase& definitions) = 0;
};

// One piece type a calculator claims, with the weight of its contribution.
struct ProximityPieceDefinition {
    std::string pieceId;
    float weight = 1.0f;

    const std::string& PieceDefinition() const { return pieceId; }
    float Weight() const { return weight; }
};
// Every board's calculators are made with their lists: their room is recycled.
using ProximityPieceDefinitions =
    std::vector<ProximityPieceDefinition, Fibers::PoolAllocator<ProximityPieceDefinition>>;

// The base of every calculator: claiming by piece type and the weight lookup. The settings are
// authored on the calculators' template; the id set and weights are built once, on first use.
class BoardProximityCalculatorComponent : public Engine::Component, public IBoardProximityCalculator {
public:
    std::int32_t processingOrder = 0;
    bool alwaysRun = false;
    ProximityPieceDefinitions supportedPieceDefinitions;

    std::int32_t ProcessingOrder() const override { return processingOrder; }
    // Final, so that an estimate asking every component each time calls neither.
    bool HasPiecesToIterateOn() const final { return hasPiecesToIterateOn_; }
    bool AlwaysRun() const final { return alwaysRun; }
    void Initialize() override {}
    void ResetCalculator(ProximityMap& proximityMap, const IProximityGoalPieces& goalPieces) override;

    bool SupportsPieceId(const std::string& pieceId);
    // Whether the calculator claims pieces of a type, remembered per type: the board's types and
    // the ids claimed stay as they are.
    bool Claims(const BoardEngine::IPieceDefinition& definition);

    // The one-pass hand-out: an estimate can give each piece straight to the calculator that owns
    // its type (the first, in processing order, that claims it), in the board's order. That is
    // what ResetCalculator takes from the pieces the calculators before it left.
    void BeginHandOut() {
        piecesToIterateOn_.clear();
        handedList_ = nullptr;
    }
    void HandOut(IPiece* piece) { piecesToIterateOn_.push_back(piece); }
    // Every piece of a list, in its order, as the only pieces of this hand-out. The list is read
    // in place, not copied: it must stay as it is until ForgetHandedList, before the estimate ends.
    void HandOutAll(const std::vector<IPiece*>& pieces) { handedList_ = &pieces; }
    void ForgetHandedList() { handedList_ = nullptr; }
    // Whether the last hand-out (or claiming) that ended gave the calculator any piece.
    bool WasHandedPieces() const { return handedPieces_; }
    // Whether the hand-out under way has given it any piece so far.
    bool HoldsPieces() const { return !PiecesToIterateOn().empty(); }
    // `goalsVersion`, when not negative, changes whenever the goals' answers may: the answer of
    // the goals then stands while it does.
    void EndHandOut(const IProximityGoalPieces& goalPieces, std::int64_t goalsVersion) {
        handedPieces_ = HoldsPieces();
        // Asked of every calculator every estimate: most hold no piece and the goals' last answer.
        if (handedPieces_)
            hasPiecesToIterateOn_ = true;
        else if (goalsVersion >= 0 && goalAnswerOf_ == &goalPieces && goalAnswerVersion_ == goalsVersion)
            hasPiecesToIterateOn_ = goalAnswer_;
        else
            AskGoals(goalPieces, goalsVersion);
    }
    using PieceIdSet = std::unordered_set<std::string>;
    using PieceIdWeights = std::unordered_map<std::string, float>;
    // The ids a calculator claims and their weights. They follow from its settings (and, for the
    // catch-all, from the board's types), which stay as they are while boards play: calculators
    // made alike with one board cache share one table, read-only, instead of each board hashing them again.
    struct PieceIdTable {
        PieceIdSet ids;
        PieceIdWeights weights;
        // The catch-all's ids, in the order of the board's database.
        std::vector<std::string> inOrder;
    };

    // Every id the calculator claims (SupportsPieceId holds for exactly these).
    const PieceIdSet& SupportedPieceIds() {
        EnsureSupportedPieceIds();
        return Table().ids;
    }
    // The table behind SupportedPieceIds; null while the calculator claims nothing.
    const std::shared_ptr<const PieceIdTable>& SharedIdTable() {
        EnsureSupportedPieceIds();
        return idTable_;
    }
    float GetIdWeight(const std::string& pieceId) const;
    // The same weight, remembered by type: most asks come from pieces, whose ids would be hashed.
    float GetIdWeight(const BoardEngine::IPieceDefinition& definition) const;
    bool HasGoalPieceInSupportedDefinitions(const IProximityGoalPieces& goalPieces) const;

    // The class name the calculator reports itself by in logs.
    virtual const char* CalculatorName() const = 0;
    // Where the calculator finds tables made alike before it and leaves its own: its board's
    // caches. None: it makes its tables for itself alone. Set before the first table is asked for.
    void UseTables(ProximityTables* tables) { sharedTables_ = tables; }

protected:
    virtual void EnsureSupportedPieceIds();
    // Made again by every board's calculators: their room is recycled.
    using PieceList = std::vector<IPiece*, Fibers::PoolAllocator<IPiece*>>;
    // The pieces this estimate claimed or was handed, in the board's order.
    std::span<IPiece* const> PiecesToIterateOn() const {
        if (handedList_ != nullptr) return {handedList_->data(), handedList_->size()};
        return {piecesToIterateOn_.data(), piecesToIterateOn_.size()};
    }

    const PieceIdTable& Table() const { return idTable_ != nullptr ? *idTable_ : EmptyTable(); }
    static const PieceIdTable& EmptyTable();

    std::shared_ptr<const PieceIdTable> idTable_;
    ProximityTables* sharedTables_ = nullptr;

private:
    void AskGoals(const IProximityGoalPieces& goalPieces, std::int64_t goalsVersion);

    PieceList piecesToIterateOn_;
    // The board's list of one type this hand-out gave whole, read in place; null otherwise.
    const std::vector<IPiece*>* handedList_ = nullptr;
    // Whether the last hand-out or claiming gave the calculator any piece.
    bool handedPieces_ = false;
    std::vector<std::pair<const BoardEngine::IPieceDefinition*, bool>,
                Fibers::PoolAllocator<std::pair<const BoardEngine::IPieceDefinition*, bool>>>
        claimsByDefinition_;
    // The answers most asked, found without the walk: a type's slot is its address's hash.
    struct RecentClaim {
        const BoardEngine::IPieceDefinition* definition = nullptr;
        bool claims = false;
    };
    std::array<RecentClaim, 16> recentClaims_{};
    struct RecentWeight {
        const BoardEngine::IPieceDefinition* definition = nullptr;
        float weight = 1.0f;
    };
    mutable std::array<RecentWeight, 8> recentWeights_{};
    // The goals' last answer for the supported definitions, and what it was taken from.
    const IProximityGoalPieces* goalAnswerOf_ = nullptr;
    std::int64_t goalAnswerVersion_ = -1;
    bool goalAnswer_ = false;
    bool hasPiecesToIterateOn_ = false;
};

// Orders calculators by processing order; equal orders keep their order on the template.
struct BoardProximityCalculatorSorter {
    std::vector<IBoardProximityCalculator*>
    SortCalculators(const std::vector<IBoardProximityCalculator*>& calculators) const;
};

// The component that gathers every calculator on its template.
class BoardProximityComponentCalculators final : public Engine::Component, public IBoardProximityCalculators {
public:
    const std::vector<IBoardProximityCalculator*>& GetProcessOrderSortedCalculators() override;

private:
    std::vector<IBoardProximityCalculator*> sortedCalculators_;
};

// The calculators' template. Each board builds its own set from it: a calculator keeps what the
// current computation claimed and the board's piece types, so boards on other threads never share one.
class BoardProximityComponentCalculatorsLoader {
public:
    static constexpr const char* PATH = "BoardProximityComponentCalculators";

    // A new set, owning the object it lives on; null, without logging, when the template is missing.
    static std::shared_ptr<IBoardProximityCalculators> Load();
};

} // namespace KorvaneModules::BoardProximityToCompletion
