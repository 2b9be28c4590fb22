/*
 * Turns each team operation into a request object made of three callables: one that fills a typed
 * body and asks the back-end request factory for the call, one that converts a failed response,
 * and one that converts a successful one. The factory methods only store these callables, so the
 * body is filled when the request's create runs and not when the method returns. Converters pass
 * the response on into the result, where the return code and error text are read from it. Success
 * converters that read a payload dereference GetResult() directly, so they must run only on a
 * response that carries a result. Most converters own what they need, but those that build teams
 * through TeamOf capture the factory itself, which must outlive their requests.
 */
#include "social/teams/TeamRequests.h"

#include "base/logging/Log.h"

#include <algorithm>

namespace Api = KorvaneModules::KorvaneCloud::Api;

namespace KorvaneModules::Teams {

using KorvaneCloud::RequestManagement::CloudResponseBase;

namespace TeamRequestsHelpers {

// For " joined\n" the first kept character is at 1 and the last at 6, so 6 characters are copied
// and "joined" comes back.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text that is empty or all whitespace has to leave here, since substr throws when its start
    // is npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// T is the back end's result type and R the type handed to the caller. They come first so that
// callers name just these two and the callables are deduced. The returned RequestOf<R> no longer
// mentions T.
template <class T, class R, class C, class E, class S> RequestOf<R> Make(C create, E onError, S onSuccess) {
    auto request = std::make_shared<TeamRequest<T, R>>();
    request->create = std::move(create);
    request->onError = std::move(onError);
    request->onSuccess = std::move(onSuccess);
    return request;
}

// A call whose answer carries nothing the caller reads.
template <class T, class C> RequestOf<ICloudRequestResult> Plain(C create) {
    // The return type is spelled out so that the lambda yields a pointer to the interface, which
    // is the R given to Make.
    auto make = [](const auto& response) -> std::shared_ptr<ICloudRequestResult> {
        return std::make_shared<CloudRequestResult<T>>(response);
    };
    // Failure and success share one converter, so the result object has the same type either way
    // and the outcome must be read from the response inside it.
    return Make<T, ICloudRequestResult>(std::move(create), make, make);
}

// P can't be deduced from a lambda, so callers name it; their `auto& b` then becomes P&. The fill
// runs before this returns, which is why callers can capture by reference in it.
template <class P> P Body(std::function<void(P&)> fill = nullptr) {
    P body;
    if (fill) fill(body);
    return body;
}

// Shared by team creation and team update, so a field added here is sent by both.
std::shared_ptr<Api::CreateTeamParametersTeam> TeamBody(const TeamSettings& settings) {
    auto team = std::make_shared<Api::CreateTeamParametersTeam>();
    team->Name = settings.Name;
    team->Description = settings.Description;
    team->Type = settings.Type;
    team->Banner = settings.Banner;
    team->RequiredLevel = settings.RequiredLevel;
    return team;
}

// A missing profile becomes the null record, so lists of join requests and invites keep such
// entries.
std::shared_ptr<ProfileData> ProfileOf(const std::shared_ptr<Api::ProfileDTO>& dto) {
    return dto ? ProfileData::FromDto(*dto) : ProfileData::MakeNullRecord();
}

std::shared_ptr<LevelHelpRequestChatMessage>
LevelHelpMessage(ITeamUserFactory& users, const std::shared_ptr<Api::LevelHelpRequestDTO>& dto) {
    // Null here means the answer held no level help request; both callers pass it on as the
    // message of a successful result.
    if (!dto) return nullptr;
    auto data = LevelHelpsRequestData::FromDto(*dto);
    return std::make_shared<LevelHelpRequestChatMessage>(data, CreateSenderMember(users, data->Sender));
}

// Calls that change something on the back end all go out as Interactive. Default is used for some
// of the reads, such as the chat, the invites and the inbox count.
constexpr auto Interactive = RequestPriority::Interactive;
constexpr auto Default = RequestPriority::Default;

} // namespace TeamRequestsHelpers

std::int32_t CloudRequestResultBase::ReturnCode() const {
    // A missing response reads as -1, which is negative and therefore fails the test in
    // DidCompleteWithoutErrors().
    return response_ ? static_cast<std::int32_t>(response_->GetReturnCode()) : -1;
}

std::string CloudRequestResultBase::ErrorInfo() const {
    // The back end's text is trimmed, so a text of nothing but whitespace comes back empty.
    return response_ ? TeamRequestsHelpers::Trim(response_->GetErrorInfo()) : "no response";
}

bool CloudRequestResultBase::DidCompleteWithoutErrors() const {
    // The null test must come first, as the next operand dereferences the response. A return code
    // of 0 or more isn't enough: an answer with code 0 and no data still counts as failed.
    return response_ != nullptr && response_->GetDataAsObject() != nullptr && ReturnCode() >= 0;
}

void LogFailedRequest(std::int32_t returnCode, const std::string& errorInfo) {
    // The lambda holds both arguments by reference, so it is valid only until this function
    // returns.
    KorvaneLogging::Log::Info(TeamsLogCategory::Instance(), [&] {
        // The code by its name, as the back end's codes are read everywhere else.
        return "Request failed with error: (" +
               KorvaneCloud::RequestManagement::ToString(
                   static_cast<KorvaneCloud::RequestManagement::ReturnCode>(returnCode)) +
               ") " + errorInfo;
    });
}

// Tiers are searched from the back and the first one reached wins, so they must be in ascending
// order of Helps. With tiers of 2 helps for 15 minutes and 5 helps for 30, 4 received helps miss
// the second tier and reach the first: 60 * 15 = 900 seconds.
std::int32_t ClaimBoostersRequestResult::GetEarnedSeconds() const {
    // The search ends at the first tier reached even when its duration is zero or negative, which
    // gives 0; a lower tier is not tried after it.
    for (auto tier = tiers_.rbegin(); tier != tiers_.rend(); ++tier)
        if (tier->Helps <= receivedHelps_) return 60 * std::max<std::int32_t>(tier->UnlimitedDuration, 0);
    // No tiers at all, or too few helps for any of them, earns nothing.
    return 0;
}

// The amount of each booster is a time in seconds, the same for every received item; the amount
// the item itself carries is not used. If 900 seconds were earned, two received items give two
// entries of 900 each.
std::vector<GameItems::GameItemAmount> ClaimBoostersRequestResult::GetBoostersToClaim() const {
    const std::int32_t seconds = GetEarnedSeconds();
    std::vector<GameItems::GameItemAmount> boosters;
    // Without earned time the list is empty, rather than filled with entries of zero.
    if (seconds <= 0) return boosters;
    for (const auto& item : receivedItems_)
        boosters.emplace_back(item.Id, seconds);
    return boosters;
}

TeamRequestFactory::TeamRequestFactory(std::shared_ptr<ITeamFactory> teamFactory_,
                                       std::shared_ptr<ITeamUserFactory> teamUserFactory_,
                                       std::shared_ptr<Api::IRequestFactory> requestFactory_,
                                       std::shared_ptr<IRequestChatMessageExtractorRepository> repository)
    : teamFactory(std::move(teamFactory_)), teamUserFactory(std::move(teamUserFactory_)),
      requestFactory(std::move(requestFactory_)),
      requestChatMessageExtractorRepository(std::move(repository)) {
    // The body must use the members, since the constructor parameters were moved from in the
    // initializer list. The extractors share ownership of the user factory. The order of
    // registration matters to the chat request, which goes through the extractors in the order the
    // repository returns them.
    requestChatMessageExtractorRepository->AddExtractor(
        std::make_shared<LivesRequestChatMessagesExtractor>(teamUserFactory));
    requestChatMessageExtractorRepository->AddExtractor(
        std::make_shared<BoosterRequestChatMessagesExtractor>(teamUserFactory));
    requestChatMessageExtractorRepository->AddExtractor(
        std::make_shared<LevelHelpRequestChatMessagesExtractor>(teamUserFactory));
}

// A missing team goes through the team factory too, as the null team data, so callers need no
// branch of their own. The pointer is read during the call and not kept.
std::shared_ptr<ITeam> TeamRequestFactory::TeamOf(const Api::TeamDTO* dto) const {
    return teamFactory->CreateTeam(dto ? TeamData::FromDto(*dto) : TeamData::Null());
}

RequestOf<TeamCreationResult> TeamRequestFactory::CreateCreateTeamRequest(TeamSettings settings) {
    // A local copy of the shared pointer is captured in place of this, so the create step keeps
    // the back-end factory alive by itself. The other methods do the same.
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::CreateTeamResult, TeamCreationResult>(
        [f, settings] {
            return f->CreateCreateTeamRequest(
                TeamRequestsHelpers::Body<Api::CreateTeamParameters>(
                    [&](auto& b) { b.Team = TeamRequestsHelpers::TeamBody(settings); }),
                TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) { return std::make_shared<TeamCreationResult>(std::nullopt, r); },
        [](const auto& r) {
            // The id is absent both after a failure and after a success whose answer has no team,
            // so an absent id alone does not tell which happened.
            auto team = r->GetResult()->Team;
            return std::make_shared<TeamCreationResult>(team ? team->Id : std::nullopt, r);
        });
}

// Asks for admission through the back end's join-request call. CreateJoinTeamRequest further down
// uses a different call with a different body, and the two names are easily mixed up.
RequestOf<ICloudRequestResult> TeamRequestFactory::CreateAskToJoinTeamRequest(std::string teamId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::NullResult>([f, teamId] {
        return f->CreateJoinTeamRequestRequest(
            TeamRequestsHelpers::Body<Api::JoinTeamRequestParameters>([&](auto& b) { b.TeamId = teamId; }),
            TeamRequestsHelpers::Interactive);
    });
}

// Sends the whole settings and not just what changed, and the body names no team.
// CreatePatchTeamSettingsRequest is the one that sends separate set and unset tables.
RequestOf<ICloudRequestResult> TeamRequestFactory::CreateUpdateTeamRequest(TeamSettings settings) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::NullResult>([f, settings] {
        return f->CreateUpdateTeamRequest(TeamRequestsHelpers::Body<Api::UpdateTeamParameters>([&](auto& b) {
                                              b.Team = TeamRequestsHelpers::TeamBody(settings);
                                          }),
                                          TeamRequestsHelpers::Interactive);
    });
}

RequestOf<ICloudRequestResult> TeamRequestFactory::CreateRemoveMemberRequest(std::string memberId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::NullResult>([f, memberId] {
        // The member is identified by profile id.
        return f->CreateRemoveTeamMemberRequest(TeamRequestsHelpers::Body<Api::RemoveTeamMemberParameters>(
                                                    [&](auto& b) { b.ProfileId = memberId; }),
                                                TeamRequestsHelpers::Interactive);
    });
}

// Without a team id the call means the player's own team, which is how CreateGetUserTeamRequest
// uses it.
RequestOf<GetTeamResult> TeamRequestFactory::CreateGetTeamRequest(std::optional<std::string> teamId,
                                                                  std::vector<std::string> fields) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::GetTeamResult, GetTeamResult>(
        [f, teamId, fields] {
            return f->CreateGetTeamRequest(TeamRequestsHelpers::Body<Api::GetTeamParameters>([&](auto& b) {
                                               b.TeamId = teamId;
                                               // The names of the team fields wanted in the answer;
                                               // CreateGetUserTeamIdRequest uses the same parameter
                                               // to ask for the id alone.
                                               b.Fields = fields;
                                           }),
                                           TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) { return std::make_shared<GetTeamResult>(Team::Null(), r); },
        [this](const auto& r) {
            // TeamOf needs this object, so the factory must still exist when the answer arrives.
            // An answer without a team gives a team built from the null data, while a failed call
            // gives Team::Null().
            return std::make_shared<GetTeamResult>(TeamOf(r->GetResult()->Team.get()), r);
        });
}

RequestOf<GetTeamResult> TeamRequestFactory::CreateGetUserTeamRequest(std::vector<std::string> fields) {
    return CreateGetTeamRequest(std::nullopt, std::move(fields));
}

// A light form of the own-team request: it uses the same back-end call, again without a team id,
// but asks for one field and goes out at Default priority.
RequestOf<GetTeamIdResult> TeamRequestFactory::CreateGetUserTeamIdRequest() {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::GetTeamResult, GetTeamIdResult>(
        [f] {
            return f->CreateGetTeamRequest(TeamRequestsHelpers::Body<Api::GetTeamParameters>(
                                               [](auto& b) { b.Fields = std::vector<std::string>{"_id"}; }),
                                           TeamRequestsHelpers::Default);
        },
        [](const auto& r) { return std::make_shared<GetTeamIdResult>(std::string(), false, r); },
        [](const auto& r) {
            // A player without a team gives no id at all, whereas the failure path passes an empty
            // string. Keep the two apart, as the difference separates "no team" from "not known".
            auto team = r->GetResult()->Team;
            return std::make_shared<GetTeamIdResult>(team ? team->Id : std::nullopt, false, r);
        });
}

// The filters are held by pointer and read when the body is filled, so a change made to them
// between building the request and its create step is sent.
RequestOf<SearchResult>
TeamRequestFactory::CreateSearchForTeamsRequest(std::shared_ptr<const ISearchFilters> filters,
                                                std::string sortFieldName, bool descending,
                                                std::int32_t maxResults) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::SearchTeamResult, SearchResult>(
        [f, filters, sortFieldName, descending, maxResults] {
            return f->CreateSearchTeamRequest(
                TeamRequestsHelpers::Body<Api::SearchTeamParameters>([&](auto& b) {
                    // The filter object is created even when no filters were given, so the body
                    // then carries one with its default values.
                    b.Filters = std::make_shared<Api::TeamSearchFilterDTO>();
                    if (filters) {
                        b.Filters->Country = filters->GetCountryFilter();
                        b.Filters->Name = filters->GetNameFilter();
                        b.Filters->MaxRequiredLevel = filters->GetRequiredLevelFilter();
                        b.Filters->Full = filters->GetFullTeamsFilter();
                        b.Filters->Type = filters->GetTypeFilter();
                    }
                    b.SortField = sortFieldName;
                    b.Descending = descending;
                    b.MaxResults = maxResults;
                }),
                TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) {
            return std::make_shared<SearchResult>(std::vector<std::shared_ptr<ITeam>>(), r);
        },
        [this](const auto& r) {
            std::vector<std::shared_ptr<ITeam>> teams;
            // A missing list is treated as an empty one. The result can therefore be empty on
            // success too, and the response has to be consulted to tell that from a failure.
            if (const auto& list = r->GetResult()->Teams)
                for (const auto& team : *list)
                    teams.push_back(TeamOf(&team));
            return std::make_shared<SearchResult>(std::move(teams), r);
        });
}

RequestOf<ICloudRequestResult> TeamRequestFactory::CreateLeaveTeamRequest() {
    auto f = requestFactory;
    // The parameters are left at their defaults: no team is named, since it is the player's own
    // that is left.
    return TeamRequestsHelpers::Plain<Api::NullResult>(
        [f] { return f->CreateLeaveTeamRequest({}, TeamRequestsHelpers::Interactive); });
}

// The country goes into the body as given, even when it is empty.
RequestOf<GetLeaderboardTeamsResult>
TeamRequestFactory::CreateGetLeaderboardTeamsRequest(std::string country) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::GetTeamLeaderboardResult, GetLeaderboardTeamsResult>(
        [f, country] {
            return f->CreateGetTeamLeaderboardRequest(
                TeamRequestsHelpers::Body<Api::GetTeamLeaderboardParameters>([&](auto& b) {
                    b.Country = country;
                    // A fixed limit on the rows asked for; callers have no way to page beyond it.
                    // The users' leaderboard asks for the same number.
                    b.MaxResults = 100;
                }),
                TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) {
            return std::make_shared<GetLeaderboardTeamsResult>(std::vector<std::shared_ptr<ITeam>>(), r);
        },
        [this](const auto& r) {
            std::vector<std::shared_ptr<ITeam>> teams;
            if (const auto& list = r->GetResult()->Teams)
                for (const auto& team : *list)
                    teams.push_back(TeamOf(&team));
            return std::make_shared<GetLeaderboardTeamsResult>(std::move(teams), r);
        });
}

RequestOf<GetLeaderboardUsersResult>
TeamRequestFactory::CreateGetLeaderboardUsersRequest(std::string country) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::GetTeamUserLeaderboardResult, GetLeaderboardUsersResult>(
        [f, country] {
            return f->CreateGetTeamUserLeaderboardRequest(
                TeamRequestsHelpers::Body<Api::GetTeamUserLeaderboardParameters>([&](auto& b) {
                    b.Country = country;
                    b.MaxResults = 100;
                }),
                TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) {
            return std::make_shared<GetLeaderboardUsersResult>(std::vector<std::shared_ptr<ITeamUser>>(), r);
        },
        [this](const auto& r) {
            std::vector<std::shared_ptr<ITeamUser>> users;
            if (const auto& list = r->GetResult()->Profiles)
                for (const auto& entry : *list) {
                    // A row without a profile is dropped, so the result can be shorter than the
                    // answer and later users move up: 100 rows with 2 lacking a profile give 98
                    // users. A user's index is therefore not a dependable rank.
                    if (!entry.Profile) continue;
                    // A user without a team gets the null team and not a null pointer. The cast
                    // gives both branches of the conditional the same type.
                    std::shared_ptr<const ITeam> team =
                        entry.Team ? TeamOf(entry.Team.get()) : std::static_pointer_cast<ITeam>(Team::Null());
                    users.push_back(
                        teamUserFactory->CreateTeamUserWithTeam(TeamUserData::FromDto(*entry.Profile), team));
                }
            return std::make_shared<GetLeaderboardUsersResult>(std::move(users), r);
        });
}

// The id and timestamp name the last message the caller already has, and both are absent when the
// full chat is wanted. The two wrappers below keep them paired.
RequestOf<GetChatMessagesResult> TeamRequestFactory::CreateGetChatRequest(std::optional<std::string> id,
                                                                          std::optional<std::string> ts) {
    auto f = requestFactory;
    // The user factory and the extractors are captured by themselves, so unlike the team requests
    // this converter does not need the TeamRequestFactory to be alive.
    auto users = teamUserFactory;
    // The extractors are fetched while the request is being built, not when the answer arrives.
    auto extractors = requestChatMessageExtractorRepository->GetExtractors();
    return TeamRequestsHelpers::Make<Api::GetTeamChatResult, GetChatMessagesResult>(
        [f, id, ts] {
            return f->CreateGetTeamChatRequest(
                TeamRequestsHelpers::Body<Api::GetTeamChatParameters>([&](auto& b) {
                    b.LastReceivedMessageId = id;
                    b.LastReceivedMessageTimestamp = ts;
                }),
                TeamRequestsHelpers::Default);
        },
        [](const auto& r) {
            // A failed call gives two empty lists with the full refresh flag false, so it does not
            // look like an answer that replaces the chat with nothing.
            return std::make_shared<GetChatMessagesResult>(
                std::vector<std::shared_ptr<IChatMessage>>(),
                std::vector<std::shared_ptr<IRequestChatMessage>>(), false, 0, r);
        },
        [users, extractors](const auto& r) {
            // A reference into the response, valid for as long as r is held; the messages and the
            // requests are both read from it.
            const Api::GetTeamChatResult& answer = *r->GetResult();
            std::vector<std::shared_ptr<IChatMessage>> text;
            if (answer.Messages)
                for (const auto& entry : *answer.Messages) {
                    ChatMessageData data = ChatMessageData::FromDto(entry);
                    // System messages are recognised by their type and get no sender. Everything
                    // else becomes a plain message, including types this code does not know.
                    if (data.Type == SystemChatMessage::SYSTEM_META_NAME) {
                        text.push_back(std::make_shared<SystemChatMessage>(std::move(data)));
                    } else {
                        // The sender has to be made before data is moved into the message, which
                        // would leave data.Sender unspecified.
                        auto sender = CreateSenderMember(*users, data.Sender);
                        text.push_back(
                            std::make_shared<PlainChatMessage>(std::move(data), std::move(sender)));
                    }
                }
            // Requests are grouped by extractor and not sorted by time: if the first extractor
            // finds 2 and the next finds 1, the first two entries are the first extractor's,
            // whatever their age.
            std::vector<std::shared_ptr<IRequestChatMessage>> requests;
            for (const auto& extractor : extractors) {
                auto extracted = extractor->ExtractMessages(answer);
                requests.insert(requests.end(), extracted.begin(), extracted.end());
            }
            // A negative online count is raised to 0. The refresh flag is passed on untouched, and
            // it is for the caller to replace or extend its messages accordingly.
            return std::make_shared<GetChatMessagesResult>(
                std::move(text), std::move(requests), answer.FullRefresh,
                std::max<std::int32_t>(answer.OnlineMembersCount, 0), r);
        });
}

RequestOf<GetChatMessagesResult> TeamRequestFactory::CreateGetFullChatRequest() {
    return CreateGetChatRequest(std::nullopt, std::nullopt);
}

RequestOf<GetChatMessagesResult> TeamRequestFactory::CreateGetChatSinceMessageRequest(std::string id,
                                                                                      std::string ts) {
    // Both values become present optionals here, even if they are empty strings, so this form is
    // never the same as the full chat request.
    return CreateGetChatRequest(std::move(id), std::move(ts));
}

RequestOf<ICloudRequestResult> TeamRequestFactory::CreateSendLifeRequest(std::string requestId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::NullResult>([f, requestId] {
        return f->CreateSendLifeInTeamRequest(TeamRequestsHelpers::Body<Api::SendLifeInTeamParameters>(
                                                  [&](auto& b) { b.LifeRequestId = requestId; }),
                                              TeamRequestsHelpers::Interactive);
    });
}

RequestOf<RequestHelpsRequestResult> TeamRequestFactory::CreateRequestLivesRequest(std::int32_t amount) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::RequestLivesInTeamResult, RequestHelpsRequestResult>(
        [f, amount] {
            return f->CreateRequestLivesInTeamRequest(
                TeamRequestsHelpers::Body<Api::RequestLivesInTeamParameters>([&](auto& b) {
                    b.Amount = amount;
                    // Fixed for every lives request, as KeepProfileLivesRequests is for every
                    // boosters request below; callers can't change it.
                    b.KeepInventoryItemRequests = true;
                }),
                TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) { return std::make_shared<RequestHelpsRequestResult>(std::nullopt, r); },
        [](const auto& r) {
            // A success without a request or without an id gives an empty string, while a failure
            // gives no id, so the two can be told apart. The boosters and team gift requests
            // follow the same rule.
            auto made = r->GetResult()->LivesRequest;
            return std::make_shared<RequestHelpsRequestResult>(made ? made->Id.value_or("") : "", r);
        });
}

RequestOf<ICloudRequestResult> TeamRequestFactory::CreateSendBoosterRequest(std::string requestId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::RequestBoostersInTeamResult>([f, requestId] {
        return f->CreateSendTierBoosterInTeamRequest(
            TeamRequestsHelpers::Body<Api::SendTierBoosterInTeamParameters>(
                [&](auto& b) { b.InventoryItemRequestId = requestId; }),
            TeamRequestsHelpers::Interactive);
    });
}

// The type and tiers are captured by value, so the caller's list may change or go away before the
// request is created.
RequestOf<RequestHelpsRequestResult>
TeamRequestFactory::CreateRequestBoostersRequest(std::string boosterType,
                                                 std::vector<BoosterRequestTier> tiers) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::RequestBoostersInTeamResult, RequestHelpsRequestResult>(
        [f, boosterType, tiers] {
            return f->CreateRequestTierBoostersInTeamRequest(
                TeamRequestsHelpers::Body<Api::RequestTierBoostersInTeamParameters>([&](auto& b) {
                    // The optional list must be engaged before anything is pushed into it. It also
                    // means that no tiers are sent as an empty list and not as an absent one.
                    b.Tiers.emplace();
                    for (const auto& tier : tiers) {
                        Api::RequestTierBoosterDTO dto;
                        dto.Helps = tier.Helps;
                        // The duration travels under the name Reward, still in minutes.
                        // CreateClaimBoostersRequest maps it back, and GetEarnedSeconds() is where
                        // it becomes seconds.
                        dto.Reward = tier.UnlimitedDuration;
                        b.Tiers->push_back(dto);
                    }
                    b.Type = boosterType;
                    b.KeepProfileLivesRequests = true;
                }),
                TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) { return std::make_shared<RequestHelpsRequestResult>(std::nullopt, r); },
        [](const auto& r) {
            auto made = r->GetResult()->InventoryItemRequest;
            return std::make_shared<RequestHelpsRequestResult>(made ? made->Id.value_or("") : "", r);
        });
}

RequestOf<ClaimBoostersRequestResult> TeamRequestFactory::CreateClaimBoostersRequest(std::string requestId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::ClaimTierBoostersInTeamResult, ClaimBoostersRequestResult>(
        [f, requestId] {
            return f->CreateClaimTierBoostersInTeamRequest(
                TeamRequestsHelpers::Body<Api::ClaimBoostersInTeamParameters>(
                    [&](auto& b) { b.InventoryItemRequestId = requestId; }),
                TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) {
            // With no helps and no tiers GetEarnedSeconds() is 0, so GetBoostersToClaim() is empty
            // and a failed claim hands out nothing.
            return std::make_shared<ClaimBoostersRequestResult>("", 0, std::vector<BoosterRequestTier>(), r);
        },
        [](const auto& r) {
            auto claimed = r->GetResult()->InventoryItemRequest;
            // A success that carries no request is treated like a failed claim: nothing was
            // earned.
            if (!claimed)
                return std::make_shared<ClaimBoostersRequestResult>("", 0, std::vector<BoosterRequestTier>(),
                                                                    r);
            // Tiers keep the order of the answer and are not sorted here, though
            // GetEarnedSeconds() relies on ascending helps.
            std::vector<BoosterRequestTier> tiers;
            if (claimed->Tiers)
                for (const auto& tier : *claimed->Tiers)
                    tiers.push_back({tier.Helps, tier.Reward});
            // A negative count of helps is raised to 0, and a missing type becomes an empty
            // string.
            return std::make_shared<ClaimBoostersRequestResult>(
                claimed->Type.value_or(""), std::max<std::int32_t>(claimed->ReceivedHelps, 0),
                std::move(tiers), r);
        });
}

// Reports one attempt at a team mate's level and whether it was passed; it does not open a
// request. CreateRequestLevelHelpRequest does that.
RequestOf<ICloudRequestResult> TeamRequestFactory::CreateSendLevelHelpRequest(std::string requestId,
                                                                              bool succeeded) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::UpdateLevelHelpRequestResult>([f, requestId, succeeded] {
        return f->CreateUpdateLevelHelpRequestAttemptRequest(
            TeamRequestsHelpers::Body<Api::UpdateLevelHelpRequestParameters>([&](auto& b) {
                b.LevelHelpRequestId = requestId;
                b.PassedLevel = succeeded;
            }),
            TeamRequestsHelpers::Interactive);
    });
}

RequestOf<RequestLevelHelpRequestResult>
TeamRequestFactory::CreateRequestLevelHelpRequest(std::int32_t attemptCount, std::int32_t levelIndex,
                                                  std::string levelDatabaseId) {
    auto f = requestFactory;
    auto users = teamUserFactory;
    return TeamRequestsHelpers::Make<Api::CreateLevelHelpRequestResult, RequestLevelHelpRequestResult>(
        [f, attemptCount, levelIndex, levelDatabaseId] {
            return f->CreateCreateLevelHelpRequestRequest(
                TeamRequestsHelpers::Body<Api::CreateLevelHelpRequestParameters>([&](auto& b) {
                    // The level is identified twice, by its database id and by its index. Both
                    // come from the caller, and nothing here checks that they belong to the same
                    // level.
                    b.LevelDatabaseId = levelDatabaseId;
                    b.LevelId = levelIndex;
                    b.Attempts = attemptCount;
                }),
                TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) { return std::make_shared<RequestLevelHelpRequestResult>(nullptr, r); },
        [users](const auto& r) {
            // The message is null both after a failure and when the answer has no request in it,
            // so a caller must test it before use even on success.
            return std::make_shared<RequestLevelHelpRequestResult>(
                TeamRequestsHelpers::LevelHelpMessage(*users, r->GetResult()->LevelHelpRequest), r);
        });
}

RequestOf<ICloudRequestResult> TeamRequestFactory::CreateClaimLevelHelpRequest(std::string requestId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::ClaimLevelHelpResult>([f, requestId] {
        return f->CreateClaimLevelHelpRewardRequest(TeamRequestsHelpers::Body<Api::ClaimLevelHelpParameters>(
                                                        [&](auto& b) { b.LevelHelpRequestId = requestId; }),
                                                    TeamRequestsHelpers::Interactive);
    });
}

// Needs no id, as the request is looked up by the player's profile. Having no active request is a
// normal success with a null message, and the response tells it from a failure.
RequestOf<GetActiveLevelHelpRequestResult> TeamRequestFactory::CreateGetActiveLevelHelpRequest() {
    auto f = requestFactory;
    auto users = teamUserFactory;
    return TeamRequestsHelpers::Make<Api::GetLevelHelpRequestByProfileResult,
                                     GetActiveLevelHelpRequestResult>(
        [f] { return f->CreateGetLevelHelpRequestByProfileRequest({}, TeamRequestsHelpers::Default); },
        [](const auto& r) { return std::make_shared<GetActiveLevelHelpRequestResult>(nullptr, r); },
        [users](const auto& r) {
            return std::make_shared<GetActiveLevelHelpRequestResult>(
                TeamRequestsHelpers::LevelHelpMessage(*users, r->GetResult()->LevelHelpRequest), r);
        });
}

RequestOf<TeamGiftRequestResult> TeamRequestFactory::CreateRequestTeamGiftRequest(std::string source) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::ShareTeamGiftRequestResult, TeamGiftRequestResult>(
        [f, source] {
            return f->CreateTeamGiftShareRequestRequest(
                TeamRequestsHelpers::Body<Api::ShareTeamGiftRequestParameters>(
                    [&](auto& b) { b.TriggerEventId = source; }),
                TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) { return std::make_shared<TeamGiftRequestResult>(std::nullopt, r); },
        [](const auto& r) {
            // Follows the rule of the lives request: an empty string for a success without an id,
            // no id for a failure.
            auto gift = r->GetResult()->Gift;
            return std::make_shared<TeamGiftRequestResult>(gift ? gift->Id.value_or("") : "", r);
        });
}

RequestOf<ICloudRequestResult> TeamRequestFactory::CreateClaimTeamGiftRequest(std::string requestId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::ClaimGiftRequestResult>([f, requestId] {
        return f->CreateGiftClaimRequestRequest(TeamRequestsHelpers::Body<Api::ClaimGiftRequestParameters>(
                                                    [&](auto& b) { b.GiftId = requestId; }),
                                                TeamRequestsHelpers::Interactive);
    });
}

RequestOf<ICloudRequestResult> TeamRequestFactory::CreateSendChatMessageRequest(std::string message) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::NullResult>([f, message] {
        // The text is sent exactly as given: no trimming, length limit or test for an empty
        // message is applied at this point.
        return f->CreateSendTeamChatMessageRequest(
            TeamRequestsHelpers::Body<Api::SendTeamChatMessageParameters>([&](auto& b) { b.Text = message; }),
            TeamRequestsHelpers::Interactive);
    });
}

// Joins by team id directly, in contrast to CreateAskToJoinTeamRequest above.
RequestOf<ICloudRequestResult> TeamRequestFactory::CreateJoinTeamRequest(std::string teamId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::NullResult>([f, teamId] {
        return f->CreateJoinTeamRequest(
            TeamRequestsHelpers::Body<Api::JoinTeamParameters>([&](auto& b) { b.TeamId = teamId; }),
            TeamRequestsHelpers::Interactive);
    });
}

RequestOf<GetJoinRequestsResult> TeamRequestFactory::CreateGetJoinRequestsRequest() {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::GetJoinTeamRequestsResult, GetJoinRequestsResult>(
        [f] { return f->CreateGetJoinTeamRequestsRequest({}, TeamRequestsHelpers::Default); },
        [](const auto& r) { return std::make_shared<GetJoinRequestsResult>(std::vector<JoinRequest>(), r); },
        [](const auto& r) {
            // An entry without an id or a date is kept with empty strings in their place, and a
            // missing profile becomes the null record. The list therefore has one entry per row of
            // the answer, but an id can be empty.
            std::vector<JoinRequest> requests;
            if (const auto& list = r->GetResult()->JoinRequests)
                for (const auto& entry : *list)
                    requests.push_back({entry.Id.value_or(""), entry.CreatedAt.value_or(""),
                                        TeamRequestsHelpers::ProfileOf(entry.Profile)});
            return std::make_shared<GetJoinRequestsResult>(std::move(requests), r);
        });
}

// Accepting and rejecting send the same body; only the back-end method called here tells them
// apart.
RequestOf<ICloudRequestResult> TeamRequestFactory::CreateAcceptJoinRequestRequest(std::string requestId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::NullResult>([f, requestId] {
        return f->CreateAcceptTeamJoinRequestRequest(
            TeamRequestsHelpers::Body<Api::RespondToTeamJoinRequestParameters>(
                [&](auto& b) { b.RequestId = requestId; }),
            TeamRequestsHelpers::Interactive);
    });
}

RequestOf<ICloudRequestResult> TeamRequestFactory::CreateRejectJoinRequestRequest(std::string requestId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::NullResult>([f, requestId] {
        return f->CreateRejectTeamJoinRequestRequest(
            TeamRequestsHelpers::Body<Api::RespondToTeamJoinRequestParameters>(
                [&](auto& b) { b.RequestId = requestId; }),
            TeamRequestsHelpers::Interactive);
    });
}

RequestOf<ICloudRequestResult> TeamRequestFactory::CreateInviteFriendRequest(std::string friendProfileId) {
    auto f = requestFactory;
    // The friend is identified by profile id, and the body names no team.
    return TeamRequestsHelpers::Plain<Api::NullResult>([f, friendProfileId] {
        return f->CreateCreateInviteToTeamRequest(TeamRequestsHelpers::Body<Api::CreateTeamInviteParameters>(
                                                      [&](auto& b) { b.InvitedProfileId = friendProfileId; }),
                                                  TeamRequestsHelpers::Interactive);
    });
}

RequestOf<GetInvitesResult> TeamRequestFactory::CreateGetInvitesRequest() {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::GetTeamInvitesResult, GetInvitesResult>(
        [f] { return f->CreateGetInvitesToTeamRequest({}, TeamRequestsHelpers::Default); },
        [](const auto& r) { return std::make_shared<GetInvitesResult>(std::vector<Invite>(), r); },
        [](const auto& r) {
            // As with join requests, incomplete rows are kept. An invite whose team is missing
            // holds the null team data, so the team's fields can be read without a null test.
            std::vector<Invite> invites;
            if (const auto& list = r->GetResult()->Invites)
                for (const auto& entry : *list)
                    invites.push_back({entry.Id.value_or(""), entry.CreatedAt.value_or(""),
                                       TeamRequestsHelpers::ProfileOf(entry.Inviter),
                                       entry.Team ? TeamData::FromDto(*entry.Team) : TeamData::Null()});
            return std::make_shared<GetInvitesResult>(std::move(invites), r);
        });
}

RequestOf<AcceptInviteResult> TeamRequestFactory::CreateAcceptInviteRequest(std::string inviteId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::AcceptTeamInviteResult, AcceptInviteResult>(
        [f, inviteId] {
            return f->CreateAcceptInviteToTeamRequest(
                TeamRequestsHelpers::Body<Api::RespondToTeamInviteParameters>(
                    [&](auto& b) { b.InviteId = inviteId; }),
                TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) { return std::make_shared<AcceptInviteResult>(false, r); },
        [](const auto& r) {
            // A successful call does not mean the player is in the team: that takes the outcome
            // "joined". Whitespace around it is ignored but case is not, so " joined\n" counts,
            // while "Joined" or an absent outcome gives false.
            const auto& outcome = r->GetResult()->Outcome;
            return std::make_shared<AcceptInviteResult>(
                outcome && TeamRequestsHelpers::Trim(*outcome) == "joined", r);
        });
}

// Shares its body type with the accept request, but its outcome is not read, so the plain result
// is enough.
RequestOf<ICloudRequestResult> TeamRequestFactory::CreateRejectInviteRequest(std::string inviteId) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Plain<Api::NullResult>([f, inviteId] {
        return f->CreateRejectInviteToTeamRequest(
            TeamRequestsHelpers::Body<Api::RespondToTeamInviteParameters>(
                [&](auto& b) { b.InviteId = inviteId; }),
            TeamRequestsHelpers::Interactive);
    });
}

// Counts what has arrived since the given timestamp, which is passed on as text without being
// parsed.
RequestOf<GetNewInboxItemCountResult>
TeamRequestFactory::CreateGetNewInboxItemCountRequest(std::string timestamp) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::TeamInboxGetNewCountResult, GetNewInboxItemCountResult>(
        [f, timestamp] {
            return f->CreateGetInboxNewItemsCountRequest(
                TeamRequestsHelpers::Body<Api::TeamInboxGetNewCountParameters>(
                    [&](auto& b) { b.LastReceivedInboxTimestamp = timestamp; }),
                TeamRequestsHelpers::Default);
        },
        [](const auto& r) { return std::make_shared<GetNewInboxItemCountResult>(0, 0, false, r); },
        [](const auto& r) {
            const auto& a = *r->GetResult();
            // Negative counts are raised to 0, each on its own, so -1 invites and 3 join requests
            // give 0 and 3 and a bad value can't lower a sum of the two. A failed call also gives
            // 0 and 0.
            return std::make_shared<GetNewInboxItemCountResult>(
                std::max<std::int32_t>(a.Invites, 0), std::max<std::int32_t>(a.JoinRequests, 0), false, r);
        });
}

// Either table may be absent and is then sent as absent, not as an empty table. Both are captured
// by value, so later changes to the caller's optionals do not replace what is sent.
RequestOf<PatchTeamSettingsRequestResult>
TeamRequestFactory::CreatePatchTeamSettingsRequest(std::optional<Hashtable> set,
                                                   std::optional<Hashtable> unset) {
    auto f = requestFactory;
    return TeamRequestsHelpers::Make<Api::PatchTeamSettingsResult, PatchTeamSettingsRequestResult>(
        [f, set, unset] {
            return f->CreatePatchTeamSettingsRequest(
                TeamRequestsHelpers::Body<Api::PatchTeamSettingsParameters>([&](auto& b) {
                    b.Set = set;
                    b.Unset = unset;
                }),
                TeamRequestsHelpers::Interactive);
        },
        [](const auto& r) { return std::make_shared<PatchTeamSettingsRequestResult>(r); },
        [](const auto& r) {
            auto result = std::make_shared<PatchTeamSettingsRequestResult>(r);
            // The settings are filled in after construction, because the constructor takes the
            // response alone. On the failure path they keep their default, so they must not be
            // taken for the team's current settings there.
            result->Settings = r->GetResult()->Settings;
            return result;
        });
}

} // namespace KorvaneModules::Teams
