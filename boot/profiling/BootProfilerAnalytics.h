/*
 * Declares the boot report's sender and the small sources it draws on: a session id, a branch
 * name, download figures and the boot context. BootProfilerAnalytics receives each of them through
 * an interface and asks them when an event is built, so tests can supply fixed values and look at
 * the result of CreateEvent without sending it.
 */
#pragma once

#include "boot/profiling/BootContext.h"
#include "boot/profiling/BootProfilerEvent.h"
#include "boot/profiling/BootProfilerSample.h"
#include "boot/profiling/DownloadsMonitoring.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::BootProfiler {

// The game's extra report properties, in the caller's order.
using BootProperties = System::OrderedMap<std::string, std::string>;

class IBootSessionID {
public:
    virtual ~IBootSessionID() = default;
    virtual std::string GetSessionID() = 0;
};

// A new random id per run, made when the boot-flow systems are composed.
class BootSessionID : public IBootSessionID {
public:
    BootSessionID();
    // The id is fixed in the constructor, so every event built with this object carries the same
    // one.
    std::string GetSessionID() override { return sessionId_; }

private:
    std::string sessionId_;
};

class IBranchNameReader {
public:
    virtual ~IBranchNameReader() = default;
    virtual std::string GetBranchName() = 0;
};

// The built-in text the build writes with the name of its source branch; empty without one.
class BranchNameReader : public IBranchNameReader {
public:
    // A resource path for Resources::Load; it has to match the place where the build puts the
    // text.
    static constexpr const char* FileName = "BootProfiling/BranchName";
    std::string GetBranchName() override;
};

class IBootProfilerAnalytics {
public:
    virtual ~IBootProfilerAnalytics() = default;
    // The containers may include null entries, which are skipped.
    virtual void Log(std::int32_t readyToPlayMinusNetworkMs,
                     const std::vector<std::shared_ptr<SamplesContainer>>& samplesContainers,
                     const BootProperties& properties) = 0;
};

class BootProfilerAnalytics : public IBootProfilerAnalytics {
public:
    BootProfilerAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics,
                          std::shared_ptr<IBootSessionID> bootSessionID,
                          std::shared_ptr<IDownloadsMonitoring> downloadsMonitoring,
                          std::shared_ptr<IBranchNameReader> branchNameReader,
                          std::shared_ptr<IBootContextService> bootContextService);

    void Log(std::int32_t readyToPlayMinusNetworkMs,
             const std::vector<std::shared_ptr<SamplesContainer>>& samplesContainers,
             const BootProperties& properties) override;

    // The event the report sends (exposed for the report's own tests).
    std::shared_ptr<BootProfilerEvent>
    CreateEvent(std::int32_t readyToPlayMinusNetworkMs,
                const std::vector<std::shared_ptr<SamplesContainer>>& samplesContainers,
                const BootProperties& properties);

private:
    // Used only by Log; CreateEvent does not touch it.
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<IBootSessionID> bootSessionID_;
    // Its watch may still be running when the report is made, in which case the time so far is
    // included.
    std::shared_ptr<IDownloadsMonitoring> downloadsMonitoring_;
    std::shared_ptr<IBranchNameReader> branchNameReader_;
    // Only read here. BootProfiler holds the same object and marks the version once Log has
    // returned.
    std::shared_ptr<IBootContextService> bootContextService_;
    BootProfilerEventFactory eventFactory_;
};

} // namespace KorvaneModules::BootProfiler
