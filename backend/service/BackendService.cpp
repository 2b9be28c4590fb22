/*
 * Answers the game's requests from one state in memory and collects what each call changed, so
 * that it can be saved. A request passes Authenticate, then an endpoint, then Envelope, which adds
 * the clock and a new nonce. Handle locks neither the state nor records. HandleConcurrently holds
 * the state whole, or shares it and locks the records the call reaches, and saves or restores
 * before letting them go. TryAnswerAtOnce answers plain reads when their locks are free. Locks go
 * in one order: state, device, teams, members, inboxes, team directory.
 */
#include "backend/service/BackendService.h"

#include "backend/service/BodyFields.h"
#include "backend/service/Signing.h"
#include "backend/service/SupportDesk.h"
#include "backend/service/TeamStore.h"
#include "backend/service/Tournaments.h"
#include "core/json/JsonText.h"
#include "platform/system/Guid.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace Backend {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

namespace {

// Sets or removes a member at a dotted path ("privateSettings.props.level").
void SetPath(Hashtable& root, const std::string& path, const Value* value) {
    // Goes down one part per turn: for "a.b.c" it steps into a, then into b, and sets or removes c
    // there.
    Hashtable* table = &root;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) {
            if (value) {
                table->Set(part, *value);
            } else {
                table->Remove(part);
            }
            return;
        }
        Value& next = (*table)[part];
        if (next.AsObject() == nullptr) {
            if (!value) return;
            // When setting, whatever stands in the way is replaced by an empty object: setting
            // "a.b" where a is 5 drops the 5.
            next = Value(Hashtable());
        }
        table = next.AsObject();
        start = dot + 1;
    }
}

Answer Fail(int code, std::string info) {
    Answer answer;
    answer.returnCode = code;
    answer.errorInfo = std::move(info);
    return answer;
}

// Counts nested containers: a plain value is 0, [] is 1 and [[1]] is 2. `limit` bounds the
// recursion, so a hostile depth cannot exhaust the stack. Callers pass their maximum plus one:
// with a maximum of 2, [[1]] gives 2 and passes, while [[[1]]] is cut off at its innermost value,
// which then counts 1, and gives 4.
std::size_t DepthOf(const Value& value, std::size_t limit) {
    if (limit == 0) return 1;
    std::size_t deepest = 0;
    if (const ArrayList* array = value.AsArray()) {
        for (const Value& item : *array)
            deepest = std::max(deepest, DepthOf(item, limit - 1));
        return 1 + deepest;
    }
    if (const Hashtable* table = value.AsObject()) {
        for (const auto& [key, item] : *table)
            deepest = std::max(deepest, DepthOf(item, limit - 1));
        return 1 + deepest;
    }
    return 0;
}

// The depth is tested first, so a record nested too deep is never written out. The size is that of
// its JSON text, not of its memory.
bool WithinRecordBounds(const Hashtable& record) {
    const Value value(record);
    return DepthOf(value, BackendService::MaxRecordDepth + 1) <= BackendService::MaxRecordDepth &&
           JsonText::Write(value).size() <= BackendService::MaxRecordBytes;
}

std::string OverBound(const char* what) {
    return std::string("The ") + what + " is over " + std::to_string(BackendService::MaxRecordBytes) +
           " bytes or " + std::to_string(BackendService::MaxRecordDepth) + " levels deep";
}

// Unguessable: nonces and auth secrets are what a caller proves it was given.
std::string RandomToken() {
    return System::Guid::NewGuid().ToString("N");
}

// A nonce's session and value, 32 hex digits each, from the secure random source. It is drawn a
// few kilobytes at a time, each thread its own: one draw costs as much as a cheap read, and its
// locks are shared by every thread. Each byte is handed out once and wiped as it is.
std::pair<std::string, std::string> RandomTokenPair() {
    constexpr std::size_t kTake = 32;
    // 4096 bytes, enough for 128 pairs. Bytes leave in whole blocks of 32, so `left` runs 4096,
    // 4064 and so on down to 0, and the refill then replaces the pool completely.
    thread_local std::array<unsigned char, 128 * kTake> pool{};
    thread_local std::size_t left = 0;
    if (left < kTake) {
        // Going on after a failure would turn wiped or zero bytes into tokens, so the draw throws
        // instead.
        if (RAND_bytes(pool.data(), static_cast<int>(pool.size())) != 1)
            throw std::runtime_error("The secure random source failed");
        left = pool.size();
    }
    // The unused bytes are the last `left` of the pool: with 4064 left, the next block starts at
    // offset 32.
    unsigned char* bytes = pool.data() + (pool.size() - left);
    static constexpr char kHex[] = "0123456789abcdef";
    std::pair<std::string, std::string> tokens(std::string(kTake, '0'), std::string(kTake, '0'));
    // Bytes 0 to 15 make the first token and 16 to 31 the second. Byte 17, say 0xa7, gives `at` 2
    // and so becomes characters 2 and 3, "a7", of the second.
    for (std::size_t i = 0; i < kTake; ++i) {
        std::string& text = i < kTake / 2 ? tokens.first : tokens.second;
        const std::size_t at = 2 * (i % (kTake / 2));
        text[at] = kHex[bytes[i] >> 4];
        text[at + 1] = kHex[bytes[i] & 0xf];
    }
    // A plain memset may be dropped by the compiler when nothing reads the bytes afterwards; this
    // call is not.
    OPENSSL_cleanse(bytes, kTake);
    left -= kTake;
    return tokens;
}

} // namespace

// The table says for each path whose key signs it: for User paths Signer works with a user's
// secret, for other modes with a fixed part or the device uid. The two delete paths differ in
// this, and DeleteUser follows the difference. A path that is in neither the table nor the scripts
// is unknown.
BackendService::BackendService(Options options, BackendState state)
    : options_(std::move(options)), state_(std::move(state)),
      modes_{
          {"/devices/v1/create-or-update", DeviceRegistration},
          {"/users/v4/create-or-update", Device},
          {"/users/v5/create-or-update", Device},
          {"/users/v1/delete", User},
          {"/users/v2/delete", Device},
          {"/users/v1/logout-from-current-device", User},
          {"/users/v1/logout-from-device", User},
          {"/users/v2/logout-from-device", User},
          {"/game/v1/user-settings/create", User},
          {"/game/v1/user-settings/get", User},
          {"/game/v3/user-settings/patch", User},
          {"/profile/v1/get", Device},
          {"/profile/v1/create", Device},
          {"/profile/v1/update", Device},
          {"/profile/v1/inbox/get", Device},
          {"/profile/v1/inbox/useItem", Device},
          {"/game/v4/configuration/get", Device},
          {"/game/v1/asset-bundles/get", Device},
          {"/game/v2/features/get", Device},
      } {
    // The clock is called throughout without a test for an empty function. A service given none
    // gets a time that stands still, so its nonces do not expire.
    if (!options_.clock) options_.clock = [] { return std::int64_t{1'700'000'000}; };
    for (const std::string& path : TournamentPaths())
        modes_[path] = Device;
    // Unlike the assignment for the tournament paths, emplace leaves a mode that is already in the
    // table as it is.
    for (const std::string& path : TeamPaths())
        modes_.emplace(path, Device);
    for (const std::string& path : SupportPaths())
        modes_.emplace(path, Device);
    IndexProfiles();
}

// Builds the way back from a profile's id to its device uid, which team calls need because they
// know players by profile id. It starts from nothing, so owners from a replaced state do not
// linger, and it must run whenever the profiles are exchanged as a whole.
void BackendService::IndexProfiles() {
    profileOwners_.clear();
    for (const auto& [uid, profile] : state_.profiles)
        if (const std::string id = Text(profile, "_id"); !id.empty()) profileOwners_[id] = uid;
}

void BackendService::AddInboxItem(Hashtable item) {
    AddToInbox(std::move(item));
    changed_ = true;
}

void BackendService::AddToInbox(Hashtable item) {
    // The index of the first item not saved yet, noted before the item goes in: with 5 items held
    // it becomes 5, and a second item added before the save leaves it at 5.
    changes_.inboxFrom = std::min(changes_.inboxFrom.value_or(state_.inbox.size()), state_.inbox.size());
    state_.inbox.push_back(std::move(item));
}

// Hands over what is pending and leaves nothing behind, so no change is saved twice. changes_ and
// changed_ are shared by the whole service and have no lock of their own: calls that run beside
// others keep a StateChanges of their own instead.
StateChanges BackendService::TakeChanges() {
    StateChanges changes = std::exchange(changes_, {});
    if (std::exchange(changed_, false)) changes.meta = true;
    return changes;
}

// Pending changes speak of the old state's records and rows, so they are dropped with it, and the
// profile index is made anew.
void BackendService::ReplaceState(BackendState state) {
    state_ = std::move(state);
    changes_ = {};
    changed_ = false;
    IndexProfiles();
}

// Lets the callback put records back in the held state. The index is rebuilt even when that fails,
// as the callback may have exchanged some profiles by then. False tells the caller that the state
// cannot be relied on and has to be read again whole.
bool BackendService::RestoreState(const std::function<bool(BackendState&)>& restore) {
    changes_ = {};
    changed_ = false;
    const bool restored = restore(state_);
    IndexProfiles();
    return restored;
}

void BackendService::SeedFeatureSchedule() {
    const auto nextId = [this] { return NextId("feature"); };
    // An absent schedule is seeded. One that is present, even an empty one, is kept, and just its
    // feature templates are brought in line with the option.
    if (!state_.features) {
        // The qualifier matters: without it the name would find this member function instead of
        // the free one.
        state_.features = Backend::SeedFeatureSchedule(options_.clock(), nextId, options_.templateFeatures);
        changed_ = true;
        changes_.features = true;
        return;
    }
    std::vector<ScheduledFeature>& schedule = *state_.features;
    const std::size_t before = schedule.size();
    if (options_.templateFeatures)
        AddTemplateFeatures(schedule, options_.clock(), nextId);
    else
        std::erase_if(schedule, [](const ScheduledFeature& f) { return IsTemplateFeatureType(f.type); });
    // When no entry came or went nothing is marked, so an ordinary start leads to no write of the
    // schedule.
    if (schedule.size() != before) changed_ = changes_.features = true;
}

// Brings the daily offers up to the present clock. The earliest offer start serves as the anchor,
// whatever the order of the entries, so that the series continue from where they began.
void BackendService::ExtendOfferSeries() {
    if (!state_.features) return;
    // The series run from their first instance on; a schedule without offers stays as it is.
    std::optional<std::int64_t> firstStart;
    for (const ScheduledFeature& feature : *state_.features)
        if (feature.type == "offer" && (!firstStart || feature.startAt < *firstStart))
            firstStart = feature.startAt;
    if (!firstStart) return;
    const std::size_t before = state_.features->size();
    Backend::ExtendDailyOffers(*state_.features, *firstStart, options_.clock(),
                               [this] { return NextId("feature"); });
    // The series only add instances at the end: those are the rows to write.
    if (state_.features->size() != before) {
        changed_ = true;
        // Just the tail is marked: growing from 40 entries to 43 notes 40. The smaller index wins,
        // so rows added earlier and not saved yet stay covered.
        changes_.featuresFrom = std::min(changes_.featuresFrom.value_or(before), before);
    }
}

// Marks the whole schedule and not a tail, since entries may differ anywhere in it.
void BackendService::SetFeatureSchedule(std::vector<ScheduledFeature> schedule) {
    state_.features = std::move(schedule);
    changed_ = changes_.features = true;
}

// Sets a fixed answer for a path, which Dispatch prefers to its own endpoint; a second script for
// the path replaces the first. A path missing from the mode table becomes known this way.
// HandleConcurrently looks into scripts_ before it takes a lock, so scripts must be set while no
// request is running.
void BackendService::Script(const std::string& path, std::string resultJson, int returnCode) {
    scripts_[path] = Scripted{std::move(resultJson), returnCode};
}

std::optional<std::string> BackendService::UserSettingsOf(const std::string& userId) const {
    auto it = state_.settings.find(userId);
    if (it == state_.settings.end()) return std::nullopt;
    return JsonText::Write(Value(it->second));
}

bool BackendService::IsKnownPath(const std::string& path) const {
    return modes_.count(path) > 0 || scripts_.count(path) > 0;
}

// For callers that hold the state whole, since it writes changed_. The number is shared by every
// kind: from a counter at 0, a first registration gives "device-1", "install-2" and "player-3".
std::string BackendService::NextId(const char* kind) {
    changed_ = true;
    return std::string(kind) + "-" + std::to_string(DrawNumber());
}

// Advances the counter without marking a change. Whoever calls it directly has to note that a
// number was drawn, or the counter's new value may go unsaved and its numbers come again after a
// restart.
std::int64_t BackendService::DrawNumber() {
    // Teams' chat calls draw beside each other, each under its own team's lock.
    return std::atomic_ref(state_.counter).fetch_add(1) + 1;
}

// Finds the team through the player's id: the profile's "_id", else "device-" and the first 64
// characters of the uid. The result is empty for a player in no team. It reads the table of
// members, so a call running beside others needs the team directory.
std::string BackendService::TeamOfDevice(const std::string& deviceUid) {
    auto profile = state_.profiles.find(deviceUid);
    std::string id = profile != state_.profiles.end() ? Text(profile->second, "_id") : std::string();
    if (id.empty() && !deviceUid.empty()) id = "device-" + deviceUid.substr(0, 64);
    const Value* memberOf = state_.teams.Find("memberOf");
    const Value* team = memberOf && memberOf->AsObject() ? memberOf->AsObject()->Find(id) : nullptr;
    return team && team->AsString() ? *team->AsString() : std::string();
}

// Works on a copy, so the id made up for a player without a profile does not reach the stored
// record. The form of that id, with its cut at 64 characters, is repeated in TeamOfDevice,
// IsPlayer and the tournament callbacks, and has to stay the same in all of them.
Hashtable BackendService::TeamCaller(const std::string& deviceUid) const {
    auto profile = state_.profiles.find(deviceUid);
    Hashtable caller = profile != state_.profiles.end() ? profile->second : Hashtable{};
    // The id the tournaments give a player without a profile, so a team's rows match its members.
    if (Text(caller, "_id").empty() && !deviceUid.empty())
        caller.Set("_id", Value("device-" + deviceUid.substr(0, 64)));
    return caller;
}

// Under the locks of what the call reaches (TeamStore::ReachOf) and the team directory: the
// store writes those entries only, its ids come from the shared counter, and the lives sent to
// the caller are handed back for the inbox.
Answer BackendService::AnswerTeam(const std::string& path, const Hashtable& body,
                                  const std::string& deviceUid, StateChanges& changes,
                                  std::vector<Hashtable>& lives, const Hashtable* teamsRead) {
    // Stands in for changed_, which calls running side by side must not write. A drawn number is
    // reported through this call's own change set at the end.
    bool drew = false;
    TeamStore store(
        state_.teams,
        [&](const char* kind) {
            drew = true;
            return std::string(kind) + "-" + std::to_string(DrawNumber());
        },
        options_.clock(), &changes);
    // Held to the end of the call: the callback below hands the store pointers into the stored
    // profiles, and a team mate's profile update overwrites such a profile in place.
    std::shared_lock profiles(profilesMutex_);
    store.SetProfiles([this](const std::string& profileId) -> const Hashtable* {
        const auto owner = profileOwners_.find(profileId);
        if (owner == profileOwners_.end()) return nullptr;
        const auto profile = state_.profiles.find(owner->second);
        return profile != state_.profiles.end() ? &profile->second : nullptr;
    });
    store.ReadTeamsFrom(teamsRead);
    store.SetPlayerKnown([this](const std::string& profileId) { return IsPlayer(profileId); });
    const Hashtable caller = TeamCaller(deviceUid);
    Answer answer = store.Handle(path, body, caller);
    lives = store.LivesToDeliver(Text(caller, "_id"));
    changes.meta = changes.meta || drew;
    return answer;
}

bool BackendService::IsPlayer(const std::string& profileId) const {
    if (profileOwners_.count(profileId)) return true;
    // A device's player without a profile, as TeamCaller names it.
    if (!profileId.starts_with("device-")) return false;
    // The id carries at most 64 characters of the uid, so the device's key may be longer.
    // lower_bound finds the first uid not below the cut text, and the prefix test tells whether it
    // belongs. For "device-abc", a device "abcd" alone would pass the prefix test, but its own id
    // is "device-abcd", so the last comparison refuses it.
    const auto device = state_.devices.lower_bound(profileId.substr(7));
    return device != state_.devices.end() && device->first.starts_with(profileId.substr(7)) &&
           "device-" + device->first.substr(0, 64) == profileId;
}

// Copies the teams one at a time, each under its own lock, so none is seen half changed by another
// call. Different teams may be copied at different moments: this is no snapshot of them all.
Hashtable BackendService::SettledTeams() {
    std::vector<std::string> ids;
    {
        // The directory is let go again before the first team lock is asked for. Team calls take
        // the two the other way round, and waiting for a team with the directory held could leave
        // both sides waiting for good.
        std::shared_lock directory(teamDirectory_);
        if (const Value* teams = state_.teams.Find("teams"); teams && teams->AsObject())
            for (const auto& [id, team] : *teams->AsObject())
                ids.push_back(id);
    }
    // A team made after the list was read is left out, as if it were made after this read.
    Hashtable settled;
    for (const std::string& id : ids) {
        // Let go at the end of each turn, so two team locks are never held here together. A team
        // taken out since the list was read is skipped below.
        std::lock_guard team(RecordLock("team:" + id));
        std::shared_lock directory(teamDirectory_);
        const Value* teams = state_.teams.Find("teams");
        if (const Value* entry = teams && teams->AsObject() ? teams->AsObject()->Find(id) : nullptr)
            settled.Set(id, *entry);
    }
    return settled;
}

bool BackendService::IsSupportPath(const std::string& path) {
    return path.starts_with("/game/") && path.find("/user-support-conversations/") != std::string::npos;
}

Answer BackendService::AnswerSupport(const std::string& path, const Hashtable& body,
                                     const std::string& deviceUid, StateChanges& changes) {
    bool drew = false;
    SupportDesk desk(
        state_.support,
        [&](const char* kind) {
            drew = true;
            return std::string(kind) + "-" + std::to_string(DrawNumber());
        },
        options_.clock(), objectStoreUrl_);
    if (supportBackup_) desk.OfferBackup(*supportBackup_);
    // The desk keeps each device's thread apart and touches no other.
    changes.supportThreads.insert(deviceUid);
    // The thread was noted as changed before this call. If the desk throws half-way, what it had
    // already done to the thread is still saved.
    Answer answer = desk.Handle(path, body, deviceUid);
    changes.meta = changes.meta || drew;
    return answer;
}

// Under the caller's device lock, its team's (lives) and the inbox's: the items the caller may
// see, the lives sent to it taken in first.
Answer BackendService::AnswerInbox(const std::string& path, const Hashtable& body,
                                   const std::string& deviceUid, StateChanges& changes) {
    Answer answer;
    // The caller's player id, made up from the device uid when there is no profile. It is empty
    // when there is neither, and items with a recipient are then hidden.
    const std::string me = Text(TeamCaller(deviceUid), "_id");
    // An item addressed to a player ("recipient") is that player's alone; one without is every
    // player's (the gifts the back end hands out).
    const auto forCaller = [&](const Hashtable& item) {
        const std::string recipient = Text(item, "recipient");
        return recipient.empty() || recipient == me;
    };
    // Everyone's items, then the caller's own.
    const auto forEachItem = [&](const auto& visit) {
        for (const auto& item : state_.inbox)
            visit(item);
        if (const auto own = state_.inboxes.find(me); own != state_.inboxes.end())
            for (const auto& item : own->second)
                visit(item);
    };
    if (path == "/profile/v1/inbox/get") {
        // Lives move from the team's requests to the caller's own inbox before the list is read,
        // so the same answer already shows them.
        if (!me.empty()) AppendToInbox(TakeLives(deviceUid, changes), changes);
        // Taken after AppendToInbox, which takes this lock alone. Holding it across that call
        // would make the thread wait for itself.
        std::shared_lock list(inboxList_);
        ArrayList items;
        forEachItem([&](const Hashtable& item) {
            // Used items stay in the lists. What hides them is their id in usedItems.
            if (!state_.usedItems.count(Text(item, "_id")) && forCaller(item)) items.push_back(Value(item));
        });
        answer.result.Set("profileInbox", Value(std::move(items)));
        return answer;
    }
    // Everyone's items are used once, by whoever comes first.
    std::unique_lock list(inboxList_);
    const std::string id = Text(body, "inboxItemId");
    // Test and insertion happen under one hold of the list lock, so two callers cannot both find
    // an item unused. A second use answers -18, while an unused item of another player answers
    // -404, just like one that does not exist.
    if (state_.usedItems.count(id)) return Fail(-18, "The item was used already");
    bool known = false;
    forEachItem(
        [&](const Hashtable& item) { known = known || (Text(item, "_id") == id && forCaller(item)); });
    if (!known) return Fail(-404, "No such item");
    state_.usedItems.insert(id);
    changes.usedItems.insert(id);
    changes.meta = true;
    return answer;
}

// Tells an inbox call which team to lock. None means that tables or the team's requests are still
// missing and the state has to be held whole. An empty id means that the player is in no team and
// no team lock is needed. Callers hold the directory.
std::optional<std::string> BackendService::InboxTeam(const std::string& deviceUid) {
    const Value* memberOf = state_.teams.Find("memberOf");
    const Value* teams = state_.teams.Find("teams");
    if (!memberOf || !memberOf->AsObject() || !teams || !teams->AsObject()) return std::nullopt;
    const std::string teamId = TeamOfDevice(deviceUid);
    if (teamId.empty() || !teams->AsObject()->Find(teamId)) return teamId;
    const Value* requests = state_.teams.Find("requests");
    if (!requests || !requests->AsObject() || !requests->AsObject()->Find(teamId)) return std::nullopt;
    return teamId;
}

// The part of a team call that fetches the lives sent to a player, for an inbox read. It changes
// the team's requests, so the caller holds that team's lock or the state whole. The lives are out
// of the team store afterwards and must go to an inbox within the same change.
std::vector<Hashtable> BackendService::TakeLives(const std::string& deviceUid, StateChanges& changes) {
    bool drew = false;
    TeamStore store(
        state_.teams,
        [&](const char* kind) {
            drew = true;
            return std::string(kind) + "-" + std::to_string(DrawNumber());
        },
        options_.clock(), &changes);
    std::vector<Hashtable> lives = store.LivesToDeliver(Text(TeamCaller(deviceUid), "_id"));
    changes.meta = changes.meta || drew;
    return lives;
}

void BackendService::AppendToInbox(std::vector<Hashtable> items, StateChanges& changes) {
    // Leaves before the lock, so a call that delivers nothing does not wait for readers of the
    // lists.
    if (items.empty()) return;
    std::unique_lock list(inboxList_);
    for (Hashtable& item : items) {
        const std::string recipient = Text(item, "recipient");
        if (recipient.empty()) {
            changes.inboxFrom =
                std::min(changes.inboxFrom.value_or(state_.inbox.size()), state_.inbox.size());
            state_.inbox.push_back(std::move(item));
            continue;
        }
        std::vector<Hashtable>& own = state_.inboxes[recipient];
        // emplace keeps an index noted earlier in this change. An inbox of 3 that gains two items
        // notes 3, then finds 3 again and keeps it against the new size 4.
        const auto [at, added] = changes.inboxesFrom.emplace(recipient, own.size());
        at->second = std::min(at->second, own.size());
        own.push_back(std::move(item));
    }
}

// None refuses the request. A User path gives the id of the user who signed; other modes give an
// empty text, which means signed but naming no user.
std::optional<std::string> BackendService::Signer(int mode, const Request& request, const Hashtable& body,
                                                  const std::string& signature) {
    const std::string nonce = Text(body, "nonceValue");
    // The signature is computed again over the path and the body, with a key made from the given
    // secret part, the shared secret and the nonce's value. A signature made for another path,
    // body or nonce does not match.
    auto signs = [&](const std::string& secretPart) {
        return Signing::Matches(
            Signing::Sign(Signing::Key(secretPart, options_.sharedSecret, nonce), request.path, request.body),
            signature);
    };
    if (mode == User) {
        // The context names the user when the client knows one; a body without it is tried
        // against every user, as the signature alone proves who signed.
        const Hashtable* context = Object(body, "context");
        const std::string named = context ? Text(*context, "userId") : std::string();
        // A named user has to match itself. The others are not tried, so a request cannot name one
        // user and pass as another.
        if (!named.empty()) {
            auto it = state_.users.find(named);
            if (it != state_.users.end() && signs(it->second.authSecret)) return named;
            return std::nullopt;
        }
        for (const auto& [id, user] : state_.users)
            if (signs(user.authSecret)) return id;
        return std::nullopt;
    }
    // A mode with a fixed secret part uses that and nothing else. Without one the device uid takes
    // its place, and that is accepted under strictDevices alone; otherwise the mode cannot be
    // signed at all.
    if (auto it = secretParts_.find(mode); it != secretParts_.end())
        return signs(it->second) ? std::optional<std::string>(std::string()) : std::nullopt;
    if (!options_.strictDevices) return std::nullopt;
    const Hashtable* context = Object(body, "context");
    const std::string uid = context ? Text(*context, "deviceUid") : std::string();
    return signs(uid) ? std::optional<std::string>(std::string()) : std::nullopt;
}

Caller BackendService::Authenticate(const Request& request) {
    return Authenticate(request, JsonText::Read(request.body));
}

// Ends at the first refusal. Once the body has passed its checks it stays in the caller even when
// a later check refuses, so the endpoint or Handle can go on reading from it.
Caller BackendService::Authenticate(const Request& request, std::optional<Value> parsed) {
    Caller caller;
    if (auto it = modes_.find(request.path); it != modes_.end()) caller.mode = it->second;
    // Measured before the body is used for anything, and with the limit one above the maximum, so
    // that the count stops as soon as the answer is certain.
    if (parsed && parsed->AsObject() && DepthOf(*parsed, MaxBodyDepth + 1) > MaxBodyDepth) {
        caller.refusal = Fail(-7, "The body nests deeper than " + std::to_string(MaxBodyDepth) + " levels");
        return caller;
    }
    if (parsed && parsed->AsObject()) caller.body = std::move(*parsed->AsObject());
    if (!caller.body) {
        caller.refusal = Fail(-7, "The body is no JSON object");
        return caller;
    }
    // A path without a mode needs neither a signature nor a nonce; its body just has to be a JSON
    // object.
    if (caller.mode == None) return caller;
    const Hashtable& body = *caller.body;
    const Hashtable* context = Object(body, "context");
    const std::string uid = context ? Text(*context, "deviceUid") : std::string();
    if (options_.strictDevices && uid.empty()) {
        caller.refusal = Fail(-5, "No device uid in the context");
        return caller;
    }
    auto signature = request.headers.find("x-cloud-signature");
    caller.signed_ = signature != request.headers.end();
    std::optional<std::string> signer =
        caller.signed_ ? Signer(caller.mode, request, body, signature->second) : std::nullopt;
    // Set before the remaining checks, because Envelope uses it to choose the pool of the next
    // nonce: a caller with a valid signature and a spent nonce still gets one from the pool of
    // proven callers.
    caller.signatureValid = signer.has_value();
    if (!signer) {
        caller.refusal = Fail(-10, caller.signed_ ? "Signature mismatch" : "Missing signature");
        return caller;
    }
    // Used once: the same request sent again is a replay.
    std::unique_lock nonces(nonceMutex_, std::defer_lock);
    if (options_.requireNonce) nonces.lock();
    // Comes after the signature test, so a request that is not properly signed cannot use up the
    // nonce of another. The lock covers the look-up and the removal together; without it, two
    // copies of one request could both pass.
    if (options_.requireNonce && !TakeNonce(Text(body, "nonceSession"), Text(body, "nonceValue"), uid)) {
        caller.refusal = Fail(-11, "Invalid nonce");
        return caller;
    }
    if (nonces.owns_lock()) nonces.unlock();
    // Asked of Device paths alone. Registration has its own mode, since it is what makes a device
    // known, and User paths rest on the user's secret.
    if (options_.strictDevices && caller.mode == Device && !state_.devices.count(uid)) {
        caller.refusal = Fail(-3, "The device is not registered");
        return caller;
    }
    caller.userId = *signer;
    return caller;
}

// The plain way through, for a caller that lets no other request run beside it. It saves nothing:
// what changed waits for TakeChanges.
std::string BackendService::Handle(const Request& request, Answer* answerOut, Caller* callerOut) {
    Answer answer;
    Caller caller;
    if (!IsKnownPath(request.path)) {
        // Marks a request that fits no known path. It still gets a full envelope with a nonce.
        caller.mode = -1;
        answer = Fail(-1000, "Unknown endpoint: " + request.path.substr(0, MaxTextLength));
    } else {
        caller = Authenticate(request);
        answer = caller.refusal ? *caller.refusal : Dispatch(request.path, *caller.body, caller.userId);
    }
    // The nonce goes to the device that asked, so that other clients cannot push it out.
    std::string deviceUid;
    const auto uidOf = [](const Hashtable& body) {
        const Hashtable* context = Object(body, "context");
        return context ? Text(*context, "deviceUid") : std::string();
    };
    // Authenticate keeps no body that is too deep or no object. The request is then read once more
    // for the uid, so that a refused caller still gets a nonce of its own device.
    if (caller.body) {
        deviceUid = uidOf(*caller.body);
    } else if (auto parsed = JsonText::Read(request.body); parsed && parsed->AsObject()) {
        deviceUid = uidOf(*parsed->AsObject());
    }
    std::string text = Envelope(answer, {}, deviceUid, caller.signatureValid);
    // Moved out after the envelope is written, which still needs both.
    if (answerOut) *answerOut = std::move(answer);
    if (callerOut) *callerOut = std::move(caller);
    return text;
}

// Gives the mutex that stands for a record, such as "device:" and its uid or "team:" and its id.
// Callers keep the reference after the table's lock is gone. The mutex lies behind a pointer, so
// it does not move as the table grows, but an entry must not be taken out while a request may hold
// it.
std::mutex& BackendService::RecordLock(const std::string& key) {
    {
        // Every request looks its lock up, and only a record's first request makes it.
        std::shared_lock lookup(recordLocksMutex_);
        if (const auto it = recordLocks_.find(key); it != recordLocks_.end()) return *it->second;
    }
    std::lock_guard make(recordLocksMutex_);
    // Looked up a second time, as another thread may have made the entry between the two locks.
    // That mutex is then kept: replacing it would let two requests hold the same record.
    std::unique_ptr<std::mutex>& held = recordLocks_[key];
    if (!held) held = std::make_unique<std::mutex>();
    return *held;
}

// One request of HandleConcurrently: what was read of it before any lock, what was decided, and
// the steps every way of holding its records shares.
struct BackendService::ConcurrentCall {
    // Parsed before any lock is taken: parsing the body is much of what a request costs.
    ConcurrentCall(BackendService& s, const Request& r, const Committer& c)
        : service(s), request(r), commit(c), parsed(JsonText::Read(r.body)) {}

    BackendService& service;
    const Request& request;
    const Committer& commit;
    // Authenticate takes it: read the body before.
    std::optional<Value> parsed;
    std::string deviceUid;
    Answer answer;
    Caller caller;
    // A refused change whose records did not read back: the whole stored state is read again
    // once the call's own locks are gone.
    bool reloadWhole = false;

    // Usable until Authenticate takes the parsed body; after that the endpoint reads caller.body.
    // The empty table lets a call work out its locks even for a body that is about to be refused.
    const Hashtable& Body() const {
        static const Hashtable noBody;
        return parsed && parsed->AsObject() ? *parsed->AsObject() : noBody;
    }
    static Answer NotStored() { return Fail(-1, "The change could not be stored"); }
    // A hook between the endpoint and the save, called while the locks of the call are still held.
    void WhileHandling() const {
        if (service.options_.whileHandling) service.options_.whileHandling(request.path);
    }
    // The last resort after a refused change whose records do not read back; the state held whole.
    void Reload() {
        // When there is no reload function, or it yields nothing, the held state stays as it is.
        if (std::optional<BackendState> stored = commit.reload ? commit.reload() : std::nullopt)
            service.ReplaceState(std::move(*stored));
    }
    // No request may take the server down; what went wrong is the server's to log. What the
    // endpoint changed before it threw is still committed.
    template <class Endpoint> Answer Guarded(const Endpoint& endpoint) {
        try {
            return endpoint();
        } catch (const std::exception& e) {
            if (commit.unexpected) commit.unexpected(e.what());
            return Fail(-1, "Unexpected error");
        }
    }
    // The call with the state held whole.
    void Exclusively() {
        // Waits until nobody shares the state. A caller that shares it must let go first, or it
        // waits for itself.
        std::unique_lock state(service.stateMutex_);
        caller = service.Authenticate(request, std::move(parsed));
        answer = caller.refusal
                     ? *caller.refusal
                     : Guarded([&] { return service.Dispatch(request.path, *caller.body, caller.userId); });
        WhileHandling();
        // Taken before the save, so the pending changes are empty again whether or not it
        // succeeds, and a refused change is not saved along with the next request.
        const StateChanges changes = service.TakeChanges();
        if (changes.Any() && !commit.save(service.state_, changes)) {
            if (!service.RestoreState([&](BackendState& held) { return commit.restore(held, changes); }))
                Reload();
            // The endpoint may have reported success. That answer is replaced, since the client
            // must not believe in a change that was put back.
            answer = NotStored();
        }
    }
    // The shape of every call that holds the locks of its own records: the checks, the endpoint
    // writing what it changes into a change of its own, the seam, the save. `stored` saves and,
    // when the save is refused, puts the records back before any of those locks goes, so that no
    // other call reads what was never stored; false then.
    template <class Endpoint, class Stored> void AnswerHeld(const Endpoint& endpoint, const Stored& stored) {
        // Happens under the locks the call already took, so they were chosen from a body nobody
        // had vouched for yet. Taking them changes nothing, and a refusal ends here before the
        // endpoint runs.
        caller = service.Authenticate(request, std::move(parsed));
        if (caller.refusal) {
            answer = *caller.refusal;
            return;
        }
        StateChanges changes;
        answer = Guarded([&] { return endpoint(changes); });
        WhileHandling();
        if (changes.Any() && !stored(changes)) answer = NotStored();
    }
    // A restore that cannot read the records back leaves the last resort, the whole stored
    // state, for after these locks.
    bool SaveOrRestore(const StateChanges& changes) {
        // False means that the records have been put back or, when that failed too, that
        // reloadWhole asks for the whole state to be read again.
        if (commit.save(service.state_, changes)) return true;
        // A profile is read beside its own calls by its team mates' calls.
        std::unique_lock profiles(service.profilesMutex_);
        reloadWhole = !commit.restore(service.state_, changes);
        return false;
    }
};

// The locks of what a team call reaches: its teams, then its members, each in the order of their
// ids, then the directory, shared by calls that change entries in place and alone by those that
// add or take out entries.
struct BackendService::TeamHold {
    // Declared before the two directory locks and therefore destroyed after them, so on the way
    // out the directory is free before the teams and members are.
    std::vector<std::unique_lock<std::mutex>> held;
    std::shared_lock<std::shared_mutex> inPlace;
    std::unique_lock<std::shared_mutex> alone;

    // Takes the locks of `reach`, reads what the call reaches again under them (a member may have
    // been moved meanwhile) and tries again, a few times, while that is more; false when it never
    // settled, with the directory let go.
    template <class ReachNow>
    bool Settle(BackendService& service, TeamStore::Reach& reach, const ReachNow& reachNow) {
        // Example: the call holds team t1, but meanwhile a member it reaches moved to t2, so the
        // second look gives {t1, t2}. That is not within {t1}, so the wider set is adopted and
        // locked from the start. Needing less than is held is fine.
        for (int attempt = 0; attempt < 4; ++attempt) {
            // What the last turn held goes first. Keeping t2 while asking for t1 would break the
            // order of ids, and two such calls could wait for each other.
            held.clear();
            for (const std::string& team : reach.teams)
                held.emplace_back(service.RecordLock("team:" + team));
            for (const std::string& member : reach.members)
                held.emplace_back(service.RecordLock("member:" + member));
            if (reach.structural)
                alone = std::unique_lock(service.teamDirectory_);
            else
                inPlace = std::shared_lock(service.teamDirectory_);
            const TeamStore::Reach now = reachNow();
            // std::includes needs both ranges sorted. The last condition refuses a shared
            // directory for a call that now turns out to add or take out entries.
            if (std::includes(reach.teams.begin(), reach.teams.end(), now.teams.begin(), now.teams.end()) &&
                std::includes(reach.members.begin(), reach.members.end(), now.members.begin(),
                              now.members.end()) &&
                (reach.structural || !now.structural))
                return true;
            LetDirectoryGo();
            reach = now;
        }
        return false;
    }
    void LetDirectoryGo() {
        // Unlocking a lock that is not held would throw, so each is tested, and calling this twice
        // does no harm.
        if (alone) alone.unlock();
        if (inPlace) inPlace.unlock();
    }
};

// Chooses how much of the state a request holds. Reads and changes of existing records share the
// state and lock just those records. Whatever may add or take out records, such as a registration
// or a tournament call, falls through to holding it whole, as do the cases the narrower ways turn
// down.
std::string BackendService::HandleConcurrently(const Request& request, const Committer& commit,
                                               Answer* answerOut, Caller* callerOut) {
    ConcurrentCall call(*this, request, commit);
    if (const Hashtable* body = call.parsed ? call.parsed->AsObject() : nullptr)
        if (const Hashtable* context = Object(*body, "context")) call.deviceUid = Text(*context, "deviceUid");
    if (!IsKnownPath(request.path)) {
        call.caller.mode = -1;
        call.answer = Fail(-1000, "Unknown endpoint: " + request.path.substr(0, MaxTextLength));
    } else if (scripts_.count(request.path)) {
        call.Exclusively();
    } else if (OwnsItsRecords(request.path)) {
        AnswerOwnRecordsConcurrently(call);
    } else if (request.path.starts_with("/team/")) {
        AnswerTeamConcurrently(call);
    } else if (request.path == "/profile/v1/inbox/get" || request.path == "/profile/v1/inbox/useItem") {
        AnswerInboxConcurrently(call);
    } else if (IsSupportPath(request.path)) {
        AnswerSupportConcurrently(call);
    } else {
        call.Exclusively();
    }
    // The call's locks are gone by now, so the state can be taken alone without this thread
    // waiting for itself.
    if (call.reloadWhole) {
        std::unique_lock state(stateMutex_);
        call.Reload();
    }
    std::string text = Envelope(call.answer, {}, call.deviceUid, call.caller.signatureValid);
    if (answerOut) *answerOut = std::move(call.answer);
    if (callerOut) *callerOut = std::move(call.caller);
    return text;
}

void BackendService::AnswerOwnRecordsConcurrently(ConcurrentCall& call) {
    std::shared_lock state(stateMutex_);
    // Done before the record lock, unlike in AnswerHeld, because the signature tells which user's
    // record to lock. The users and devices it reads are written with the state held whole, so
    // sharing the state is enough.
    call.caller = Authenticate(call.request, std::move(call.parsed));
    if (call.caller.refusal) {
        call.answer = *call.caller.refusal;
        return;
    }
    // A user's records are the user's whichever of its devices calls.
    std::lock_guard own(
        RecordLock(call.caller.mode == User ? "user:" + call.caller.userId : "device:" + call.deviceUid));
    StateChanges changes;
    // The changes go into a set of this call, not into changes_, which other threads would be
    // writing at the same time.
    call.answer = call.Guarded([&] {
        return AnswerOwnRecords(call.request.path, *call.caller.body, call.deviceUid, call.caller.userId,
                                changes);
    });
    call.WhileHandling();
    if (changes.Any() && !call.SaveOrRestore(changes)) call.answer = ConcurrentCall::NotStored();
}

void BackendService::AnswerTeamConcurrently(ConcurrentCall& call) {
    const std::string& path = call.request.path;
    const std::string& deviceUid = call.deviceUid;
    const Hashtable& body = call.Body();
    std::shared_lock state(stateMutex_);
    bool seeded = false;
    {
        std::shared_lock directory(teamDirectory_);
        seeded = state_.teams.Find("teams") != nullptr;
    }
    // Only a registered device gets locks of its own; the team store's first call seeds it
    // whole. Both hold the state whole.
    if (!state_.devices.count(deviceUid) || !seeded) {
        // Must be let go before Exclusively, which waits for everyone who shares the state, this
        // thread included.
        state.unlock();
        return call.Exclusively();
    }
    std::unique_lock own(RecordLock("device:" + deviceUid));
    const std::string me = Text(TeamCaller(deviceUid), "_id");
    // Read before this call's own team locks: other teams' locks are taken one at a time
    // and, in the order of ids, never after a team lock already held.
    std::optional<Hashtable> settledTeams;
    if (TeamStore::ReadsEveryTeam(path)) settledTeams = SettledTeams();
    const auto reachNow = [&] {
        // This store just works out what the call would reach, so it gets no source of ids and no
        // real time.
        TeamStore store(state_.teams, {}, 0);
        store.SetPlayerKnown([this](const std::string& profileId) {
            std::shared_lock profiles(profilesMutex_);
            return IsPlayer(profileId);
        });
        return store.ReachOf(path, body, me);
    };
    TeamStore::Reach reach;
    {
        std::shared_lock directory(teamDirectory_);
        // A first guess, made without a team lock. Settle looks again under the locks and widens
        // it if something moved in between.
        reach = reachNow();
    }
    TeamHold hold;
    if (!hold.Settle(*this, reach, reachNow)) {
        // Settle leaves its last locks in place when it gives up. They go first, then the device's
        // and the shared state, so that Exclusively does not wait for this thread.
        hold.held.clear();
        own.unlock();
        state.unlock();
        return call.Exclusively();
    }
    // Declared outside the endpoint, so that the lock taken inside it lasts until the save or the
    // restore is over.
    std::unique_lock<std::mutex> inbox;
    call.AnswerHeld(
        [&](StateChanges& changes) {
            std::vector<Hashtable> lives;
            // Guarded here as well, within AnswerHeld's own guard: an endpoint that throws still
            // reaches the lines below, which let the directory go. Otherwise the save would ask
            // for a directory this thread already holds.
            Answer team = call.Guarded([&] {
                return AnswerTeam(path, *call.caller.body, deviceUid, changes, lives,
                                  settledTeams ? &*settledTeams : nullptr);
            });
            // A new team is seen by others once the directory goes: it is this call's.
            if (path == "/team/v1/create" && team.returnCode == 0)
                if (const std::string made = TeamOfDevice(deviceUid); !made.empty())
                    hold.held.emplace_back(RecordLock("team:" + made), std::try_to_lock);
            // Goes before the inbox lock is asked for. Inbox calls hold their inbox while they
            // take the directory, so holding the two the other way round here could block both.
            hold.LetDirectoryGo();
            // The lives go to the caller's own inbox, held through the save.
            if (!lives.empty()) {
                inbox = std::unique_lock(RecordLock("inbox:" + me));
                AppendToInbox(std::move(lives), changes);
            }
            return team;
        },
        [&](const StateChanges& changes) {
            {
                // Taken again, shared, because the endpoint let it go: no team entry may come or
                // go while the save reads the tables. The list lock does the same for the inboxes.
                std::shared_lock directory(teamDirectory_);
                std::shared_lock list(inboxList_);
                if (call.commit.save(state_, changes)) return true;
            }
            // Putting back may take out entries the call added.
            std::unique_lock directory(teamDirectory_);
            std::unique_lock list(inboxList_);
            // Runs while the call's own locks are still held, so no other call sees the refused
            // change in between. If it fails, HandleConcurrently reads the whole state again.
            call.reloadWhole = !call.commit.restore(state_, changes);
            return false;
        });
}

void BackendService::AnswerInboxConcurrently(ConcurrentCall& call) {
    const std::string& path = call.request.path;
    const std::string& deviceUid = call.deviceUid;
    const Hashtable& body = call.Body();
    std::shared_lock state(stateMutex_);
    std::unique_lock<std::mutex> own;
    std::optional<std::string> teamId;
    std::string me;
    // An unregistered device skips this block, keeps teamId unset and so ends up holding the state
    // whole.
    if (state_.devices.count(deviceUid)) {
        own = std::unique_lock(RecordLock("device:" + deviceUid));
        me = Text(TeamCaller(deviceUid), "_id");
        // The lives delivered on the way change the caller's team's requests, which must exist.
        std::shared_lock directory(teamDirectory_);
        // The directory lock ends with this block. The team's lock is asked for after it, and that
        // order must not be reversed while the directory is held.
        teamId = InboxTeam(deviceUid);
    }
    std::unique_lock<std::mutex> team;
    // A player in no team has an empty id here, and there is no team lock to take.
    if (teamId && !teamId->empty()) team = std::unique_lock(RecordLock("team:" + *teamId));
    std::unique_lock<std::mutex> inbox, everyone;
    std::shared_lock<std::shared_mutex> directory;
    if (teamId) {
        // The caller's own inbox: other players' inbox calls go on beside it. Everyone's items
        // (which only calls holding the state whole add) have a lock of their own: held by the
        // use of one of them until it is stored, and by a read for its endpoint alone.
        inbox = std::unique_lock(RecordLock("inbox:" + me));
        // A read lists everyone's items, so it needs their lock at once. For the use of an item it
        // depends on whose the item is, and an item of the caller's own leaves that lock to
        // others.
        bool usesEveryones = path == "/profile/v1/inbox/get";
        if (!usesEveryones) {
            std::shared_lock list(inboxList_);
            const std::string used = Text(body, "inboxItemId");
            for (const auto& item : state_.inbox)
                usesEveryones = usesEveryones || Text(item, "_id") == used;
        }
        // The key without a player id stands for everyone's items. It is taken after the caller's
        // own inbox, and each call has to keep to that order.
        if (usesEveryones) everyone = std::unique_lock(RecordLock("inbox:"));
        directory = std::shared_lock(teamDirectory_);
        // The player may have been moved to another team meanwhile.
        if (InboxTeam(deviceUid) != teamId) teamId.reset();
    }
    // Reached by an unregistered device, by missing team tables and by a player who changed teams
    // while the locks were taken. All locks go, the shared state last, before the state is asked
    // for whole.
    if (!teamId) {
        if (directory) directory.unlock();
        if (everyone) everyone.unlock();
        if (inbox) inbox.unlock();
        if (team) team.unlock();
        if (own) own.unlock();
        state.unlock();
        return call.Exclusively();
    }
    call.AnswerHeld(
        [&](StateChanges& changes) {
            Answer read = AnswerInbox(path, *call.caller.body, deviceUid, changes);
            // The items have been copied into the answer by now, so other players' reads need not
            // wait for this call's save. The caller's own inbox stays locked.
            if (path == "/profile/v1/inbox/get") everyone.unlock();
            return read;
        },
        [&](const StateChanges& changes) {
            {
                std::shared_lock list(inboxList_);
                if (call.commit.save(state_, changes)) return true;
            }
            // A shared lock cannot be raised to an exclusive one. Without letting go first, the
            // next line would wait for this thread itself.
            directory.unlock();
            std::unique_lock alone(teamDirectory_);
            std::unique_lock list(inboxList_);
            call.reloadWhole = !call.commit.restore(state_, changes);
            return false;
        });
}

void BackendService::AnswerSupportConcurrently(ConcurrentCall& call) {
    std::shared_lock state(stateMutex_);
    // The desk keeps each device's thread apart: once the thread exists, a call changes it alone.
    const Value* threads = state_.support.Find("threads");
    const Value* thread =
        threads && threads->AsObject() ? threads->AsObject()->Find(call.deviceUid) : nullptr;
    // The first call of a device adds its thread to the table, and adding needs the state whole.
    // From then on sharing the state and holding the device's lock is enough.
    if (!state_.devices.count(call.deviceUid) || !thread || !thread->AsObject()) {
        state.unlock();
        return call.Exclusively();
    }
    std::lock_guard own(RecordLock("device:" + call.deviceUid));
    call.AnswerHeld(
        [&](StateChanges& changes) {
            return AnswerSupport(call.request.path, *call.caller.body, call.deviceUid, changes);
        },
        [&](const StateChanges& changes) { return call.SaveOrRestore(changes); });
}

// A path may stand here only if its endpoint leaves the change set empty, because TryAnswerAtOnce
// drops that set without saving it. It also needs an entry in the mode table, which is looked up
// there without a test.
bool BackendService::IsOwnRead(const std::string& path) {
    static const std::set<std::string> reads{"/profile/v1/get", "/game/v1/user-settings/get",
                                             "/game/v4/configuration/get", "/game/v1/asset-bundles/get"};
    return reads.count(path) > 0;
}

// Answers a plain read when neither the state nor the record has to be waited for. None is
// returned before Authenticate runs, so no nonce has been spent, and the same request can still go
// through HandleConcurrently.
std::optional<std::string> BackendService::TryAnswerAtOnce(const Request& request,
                                                           const std::function<bool()>& seenIsDurable,
                                                           Answer* answerOut, Caller* callerOut) {
    if (!IsOwnRead(request.path) || scripts_.count(request.path)) return std::nullopt;
    std::optional<Value> parsed = JsonText::Read(request.body);
    const Hashtable* body = parsed ? parsed->AsObject() : nullptr;
    const Hashtable* context = body ? Object(*body, "context") : nullptr;
    if (!context) return std::nullopt;
    const std::string deviceUid = Text(*context, "deviceUid");
    std::shared_lock state(stateMutex_, std::try_to_lock);
    // Only a registered device's (or a known user's) lock is ever made.
    if (!state.owns_lock() || !state_.devices.count(deviceUid)) return std::nullopt;
    std::string named;
    // A read of user settings locks the user's record, so the user has to be named up front. A
    // body that names nobody would have to be tried against every user first and is left to the
    // slower way.
    if (modes_.at(request.path) == User) {
        named = Text(*context, "userId");
        if (named.empty() || !state_.users.count(named)) return std::nullopt;
    }
    // The same keys as in AnswerOwnRecordsConcurrently, which is what keeps this read apart from a
    // write to the same record.
    std::unique_lock own(RecordLock(named.empty() ? "device:" + deviceUid : "user:" + named),
                         std::try_to_lock);
    // The record's last write was committed before its lock went, so what is committed now
    // covers what this read sees.
    if (!own.owns_lock() || !seenIsDurable()) return std::nullopt;
    // From here on the nonce may be spent, so each way out below gives an answer and not none.
    Caller caller = Authenticate(request, std::move(parsed));
    Answer answer;
    if (caller.refusal) {
        answer = *caller.refusal;
    } else {
        try {
            StateChanges none;
            answer = AnswerOwnRecords(request.path, *caller.body, deviceUid, caller.userId, none);
        } catch (const std::exception&) {
            answer = Fail(-1, "Unexpected error");
        }
    }
    // The answer holds copies of the record, so writing the envelope does not have to keep others
    // waiting.
    own.unlock();
    state.unlock();
    std::string text = Envelope(answer, {}, deviceUid, caller.signatureValid);
    if (answerOut) *answerOut = std::move(answer);
    if (callerOut) *callerOut = std::move(caller);
    return text;
}

namespace {

// What an outstanding nonce takes (its entry, its place in its device's order) and what its place
// in the expiry order takes, by the server's own rough count.
std::size_t OutstandingCost(const std::string& session, const std::string& device, const std::string& value) {
    // The session is counted twice, as the key of the entry and in the device's order, and so is
    // the device uid. With a session and value of 32 characters and a uid of 36, this is 64 + 72 +
    // 32 + 192 = 360.
    return 2 * session.size() + 2 * device.size() + value.size() + 192;
}
std::size_t ExpiryCost(const std::string& session) {
    return session.size() + 48;
}

} // namespace

// Takes out a nonce and its place in its device's order, with nonceMutex_ held. Its place in the
// expiry queue stays until it comes to the front, which is why that part of the cost is taken off
// separately, in HandOutNonce. An unknown session is ignored.
void BackendService::DropNonce(const std::string& session) {
    auto it = outstanding_.find(session);
    if (it == outstanding_.end()) return;
    NoncePool& pool = nonces_[it->second.proven ? 1 : 0];
    auto order = pool.order.find(it->second.device);
    if (order != pool.order.end()) {
        // A client spends the nonce it got last: looked for from the newest.
        std::deque<std::string>& sessions = order->second;
        // A reverse iterator's base() points one past its element. In [a, b, c] with `at` on c,
        // at.base() is the end, and next(at).base() is c itself, the one to erase.
        if (const auto at = std::find(sessions.rbegin(), sessions.rend(), session); at != sessions.rend())
            sessions.erase(std::next(at).base());
        if (sessions.empty()) pool.order.erase(order);
    }
    // Must come off before the entry is erased, and by the same formula that added it, or the
    // pool's count would drift away from what it holds.
    pool.bytes -= OutstandingCost(session, it->second.device, it->second.value);
    outstanding_.erase(it);
}

// Spends a nonce, with nonceMutex_ held. One that was handed out to no device may be used by any;
// otherwise the uid has to match.
bool BackendService::TakeNonce(const std::string& session, const std::string& value,
                               const std::string& deviceUid) {
    auto it = outstanding_.find(session);
    if (it == outstanding_.end()) return false;
    const Nonce& nonce = it->second;
    const bool mayUse = nonce.device.empty() || nonce.device == deviceUid;
    // At the very second of expiresAt the nonce has already run out.
    const bool valid = mayUse && nonce.expiresAt > options_.clock() && Signing::Matches(nonce.value, value);
    // A wrong value or a foreign device leaves the nonce in place, so a failed try does not take
    // it from the device that owns it.
    if (valid) DropNonce(session);
    return valid;
}

// Makes the nonce for the next request. Callers who proved their signature draw from a pool of
// their own, so a flood of unsigned requests pushes out other unproven nonces and not theirs.
std::pair<std::string, std::string> BackendService::HandOutNonce(const std::string& deviceUid, bool proven) {
    const std::int64_t now = options_.clock();
    // Drawn before the lock: every request hands one out, and none waits for another's draw.
    auto [session, value] = RandomTokenPair();
    // A uid too long to be a device's is no device's.
    const std::string device = deviceUid.size() <= MaxTextLength ? deviceUid : std::string();
    // Without a usable uid there is no device to credit, so such a nonce counts as unproven even
    // after a valid signature.
    proven = proven && !device.empty();
    std::lock_guard lock(nonceMutex_);
    NoncePool& pool = nonces_[proven ? 1 : 0];
    nonceSession_ = std::move(session);
    nonceValue_ = std::move(value);
    const std::size_t cost = OutstandingCost(nonceSession_, device, nonceValue_) + ExpiryCost(nonceSession_);
    // The expired go, and the oldest of the pool while it holds too many or too much.
    while (!pool.expiry.empty() && (pool.expiry.front().first <= now || pool.expiry.size() >= MaxNoncesHeld ||
                                    pool.bytes + cost > options_.maxNonceBytes)) {
        // Does nothing for a nonce spent earlier, whose place in the queue remained. The cost of
        // that place comes off next, and it must do so before pop_front, as it is worked out from
        // the session at the front.
        DropNonce(pool.expiry.front().second);
        pool.bytes -= ExpiryCost(pool.expiry.front().second);
        pool.expiry.pop_front();
    }
    // Every nonce lives equally long and joins the queue at the back, so the front is the place to
    // look for expired ones.
    outstanding_[nonceSession_] = Nonce{device, nonceValue_, now + NonceLifetimeSeconds, proven};
    pool.expiry.emplace_back(now + NonceLifetimeSeconds, nonceSession_);
    pool.bytes += cost;
    std::deque<std::string>& order = pool.order[device];
    order.push_back(nonceSession_);
    // Nonces handed out to no device share one order under the empty uid, and that order has a cap
    // of its own. A device that keeps asking pushes out its own oldest nonces and no other
    // device's.
    const std::size_t cap = device.empty() ? MaxOutstandingNonces : MaxNoncesPerDevice;
    // Never empties `order` (it holds the new one), so the reference stays valid.
    while (order.size() > cap) {
        const std::string oldest = order.front();
        const std::size_t before = order.size();
        DropNonce(oldest);
        // Normally DropNonce has taken the oldest out of this order. If it was no longer
        // outstanding the size is unchanged, and without this the loop would never end.
        if (order.size() == before) order.pop_front();
    }
    // The pair is copied while the lock is still held, as the next request overwrites both
    // members.
    return {nonceSession_, nonceValue_};
}

// Starts from the endpoint's result and sets its own members afterwards, so a result member called
// "time" or "nonce" is overwritten. HandleConcurrently calls it with the state let go, so it must
// read nothing of the stored state.
std::string BackendService::Envelope(const Answer& answer, const EnvelopeShape& shape,
                                     const std::string& deviceUid, bool proven) {
    Hashtable envelope = answer.result;
    envelope.Set("returnCode", Value(answer.returnCode));
    envelope.Set("errorInfo", Value(answer.errorInfo));
    std::int64_t time = options_.clock();
    bool shifted = options_.clockShifted;
    // Applied before the shift: with both set, the time sent is the shift itself.
    if (shape.timeZero) time = 0;
    if (shape.shiftSeconds) {
        time += *shape.shiftSeconds;
        shifted = true;
    }
    envelope.Set("time", Value(time));
    envelope.Set("isTimeShifted", Value(shifted));
    auto [session, secret] = HandOutNonce(deviceUid, proven);
    Hashtable nonce{{"session", Value(std::move(session))}};
    // The session then goes out without its value, though the nonce is held as outstanding like
    // any other.
    if (!shape.partialNonce) nonce.Set("value", Value(std::move(secret)));
    envelope.Set("nonce", Value(std::move(nonce)));
    Hashtable metaData;
    if (abTests_) {
        if (auto value = JsonText::Read(*abTests_)) metaData.Set("abTests", std::move(*value));
    }
    envelope.Set("metaData", Value(std::move(metaData)));
    return JsonText::Write(Value(std::move(envelope)));
}

// A path added here needs a branch in AnswerOwnRecords, or it is answered with -1000. That branch
// may change the caller's own record in place but must not add or take out records, since the
// state is merely shared.
bool BackendService::OwnsItsRecords(const std::string& path) {
    static const std::set<std::string> paths{"/profile/v1/get",
                                             "/profile/v1/update",
                                             "/game/v1/user-settings/get",
                                             "/game/v3/user-settings/patch",
                                             "/game/v4/configuration/get",
                                             "/game/v1/asset-bundles/get"};
    return paths.count(path) > 0;
}

// Touches no record but the device's profile or the user's settings, and those only in place: it
// runs beside other devices' calls (HandleConcurrently), so it adds and removes nothing.
Answer BackendService::AnswerOwnRecords(const std::string& path, const Hashtable& body,
                                        const std::string& deviceUid, const std::string& callerUser,
                                        StateChanges& changes) {
    Answer answer;
    if (path == "/game/v1/user-settings/get") {
        // A user without a document is no error: the answer just carries none.
        if (auto it = state_.settings.find(callerUser); it != state_.settings.end())
            answer.result.Set("userSettings", Value(it->second));
        return answer;
    }
    if (path == "/game/v3/user-settings/patch") {
        auto it = state_.settings.find(callerUser);
        if (it == state_.settings.end()) return Fail(-404, "No settings");
        // Patched on a copy: a patch that takes the document over its bounds changes nothing.
        Hashtable document = it->second;
        const Value* version = body.Find("version");
        const Value* current = document.Find("version");
        const double currentVersion = current && current->AsFiniteNumber() ? *current->AsFiniteNumber() : 0;
        // The patch has to name the version it was made from. With the document at 3, a patch for
        // 3 is applied and makes it 4; a patch for 2 is refused with -8 and gets the current
        // document back. A document without a version counts as 0.
        if (!version || !version->AsFiniteNumber() || *version->AsFiniteNumber() != currentVersion) {
            answer.result.Set("userSettings", Value(document));
            answer.returnCode = -8;
            answer.errorInfo = "Not the latest version";
            return answer;
        }
        if (const Hashtable* set = Object(body, "set"))
            for (const auto& [key, value] : *set)
                SetPath(document, key, &value);
        // Runs after the additions, so a path named in both "set" and "unset" ends up removed.
        if (const Hashtable* unset = Object(body, "unset"))
            for (const auto& [key, value] : *unset)
                SetPath(document, key, nullptr);
        // Written after the patch, so a "set" of "version" has no effect on the count.
        document.Set("version", Value(static_cast<std::int32_t>(currentVersion) + 1));
        if (!WithinRecordBounds(document)) return Fail(-9, OverBound("user-settings document"));
        // Assigned to the entry already found. The table itself gains nothing, and other calls
        // reading it at the same moment rely on that.
        it->second = document;
        changes.settings.insert(callerUser);
        changes.meta = true;
        answer.result.Set("userSettings", Value(document));
        return answer;
    }
    if (path == "/profile/v1/get") {
        auto it = state_.profiles.find(deviceUid);
        if (it == state_.profiles.end()) return Fail(-19, "No profile");
        answer.result.Set("profile", Value(it->second));
        return answer;
    }
    if (path == "/game/v4/configuration/get") {
        const Value* held = body.Find("version");
        // Equality is what counts: a client with any other version, even a higher one, gets the
        // configuration sent again.
        const bool current = configuration_ && held && held->AsFiniteNumber() &&
                             *held->AsFiniteNumber() == configuration_->first;
        if (current || (!configuration_ && options_.latestWithoutConfiguration)) {
            answer.returnCode = 1;
            return answer;
        }
        if (configuration_) {
            // A configuration text that does not parse is left out of the answer, which otherwise
            // still succeeds.
            if (auto parsed = JsonText::Read(configuration_->second))
                answer.result.Set("configuration", std::move(*parsed));
        }
        return answer;
    }
    if (path == "/game/v1/asset-bundles/get") {
        const Value* held = body.Find("version");
        const bool current = assetBundles_ && held && held->AsFiniteNumber() &&
                             *held->AsFiniteNumber() == assetBundles_->first;
        // Code 1 tells the client that there is nothing to fetch. The version goes along either
        // way, as 0 when no bundles are set.
        if (!assetBundles_ || current) {
            answer.returnCode = 1;
            answer.result.Set("version", assetBundles_ ? assetBundles_->first : std::int32_t{0});
            return answer;
        }
        answer.result.Set("version", assetBundles_->first);
        answer.result.Set("assetBundles", assetBundles_->second);
        return answer;
    }
    if (path == "/profile/v1/update") {
        auto it = state_.profiles.find(deviceUid);
        if (it == state_.profiles.end()) return Fail(-19, "No profile");
        // Checked before anything is kept: a profile that could not be read back is never stored.
        Hashtable profile = it->second;
        // Just these three members can be changed by the client. The id, the device and the
        // country in the copy stay as they were.
        for (const char* key : {"userName", "avatar", "publicData"})
            if (const Value* value = body.Find(key)) profile.Set(key, *value);
        if (!WithinRecordBounds(profile)) return Fail(-9, OverBound("profile"));
        {
            // Team mates' calls read the profile beside this one (their live scores).
            std::unique_lock profiles(profilesMutex_);
            it->second = profile;
        }
        changes.profiles.insert(deviceUid);
        changes.meta = true;
        answer.result.Set("profile", Value(std::move(profile)));
        return answer;
    }
    return Fail(-1000, "Not one of the calls of a caller's own records: " + path.substr(0, MaxTextLength));
}

// Runs the endpoint of a checked request. It writes into changes_ and changed_, which have no
// lock, so the state must be held whole or no other request may be running.
Answer BackendService::Dispatch(const std::string& path, const Hashtable& body,
                                const std::string& callerUser) {
    const Hashtable* context = Object(body, "context");
    const std::string deviceUid = context ? Text(*context, "deviceUid") : std::string();
    if (auto it = scripts_.find(path); it != scripts_.end()) {
        Answer answer;
        // A script whose text is no JSON object still answers with its return code and an empty
        // result.
        std::optional<Value> result = JsonText::Read(it->second.json);
        if (result && result->AsObject()) answer.result = *result->AsObject();
        answer.returnCode = it->second.returnCode;
        return answer;
    }
    if (path == "/devices/v1/create-or-update") return RegisterDevice(body, deviceUid);
    if (path == "/users/v4/create-or-update" || path == "/users/v5/create-or-update")
        return SaveUser(body, deviceUid);
    if (path == "/users/v1/logout-from-current-device" || path == "/users/v1/logout-from-device" ||
        path == "/users/v2/logout-from-device") {
        // Signs the device out only while it still belongs to the calling user. In any other case
        // nothing changes and the answer is a success all the same, so logging out twice is no
        // error.
        if (auto it = state_.devices.find(deviceUid);
            it != state_.devices.end() && it->second.userId == callerUser) {
            it->second.userId.clear();
            changes_.devices.insert(deviceUid);
            changed_ = true;
        }
        return {};
    }
    if (path == "/users/v1/delete" || path == "/users/v2/delete")
        return DeleteUser(path, body, deviceUid, callerUser);
    if (path == "/game/v1/user-settings/create") return CreateUserSettings(body, callerUser);
    if (path == "/profile/v1/create") return CreateProfile(body, deviceUid);
    if (OwnsItsRecords(path)) {
        Answer own = AnswerOwnRecords(path, body, deviceUid, callerUser, changes_);
        // The endpoint reported its change in changes_ alone. changed_ follows it, so that both
        // notes agree.
        changed_ = changed_ || changes_.meta;
        return own;
    }
    if (path == "/profile/v1/inbox/get" || path == "/profile/v1/inbox/useItem") {
        Answer inbox = AnswerInbox(path, body, deviceUid, changes_);
        changed_ = changed_ || changes_.meta;
        return inbox;
    }
    if (path.starts_with("/team/")) return DispatchTeam(path, body, deviceUid);
    if (IsSupportPath(path)) {
        Answer support = AnswerSupport(path, body, deviceUid, changes_);
        changed_ = true;
        return support;
    }
    if (path == "/game/v2/features/get") {
        static const std::vector<ScheduledFeature> none;
        // Comes before the list is read, so offers that became due since the last call are already
        // in this answer.
        ExtendOfferSeries();
        Answer answer;
        answer.result = FeatureListAnswer(state_.features ? *state_.features : none, options_.clock(), body);
        return answer;
    }
    if (IsTournamentPath(path)) return DispatchTournament(path, body, deviceUid);
    return Fail(-1000, "Not implemented by the back end: " + path.substr(0, MaxTextLength));
}

Answer BackendService::RegisterDevice(const Hashtable& body, const std::string& deviceUid) {
    Answer answer;
    const Hashtable* device = Object(body, "device");
    const std::string given = device ? Text(*device, "uid") : std::string();
    // Only the device that signed can be registered by it.
    if (options_.strictDevices && !given.empty() && given != deviceUid)
        return Fail(-3, "The device record is not the signing device");
    // The uid in the device record wins over the one in the context. Under strictDevices the two
    // are equal by now.
    const std::string uid = !given.empty() ? given : deviceUid;
    if (uid.empty()) return Fail(-5, "No device uid");
    if (uid.size() > MaxTextLength) return Fail(-9, "The device uid is too long");
    // Every refusal stands before the table is touched: operator[] below makes the record, and a
    // refused registration must leave none behind.
    if (device && Text(*device, "pushNotificationToken").size() > MaxTextLength)
        return Fail(-9, "The push token is too long");
    DeviceRecord& record = state_.devices[uid];
    changes_.devices.insert(uid);
    // An empty id marks a record just made. A device that registers again keeps its three ids.
    if (record.id.empty()) {
        record.id = NextId("device");
        // An install id set beforehand is used for one new device and emptied by the exchange. The
        // next one is drawn from the counter again.
        record.installId = nextInstallId_.empty() ? NextId("install") : std::exchange(nextInstallId_, {});
        record.playerId = NextId("player");
    }
    if (device) {
        if (const Value* push = device->Find("pushEnabled"); push && push->As<bool>()) {
            record.pushEnabled = *push->As<bool>();
            changed_ = true;
        }
        // A registration without a token (none known yet) keeps the one the device sent before.
        if (const Value* token = device->Find("pushNotificationToken"); token && token->AsString()) {
            if (!token->AsString()->empty() && *token->AsString() != record.pushNotificationToken) {
                record.pushNotificationToken = *token->AsString();
                changed_ = true;
            }
        }
    }
    answer.result.Set("device", Value(Hashtable{{"_id", Value(record.id)},
                                                {"installId", Value(record.installId)},
                                                {"playerId", Value(record.playerId)},
                                                {"pushEnabled", Value(record.pushEnabled)},
                                                {"countryCode", Value(record.countryCode)}}));
    answer.headers["x-korvane-install-id"] = record.installId;
    return answer;
}

Answer BackendService::SaveUser(const Hashtable& body, const std::string& deviceUid) {
    Answer answer;
    const Hashtable* user = Object(body, "user");
    if (!user || Text(*user, "externalId").empty()) return Fail(-7, "No external id");
    // Refused and not cut short like the names further down: two long ids with the same beginning
    // would otherwise become one user.
    if (Text(*user, "externalId").size() > MaxTextLength) return Fail(-9, "The external id is too long");
    UserRecord* record = nullptr;
    // Users are kept by their own id, so finding one by its external id means going through them
    // all.
    for (auto& [id, u] : state_.users)
        if (u.externalId == Text(*user, "externalId")) record = &u;
    if (!record) {
        const std::string id = NextId("user");
        record = &state_.users[id];
        record->id = id;
        record->externalId = Text(*user, "externalId");
        // Made once, with the user. Saving the user again returns the same secret, so the
        // signatures of its other devices stay valid.
        record->authSecret = RandomToken();
    }
    record->displayName = Text(*user, "displayName").substr(0, MaxTextLength);
    record->accountType = Text(*user, "accountType").substr(0, MaxTextLength);
    // Signs this device in as the user, in place of whoever was signed in before.
    state_.devices[deviceUid].userId = record->id;
    changes_.users.insert(record->id);
    changes_.devices.insert(deviceUid);
    changed_ = true;
    answer.result.Set("user", Value(Hashtable{{"_id", Value(record->id)},
                                              {"externalId", Value(record->externalId)},
                                              {"displayName", Value(record->displayName)},
                                              {"accountType", Value(record->accountType)},
                                              {"authSecret", Value(record->authSecret)},
                                              {"pushEnabled", Value(true)}}));
    return answer;
}

Answer BackendService::DeleteUser(const std::string& path, const Hashtable& body,
                                  const std::string& deviceUid, const std::string& callerUser) {
    // The first path is signed by the user, so the signer is the one to delete. The second is
    // signed by a device and names the user in its body, which is why the device must be signed in
    // as that user.
    const std::string target = path == "/users/v1/delete" ? callerUser : Text(body, "userId");
    auto device = state_.devices.find(deviceUid);
    const bool callersOwn =
        path == "/users/v1/delete" || (device != state_.devices.end() && device->second.userId == target);
    // A device with nobody signed in has an empty user id, which equals an empty target. The
    // look-up among the users refuses that case.
    if (!callersOwn || !state_.users.count(target))
        return Fail(-12, "Only the caller's own user can be deleted");
    state_.users.erase(target);
    state_.settings.erase(target);
    changes_.users.insert(target);
    changes_.settings.insert(target);
    // The user may be signed in on several devices. Each is signed out and noted, so none keeps
    // pointing to a user who is gone.
    for (auto& [uid, d] : state_.devices)
        if (d.userId == target) {
            d.userId.clear();
            changes_.devices.insert(uid);
        }
    changed_ = true;
    return {};
}

Answer BackendService::CreateUserSettings(const Hashtable& body, const std::string& callerUser) {
    Answer answer;
    if (state_.settings.count(callerUser)) return Fail(-18, "The user already has settings");
    const Hashtable* given = Object(body, "userSettings");
    // Parts the client left out start as empty objects. The version starts at 1, which is what the
    // first patch has to name.
    Hashtable document{
        {"_id", Value("settings-" + callerUser)},
        {"privateSettings",
         Value(given && Object(*given, "privateSettings") ? *Object(*given, "privateSettings")
                                                          : Hashtable())},
        {"publicSettings",
         Value(given && Object(*given, "publicSettings") ? *Object(*given, "publicSettings") : Hashtable())},
        {"userId", Value(callerUser)},
        {"version", Value(1)}};
    if (!WithinRecordBounds(document)) return Fail(-9, OverBound("user-settings document"));
    state_.settings[callerUser] = document;
    changes_.settings.insert(callerUser);
    changed_ = true;
    answer.result.Set("userSettings", Value(std::move(document)));
    return answer;
}

Answer BackendService::CreateProfile(const Hashtable& body, const std::string& deviceUid) {
    Answer answer;
    if (state_.profiles.count(deviceUid)) return Fail(-18, "The device already has a profile");
    // Checked before anything is kept: a profile that could not be read back is never stored.
    Hashtable profile;
    for (const char* key : {"userName", "avatar", "publicData"})
        if (const Value* value = body.Find(key)) profile.Set(key, *value);
    // Checked before an id is drawn, so a refused profile uses up no number.
    if (!WithinRecordBounds(profile)) return Fail(-9, OverBound("profile"));
    Hashtable made{{"_id", Value(NextId("profile"))},
                   {"deviceId", Value(state_.devices[deviceUid].id)},
                   {"country", Value(state_.devices[deviceUid].countryCode)}};
    for (auto& [key, value] : profile)
        made.Set(key, std::move(value));
    state_.profiles[deviceUid] = made;
    // Keeps the index in step by hand, so that team calls find the new profile without the whole
    // index being rebuilt.
    profileOwners_[Text(made, "_id")] = deviceUid;
    // The look-ups above may have made the device's record, so it is noted along with the profile.
    changes_.devices.insert(deviceUid);
    changes_.profiles.insert(deviceUid);
    changed_ = true;
    answer.result.Set("profile", Value(std::move(made)));
    return answer;
}

// The counterpart of AnswerTeam for a state held whole: it draws ids through NextId, notes changes
// in changes_ and takes no lock on the profiles, as nobody else is writing them.
Answer BackendService::DispatchTeam(const std::string& path, const Hashtable& body,
                                    const std::string& deviceUid) {
    auto profile = state_.profiles.find(deviceUid);
    Hashtable caller = profile != state_.profiles.end() ? profile->second : Hashtable{};
    // The id the tournaments give a player without a profile, so a team's rows match its members.
    if (Text(caller, "_id").empty() && !deviceUid.empty())
        caller.Set("_id", Value("device-" + deviceUid.substr(0, 64)));
    TeamStore store(
        state_.teams, [this](const char* kind) { return NextId(kind); }, options_.clock(), &changes_);
    store.SetProfiles([this](const std::string& profileId) -> const Hashtable* {
        const auto owner = profileOwners_.find(profileId);
        if (owner == profileOwners_.end()) return nullptr;
        const auto profile = state_.profiles.find(owner->second);
        return profile != state_.profiles.end() ? &profile->second : nullptr;
    });
    store.SetPlayerKnown([this](const std::string& profileId) { return IsPlayer(profileId); });
    Answer team = store.Handle(path, body, caller);
    // Lives waiting for the caller are fetched after the call itself, so those the call made
    // available are delivered with it.
    AppendToInbox(store.LivesToDeliver(Text(caller, "_id")), changes_);
    changed_ = true;
    return team;
}

Answer BackendService::DispatchTournament(const std::string& path, const Hashtable& body,
                                          const std::string& deviceUid) {
    // An empty schedule that outlives the call, used when no features were seeded. The context can
    // then refer to it just as it would to the real one.
    static const std::vector<ScheduledFeature> none;
    return AnswerTournament(
        path, body, deviceUid,
        TournamentContext{.buckets = state_.tournaments,
                          .schedule = state_.features ? *state_.features : none,
                          .profiles = state_.profiles,
                          .now = options_.clock(),
                          .nextId = [this](const char* kind) { return NextId(kind); },
                          .nextNumber =
                              [this] {
                                  // DrawNumber does not mark the change as NextId does, so it is
                                  // marked here.
                                  changed_ = true;
                                  return DrawNumber();
                              },
                          .changed = changed_,
                          .teamOf =
                              [this](const std::string& uid) {
                                  auto profile = state_.profiles.find(uid);
                                  const std::string id = profile != state_.profiles.end()
                                                             ? Text(profile->second, "_id")
                                                             : std::string();
                                  TeamStore store(
                                      state_.teams, [this](const char* kind) { return NextId(kind); },
                                      options_.clock(), &changes_);
                                  // The same id as TeamCaller makes for a player without a
                                  // profile, so the tournaments and the team store mean the same
                                  // member.
                                  return store.TeamOfMember(!id.empty() ? id : "device-" + uid.substr(0, 64));
                              },
                          .botMembersOf =
                              [this](const std::string& team) {
                                  TeamStore store(
                                      state_.teams, [this](const char* kind) { return NextId(kind); },
                                      options_.clock(), &changes_);
                                  return store.BotMembersOf(team);
                              },
                          .memberStay =
                              [this](const std::string& team, const std::string& profileId) {
                                  TeamStore store(
                                      state_.teams, [this](const char* kind) { return NextId(kind); },
                                      options_.clock(), &changes_);
                                  return store.MemberStay(team, profileId);
                              },
                          .touched =
                              [this](const std::string& bucket, std::optional<std::size_t> entry) {
                                  // The bucket is noted in every case, and the index of an entry
                                  // in addition when a single one was touched.
                                  changes_.tournamentBuckets.insert(bucket);
                                  if (entry) changes_.tournamentEntries.emplace(bucket, *entry);
                              }});
}

} // namespace Backend
