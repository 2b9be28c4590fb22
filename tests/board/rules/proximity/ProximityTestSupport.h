/*
 * Gives proximity tests a calculator that records what it was handed, a fixed set of goals, and a
 * way to install a chosen set of calculators. ScopedCalculatorsTemplate registers a builder under
 * the path the loader uses; the builder fills the template's root, and Calculators later finds the
 * counting ones on a board's own set. Create it before the board whose estimate is to be tested.
 */
#pragma once

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/proximity/ProximityCalculators.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ProximityTest {

using namespace KorvaneModules::BoardProximityToCompletion;

// Reports the weights of the pieces it claimed and what it saw.
class CountingCalculator final : public BoardProximityCalculatorComponent {
public:
    // Sums the weights of the claimed pieces and adds extra: two pieces of weight 2 with an extra
    // of 1 give 5. The list of claimed pieces is rebuilt on each call, while the call count keeps
    // growing.
    float CalculateProximityValue(IGameBoard&, ProximityMap&, const IProximityGoalPieces&) override {
        ++calls;
        float value = 0.0f;
        claimed.clear();
        for (IPiece* piece : PiecesToIterateOn()) {
            claimed.push_back(piece);
            value += GetIdWeight(piece->Definition().Id());
        }
        return value + extra;
    }
    const char* CalculatorName() const override { return "CountingCalculator"; }

    float extra = 0.0f;
    int calls = 0;
    // Holds plain pointers from the latest call, usable only while those pieces exist.
    std::vector<IPiece*> claimed;
};

// Goals by piece id, with their amounts left.
class FixedGoals final : public IProximityGoalPieces {
public:
    std::set<std::string> ids;
    bool HasGoalWithId(const std::string& id) const override { return ids.contains(id); }
    bool IsGoalPiece(IPiece* piece) const override { return ids.contains(piece->Definition().Id()); }
    // Zero for any piece, whatever ids holds; only the two yes-or-no questions above depend on the
    // set.
    std::int32_t GetGoalAmountLeft(IPiece*) const override { return 0; }
    std::int32_t GetGoalAmountLeftForNoneColorablePiece(const std::string&) const override { return 0; }
};

// The defaults describe a calculator that supports no pieces, adds nothing and is not forced to
// run.
struct CalculatorSetting {
    std::int32_t order = 0;
    std::vector<ProximityPieceDefinition> pieces;
    bool alwaysRun = false;
    float extra = 0.0f;
};

// Registers (or replaces) the calculators' template with counting calculators, in this component
// order; the test's engine context drops it when the test ends.
class ScopedCalculatorsTemplate {
public:
    explicit ScopedCalculatorsTemplate(std::vector<CalculatorSetting> settings,
                                       std::function<void(Engine::GameObject&)> extraBuild = nullptr) {
        Engine::ObjectTemplates::Register(
            BoardProximityComponentCalculatorsLoader::PATH,
            [settings = std::move(settings), extraBuild = std::move(extraBuild)](Engine::GameObject& root) {
                // This component comes first on the root, and the calculators join it on the same
                // object.
                root.AddComponent<BoardProximityComponentCalculators>();
                for (const CalculatorSetting& setting : settings) {
                    auto* calculator = root.AddComponent<CountingCalculator>();
                    calculator->processingOrder = setting.order;
                    calculator->supportedPieceDefinitions.assign(setting.pieces.begin(),
                                                                 setting.pieces.end());
                    calculator->alwaysRun = setting.alwaysRun;
                    calculator->extra = setting.extra;
                }
                // Runs last, so calculators added by a test follow the counting ones in component
                // order. Tests of real calculators pass no settings and rely on this alone.
                if (extraBuild) extraBuild(root);
            });
    }
    ScopedCalculatorsTemplate(const ScopedCalculatorsTemplate&) = delete;
    ScopedCalculatorsTemplate& operator=(const ScopedCalculatorsTemplate&) = delete;

    // The counting calculators of one board's set, in template order.
    static std::vector<CountingCalculator*> Calculators(const IBoardProximityCalculators* calculators) {
        // The interface is cast to its component to reach the object it sits on; a null set, or
        // one without an object, yields an empty list. The pointers returned are not owned by the
        // caller.
        const auto* component = dynamic_cast<const Engine::Component*>(calculators);
        if (component == nullptr || component->gameObject() == nullptr) return {};
        return component->gameObject()->GetComponents<CountingCalculator>();
    }
};

} // namespace ProximityTest
