/*
 * Turns settings components into the rule lists that a board scores with. Components create data
 * objects, a provider keys these by the rule class each one configures, and the factories ask that
 * provider for the data of each rule in a fixed order. Evaluators and overriders go through two
 * parallel sets of the same code, so a change to one usually belongs in the other. Bad settings
 * end in exceptions: a second object for one class when the provider is built, absent or
 * mismatched data when a factory runs.
 */
#include "board/rules/targets/TargetSettingsDataProviders.h"

#include "board/rules/targets/TargetEvaluators.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine::TargetValueEvaluation {

using namespace Evaluators;
using namespace Overriders;

TargetEvaluatorSettingsDataProvider::TargetEvaluatorSettingsDataProvider(
    const std::vector<std::shared_ptr<const ITargetEvaluatorData>>& data) {
    // Null items are passed over. An entry joins byName_ only after the map has accepted it, so
    // both containers hold the same objects.
    for (const auto& item : data) {
        if (item == nullptr) continue;
        // emplace leaves an existing entry alone and reports false, which is how the duplicate is
        // noticed.
        if (!dataMap_.emplace(item->EvaluatorType(), item).second)
            throw System::ArgumentException(std::string("Duplicate key found for evaluator: ") +
                                            item->EvaluatorTypeName());
        byName_.emplace_back(item->EvaluatorType().name(), item);
    }
}

std::shared_ptr<const ITargetEvaluatorData>
TargetEvaluatorSettingsDataProvider::FindData(std::type_index evaluatorType) {
    // Compares pointers, not text. Equal addresses mean the same class, but one class can have its
    // name at two addresses, so a miss here proves nothing and the map decides by type_index
    // equality.
    for (const auto& [name, data] : byName_)
        if (name == evaluatorType.name()) return data;
    auto it = dataMap_.find(evaluatorType);
    return it == dataMap_.end() ? nullptr : it->second;
}

// Follows the evaluator provider step by step, with overrider classes as keys.
TargetValueOverriderSettingsDataProvider::TargetValueOverriderSettingsDataProvider(
    const std::vector<std::shared_ptr<const ITargetValueOverriderData>>& data) {
    for (const auto& item : data) {
        if (item == nullptr) continue;
        if (!dataMap_.emplace(item->OverriderType(), item).second)
            throw System::ArgumentException(std::string("Duplicate key found for overrider: ") +
                                            item->OverriderTypeName());
        byName_.emplace_back(item->OverriderType().name(), item);
    }
}

std::shared_ptr<const ITargetValueOverriderData>
TargetValueOverriderSettingsDataProvider::FindData(std::type_index overriderType) {
    // The same address check first, and the map as the final word; null means that no data was
    // registered.
    for (const auto& [name, data] : byName_)
        if (name == overriderType.name()) return data;
    auto it = dataMap_.find(overriderType);
    return it == dataMap_.end() ? nullptr : it->second;
}

const std::vector<std::shared_ptr<const ITargetEvaluatorData>>&
TargetEvaluatorSettingsDataProviderMono::DataList() {
    // An empty list doubles as the sign that nothing has been created yet. Once it holds
    // something, Create is not called again and later calls return the same objects.
    if (dataList_.empty())
        for (const auto& component : components_)
            if (component != nullptr) dataList_.push_back(component->Create());
    return dataList_;
}

std::shared_ptr<const ITargetEvaluatorData>
TargetEvaluatorSettingsDataProviderMono::FindData(std::type_index evaluatorType) {
    // Built on the first look-up and then kept. If the constructor throws on a duplicate, the
    // pointer stays null, so the next look-up tries again and throws again.
    if (internalSettingsDataProvider_ == nullptr)
        internalSettingsDataProvider_ = std::make_unique<TargetEvaluatorSettingsDataProvider>(DataList());
    return internalSettingsDataProvider_->FindData(evaluatorType);
}

const std::vector<std::shared_ptr<const ITargetValueOverriderData>>&
TargetValueOverriderSettingsDataProviderMono::DataList() {
    // Null components are skipped; a null object from Create would enter the list but be skipped
    // by the provider's constructor.
    if (dataList_.empty())
        for (const auto& component : components_)
            if (component != nullptr) dataList_.push_back(component->Create());
    return dataList_;
}

std::shared_ptr<const ITargetValueOverriderData>
TargetValueOverriderSettingsDataProviderMono::FindData(std::type_index overriderType) {
    // Made on demand as for the evaluators, so a duplicate overrider shows up at the first look-up
    // and not when the components are handed over.
    if (internalSettingsDataProvider_ == nullptr)
        internalSettingsDataProvider_ =
            std::make_unique<TargetValueOverriderSettingsDataProvider>(DataList());
    return internalSettingsDataProvider_->FindData(overriderType);
}

namespace {

template <class E>
void Append(std::vector<std::shared_ptr<ITargetEvaluator>>& list,
            ITargetEvaluatorSettingsDataProvider& provider) {
    // The look-up throws before anything is pushed when the data is absent or of the wrong class,
    // so the list never receives a rule without its record.
    list.push_back(Fibers::MakePooledShared<E>(provider.GetDataForEvaluatorType<E, typename E::Data>()));
}

template <class O>
void Append(std::vector<std::shared_ptr<ITargetValueOverrider>>& list,
            ITargetValueOverriderSettingsDataProvider& provider) {
    // Same order of work as above: typed data first, then the rule, then the list entry.
    list.push_back(Fibers::MakePooledShared<O>(provider.GetDataForOverriderType<O, typename O::Data>()));
}

} // namespace

// Every board makes its own rules (they keep what they worked out for it); they come from the
// block pool, as a board's pieces do.
std::shared_ptr<TargetValueEvaluatorSettings> TargetEvaluatorSettingsFactory::Create() {
    std::vector<std::shared_ptr<ITargetEvaluator>> list;
    // One slot for each of the 19 Append calls below; a new rule should raise the number too,
    // though the list would still grow without it.
    list.reserve(19);
    auto& p = settingsDataProvider_;
    // The position in this list matters beyond the order of asking: the calculator uses a rule's
    // index as its bit number, so Hp is bit 0 and Bubble bit 2. Its masks have 64 bits, and with
    // more rules than that it stops filtering and asks every evaluator about every piece.
    Append<TargetEvaluatorHp>(list, p);
    Append<TargetEvaluatorWateringCan>(list, p);
    Append<TargetEvaluatorBubble>(list, p);
    Append<TargetEvaluatorFixedWeight>(list, p);
    Append<TargetEvaluatorAvoidBusyPiece>(list, p);
    Append<TargetEvaluatorAvoidPowers>(list, p);
    Append<TargetEvaluatorContiguousBlocker>(list, p);
    Append<TargetEvaluatorGathererGoals>(list, p);
    Append<TargetEvaluatorGoalPieces>(list, p);
    Append<TargetEvaluatorHealablePieces>(list, p);
    Append<TargetEvaluatorHelpDropPieces>(list, p);
    Append<TargetEvaluatorHiddenCompartment>(list, p);
    Append<TargetEvaluatorHittableSpawner>(list, p);
    Append<TargetEvaluatorRetractableBlocker>(list, p);
    Append<TargetEvaluatorLayerHittableSpawner>(list, p);
    Append<TargetEvaluatorSwitchCollectible>(list, p);
    Append<TargetEvaluatorUnlockableArea>(list, p);
    Append<TargetEvaluatorPendant>(list, p);
    Append<TargetEvaluatorCompass>(list, p);
    return std::make_shared<TargetValueEvaluatorSettings>(std::move(list));
}

std::shared_ptr<TargetValueOverriderSettings> TargetValueOverriderSettingsFactory::Create() {
    std::vector<std::shared_ptr<ITargetValueOverrider>> list;
    // Five slots: the one rule pushed directly and the four appended after it.
    list.reserve(5);
    auto& p = settingsDataProvider_;
    // Takes no data record, so it bypasses the provider and needs no entry in the settings.
    list.push_back(Fibers::MakePooledShared<TargetValueOverriderValueEvaluationOverride>());
    Append<TargetValueOverriderOverlayPiece>(list, p);
    Append<TargetValueOverriderBelowRetractableBlocker>(list, p);
    Append<TargetValueOverriderWindow>(list, p);
    Append<TargetValueOverriderFurnace>(list, p);
    return std::make_shared<TargetValueOverriderSettings>(std::move(list));
}

} // namespace BoardEngine::TargetValueEvaluation
