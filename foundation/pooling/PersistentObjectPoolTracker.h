/*
 * Counts how many pooled instances are created and destroyed, but only while tracking is switched
 * on. The status object holds the switch, and the tracker asks it on each record call, so
 * switching takes effect at once. Pools write through one interface and readers look at the counts
 * through another, both served by the same tracker object.
 */
#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::PersistentObjectPooling {

class IPersistentObjectPoolTrackingStatus {
public:
    virtual ~IPersistentObjectPoolTrackingStatus() = default;
    virtual Engine::Signal<>& TrackingStarted() = 0;
    virtual bool IsTracking() const = 0;
    virtual void StartTracking() = 0;
    virtual void StopTracking() = 0;
};

class PersistentObjectPoolTrackingStatus final : public IPersistentObjectPoolTrackingStatus {
public:
    Engine::Signal<>& TrackingStarted() override { return trackingStarted_; }
    bool IsTracking() const override { return isTracking_; }
    void StartTracking() override {
        // Set before the signal is raised, so a listener that asks IsTracking() already gets true.
        // Starting again while tracking raises the signal again.
        isTracking_ = true;
        trackingStarted_.Raise();
    }
    // Raises no signal and keeps the counts gathered so far.
    void StopTracking() override { isTracking_ = false; }

private:
    bool isTracking_ = false;
    Engine::Signal<> trackingStarted_;
};

// A destruction lowers the first count and raises the second: three creations and one destruction
// leave 2 and 1.
struct PersistentObjectPoolTrackingData {
    std::int32_t instanceCount = 0;
    std::int32_t destroyedAmount = 0;
};

// Pool id -> template name -> counts.
using PoolTrackingDataMap = std::map<std::string, std::map<std::string, PersistentObjectPoolTrackingData>>;

class IPersistentObjectPoolTracker {
public:
    virtual ~IPersistentObjectPoolTracker() = default;
    virtual void RecordInstanceCreated(const std::string& poolId,
                                       const Engine::GameObject& objectTemplate) = 0;
    virtual void RecordInstanceDestroyed(const std::string& poolId,
                                         const Engine::GameObject& objectTemplate) = 0;
    virtual void ClearRecords() = 0;
};

class IPersistentObjectPoolTrackingDataMap {
public:
    virtual ~IPersistentObjectPoolTrackingDataMap() = default;
    virtual const PoolTrackingDataMap& PoolNameToTrackingDataMap() const = 0;
};

// Counts creations and destructions per pool and template name while tracking is on.
class PersistentObjectPoolTracker final : public IPersistentObjectPoolTracker,
                                          public IPersistentObjectPoolTrackingDataMap {
public:
    explicit PersistentObjectPoolTracker(std::shared_ptr<IPersistentObjectPoolTrackingStatus> trackingStatus)
        : trackingStatus_(std::move(trackingStatus)) {}

    void RecordInstanceCreated(const std::string& poolId, const Engine::GameObject& objectTemplate) override;
    void RecordInstanceDestroyed(const std::string& poolId,
                                 const Engine::GameObject& objectTemplate) override;
    // After clearing, the destruction of an older instance is ignored until a creation makes a new
    // record for its template.
    void ClearRecords() override { map_.clear(); }
    // Refers to the live map, so a reader sees later changes; copy it for a fixed snapshot.
    const PoolTrackingDataMap& PoolNameToTrackingDataMap() const override { return map_; }

private:
    std::shared_ptr<IPersistentObjectPoolTrackingStatus> trackingStatus_;
    PoolTrackingDataMap map_;
};

} // namespace KorvaneModules::PersistentObjectPooling
