#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "services/cloud/request/AuthenticationMode.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::KorvaneCloud::Synchronization {

// How often a synchronizable runs: once per start, or in every synchronization, also those started
// on return to the foreground.
enum class SynchronizationFrequency : std::int32_t { Once = 0, Resume = 1 };

// One participant of a cloud synchronization pass.
class ICloudSynchronizable {
public:
    virtual ~ICloudSynchronizable() = default;
    virtual RequestManagement::AuthenticationMode GetAuthenticationMode() = 0;
    virtual SynchronizationFrequency GetSynchronizationFrequency() = 0;
    // Runs the synchronizable's part of a pass; what it puts in `result` is handed to OnNewData.
    virtual Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) = 0;
    virtual void OnNewData(std::shared_ptr<void> data) = 0;
};

// The registry the passes run over (higher priority first within an authentication mode).
class ICloudSynchronizer {
public:
    virtual ~ICloudSynchronizer() = default;
    virtual void Register(std::shared_ptr<ICloudSynchronizable> synchronizable, std::int32_t priority) = 0;
};

} // namespace KorvaneModules::KorvaneCloud::Synchronization
