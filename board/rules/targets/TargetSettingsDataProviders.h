#pragma once

#include "board/rules/targets/TargetEvaluatorData.h"
#include "board/rules/targets/TargetValueOverriders.h"
#include "board/rules/targets/TargetValueSettings.h"
#include "platform/system/Exceptions.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace BoardEngine::TargetValueEvaluation {

using EvaluatorDataFactory = Evaluators::ITargetEvaluatorDataFactory<Evaluators::ITargetEvaluatorData>;
using OverriderDataFactory =
    Overriders::ITargetValueOverriderDataFactory<Overriders::ITargetValueOverriderData>;

// The data as its class: mostly it is exactly that class, and then no cast search runs.
template <class TData, class TBase> std::shared_ptr<const TData> DataAs(std::shared_ptr<const TBase> data) {
    const TBase& held = *data;
    if (typeid(held) == typeid(TData)) return std::static_pointer_cast<const TData>(std::move(data));
    return std::dynamic_pointer_cast<const TData>(std::move(data));
}

// Hands each evaluator the one data object of its own class.
class ITargetEvaluatorSettingsDataProvider {
public:
    virtual ~ITargetEvaluatorSettingsDataProvider() = default;
    // The data registered for the evaluator class, or null.
    virtual std::shared_ptr<const Evaluators::ITargetEvaluatorData>
    FindData(std::type_index evaluatorType) = 0;

    template <class TEvaluator, class TData> std::shared_ptr<const TData> GetDataForEvaluatorType() {
        // The name is spelt out only for the message: every board asks for every rule's data.
        const char* evaluatorName = Evaluators::EvaluatorClassName<TEvaluator>::value;
        auto data = FindData(typeid(TEvaluator));
        if (data == nullptr)
            throw System::KeyNotFoundException(std::string("No key found for ") + evaluatorName);
        const bool ownType = data->EvaluatorType() == std::type_index(typeid(TEvaluator));
        auto typed = DataAs<TData>(std::move(data));
        if (typed == nullptr || !ownType)
            throw System::InvalidCastException(std::string("Mismatched evaluator/data types: ") +
                                               evaluatorName + ", " + TData::ClassName + " ");
        return typed;
    }
};

class ITargetValueOverriderSettingsDataProvider {
public:
    virtual ~ITargetValueOverriderSettingsDataProvider() = default;
    virtual std::shared_ptr<const Overriders::ITargetValueOverriderData>
    FindData(std::type_index overriderType) = 0;

    template <class TOverrider, class TData> std::shared_ptr<const TData> GetDataForOverriderType() {
        const char* overriderName = Overriders::OverriderClassName<TOverrider>::value;
        auto data = FindData(typeid(TOverrider));
        if (data == nullptr)
            throw System::KeyNotFoundException(std::string("No key found for ") + overriderName);
        const bool ownType = data->OverriderType() == std::type_index(typeid(TOverrider));
        auto typed = DataAs<TData>(std::move(data));
        if (typed == nullptr || !ownType)
            throw System::InvalidCastException(std::string("Mismatched overrider/data types: ") +
                                               overriderName + ", " + TData::ClassName + " ");
        return typed;
    }
};

// Over a sequence of data objects, keyed by the class each configures; a second object for one
// class is refused ("Duplicate key found for evaluator: ").
class TargetEvaluatorSettingsDataProvider final : public ITargetEvaluatorSettingsDataProvider {
public:
    explicit TargetEvaluatorSettingsDataProvider(
        const std::vector<std::shared_ptr<const Evaluators::ITargetEvaluatorData>>& data);
    std::shared_ptr<const Evaluators::ITargetEvaluatorData> FindData(std::type_index evaluatorType) override;

private:
    std::unordered_map<std::type_index, std::shared_ptr<const Evaluators::ITargetEvaluatorData>> dataMap_;
    // The same entries by the address of their class's name, which is one per class in the usual
    // case: found by comparing addresses before the map hashes the name.
    std::vector<std::pair<const char*, std::shared_ptr<const Evaluators::ITargetEvaluatorData>>> byName_;
};

class TargetValueOverriderSettingsDataProvider final : public ITargetValueOverriderSettingsDataProvider {
public:
    explicit TargetValueOverriderSettingsDataProvider(
        const std::vector<std::shared_ptr<const Overriders::ITargetValueOverriderData>>& data);
    std::shared_ptr<const Overriders::ITargetValueOverriderData>
    FindData(std::type_index overriderType) override;

private:
    std::unordered_map<std::type_index, std::shared_ptr<const Overriders::ITargetValueOverriderData>>
        dataMap_;
    std::vector<std::pair<const char*, std::shared_ptr<const Overriders::ITargetValueOverriderData>>> byName_;
};

// The provider of the settings asset: one data object from each data factory component, in
// component order; the provider over them is made on the first look-up.
class TargetEvaluatorSettingsDataProviderMono final : public ITargetEvaluatorSettingsDataProvider {
public:
    explicit TargetEvaluatorSettingsDataProviderMono(
        std::vector<std::shared_ptr<const EvaluatorDataFactory>> components)
        : components_(std::move(components)) {}
    // An empty result is read again next time.
    const std::vector<std::shared_ptr<const Evaluators::ITargetEvaluatorData>>& DataList();
    std::shared_ptr<const Evaluators::ITargetEvaluatorData> FindData(std::type_index evaluatorType) override;

private:
    std::vector<std::shared_ptr<const EvaluatorDataFactory>> components_;
    std::vector<std::shared_ptr<const Evaluators::ITargetEvaluatorData>> dataList_;
    std::unique_ptr<TargetEvaluatorSettingsDataProvider> internalSettingsDataProvider_;
};

class TargetValueOverriderSettingsDataProviderMono final : public ITargetValueOverriderSettingsDataProvider {
public:
    explicit TargetValueOverriderSettingsDataProviderMono(
        std::vector<std::shared_ptr<const OverriderDataFactory>> components)
        : components_(std::move(components)) {}
    const std::vector<std::shared_ptr<const Overriders::ITargetValueOverriderData>>& DataList();
    std::shared_ptr<const Overriders::ITargetValueOverriderData>
    FindData(std::type_index overriderType) override;

private:
    std::vector<std::shared_ptr<const OverriderDataFactory>> components_;
    std::vector<std::shared_ptr<const Overriders::ITargetValueOverriderData>> dataList_;
    std::unique_ptr<TargetValueOverriderSettingsDataProvider> internalSettingsDataProvider_;
};

// Build the rule lists in their fixed order; the first rule without its data stops the build.
class ITargetEvaluatorSettingsFactory {
public:
    virtual ~ITargetEvaluatorSettingsFactory() = default;
    virtual std::shared_ptr<TargetValueEvaluatorSettings> Create() = 0;
};

class ITargetValueOverriderSettingsFactory {
public:
    virtual ~ITargetValueOverriderSettingsFactory() = default;
    virtual std::shared_ptr<TargetValueOverriderSettings> Create() = 0;
};

class TargetEvaluatorSettingsFactory final : public ITargetEvaluatorSettingsFactory {
public:
    explicit TargetEvaluatorSettingsFactory(ITargetEvaluatorSettingsDataProvider& settingsDataProvider)
        : settingsDataProvider_(settingsDataProvider) {}
    std::shared_ptr<TargetValueEvaluatorSettings> Create() override;

private:
    ITargetEvaluatorSettingsDataProvider& settingsDataProvider_;
};

class TargetValueOverriderSettingsFactory final : public ITargetValueOverriderSettingsFactory {
public:
    explicit TargetValueOverriderSettingsFactory(
        ITargetValueOverriderSettingsDataProvider& settingsDataProvider)
        : settingsDataProvider_(settingsDataProvider) {}
    std::shared_ptr<TargetValueOverriderSettings> Create() override;

private:
    ITargetValueOverriderSettingsDataProvider& settingsDataProvider_;
};

} // namespace BoardEngine::TargetValueEvaluation
