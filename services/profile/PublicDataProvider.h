#pragma once

#include "core/json/Value.h"

#include <memory>

namespace KorvaneModules::ProfileSynchronization {

// Builds the local player's public data afresh.
class IPublicDataCreator {
public:
    virtual ~IPublicDataCreator() = default;
    virtual JSON::Hashtable Create() = 0;
};

class IPublicDataProvider {
public:
    virtual ~IPublicDataProvider() = default;
    // A second creator replaces the first.
    virtual void RegisterDataCreator(std::shared_ptr<IPublicDataCreator> creator) = 0;
    virtual void RecreateData() = 0;
    // The same table until the next RecreateData.
    virtual const JSON::Hashtable& GetCachedData() = 0;
};

class PublicDataProvider final : public IPublicDataProvider {
public:
    void RegisterDataCreator(std::shared_ptr<IPublicDataCreator> creator) override {
        creator_ = std::move(creator);
    }
    void RecreateData() override { cached_ = creator_ ? creator_->Create() : JSON::Hashtable(); }
    const JSON::Hashtable& GetCachedData() override { return cached_; }

private:
    std::shared_ptr<IPublicDataCreator> creator_;
    JSON::Hashtable cached_;
};

} // namespace KorvaneModules::ProfileSynchronization
