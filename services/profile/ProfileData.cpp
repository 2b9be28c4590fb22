/*
 * Turns the back end's profile and avatar answers into records, maps those records to JSON, and
 * wraps them in Profile, whose getters give empty values for missing ones. ProfileData::FromDto
 * also converts the avatar inside it, and a Profile shares the record it is given instead of
 * copying it. Null objects stand in for missing data, so readers need fewer checks.
 */
#include "services/profile/ProfileData.h"

#include "services/cloud/api/CloudApiRecords.h"

namespace KorvaneModules::ProfileSynchronization {

void DescribeJson(JSON::RecordBuilder<AvatarFeatures>& r) {
    r.Name("KorvaneModules.ProfileSynchronization.AvatarFeatures").Field("frame", &AvatarFeatures::Frame);
}

void DescribeJson(JSON::RecordBuilder<Avatar>& r) {
    using JSON::NullOmissionOption;
    // An unset id, type or table is left out of the avatar's JSON instead of being written as
    // null.
    r.Name("KorvaneModules.ProfileSynchronization.Avatar")
        .Field("_id", &Avatar::Id, NullOmissionOption::AlwaysOmitNull)
        .Field("type", &Avatar::Type, NullOmissionOption::AlwaysOmitNull)
        .Field("features", &Avatar::Features, NullOmissionOption::AlwaysOmitNull);
}

void DescribeJson(JSON::RecordBuilder<ProfileData>& r) {
    r.Name("KorvaneModules.ProfileSynchronization.ProfileData")
        .Field("_id", &ProfileData::Id)
        .Field("name", &ProfileData::Name)
        .Field("avatar", &ProfileData::Avatar)
        .Field("country", &ProfileData::Country)
        .Field("userId", &ProfileData::UserId)
        .Field("deviceId", &ProfileData::DeviceId)
        .Field("publicData", &ProfileData::PublicData)
        .Field("lastActiveAt", &ProfileData::LastActiveAt);
}

const std::shared_ptr<const AvatarFeatures>& AvatarFeatures::Null() {
    static const std::shared_ptr<const AvatarFeatures> instance = std::make_shared<AvatarFeatures>();
    return instance;
}

const std::shared_ptr<Avatar>& Avatar::Null() {
    // Built on the first call and then shared by every avatar-less profile. The object is not
    // const, so it must not be written to: a change would show in all of them.
    static const std::shared_ptr<Avatar> instance = [] {
        auto avatar = std::make_shared<Avatar>();
        avatar->Id = "";
        avatar->Type = "";
        avatar->Features = Hashtable();
        return avatar;
    }();
    return instance;
}

std::shared_ptr<Avatar> Avatar::FromDto(const KorvaneCloud::Api::AvatarDTO* dto) {
    if (dto == nullptr) return Null();
    auto avatar = std::make_shared<Avatar>();
    avatar->Id = dto->Value;
    avatar->Type = dto->Type;
    avatar->Features = dto->Features.value_or(Hashtable());
    // Without a table DefaultFeatures stays null, and GetDefaultFeatures falls back to the null
    // features.
    if (dto->Features) {
        try {
            if (auto features =
                    JsonSerializer::HashtableToObject<AvatarFeatures>(JSON::Value(*dto->Features)))
                avatar->DefaultFeatures = std::move(features);
        } catch (const std::exception&) {
            // A frame that is no text: the avatar keeps its table and reports no frame.
        }
    }
    return avatar;
}

std::shared_ptr<ProfileData> ProfileData::FromDto(const KorvaneCloud::Api::ProfileDTO& dto) {
    auto data = std::make_shared<ProfileData>();
    data->Id = dto.Id;
    data->Name = dto.UserName;
    data->Avatar = Avatar::FromDto(dto.Avatar.get());
    data->Country = dto.Country;
    data->UserId = dto.UserId;
    data->DeviceId = dto.DeviceId;
    data->PublicData = dto.PublicData.value_or(Hashtable());
    data->LastActiveAt = dto.LastActiveAt;
    return data;
}

std::shared_ptr<ProfileData> ProfileData::MakeNullRecord() {
    auto data = std::make_shared<ProfileData>();
    data->Id = data->Name = data->Country = data->UserId = data->DeviceId = data->LastActiveAt = "";
    data->Avatar = Avatar::Null();
    data->PublicData = Hashtable();
    return data;
}

Profile::Profile(std::shared_ptr<ProfileData> data)
    : data_(data ? std::move(data) : ProfileData::MakeNullRecord()) {}

const Hashtable& Profile::PublicData() const {
    // Works in a const method because data_ points to a non-const record. Filling the table in the
    // record gives the returned reference something lasting to refer to.
    if (!data_->PublicData) data_->PublicData.emplace();
    return *data_->PublicData;
}

std::string Profile::ToString() const {
    if (Id().empty() || Name().empty()) return "Invalid profile";
    // Name "Ann" with id "42" gives 'Ann (ID: 42)', quotes included.
    return "'" + Name() + " (ID: " + Id() + ")'";
}

const std::shared_ptr<IProfile>& Profile::Null() {
    static const std::shared_ptr<IProfile> instance =
        std::make_shared<Profile>(ProfileData::MakeNullRecord());
    return instance;
}

bool Profile::IsValid(const std::shared_ptr<IProfile>& profile) {
    // The id test is needed besides the address test: a Profile built over its own null record is
    // a different object from Null() but has no id.
    return profile && profile != Null() && !profile->Id().empty();
}

} // namespace KorvaneModules::ProfileSynchronization
