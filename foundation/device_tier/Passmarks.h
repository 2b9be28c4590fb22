#pragma once

#include "base/logging/ILogCategory.h"
#include "foundation/device_tier/TieredPerformanceConfig.h"
#include "platform/system/Exceptions.h"

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::TieredPerformance {

class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("TieredPerformance") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

class IFileReader {
public:
    virtual ~IFileReader() = default;
    // The text of the resource, or none.
    virtual std::optional<std::string> ReadFileContent(const std::string& fileName) = 0;
};

// Reads from the engine's resources. Table names come from server configuration, so a name must
// be a plain relative resource path: nothing absolute, no "..", no backslashes.
class EngineFileReader final : public IFileReader {
public:
    std::optional<std::string> ReadFileContent(const std::string& fileName) override;
    static bool IsSafeResourceName(const std::string& fileName);
};

// How the package reports its failures and decisions; the composition binds it to analytics.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportDeviceTierSelected(const Tier& tier, const std::string& rawModel) = 0;
    // A score table that could not be read ("passmarkDatabaseError").
    virtual void ReportDatabaseError(const std::string& fileName, const std::exception& failure) = 0;
};

class PassmarkDatabaseException : public System::Exception {
public:
    using System::Exception::Exception;
};

struct PassmarkDatabaseDeserializer {
    // Raises PassmarkDatabaseException with the table's message on any fault.
    static std::map<std::string, std::int32_t>
    Deserialize(const std::string& fileName, const std::optional<std::string>& databaseFileContent);
};

class IPassmarksDatabase {
public:
    virtual ~IPassmarksDatabase() = default;
    // -1 when the model is not in the table.
    virtual std::int32_t GetPassmark(const std::string& rawModel) const = 0;
    virtual const std::map<std::string, std::int32_t>& GetAllPassmarks() const = 0;
    virtual const Config::IPassmarkDatabaseConfiguration& GetConfiguration() const = 0;
};

// One score table, read and checked at construction; a faulty table is reported and empty.
class PassmarksDatabase final : public IPassmarksDatabase {
public:
    PassmarksDatabase(Config::PassmarkDatabaseConfiguration configuration, IFileReader& reader,
                      IAnalyticsReporter& analytics);
    std::int32_t GetPassmark(const std::string& rawModel) const override;
    const std::map<std::string, std::int32_t>& GetAllPassmarks() const override { return passmarks_; }
    const Config::IPassmarkDatabaseConfiguration& GetConfiguration() const override { return configuration_; }

private:
    Config::PassmarkDatabaseConfiguration configuration_;
    std::map<std::string, std::int32_t> passmarks_;
};

struct DevicePassmarkQueryResult {
    std::int32_t Passmark = -1;
    std::int32_t LowThreshold = -1;
    std::int32_t HighThreshold = -1;
    std::string DatabaseName = "None";
};

class IPassmarkTierSelector {
public:
    virtual ~IPassmarkTierSelector() = default;
    virtual Tier SelectTier(const std::string& rawModel) = 0;
};

class PassmarkTierSelector final : public IPassmarkTierSelector {
public:
    explicit PassmarkTierSelector(std::vector<std::shared_ptr<IPassmarksDatabase>> databases)
        : databases_(std::move(databases)) {}
    Tier SelectTier(const std::string& rawModel) override;
    DevicePassmarkQueryResult GetPassmark(const std::string& rawModel) const;

private:
    std::vector<std::shared_ptr<IPassmarksDatabase>> databases_;
};

class IFallbackDatabase {
public:
    virtual ~IFallbackDatabase() = default;
    virtual const std::map<std::string, std::string>& GetRawModelsToTiers() const = 0;
};

// The model table "RawModelToTier": models straight to "low" or "high"; optional.
class FallbackDatabase final : public IFallbackDatabase {
public:
    explicit FallbackDatabase(IFileReader& reader);
    const std::map<std::string, std::string>& GetRawModelsToTiers() const override { return table_; }

private:
    std::map<std::string, std::string> table_;
};

class IFallbackTierSelector {
public:
    virtual ~IFallbackTierSelector() = default;
    virtual Tier::TierType SelectTier(const std::string& rawModel) = 0;
};

class FallbackTierSelector final : public IFallbackTierSelector {
public:
    explicit FallbackTierSelector(std::shared_ptr<IFallbackDatabase> database)
        : database_(std::move(database)) {}
    Tier::TierType SelectTier(const std::string& rawModel) override;

private:
    std::shared_ptr<IFallbackDatabase> database_;
};

} // namespace KorvaneModules::TieredPerformance
