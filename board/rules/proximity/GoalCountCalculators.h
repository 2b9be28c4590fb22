#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/rules/proximity/ProximityCalculators.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace BoardEngine {
class GoalsTracker;
class IGoalData;
class IPieceDefinition;
class IPieceDefinitionDatabase;
class TopSpawnerSystem;
} // namespace BoardEngine

namespace KorvaneModules::BoardProximityToCompletion {

// Collect goals measured by counting: the claimed goal pieces on the board and the goal pieces
// still to appear, each weighted by the hits it will take. The kinds differ in how pieces count.
class GoalCountProximityCalculator : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;

    // The hit points new pieces of the type will have: the spawners' largest, else the level-placed
    // pieces' largest, else the type's health, else 1.
    static std::int32_t NewPieceHitPoints(const BoardEngine::TopSpawnerSystem* spawners,
                                          const std::string& pieceId,
                                          const BoardEngine::IPieceDefinition* definition);

    // How often an estimate took a shortcut over the plain look-up of each piece's goal: pieces
    // whose colours were not read because no open goal can take their type, and kinds whose goal
    // an earlier estimate had found.
    std::int64_t PiecesPassedOver() const { return piecesPassedOver_; }
    std::int64_t KindsRemembered() const { return kindsRemembered_; }
    // Estimates that took the last one's answers by type and colours, no goal having completed since.
    std::int64_t AnswersReused() const { return answersReused_; }

protected:
    struct Candidate {
        std::string pieceId;
        const BoardEngine::IPieceDefinition* definition = nullptr;
        // False until the definition is looked up, when a goal first takes the candidate.
        bool resolved = true;
        // The hit points of its new pieces, and the spawners and their settings they were found from.
        const BoardEngine::TopSpawnerSystem* hitPointsFrom = nullptr;
        const void* hitPointsSettings = nullptr;
        std::int32_t hitPoints = 0;
    };
    // The piece types whose goals count as still to come.
    virtual std::vector<Candidate> Candidates(const BoardEngine::IPieceDefinitionDatabase& database) const;
    // True when no two candidates share an id, so that a goal takes at most one of them.
    virtual bool CandidateIdsAreUnique() const { return false; }
    // False only when no candidate has the id.
    virtual bool MayHaveCandidate(const std::string&) const { return true; }
    // Whether a claimed piece's own work counts on the board; `activeGoal` is whether a goal still
    // open takes the piece.
    virtual bool CountedOnBoard(IPiece& piece, bool activeGoal, const BoardEngine::GoalsTracker& goals) const;
    // True when CountedOnBoard may count a piece no open goal takes: then every piece is asked.
    virtual bool CountsPiecesWithoutActiveGoal() const { return false; }
    virtual std::int32_t ItemCount(IPiece& piece) const = 0;
    virtual float NotYetSpawned(const std::string& pieceId, std::int32_t hitPoints,
                                std::int32_t left) const = 0;
    virtual float OnBoardWork(IPiece& piece, bool& reported) const = 0;

    static std::int32_t HitPointsOf(const IPiece& piece);
    // NewPieceHitPoints of the candidate, remembered while the spawners and their settings stand:
    // the level's settings do not change while it plays.
    static std::int32_t NewPieceHitPointsOf(Candidate& candidate,
                                            const BoardEngine::TopSpawnerSystem* spawners);
    // The candidates are built again at the next estimate (the types they come from changed).
    void ForgetCandidates() { candidatesOf_ = nullptr; }

private:
    PieceIdCounts pieceIdToOnBoardCount_;
    PieceIdCounts pieceIdToGoalCount_;
    // Whether a goal still open takes the piece. A goal matches by type and colours, and no goal
    // changes during an estimate, so the tracker is asked once per type and colours. The plain
    // look-up asks the tracker for every piece.
    bool HasActiveGoal(IPiece& piece, const BoardEngine::GoalsTracker& goals, std::uint32_t colourSlot);
    static bool HasActiveGoalPlain(IPiece& piece, const BoardEngine::GoalsTracker& goals);
    // Starts an estimate's answers; forgets the kinds' goals when the tracker's list changed.
    void NoteOpenGoals(const BoardEngine::GoalsTracker& goals);
    // Lists the goals open for this estimate, once, when a piece first asks.
    void ListOpenGoals(const BoardEngine::GoalsTracker& goals);
    // False when no open goal can take a piece of the type, whatever its colours.
    bool MayHaveActiveGoal(const BoardEngine::IPieceDefinition& definition) const;
    // The goal the tracker finds first for a type and colours. Every goal matches by fixed
    // settings and the tracker only appends, so the answer stands while its list does.
    const BoardEngine::IGoalData* GoalOfKind(const BoardEngine::IPieceDefinition& definition,
                                             BoardEngine::MatchColors colors,
                                             const BoardEngine::GoalsTracker& goals);
    // This estimate's answer for a type and colours, found once.
    bool LookUpKind(const BoardEngine::IPieceDefinition* definition, BoardEngine::MatchColors colors,
                    const BoardEngine::GoalsTracker& goals);
    // Makes the type the last one asked about, its answers found or made.
    void NoteType(const BoardEngine::IPieceDefinition* definition, const BoardEngine::GoalsTracker& goals);
    // The place of the first piece from `from` on that HasActiveGoal must be asked about: the
    // pieces before it are of the last type asked about and known to have no open goal (none
    // takes the type, or none their colours). A board's colour walk is mostly such runs.
    std::size_t PassKnownInactive(std::span<IPiece* const> pieces, std::size_t from,
                                  std::uint32_t colourSlot);

    // Whether each claimed piece has an open goal, asked once an estimate, kept when every piece is
    // counted on the board (the others count only the pieces listed in activePieces_).
    std::vector<std::uint8_t, Fibers::PoolAllocator<std::uint8_t>> activeGoals_;
    struct ActiveGoalOfKind {
        const BoardEngine::IPieceDefinition* definition;
        BoardEngine::MatchColors colors;
        bool active;
    };
    std::vector<ActiveGoalOfKind, Fibers::PoolAllocator<ActiveGoalOfKind>> activeGoalsByKind_;
    // The candidates of the board's database, kept between estimates: the types never change
    // while a board plays, and the catch-all has hundreds of them.
    std::vector<Candidate> candidates_;
    const BoardEngine::IPieceDefinitionDatabase* candidatesOf_ = nullptr;
    bool candidatesMade_ = false;
    std::size_t candidatesFromDefinitions_ = 0;
    bool candidatesUnique_ = false;
    // The candidates each goal takes, in candidate order, by the goal's place in the tracker's list:
    // the catch-all has hundreds of candidates and a goal takes one. An entry holds while its goal
    // and its id do, and the candidates are not made again.
    struct GoalCandidates {
        const BoardEngine::IGoalData* goal = nullptr;
        std::string pieceId;
        std::vector<std::uint32_t, Fibers::PoolAllocator<std::uint32_t>> candidates;
    };
    std::vector<GoalCandidates, Fibers::PoolAllocator<GoalCandidates>> candidatesByGoal_;
    // The candidates are made here, from the board's database, when a goal first may take one.
    const GoalCandidates& CandidatesOfGoal(std::size_t index, const BoardEngine::IGoalData& goal,
                                           const BoardEngine::IPieceDefinitionDatabase& database);
    // The entry made again for a goal or id that changed.
    const GoalCandidates& RefreshCandidatesOfGoal(std::size_t index, const BoardEngine::IGoalData& goal,
                                                  const BoardEngine::IPieceDefinitionDatabase& database);
    // The goals of kinds, the tracker and its list's place and length they were found in.
    struct GoalOfKindEntry {
        const BoardEngine::IPieceDefinition* definition;
        BoardEngine::MatchColors colors;
        const BoardEngine::IGoalData* goal;
    };
    std::vector<GoalOfKindEntry, Fibers::PoolAllocator<GoalOfKindEntry>> goalsOfKinds_;
    const BoardEngine::GoalsTracker* goalsOfKindsTracker_ = nullptr;
    const void* goalsOfKindsList_ = nullptr;
    std::size_t goalsOfKindsCount_ = 0;
    // This estimate's open goals by id; any id may be taken while an open goal matches otherwise.
    std::vector<const std::string*, Fibers::PoolAllocator<const std::string*>> openGoalIds_;
    bool anyIdMayBeOpen_ = false;
    bool openGoalsListed_ = false;
    // This estimate's answers by type: whether an open goal may take it, and by colours (most
    // boards know six colour flags), -1 while unknown. Neighbours often share their type.
    struct TypeAnswers {
        const BoardEngine::IPieceDefinition* definition;
        bool mayHaveActiveGoal;
        std::array<std::int8_t, 64> kinds;
    };
    std::vector<TypeAnswers, Fibers::PoolAllocator<TypeAnswers>> typeAnswers_;
    TypeAnswers* lastType_ = nullptr;
    // Whether each goal of the list matches only its own id, by the goal's place.
    std::vector<std::uint8_t, Fibers::PoolAllocator<std::uint8_t>> goalsMatchOwnIdOnly_;
    // The pieces CountedOnBoard is asked about, by their place in the claimed list.
    std::vector<std::uint32_t, Fibers::PoolAllocator<std::uint32_t>> activePieces_;
    // Which goals of the list were complete when the answers by type were found.
    std::vector<std::uint8_t, Fibers::PoolAllocator<std::uint8_t>> goalsComplete_;
    bool answersKept_ = false;
    std::int64_t piecesPassedOver_ = 0;
    std::int64_t kindsRemembered_ = 0;
    std::int64_t answersReused_ = 0;
};

class ColoredPiecesProximityCalculatorComponent final : public GoalCountProximityCalculator {
public:
    std::string butterflyDefinition;
    float colorWeightMultiplier = 1.2f;

    const char* CalculatorName() const override { return "ColoredPiecesProximityCalculatorComponent"; }

private:
    std::int32_t ItemCount(IPiece& piece) const override;
    float NotYetSpawned(const std::string& pieceId, std::int32_t hitPoints, std::int32_t left) const override;
    float OnBoardWork(IPiece& piece, bool& reported) const override;
};

class HardPiecesProximityCalculatorComponent final : public GoalCountProximityCalculator {
public:
    std::string appleBoxDefinition;
    std::string diamondDefinition;
    std::string popsiclesDefinition;
    float hardWeightMultiplier = 1.5f;

    const char* CalculatorName() const override { return "HardPiecesProximityCalculatorComponent"; }

private:
    bool IsTwoStageContainer(const std::string& pieceId) const;
    // What the settings make of a type, found once for the last type asked about: the pieces of a
    // type come together, and the ids would be compared for each.
    struct KindOfType {
        const BoardEngine::IPieceDefinition* definition = nullptr;
        bool twoStage = false;
        bool diamond = false;
    };
    const KindOfType& KindOf(const BoardEngine::IPieceDefinition& definition) const;
    mutable KindOfType lastKind_;
    std::int32_t ItemCount(IPiece& piece) const override;
    float NotYetSpawned(const std::string& pieceId, std::int32_t hitPoints, std::int32_t left) const override;
    float OnBoardWork(IPiece& piece, bool& reported) const override;
};

// Every piece type none of its sibling calculators supports, counted by plain hit points. Its own
// supported definitions only weigh the types it takes over.
class SimpleGoalDistanceProximityCalculatorComponent final : public GoalCountProximityCalculator,
                                                             public IUsesPieceDefinitions {
public:
    // The calculators whose piece types this one leaves alone; never this one itself.
    std::vector<BoardProximityCalculatorComponent*> otherComponents;

    // Builds the id set once, from the first database handed in.
    void UsePieceDefinitions(const BoardEngine::IPieceDefinitionDatabase& definitions) override;
    const std::vector<std::string>& ExtractedSupportedPieceIds() const { return Table().inOrder; }

    const char* CalculatorName() const override { return "SimpleGoalDistanceProximityCalculatorComponent"; }

protected:
    void EnsureSupportedPieceIds() override {}

private:
    std::vector<Candidate> Candidates(const BoardEngine::IPieceDefinitionDatabase& database) const override;
    // The table takes each id once, and its set holds exactly the candidates' ids.
    bool CandidateIdsAreUnique() const override { return true; }
    bool MayHaveCandidate(const std::string& pieceId) const override { return Table().ids.contains(pieceId); }
    bool CountedOnBoard(IPiece& piece, bool activeGoal,
                        const BoardEngine::GoalsTracker& goals) const override;
    bool CountsPiecesWithoutActiveGoal() const override { return true; }
    std::int32_t ItemCount(IPiece& piece) const override;
    float NotYetSpawned(const std::string& pieceId, std::int32_t hitPoints, std::int32_t left) const override;
    float OnBoardWork(IPiece& piece, bool& reported) const override;
};

} // namespace KorvaneModules::BoardProximityToCompletion
