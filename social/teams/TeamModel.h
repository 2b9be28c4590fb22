/*
 * Models a team and its members in two layers: plain records, read from JSON or from server
 * answers, and interfaces that read those records. TeamFactory wraps a shared TeamData in a Team,
 * and each TeamUser pairs a member's record with the team it belongs to, so that questions about
 * the team go on to that object. The wrappers hold the records by shared pointer, so a change to a
 * team's record shows in each Team over it. Missing texts come out of the getters as empty
 * strings, and an empty team id is what marks "no team".
 */
#pragma once

#include "base/logging/ILogCategory.h"
#include "core/json/Record.h"
#include "core/json/Value.h"
#include "economy/game_items/GameItemAmount.h"
#include "services/profile/ProfileData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::KorvaneCloud::Api {
// Declared only, which is enough for the references taken by the two FromDto functions; code that
// builds or reads one of these needs its full definition.
struct TeamDTO;
struct TeamUserDTO;
} // namespace KorvaneModules::KorvaneCloud::Api

namespace KorvaneModules::Teams {

using JSON::Hashtable;
using ProfileSynchronization::Avatar;
using ProfileSynchronization::IProfile;
using ProfileSynchronization::ProfileData;

class TeamsLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    TeamsLogCategory() : NamedLogCategory("Teams") {}
    // The instance is built on the first call and lives until the program ends. The language makes
    // that first construction thread-safe.
    static const TeamsLogCategory& Instance() {
        static const TeamsLogCategory instance;
        return instance;
    }
};

// The texts held by the Type fields below. The closed checks test for CLOSED alone, so an empty or
// unknown type counts as not closed.
struct TeamTypes {
    static constexpr const char* OPEN = "open";
    static constexpr const char* CLOSED = "closed";
};

// A team member as the server sends it: a public profile with the member's team counters.
struct TeamUserData : ProfileData {
    std::int32_t Score = 0;
    std::int32_t Helps = 0;

    // Score 0; an empty table for missing public data.
    static std::shared_ptr<TeamUserData> CreateFromProfileData(const ProfileData& profile);
    // Counters below 0 read as 0: team answers are outside input.
    static std::shared_ptr<TeamUserData> FromDto(const KorvaneCloud::Api::TeamUserDTO& dto);
};
void DescribeJson(JSON::RecordBuilder<TeamUserData>& r);

// The team record; its JSON is the device copy of the player's team.
struct TeamData {
    static constexpr std::int32_t MAX_MEMBER_COUNT = 30;
    // The keys do not always follow the C++ names: Id is "_id", MemberCount is "membersCount" and
    // WeeklyHelps is "helps". Take a key from here rather than deriving it from a field.
    static constexpr const char* ID_PROPERTY_NAME = "_id";
    static constexpr const char* NAME_PROPERTY_NAME = "name";
    static constexpr const char* DESCRIPTION_PROPERTY_NAME = "description";
    static constexpr const char* TYPE_PROPERTY_NAME = "type";
    static constexpr const char* BANNER_PROPERTY_NAME = "banner";
    static constexpr const char* REQUIRED_LEVEL_PROPERTY_NAME = "requiredLevel";
    static constexpr const char* OWNER_PROPERTY_NAME = "owner";
    static constexpr const char* MEMBERS_PROPERTY_NAME = "members";
    static constexpr const char* MEMBER_COUNT_PROPERTY_NAME = "membersCount";
    static constexpr const char* COUNTRY_PROPERTY_NAME = "country";
    static constexpr const char* SCORE_PROPERTY_NAME = "score";
    static constexpr const char* WEEKLY_HELPS_PROPERTY_NAME = "helps";
    static constexpr const char* SETTINGS_PROPERTY_NAME = "settings";

    // Optional, so the record can tell a missing text from an empty one. Team's getters turn both
    // into an empty string; code that needs the difference has to look at the record through
    // GetData().
    std::optional<std::string> Id;
    std::optional<std::string> Name;
    std::optional<std::string> Description;
    std::optional<std::string> Type;
    std::optional<std::string> Banner;
    std::int32_t RequiredLevel = 0;
    std::optional<std::string> OwnerId;
    // Can be missing as well as empty, so test it before reading. MemberCount is stored on its own
    // and nothing in this record ties it to the size of this list.
    std::optional<std::vector<TeamUserData>> Members;
    std::int32_t MemberCount = 0;
    std::optional<std::string> Country;
    std::int32_t Score = 0;
    std::int32_t WeeklyHelps = 0;
    std::optional<Hashtable> Settings;

    // Every text empty, numbers 0, no members, no settings: a fresh record on every call.
    static std::shared_ptr<TeamData> Null();
    // Range-checked: negative counts and levels read as 0, the member count at most the limit,
    // and a member without an id is skipped with a warning.
    static std::shared_ptr<TeamData> FromDto(const KorvaneCloud::Api::TeamDTO& dto);
};
void DescribeJson(JSON::RecordBuilder<TeamData>& r);

// Declared ahead because TeamSettings::CreateFromTeam takes a team before the interface is
// defined.
class ITeam;

// The part of a team its owner edits.
struct TeamSettings {
    std::string Name;
    std::string Description;
    std::string Type;
    std::string Banner;
    std::int32_t RequiredLevel = 0;

    // Compares the text exactly, case included: "closed" gives true, while "Closed", "open" and an
    // empty type give false.
    bool IsTeamClosed() const { return Type == TeamTypes::CLOSED; }
    // Compares field by field, so one differing character in a text makes two settings unequal. A
    // field added to this struct joins the comparison by itself.
    bool operator==(const TeamSettings&) const = default;
    static TeamSettings CreateFromTeam(const ITeam& team);
    // Returned by value: the copy owns its strings, and editing it leaves the source as it was.
    static TeamSettings Clone(const TeamSettings& settings) { return settings; }
};
void DescribeJson(JSON::RecordBuilder<TeamSettings>& r);

class IHumanNumberConverter {
public:
    virtual ~IHumanNumberConverter() = default;
    // Zero-based index to the number players see.
    virtual std::int32_t GetHumanNumber(std::int32_t n) const = 0;
};

class HumanNumberConverter final : public IHumanNumberConverter {
public:
    // Index 0 becomes 1 and index 9 becomes 10. The input has to stay below the largest 32-bit
    // value, as adding 1 to that one overflows.
    std::int32_t GetHumanNumber(std::int32_t n) const override { return n + 1; }
};

// Separates a member from the way a level is stored in a profile. The result is a zero-based
// index; TeamUser::HumanLevel() is where it becomes the number players see.
class IProfileProgressProvider {
public:
    virtual ~IProfileProgressProvider() = default;
    virtual std::int32_t GetProgress(const IProfile& profile) const = 0;
};

// The level index a profile publishes for teams ("userProgression"), 0 without one.
class ProfileProgressProvider final : public IProfileProgressProvider {
public:
    static constexpr const char* PublicDataKey = "userProgression";
    std::int32_t GetProgress(const IProfile& profile) const override;
};

class IItemsForTeams {
public:
    virtual ~IItemsForTeams() = default;
    virtual GameItems::GameItemId CoinsGameItemId() const = 0;
    virtual GameItems::GameItemId Lives() const = 0;
    virtual std::string InventoryDomain() const = 0;
};

// The "Inventory" text appears in both ids and in InventoryDomain(), and ItemListConverter names
// the same domain for the items it reads. A change to one of them has to be made in the others
// too.
class ItemsForTeams final : public IItemsForTeams {
public:
    GameItems::GameItemId CoinsGameItemId() const override { return {"Inventory", "Coin"}; }
    GameItems::GameItemId Lives() const override { return {"Inventory", "Life"}; }
    std::string InventoryDomain() const override { return "Inventory"; }
};

// Booster lists travel as comma-separated item names.
struct ItemListConverter {
    // A text holds names only. The way back places each name in the "Inventory" domain with amount
    // 1, so another domain is not preserved; "A,,B" gives two items, because the empty part
    // between the commas is skipped.
    static std::string GameItemAmountsToString(const std::vector<GameItems::GameItemAmount>& items);
    // One "Inventory" item of amount 1 per non-empty part.
    static std::vector<GameItems::GameItemAmount> StringToGameItemAmounts(const std::string& text);
};

// A member together with the team they are seen in. Id() is what equality and ownership go by in
// TeamUser; UserId() comes from a separate field of the record and does not replace it.
class ITeamUser {
public:
    virtual ~ITeamUser() = default;
    virtual std::string Id() const = 0;
    virtual std::string Name() const = 0;
    virtual std::shared_ptr<Avatar> GetAvatar() const = 0;
    virtual std::string Country() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::int32_t Score() const = 0;
    virtual std::int32_t Level() const = 0;
    virtual std::int32_t HumanLevel() const = 0;
    virtual std::int32_t Helps() const = 0;
    virtual std::string TeamId() const = 0;
    virtual std::string TeamName() const = 0;
    virtual std::string TeamBanner() const = 0;
    virtual std::string LastActiveAt() const = 0;
    virtual std::shared_ptr<IProfile> Profile() const = 0;
    virtual std::shared_ptr<TeamUserData> GetTeamUserData() const = 0;
    virtual bool HasTeam() const = 0;
    virtual bool IsTeamOwner() const = 0;
    virtual bool Equals(const ITeamUser* other) const = 0;
};

class ITeamUserFactory {
public:
    virtual ~ITeamUserFactory() = default;
    virtual std::shared_ptr<ITeamUser> CreateTeamUser(std::shared_ptr<TeamUserData> data) = 0;
    virtual std::shared_ptr<ITeamUser> CreateTeamUserWithTeam(std::shared_ptr<TeamUserData> data,
                                                              std::shared_ptr<const ITeam> team) = 0;
};

class ITeam {
public:
    virtual ~ITeam() = default;
    virtual std::string Id() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;
    virtual std::string Type() const = 0;
    virtual std::string Banner() const = 0;
    virtual std::int32_t RequiredLevel() const = 0;
    virtual std::int32_t RequiredLevelHumanNumber() const = 0;
    virtual std::string OwnerId() const = 0;
    virtual std::int32_t MemberCount() const = 0;
    virtual std::string Country() const = 0;
    virtual std::int32_t Score() const = 0;
    virtual std::int32_t WeeklyHelps() const = 0;
    virtual bool IsClosed() const = 0;
    virtual std::vector<std::shared_ptr<ITeamUser>> GetMembers() const = 0;
    virtual const std::optional<Hashtable>& Settings() const = 0;
    virtual void ApplyTeamSettings(const TeamSettings* settings) = 0;
    // Const for the team object but not for the record: the returned pointer allows writing, and
    // such a write is seen by whoever shares the record.
    virtual std::shared_ptr<TeamData> GetData() const = 0;
    virtual bool Equals(const ITeam* other) const = 0;
};

// Objects of this class have to be owned by a shared_ptr, as those from TeamFactory::CreateTeam
// are: shared_from_this() throws std::bad_weak_ptr on an object that has no such owner.
class Team final : public ITeam, public std::enable_shared_from_this<Team> {
public:
    Team(std::shared_ptr<TeamData> data, std::shared_ptr<ITeamUserFactory> teamUserFactory,
         std::shared_ptr<const IHumanNumberConverter> numberConverter);

    // The one shared empty team. It is not a team made from TeamData::Null(): that one is a fresh
    // object over its own record (a successful answer without a team), while this one stands for
    // "no team" (a failed answer, no cached team) and is compared by identity where that matters.
    // Its record is never changed, so no caller can give every "no team" a name.
    static const std::shared_ptr<Team>& Null();

    std::string Id() const override { return data_->Id.value_or(""); }
    std::string Name() const override { return data_->Name.value_or(""); }
    std::string Description() const override { return data_->Description.value_or(""); }
    std::string Type() const override { return data_->Type.value_or(""); }
    std::string Banner() const override { return data_->Banner.value_or(""); }
    std::int32_t RequiredLevel() const override { return data_->RequiredLevel; }
    std::int32_t RequiredLevelHumanNumber() const override {
        return numberConverter_->GetHumanNumber(data_->RequiredLevel);
    }
    std::string OwnerId() const override { return data_->OwnerId.value_or(""); }
    std::int32_t MemberCount() const override { return data_->MemberCount; }
    std::string Country() const override { return data_->Country.value_or(""); }
    std::int32_t Score() const override { return data_->Score; }
    std::int32_t WeeklyHelps() const override { return data_->WeeklyHelps; }
    // A missing Type compares unequal to any text, so a team without a type is not closed and
    // needs no separate test.
    bool IsClosed() const override { return data_->Type == TeamTypes::CLOSED; }
    // The list is returned by value and Team has no field for the users in it. That matters for
    // ownership: a TeamUser holds its team by shared_ptr, so storing users in the team would form
    // a cycle that is never freed.
    std::vector<std::shared_ptr<ITeamUser>> GetMembers() const override;
    // A reference into the record, not a copy. It is valid only while the record lives, and the
    // optional has to be tested before it is read.
    const std::optional<Hashtable>& Settings() const override { return data_->Settings; }
    void ApplyTeamSettings(const TeamSettings* settings) override;
    std::shared_ptr<TeamData> GetData() const override { return data_; }
    // Goes by id alone: two objects with the same id are equal even when names or scores differ,
    // and two teams with empty ids are equal as well. It therefore cannot tell Team::Null() from a
    // fresh empty team; compare the pointers for that.
    bool Equals(const ITeam* other) const override { return other != nullptr && other->Id() == Id(); }

private:
    // Read by the getters without a null check, so a built team has to have a record. Other owners
    // may hold the same record.
    std::shared_ptr<TeamData> data_;
    std::shared_ptr<ITeamUserFactory> teamUserFactory_;
    std::shared_ptr<const IHumanNumberConverter> numberConverter_;
};

class TeamUser final : public ITeamUser {
public:
    TeamUser(std::shared_ptr<TeamUserData> data, std::shared_ptr<const ITeam> team,
             std::shared_ptr<const IProfileProgressProvider> progressProvider,
             std::shared_ptr<const IHumanNumberConverter> numberConverter);

    std::string Id() const override { return data_->Id.value_or(""); }
    std::string Name() const override { return data_->Name.value_or(""); }
    // A member without an avatar gets what Avatar::Null() returns instead of the record's empty
    // pointer.
    std::shared_ptr<Avatar> GetAvatar() const override {
        return data_->Avatar ? data_->Avatar : Avatar::Null();
    }
    std::string Country() const override { return data_->Country.value_or(""); }
    std::string UserId() const override { return data_->UserId.value_or(""); }
    std::int32_t Score() const override { return data_->Score; }
    std::int32_t Level() const override;
    // With HumanNumberConverter, a Level() of 4 gives 5.
    std::int32_t HumanLevel() const override { return numberConverter_->GetHumanNumber(Level()); }
    std::int32_t Helps() const override { return data_->Helps; }
    std::string TeamId() const override { return team_->Id(); }
    std::string TeamName() const override { return team_->Name(); }
    std::string TeamBanner() const override { return team_->Banner(); }
    std::string LastActiveAt() const override { return data_->LastActiveAt.value_or(""); }
    std::shared_ptr<IProfile> Profile() const override;
    std::shared_ptr<TeamUserData> GetTeamUserData() const override { return data_; }
    // Asks the team for its id instead of testing a pointer: a member without a team still holds a
    // team object, one whose id is empty.
    bool HasTeam() const override { return !TeamId().empty(); }
    bool IsTeamOwner() const override {
        const std::string owner = team_->OwnerId();
        // Both ids read as "" when missing. Without the first test, a member without an id in a
        // team without an owner would pass as its owner.
        return !owner.empty() && owner == Id();
    }
    bool Equals(const ITeamUser* other) const override { return other != nullptr && other->Id() == Id(); }

private:
    std::shared_ptr<TeamUserData> data_;
    // Dereferenced without a check by TeamId(), TeamName(), TeamBanner() and IsTeamOwner(), so it
    // must not be null; Team::Null() serves for "no team". Held as const, as the user reads the
    // team and does not change it.
    std::shared_ptr<const ITeam> team_;
    std::shared_ptr<const IProfileProgressProvider> progressProvider_;
    std::shared_ptr<const IHumanNumberConverter> numberConverter_;
};

// Keeps the two helpers a TeamUser needs, so callers supply the record and, where there is one,
// the team.
class TeamUserFactory final : public ITeamUserFactory {
public:
    TeamUserFactory(std::shared_ptr<const IProfileProgressProvider> progressProvider,
                    std::shared_ptr<const IHumanNumberConverter> numberConverter)
        : progressProvider_(std::move(progressProvider)), numberConverter_(std::move(numberConverter)) {}
    std::shared_ptr<ITeamUser> CreateTeamUser(std::shared_ptr<TeamUserData> data) override;
    std::shared_ptr<ITeamUser> CreateTeamUserWithTeam(std::shared_ptr<TeamUserData> data,
                                                      std::shared_ptr<const ITeam> team) override;

private:
    std::shared_ptr<const IProfileProgressProvider> progressProvider_;
    std::shared_ptr<const IHumanNumberConverter> numberConverter_;
};

class ITeamFactory {
public:
    virtual ~ITeamFactory() = default;
    // The record is shared, not copied.
    virtual std::shared_ptr<ITeam> CreateTeam(std::shared_ptr<TeamData> data) = 0;
};

class TeamFactory final : public ITeamFactory {
public:
    TeamFactory(std::shared_ptr<ITeamUserFactory> teamUserFactory,
                std::shared_ptr<const IHumanNumberConverter> numberConverter)
        : teamUserFactory_(std::move(teamUserFactory)), numberConverter_(std::move(numberConverter)) {}
    // Makes a new Team on each call. Two calls with one record give two objects that are equal by
    // id and show each other's changes, since both point to the same data.
    std::shared_ptr<ITeam> CreateTeam(std::shared_ptr<TeamData> data) override {
        return std::make_shared<Team>(std::move(data), teamUserFactory_, numberConverter_);
    }

private:
    std::shared_ptr<ITeamUserFactory> teamUserFactory_;
    std::shared_ptr<const IHumanNumberConverter> numberConverter_;
};

} // namespace KorvaneModules::Teams
