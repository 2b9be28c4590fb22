#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>

namespace BoardEngine {
class IPiece;
class IPieceDefinition;
class IPieces;
class IRuntimeState;
class IGoalClassifier;
class IGameBoardSystemProvider;
} // namespace BoardEngine

namespace BoardEngine::TargetValueEvaluation::Evaluators {

// Scores one piece; the scores of every evaluator for every piece of a cell add up.
class ITargetEvaluator {
public:
    virtual ~ITargetEvaluator() = default;
    virtual void Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) = 0;
    virtual std::int32_t Evaluate(IPiece* piece, const IGoalClassifier& goalClassifier) const = 0;

    // What a calculation may leave out, as Evaluate would give 0. False when every piece of the type
    // scores 0 whatever its states and the board; asked once per type, after Initialize.
    virtual bool MayScore(const IPieceDefinition&) const { return true; }
    // True when a piece scores 0 unless one of its states is of a class StateCounts accepts; that
    // answer is asked once per state class.
    virtual bool ScoresByState() const { return false; }
    virtual bool StateCounts(const IRuntimeState&) const { return true; }
    // False when no piece scores on a board whose store holds these pieces, so a calculation,
    // during which the board stands still, leaves the evaluator out; asked once per calculation.
    virtual bool MayScoreOn(const IPieces&) const { return true; }
};

class ITargetEvaluatorData {
public:
    virtual ~ITargetEvaluatorData() = default;
    // The evaluator class this data configures.
    virtual std::type_index EvaluatorType() const = 0;
    // That class's name, for configuration errors.
    virtual const char* EvaluatorTypeName() const = 0;
};

template <class T> class ITargetEvaluatorDataFactory {
public:
    virtual ~ITargetEvaluatorDataFactory() = default;
    virtual std::shared_ptr<T> Create() const = 0;
};

} // namespace BoardEngine::TargetValueEvaluation::Evaluators
