/*
 * Declares the three boot contexts and the pieces that tell them apart: a source of the running
 * version, a store for the last booted one and a service that compares them. The service reaches
 * both through interfaces, so it can run without the prefs or a real bundle.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::BootProfiler {

// The report carries the ToString text rather than the number, so a changed text changes the
// reported data.
enum class Context : std::int32_t { FirstInstall = 0, VersionChange = 1, SameVersion = 2 };
const char* ToString(Context context);

class ICurrentVersionProvider {
public:
    virtual ~ICurrentVersionProvider() = default;
    virtual std::string Value() = 0;
};

// The app's bundle version text.
class CurrentVersionProvider : public ICurrentVersionProvider {
public:
    std::string Value() override;
};

// HasValue tells a missing entry from a stored one; GetContext asks it before reading Value.
class ILastBootedVersionStore {
public:
    virtual ~ILastBootedVersionStore() = default;
    virtual bool HasValue() = 0;
    virtual std::string Value() = 0;
    virtual void SetValue(const std::string& value) = 0;
};

// A plain engine prefs entry, unhashed and unsigned, written through at once.
class LastBootedVersionStorage : public ILastBootedVersionStore {
public:
    static constexpr const char* Key = "BootProfiler.LastBootedVersion";
    bool HasValue() override;
    std::string Value() override;
    void SetValue(const std::string& value) override;
};

class IBootContextService {
public:
    virtual ~IBootContextService() = default;
    virtual Context GetContext() = 0;
    // After this, GetContext answers SameVersion until the running version differs from the stored
    // one.
    virtual void MarkCurrentVersionBooted() = 0;
};

class BootContextService : public IBootContextService {
public:
    BootContextService(std::shared_ptr<ILastBootedVersionStore> lastBootedVersionStore,
                       std::shared_ptr<ICurrentVersionProvider> currentVersionProvider)
        : lastBootedVersionStore_(std::move(lastBootedVersionStore)),
          currentVersionProvider_(std::move(currentVersionProvider)) {}
    Context GetContext() override;
    void MarkCurrentVersionBooted() override;

private:
    std::shared_ptr<ILastBootedVersionStore> lastBootedVersionStore_;
    std::shared_ptr<ICurrentVersionProvider> currentVersionProvider_;
};

} // namespace KorvaneModules::BootProfiler
