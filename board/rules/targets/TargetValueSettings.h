/*
 * Holds the two ordered rule lists of the target value calculation and the interface that hands
 * them out. The lists are set at construction and have no method to change them, while the rules
 * inside stay mutable so that Initialize can prepare them. That call must come before the rules
 * are asked for values.
 */
#pragma once

#include "board/rules/targets/ITargetEvaluator.h"
#include "board/rules/targets/ITargetValueOverrider.h"

#include <memory>
#include <vector>

namespace BoardEngine::TargetValueEvaluation {

// The ordered evaluator list: the order in which evaluators are called.
class TargetValueEvaluatorSettings final {
public:
    explicit TargetValueEvaluatorSettings(
        std::vector<std::shared_ptr<Evaluators::ITargetEvaluator>> targetEvaluators)
        : targetEvaluators_(std::move(targetEvaluators)) {}
    // Raw pointers taken from this list stay valid only while something still owns the rules,
    // which these settings do.
    const std::vector<std::shared_ptr<Evaluators::ITargetEvaluator>>& TargetEvaluators() const {
        return targetEvaluators_;
    }
    // Runs in list order, and entries must not be null. An exception passes straight through and
    // leaves the later rules uninitialised.
    void Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) {
        for (const auto& evaluator : targetEvaluators_)
            evaluator->Initialize(gameBoardSystemProvider);
    }

private:
    std::vector<std::shared_ptr<Evaluators::ITargetEvaluator>> targetEvaluators_;
};

// The ordered overrider list: the first cell overrider that claims a cell wins.
class TargetValueOverriderSettings final {
public:
    explicit TargetValueOverriderSettings(
        std::vector<std::shared_ptr<Overriders::ITargetValueOverrider>> targetOverriders)
        : targetOverriders_(std::move(targetOverriders)) {}
    const std::vector<std::shared_ptr<Overriders::ITargetValueOverrider>>& TargetOverriders() const {
        return targetOverriders_;
    }
    // The overlay rule, for one, throws here when a piece type is configured twice.
    void Initialize(const IGameBoardSystemProvider& gameBoardSystemProvider) {
        for (const auto& overrider : targetOverriders_)
            overrider->Initialize(gameBoardSystemProvider);
    }

private:
    std::vector<std::shared_ptr<Overriders::ITargetValueOverrider>> targetOverriders_;
};

class IValueCalculatorSettingsGetter {
public:
    virtual ~IValueCalculatorSettingsGetter() = default;
    virtual std::shared_ptr<TargetValueOverriderSettings> GetTargetValueOverriderSettings() = 0;
    virtual std::shared_ptr<TargetValueEvaluatorSettings> GetTargetEvaluatorSettings() = 0;
};

} // namespace BoardEngine::TargetValueEvaluation
