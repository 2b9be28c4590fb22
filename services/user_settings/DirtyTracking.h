#pragma once

#include "core/json/Value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Korvane {

// The text a provider's table is checksummed by: every leaf as its key path, its kind and its
// value, and every container with its kind and size. So a renamed key, 5 turned into "5", or an
// empty list turned into an empty object all change it. One walk with an explicit stack, no
// sorting; stable within a run, which is all the checksums need.
class IPersistableStateAsString {
public:
    virtual ~IPersistableStateAsString() = default;
    virtual std::string CreateString(const KorvaneModules::JSON::Value& table) = 0;
};

class PersistableStateAsString final : public IPersistableStateAsString {
public:
    std::string CreateString(const KorvaneModules::JSON::Value& table) override;
};

class IDirtyTracking {
public:
    virtual ~IDirtyTracking() = default;
    virtual void RecalculateState(const std::string& name, const KorvaneModules::JSON::Value& table) = 0;
    // Throws for a name never recalculated.
    virtual bool IsDirty(const std::string& name) const = 0;
    // The state last recalculated is written: it is clean until it changes again.
    virtual void MarkSaved(const std::string& name) = 0;
};

// Per provider, the MD5 checksum of its last seen canonical text; dirty when there was none or it
// changed, and so until it is marked saved, so that a write that failed is tried again.
class DirtyTrackingUsingMd5 final : public IDirtyTracking {
public:
    explicit DirtyTrackingUsingMd5(std::shared_ptr<IPersistableStateAsString> asString);
    void RecalculateState(const std::string& name, const KorvaneModules::JSON::Value& table) override;
    bool IsDirty(const std::string& name) const override;
    void MarkSaved(const std::string& name) override;
    // Bytes hashed since construction.
    std::uint64_t BytesHashed() const { return bytesHashed_; }

private:
    struct Entry {
        std::array<std::uint8_t, 16> checksum{};
        bool dirty = true;
    };
    std::shared_ptr<IPersistableStateAsString> asString_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t bytesHashed_ = 0;
};

} // namespace Korvane
