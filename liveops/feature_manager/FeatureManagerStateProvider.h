#pragma once

#include "liveops/feature_manager/FeatureManagerRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::FeatureManager {

class IFeatureTypeHandler;

// What the saved state's merge and repair ask of the instance merger, the handler hooks, the
// analytics and the manager's handler list. The feature manager's builder supplies it once.
class IFeatureStateMergeServices {
public:
    virtual ~IFeatureStateMergeServices() = default;

    virtual std::vector<std::shared_ptr<IFeatureTypeHandler>> GetAllFeatureHandlers() = 0;
    virtual bool AllowsMultipleInstances(const std::shared_ptr<IFeatureTypeHandler>& handler) = 0;
    // The handler's own state records (null: none).
    virtual const JSON::TypeDescriptor*
    InstanceStateType(const std::shared_ptr<IFeatureTypeHandler>& handler) = 0;
    virtual const JSON::TypeDescriptor*
    TypeStateType(const std::shared_ptr<IFeatureTypeHandler>& handler) = 0;

    // May change both sides' instance lists; throws what the merger throws.
    virtual std::vector<std::shared_ptr<DataClasses::ActivatedFeatureInstanceData>>
    MergeMultiple(const std::shared_ptr<IFeatureTypeHandler>& handler, DataClasses::FeatureTypeData& current,
                  DataClasses::FeatureTypeData& cloud) = 0;
    virtual std::shared_ptr<DataClasses::ActivatedFeatureInstanceData>
    MergeSingle(const std::shared_ptr<IFeatureTypeHandler>& handler,
                const std::shared_ptr<DataClasses::ActivatedFeatureInstanceData>& current,
                const std::shared_ptr<DataClasses::ActivatedFeatureInstanceData>& cloud) = 0;
    virtual std::shared_ptr<DataClasses::FeatureTypeCustomData>
    NewFeatureTypeCustomData(const std::shared_ptr<IFeatureTypeHandler>& handler) = 0;
    virtual void MergeFeatureTypeState(const std::shared_ptr<IFeatureTypeHandler>& handler,
                                       std::shared_ptr<DataClasses::FeatureTypeCustomData>& toMerge,
                                       const std::shared_ptr<DataClasses::FeatureTypeCustomData>& current,
                                       const std::shared_ptr<DataClasses::FeatureTypeCustomData>& cloud) = 0;

    virtual void LogFixedIncompatibleFeatureDataTypes(const DataClasses::FeatureTypeData& typeData,
                                                      const std::string& reason,
                                                      const std::string& expectedTypeName) = 0;
    virtual void LogCleanedInvalidFeatureState(const std::string& stackTrace,
                                               const std::shared_ptr<IFeatureTypeHandler>& handler,
                                               const DataClasses::ActivatedFeatureInstanceData& first,
                                               const DataClasses::ActivatedFeatureInstanceData& second,
                                               const DataClasses::ActivatedFeatureInstanceData* merged) = 0;
};

// The merge of another device's "fmps" into this one's and the repair of stored classes that no
// longer match their handlers. Both work on copies and change the state only when they succeed.
class FeatureManagerStateMerging {
public:
    // Shared by every state; set once at start-up. None: merges only take over the id lists and
    // unknown types, and nothing is repaired.
    static void Initialize(std::shared_ptr<IFeatureStateMergeServices> services);
    static std::shared_ptr<IFeatureStateMergeServices> Services();

    // `local` takes `newest` merged in; a failing type merge is passed on, with the id lists and
    // the types merged before it kept and that type left as it was.
    static void MergeFromOther(FeatureManagerPersistableState& local,
                               const FeatureManagerPersistableState& newest);
    static void CleanStateIfInvalid(FeatureManagerPersistableState& state);

    // The legacy "dfp" folded into "df" at start-up: the distinct "df" ids in their order, then the
    // "dfp" ids not among them; "dfp" is left empty. Nothing is saved.
    static void FoldPermanentDeactivated(FeatureManagerPersistableState& state);
    // Both lists, index by index, local first, each id once.
    static std::vector<std::string> Interleave(const std::vector<std::string>& local,
                                               const std::vector<std::string>& cloud);
    static std::shared_ptr<IFeatureTypeHandler> GetHandler(IFeatureStateMergeServices& services,
                                                           const std::string& featureType);
    // A copy that shares no record with `state` (the live state objects are shared).
    static FeatureManagerPersistableState Copy(const FeatureManagerPersistableState& state);
};

class IFeatureManagerStateProvider {
public:
    virtual ~IFeatureManagerStateProvider() = default;
    // The live "fmps" record of the store; every caller changes that one object.
    virtual std::shared_ptr<FeatureManagerPersistableState> Get() = 0;
    virtual void Save() = 0;
    virtual void CleanStateIfInvalid() = 0;
};

class FeatureManagerStateProvider final : public IFeatureManagerStateProvider {
public:
    explicit FeatureManagerStateProvider(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}

    std::shared_ptr<FeatureManagerPersistableState> Get() override;
    void Save() override;
    void CleanStateIfInvalid() override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

} // namespace KorvaneModules::FeatureManager
