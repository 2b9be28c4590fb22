#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>

namespace BoardEngine {
class IPiece;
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
