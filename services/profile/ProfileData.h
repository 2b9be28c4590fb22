#pragma once

#include "core/json/Record.h"
#include "core/json/Value.h"
#include "services/cloud/request/ReturnCode.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::KorvaneCloud::Api {
struct AvatarDTO;
struct ProfileDTO;
} // namespace KorvaneModules::KorvaneCloud::Api

namespace KorvaneModules::ProfileSynchronization {

using JSON::Hashtable;

struct AvatarFeatures {
    // The avatar frame's id.
    std::string Frame;

    static const std::shared_ptr<const AvatarFeatures>& Null();
};
void DescribeJson(JSON::RecordBuilder<AvatarFeatures>& r);

struct Avatar {
    std::optional<std::string> Id;
    std::optional<std::string> Type;
    std::optional<Hashtable> Features;
    // Not stored: an avatar read back from stored JSON reports the null features.
    std::shared_ptr<const AvatarFeatures> DefaultFeatures;

    const AvatarFeatures& GetDefaultFeatures() const {
        return DefaultFeatures ? *DefaultFeatures : *AvatarFeatures::Null();
    }
    // Ids and type empty, features an empty table.
    static const std::shared_ptr<Avatar>& Null();
    // The wire form ("value" holds the id); none gives the null avatar.
    static std::shared_ptr<Avatar> FromDto(const KorvaneCloud::Api::AvatarDTO* dto);
};
void DescribeJson(JSON::RecordBuilder<Avatar>& r);

// A player's public profile as the back end keeps it.
struct ProfileData {
    std::optional<std::string> Id;
    std::optional<std::string> Name;
    std::shared_ptr<Avatar> Avatar;
    std::optional<std::string> Country;
    std::optional<std::string> UserId;
    std::optional<std::string> DeviceId;
    std::optional<Hashtable> PublicData;
    std::optional<std::string> LastActiveAt;

    static std::shared_ptr<ProfileData> FromDto(const KorvaneCloud::Api::ProfileDTO& dto);
    // Every text empty, the null avatar, an empty public-data table.
    static std::shared_ptr<ProfileData> MakeNullRecord();
};
void DescribeJson(JSON::RecordBuilder<ProfileData>& r);

class IProfile {
public:
    virtual ~IProfile() = default;
    virtual std::string Id() const = 0;
    virtual std::string Name() const = 0;
    virtual std::shared_ptr<Avatar> GetAvatar() const = 0;
    virtual std::string Country() const = 0;
    virtual const Hashtable& PublicData() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::string DeviceId() const = 0;
    // The record itself: changing it changes the profile.
    virtual std::shared_ptr<ProfileData> GetProfileData() const = 0;
    virtual std::string ToString() const = 0;
};

class Profile final : public IProfile {
public:
    explicit Profile(std::shared_ptr<ProfileData> data);

    std::string Id() const override { return data_->Id.value_or(""); }
    std::string Name() const override { return data_->Name.value_or(""); }
    std::shared_ptr<Avatar> GetAvatar() const override {
        return data_->Avatar ? data_->Avatar : Avatar::Null();
    }
    std::string Country() const override { return data_->Country.value_or(""); }
    const Hashtable& PublicData() const override;
    std::string UserId() const override { return data_->UserId.value_or(""); }
    std::string DeviceId() const override { return data_->DeviceId.value_or(""); }
    std::shared_ptr<ProfileData> GetProfileData() const override { return data_; }
    std::string ToString() const override;

    // The part of the public data a feature keeps under `key`, converted to T; none when absent.
    template <class T> std::shared_ptr<T> GetPublicData(const std::string& key) const;

    // One shared profile over the null record.
    static const std::shared_ptr<IProfile>& Null();
    // Not the shared null profile, and with an id.
    static bool IsValid(const std::shared_ptr<IProfile>& profile);

private:
    std::shared_ptr<ProfileData> data_;
};

// The outcome of one profile request.
struct ProfileRequestResult {
    std::shared_ptr<IProfile> Profile = ProfileSynchronization::Profile::Null();
    KorvaneCloud::RequestManagement::ReturnCode ReturnCode{};
    std::string ErrorInfo;
    bool WasSuccessful() const { return static_cast<std::int32_t>(ReturnCode) >= 0; }
};

} // namespace KorvaneModules::ProfileSynchronization

#include "core/json/JsonSerializer.h"

namespace KorvaneModules::ProfileSynchronization {

template <class T> std::shared_ptr<T> Profile::GetPublicData(const std::string& key) const {
    const JSON::Value* value = PublicData().Find(key);
    if (value == nullptr) return nullptr;
    return JsonSerializer::HashtableToObject<T>(*value);
}

} // namespace KorvaneModules::ProfileSynchronization
