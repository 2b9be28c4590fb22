#pragma once

#include "core/json/Record.h"

#include <string>

namespace KorvaneModules::RewardInjection::Features {

// Data types are the records' JSON descriptors: the walk, the copies and the registry all read
// records through them.
using DataType = const KorvaneModules::JSON::TypeDescriptor*;

// Whether `type` is `base` or a record derived from it.
bool IsSameOrDerived(DataType type, DataType base);

class IRewardInjectionFeatureDescriptor {
public:
    virtual ~IRewardInjectionFeatureDescriptor() = default;
    virtual const std::string& FeatureId() const = 0;
    virtual DataType ConfigType() const = 0;
    virtual DataType MetaDataType() const = 0;
    virtual bool HandlesType(DataType type) const = 0;
};

// One per feature id, shared by everything that serves the feature, so a type registered later
// is seen by objects made earlier.
class RewardInjectionFeatureDescriptor final : public IRewardInjectionFeatureDescriptor {
public:
    explicit RewardInjectionFeatureDescriptor(std::string featureId) : featureId_(std::move(featureId)) {}
    const std::string& FeatureId() const override { return featureId_; }
    DataType ConfigType() const override { return configType_; }
    DataType MetaDataType() const override { return metaDataType_; }
    bool HandlesType(DataType type) const override;
    void SetConfigType(DataType type) { configType_ = type; }
    void SetMetaDataType(DataType type) { metaDataType_ = type; }

private:
    std::string featureId_;
    DataType configType_ = nullptr;
    DataType metaDataType_ = nullptr;
};

} // namespace KorvaneModules::RewardInjection::Features
