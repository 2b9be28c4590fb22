/*
 * Turns server records into team and member data, wraps that data in Team and TeamUser objects,
 * and describes its JSON form. FromDto cleans the numbers and drops members without an id; Team
 * then creates its users on demand through the factory, each with a copy of its member data and a
 * pointer back to the team. Missing data or a missing team is replaced by an empty one, so the
 * wrappers can read without null checks. The file also converts item lists to text and back.
 */
#include "social/teams/TeamModel.h"

#include "base/logging/Log.h"
#include "services/cloud/api/CloudApiRecords.h"
#include "social/teams/TeamRecords.h"

#include <algorithm>

namespace KorvaneModules::Teams {

namespace {
// A negative number counts as 0: -5 gives 0, 7 stays 7.
std::int32_t NotNegative(std::int32_t n) {
    return std::max<std::int32_t>(n, 0);
}
} // namespace

std::shared_ptr<TeamUserData> TeamUserData::CreateFromProfileData(const ProfileData& profile) {
    auto data = std::make_shared<TeamUserData>();
    // Assigning through the base reference overwrites only the profile part and leaves the team
    // fields at their defaults.
    static_cast<ProfileData&>(*data) = profile;
    // Ensures that a member has public data, even when the profile came without it.
    if (!data->PublicData) data->PublicData.emplace();
    data->Score = 0;
    return data;
}

std::shared_ptr<TeamUserData> TeamUserData::FromDto(const KorvaneCloud::Api::TeamUserDTO& dto) {
    auto data = CreateFromProfileData(*ProfileData::FromDto(dto));
    // Must follow CreateFromProfileData, which sets the score to 0.
    data->Score = NotNegative(dto.Score);
    data->Helps = NotNegative(dto.Helps);
    return data;
}

void DescribeJson(JSON::RecordBuilder<TeamUserData>& r) {
    r.Name("KorvaneModules.Teams.TeamUserData")
        .Base<ProfileData>()
        .Field("score", &TeamUserData::Score)
        .Field("helps", &TeamUserData::Helps);
}

// Makes a new object on each call, so a caller may change the result; the shared empty team is
// Team::Null.
std::shared_ptr<TeamData> TeamData::Null() {
    auto data = std::make_shared<TeamData>();
    data->Id = data->Name = data->Description = data->Type = data->Banner = data->OwnerId = data->Country =
        std::string();
    data->Members.emplace();
    return data;
}

std::shared_ptr<TeamData> TeamData::FromDto(const KorvaneCloud::Api::TeamDTO& dto) {
    auto data = std::make_shared<TeamData>();
    data->Id = dto.Id;
    data->Name = dto.Name;
    data->Description = dto.Description;
    // Only an explicit closed closes the team; any other value is read as open.
    data->Type =
        dto.Type == KorvaneCloud::Api::TeamDTO::TypeEnum::closed ? TeamTypes::CLOSED : TeamTypes::OPEN;
    data->Banner = dto.Banner;
    data->RequiredLevel = NotNegative(dto.RequiredLevel);
    data->OwnerId = dto.Owner;
    // Created before the check, so a record without members gives an empty list rather than none.
    data->Members.emplace();
    if (dto.Members) {
        for (const auto& member : *dto.Members) {
            if (!member.Id || member.Id->empty()) {
                KorvaneLogging::Log::Warning(TeamsLogCategory::Instance(), [&] {
                    return "A member of team " + dto.Id.value_or("") + " has no id and is left out";
                });
                continue;
            }
            data->Members->push_back(*TeamUserData::FromDto(member));
        }
    }
    // Taken from the server's own count, not from the list, so the two can differ when a member
    // was left out above.
    data->MemberCount = std::clamp<std::int32_t>(dto.MembersCount, 0, MAX_MEMBER_COUNT);
    data->Country = dto.Country;
    data->Score = NotNegative(dto.Score);
    data->WeeklyHelps = NotNegative(dto.Helps);
    data->Settings = dto.Settings;
    return data;
}

void DescribeJson(JSON::RecordBuilder<TeamData>& r) {
    r.Name("KorvaneModules.Teams.TeamData")
        .Field(TeamData::ID_PROPERTY_NAME, &TeamData::Id)
        .Field(TeamData::NAME_PROPERTY_NAME, &TeamData::Name)
        .Field(TeamData::DESCRIPTION_PROPERTY_NAME, &TeamData::Description)
        .Field(TeamData::TYPE_PROPERTY_NAME, &TeamData::Type)
        .Field(TeamData::BANNER_PROPERTY_NAME, &TeamData::Banner)
        .Field(TeamData::REQUIRED_LEVEL_PROPERTY_NAME, &TeamData::RequiredLevel)
        .Field(TeamData::OWNER_PROPERTY_NAME, &TeamData::OwnerId)
        .Field(TeamData::MEMBERS_PROPERTY_NAME, &TeamData::Members)
        .Field(TeamData::MEMBER_COUNT_PROPERTY_NAME, &TeamData::MemberCount)
        .Field(TeamData::COUNTRY_PROPERTY_NAME, &TeamData::Country)
        .Field(TeamData::SCORE_PROPERTY_NAME, &TeamData::Score)
        .Field(TeamData::WEEKLY_HELPS_PROPERTY_NAME, &TeamData::WeeklyHelps)
        .Field(TeamData::SETTINGS_PROPERTY_NAME, &TeamData::Settings);
}

// The values are matched by position, so they must keep the order of the fields in TeamSettings;
// swapping two of the same type would compile and mix them up.
TeamSettings TeamSettings::CreateFromTeam(const ITeam& team) {
    return TeamSettings{team.Name(), team.Description(), team.Type(), team.Banner(), team.RequiredLevel()};
}

void DescribeJson(JSON::RecordBuilder<TeamSettings>& r) {
    r.Name("KorvaneModules.Teams.TeamSettings")
        .Field("Name", &TeamSettings::Name)
        .Field("Description", &TeamSettings::Description)
        .Field("Type", &TeamSettings::Type)
        .Field("Banner", &TeamSettings::Banner)
        .Field("RequiredLevel", &TeamSettings::RequiredLevel);
}

std::int32_t ProfileProgressProvider::GetProgress(const IProfile& profile) const {
    ProfileSynchronization::Profile view(profile.GetProfileData());
    auto progress = view.GetPublicData<ProgressionModelForTeams::PublicData>(PublicDataKey);
    // A profile that publishes no progress counts as 0, the same as a negative one.
    return progress ? NotNegative(progress->Progress) : 0;
}

// Only the item names are written, so amounts are lost: three of "a" and one of "b" give "a,b",
// which reads back as one of each. A name with a comma in it would come back as two items.
std::string ItemListConverter::GameItemAmountsToString(const std::vector<GameItems::GameItemAmount>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ",";
        text += items[i].Id.ItemName();
    }
    return text;
}

std::vector<GameItems::GameItemAmount> ItemListConverter::StringToGameItemAmounts(const std::string& text) {
    std::vector<GameItems::GameItemAmount> items;
    std::size_t start = 0;
    // For "a,,b" start goes 0, 2, 3, 5: "a" is added, the empty piece is skipped, "b" is added,
    // and 5 is past the size of 4. An empty text makes one pass and adds nothing.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start)
            items.emplace_back(GameItems::GameItemId("Inventory", text.substr(start, comma - start)), 1);
        start = comma + 1;
    }
    return items;
}

Team::Team(std::shared_ptr<TeamData> data, std::shared_ptr<ITeamUserFactory> teamUserFactory,
           std::shared_ptr<const IHumanNumberConverter> numberConverter)
    : data_(data ? std::move(data) : TeamData::Null()), teamUserFactory_(std::move(teamUserFactory)),
      numberConverter_(numberConverter ? std::move(numberConverter)
                                       : std::make_shared<HumanNumberConverter>()) {}

// One instance for the whole program, created on first use. Having no factory, it lists no
// members.
const std::shared_ptr<Team>& Team::Null() {
    static const std::shared_ptr<Team> instance = std::make_shared<Team>(TeamData::Null(), nullptr, nullptr);
    return instance;
}

// Builds new users on each call, so changes to one do not reach the team's own data. Each user
// shares ownership of the team and keeps it alive.
std::vector<std::shared_ptr<ITeamUser>> Team::GetMembers() const {
    std::vector<std::shared_ptr<ITeamUser>> members;
    if (!data_->Members || !teamUserFactory_) return members;
    members.reserve(data_->Members->size());
    // Needs a Team that is already owned by a shared pointer; one on the stack would fail here.
    auto self = shared_from_this();
    for (const TeamUserData& member : *data_->Members)
        members.push_back(
            teamUserFactory_->CreateTeamUserWithTeam(std::make_shared<TeamUserData>(member), self));
    return members;
}

void Team::ApplyTeamSettings(const TeamSettings* settings) {
    // The empty team is shared by everyone, so settings written to it would show up wherever it
    // stands in for a missing team.
    if (settings == nullptr || this == Null().get()) return;
    // Writes into the data object given to the constructor, so whoever else holds it sees the new
    // settings too. Members, score and counts stay as they were.
    data_->Name = settings->Name;
    data_->Description = settings->Description;
    data_->Type = settings->Type;
    data_->Banner = settings->Banner;
    data_->RequiredLevel = settings->RequiredLevel;
}

// Null data or a null team is replaced by an empty one; a null progress provider is kept and makes
// Level answer 0.
TeamUser::TeamUser(std::shared_ptr<TeamUserData> data, std::shared_ptr<const ITeam> team,
                   std::shared_ptr<const IProfileProgressProvider> progressProvider,
                   std::shared_ptr<const IHumanNumberConverter> numberConverter)
    : data_(data ? std::move(data) : std::make_shared<TeamUserData>()),
      team_(team ? std::move(team) : std::static_pointer_cast<const ITeam>(Team::Null())),
      progressProvider_(std::move(progressProvider)), numberConverter_(std::move(numberConverter)) {}

// Progress 12 gives level 11, while 1 and 0 both give 0.
std::int32_t TeamUser::Level() const {
    // Profiles publish the one-based level number; a member's level is its zero-based index, the
    // same count as a team's required level.
    return progressProvider_ ? std::max(0, progressProvider_->GetProgress(*Profile()) - 1) : 0;
}

// Each call makes a new wrapper, but over the same data_, not over a copy.
std::shared_ptr<IProfile> TeamUser::Profile() const {
    return std::make_shared<ProfileSynchronization::Profile>(std::static_pointer_cast<ProfileData>(data_));
}

std::shared_ptr<ITeamUser> TeamUserFactory::CreateTeamUser(std::shared_ptr<TeamUserData> data) {
    return std::make_shared<TeamUser>(std::move(data), Team::Null(), progressProvider_, numberConverter_);
}

// A null team is allowed: TeamUser puts the empty team in its place.
std::shared_ptr<ITeamUser> TeamUserFactory::CreateTeamUserWithTeam(std::shared_ptr<TeamUserData> data,
                                                                   std::shared_ptr<const ITeam> team) {
    return std::make_shared<TeamUser>(std::move(data), std::move(team), progressProvider_, numberConverter_);
}

} // namespace KorvaneModules::Teams
