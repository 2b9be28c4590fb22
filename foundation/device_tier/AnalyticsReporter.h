#pragma once

#include "core/analytics/IAnalytics.h"
#include "foundation/device_tier/DeviceTier.h"

#include <memory>

namespace KorvaneModules::TieredPerformance {

// The "deviceTierSelected" event as analytics logs it: six required parameters.
class DeviceTierSelectedAnalyticsEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "deviceTierSelected";
    explicit DeviceTierSelectedAnalyticsEvent(DeviceTierSelectedEvent values) : values(std::move(values)) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    const DeviceTierSelectedEvent values;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    explicit AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void ReportDeviceTierSelected(const Tier& tier, const std::string& rawModel) override;
    // A "passmarkDatabaseError" client error with the table's file name as its first data value.
    void ReportDatabaseError(const std::string& fileName, const std::exception& failure) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

} // namespace KorvaneModules::TieredPerformance
