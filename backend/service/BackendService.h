#pragma once

#include "backend/service/BackendState.h"
#include "backend/service/BriefLock.h"
#include "core/json/Value.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Backend {

// Authentication modes as the client numbers them.
enum Mode : int { None = 0, DeviceRegistration = 1, Device = 2, User = 3 };

struct Request {
    std::string path;
    std::string body;
    std::map<std::string, std::string> headers; // names lower-cased
};

// An endpoint's answer before it is wrapped in the envelope.
struct Answer {
    KorvaneModules::JSON::Hashtable result;
    int returnCode = 0;
    std::string errorInfo;
    std::map<std::string, std::string> headers;
};

// What the checks before an endpoint found.
struct Caller {
    int mode = Device;
    bool signed_ = false;
    bool signatureValid = false;
    std::string userId;                                  // the signing user (mode User)
    std::optional<KorvaneModules::JSON::Hashtable> body; // none when the body is no JSON object
    std::optional<Answer> refusal;                       // the answer when a check failed
};

// How an envelope deviates from the truth; only the in-process fake asks for it.
struct EnvelopeShape {
    bool timeZero = false;
    std::optional<std::int64_t> shiftSeconds;
    bool partialNonce = false;
};

// The game web service's endpoints as the client relies on them, over one BackendState. Every
// answer is one JSON object: the endpoint's keys beside "returnCode", "errorInfo", "time",
// "isTimeShifted", "nonce" and "metaData". The mode of a path is the server's own table, never
// the client's say. Thread-safe only through HandleConcurrently and Envelope; its owner
// serialises every other call.
class BackendService {
public:
    struct Options {
        std::string sharedSecret;
        // A signed request must carry a nonce handed out before and not used yet.
        bool requireNonce = true;
        // The device's secret part is its uid, as the client signs; a Device request needs a
        // registered device. Off, the secret parts given by SetSecretPart sign (the test fake).
        bool strictDevices = true;
        // Without a configuration the configuration endpoint answers "already the latest" (1),
        // so the game keeps what it ships; off, it answers 0 and none, as a test may want.
        bool latestWithoutConfiguration = true;
        // The server clock in Unix seconds, and whether it is shifted from the real one.
        std::function<std::int64_t()> clock;
        bool clockShifted = false;
        // The feature templates are a developer's: scheduled only on request.
        bool templateFeatures = false;
        // What the nonces of each pool (those handed out on a validly signed request, and all
        // others) may hold in memory; past it the oldest of that pool go first.
        std::size_t maxNonceBytes = 32u << 20;
        // Called with the path of each request HandleConcurrently answers, while it holds that
        // request's locks, after its endpoint ran and before its change is committed (a test's
        // seam on the locks).
        std::function<void(const std::string& path)> whileHandling;
    };

    // How a server answering on many threads stores what a request changed: `save` writes the
    // records `changes` names (false: refused); after a refusal `restore` brings them back to
    // what is stored (false: it could not), and `reload`, the last resort, reads the whole stored
    // state. Each is called while the service holds the locks of those records.
    struct Committer {
        std::function<bool(const BackendState&, const StateChanges&)> save;
        std::function<bool(BackendState&, const StateChanges&)> restore;
        std::function<std::optional<BackendState>()> reload;
        // Told what an endpoint threw; the request is answered -1 "Unexpected error".
        std::function<void(const std::string& what)> unexpected;
    };

    explicit BackendService(Options options, BackendState state = {});

    // The whole exchange: the checks, the endpoint, the envelope. `answer`, when given, receives
    // what was decided (for the request log).
    std::string Handle(const Request& request, Answer* answer = nullptr, Caller* caller = nullptr);
    // The same from many threads at once, each request's change committed before its locks go,
    // and a refused one put back before they go. A request of only its own device's or user's
    // existing records (OwnsItsRecords) holds the state shared and that record's lock, so that
    // those of different devices do not wait for each other; a team call holds the state shared,
    // its device, the teams and members it reaches (TeamStore::ReachOf) and the team directory;
    // chat, inbox and support calls likewise their own records. A search and the team
    // leaderboard first copy every team, each under its own lock alone (SettledTeams). Every other request
    // holds the state alone. The locks are always taken in one order, so none waits in a circle: the state,
    // the device (or user), teams by id, members by id, the caller's inbox, everyone's inbox
    // items, the team directory,
    // the inbox lists, the profiles' contents, the nonces; the committer's store inside them all.
    std::string HandleConcurrently(const Request& request, const Committer& commit, Answer* answer = nullptr,
                                   Caller* caller = nullptr);
    // A read of the caller's own records answered only if it can be at once: when the state and
    // that record's lock are free and what it would read is on disk already (`seenIsDurable`,
    // asked under those locks). None, with nothing taken (not even the nonce), otherwise: the
    // request then goes through HandleConcurrently.
    // The paths TryAnswerAtOnce may answer.
    static bool IsOwnRead(const std::string& path);
    std::optional<std::string> TryAnswerAtOnce(const Request& request,
                                               const std::function<bool()>& seenIsDurable,
                                               Answer* answer = nullptr, Caller* caller = nullptr);
    // Paths that read or change nothing but the calling device's or user's own records, which
    // exist already (a profile update, a user-settings patch), or nothing of the state at all.
    static bool OwnsItsRecords(const std::string& path);

    // The steps of Handle, for a wrapper that injects faults between them.
    bool IsKnownPath(const std::string& path) const;
    Caller Authenticate(const Request& request);
    Answer Dispatch(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                    const std::string& callerUser);
    // The nonce it hands out waits for the device named (none: any device may use it); `proven`:
    // the request was validly signed for that device, so its nonce is kept apart from those that
    // unsigned requests naming the device get, and none of those can push it out.
    std::string Envelope(const Answer& answer, const EnvelopeShape& shape = {},
                         const std::string& deviceUid = {}, bool proven = false);
    // The memory the outstanding nonces take, by the server's own count.
    std::size_t NonceBytesHeld() const {
        std::lock_guard lock(nonceMutex_);
        return nonces_[0].bytes + nonces_[1].bytes;
    }

    const BackendState& State() const { return state_; }
    // Whether the state changed since the last call.
    bool TakeChanged() {
        changes_ = {};
        return std::exchange(changed_, false);
    }
    // What changed since the last call.
    StateChanges TakeChanges();
    // The state as stored, after a write the store refused.
    void ReplaceState(BackendState state);
    // The same, with `restore` bringing back only what the refused write touched; false when it
    // could not.
    bool RestoreState(const std::function<bool(BackendState&)>& restore);

    void SetSecretPart(int mode, std::string part) { secretParts_[mode] = std::move(part); }
    void SetMode(const std::string& path, int mode) { modes_[path] = mode; }
    void SetAbTests(std::optional<std::string> abTestsJson) { abTests_ = std::move(abTestsJson); }
    void SetNextInstallId(std::string installId) { nextInstallId_ = std::move(installId); }
    void SetRequireNonce(bool require) { options_.requireNonce = require; }
    void SetConfiguration(std::int32_t version, std::string configurationJson) {
        configuration_ = std::make_pair(version, std::move(configurationJson));
    }
    // The list the asset-bundle endpoint hands out ("assetBundles" by bundle id), with its version;
    // without one it answers "already the latest" (1), so the game keeps what it ships.
    // Where the support desk's upload forms point: the object store on this server.
    void SetObjectStoreUrl(std::string url) { objectStoreUrl_ = std::move(url); }
    // A user-settings document the support desk offers every thread once as a backup.
    void SetSupportBackup(std::string document) { supportBackup_ = std::move(document); }
    void SetAssetBundles(std::int32_t version, KorvaneModules::JSON::Hashtable assetBundles) {
        assetBundles_ = std::make_pair(version, std::move(assetBundles));
    }
    void AddInboxItem(KorvaneModules::JSON::Hashtable item);
    // A first start schedules one instance of every feature type the game has built; a server
    // that has a schedule keeps it, also an empty one, but for the feature templates: they are
    // added when asked for and taken out when not.
    void SeedFeatureSchedule();
    // Adds the offer series' instances of the days that have begun since they were last listed.
    void ExtendOfferSeries();
    void SetFeatureSchedule(std::vector<ScheduledFeature> schedule);
    // `path` answers these result keys (a JSON object text) with this code, whatever its body.
    void Script(const std::string& path, std::string resultJson, int returnCode);

    // The nonce handed out last.
    std::pair<std::string, std::string> CurrentNonce() const {
        std::lock_guard lock(nonceMutex_);
        return {nonceSession_, nonceValue_};
    }
    std::optional<std::string> UserSettingsOf(const std::string& userId) const;

    // An outstanding nonce waits for its use until it expires, whatever other clients do: each
    // device has its own few (the oldest of a device goes first), and those handed out for no
    // device share a table of their own.
    static constexpr std::size_t MaxNoncesPerDevice = 64;
    static constexpr std::size_t MaxOutstandingNonces = 4096; // handed out for no device
    static constexpr std::int64_t NonceLifetimeSeconds = 3600;
    // A last guard on memory, far beyond what honest clients hold within a lifetime.
    static constexpr std::size_t MaxNoncesHeld = 1u << 20;
    // Texts the server keeps are bounded, whatever a client sends.
    static constexpr std::size_t MaxTextLength = 256;
    // A record the server keeps (a profile, a user-settings document) is bounded in its JSON size
    // and depth, so that whatever is stored also reads back; one over them is refused with -9.
    static constexpr std::size_t MaxRecordBytes = 1u << 20;
    static constexpr std::size_t MaxRecordDepth = 64;
    // Request bodies wrap records in a few levels of their own.
    static constexpr std::size_t MaxBodyDepth = MaxRecordDepth + 8;

private:
    struct Scripted {
        std::string json;
        int returnCode = 0;
    };

    Caller Authenticate(const Request& request, std::optional<KorvaneModules::JSON::Value> parsed);
    // The ways HandleConcurrently holds a request's records, each answering `call` (defined beside
    // it): its own records, a team call's reach, an inbox call's, a support call's; each holds the
    // state whole instead when its records cannot be held apart.
    // Dispatch's endpoints of the caller's account and first records, a team call and a
    // tournament call, with the state held whole.
    Answer RegisterDevice(const KorvaneModules::JSON::Hashtable& body, const std::string& deviceUid);
    Answer SaveUser(const KorvaneModules::JSON::Hashtable& body, const std::string& deviceUid);
    Answer DeleteUser(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                      const std::string& deviceUid, const std::string& callerUser);
    Answer CreateUserSettings(const KorvaneModules::JSON::Hashtable& body, const std::string& callerUser);
    Answer CreateProfile(const KorvaneModules::JSON::Hashtable& body, const std::string& deviceUid);
    Answer DispatchTeam(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                        const std::string& deviceUid);
    Answer DispatchTournament(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                              const std::string& deviceUid);
    struct ConcurrentCall;
    struct TeamHold;
    void AnswerOwnRecordsConcurrently(ConcurrentCall& call);
    void AnswerTeamConcurrently(ConcurrentCall& call);
    void AnswerInboxConcurrently(ConcurrentCall& call);
    void AnswerSupportConcurrently(ConcurrentCall& call);
    // The endpoints of OwnsItsRecords, writing what they change into `changes`.
    Answer AnswerOwnRecords(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                            const std::string& deviceUid, const std::string& callerUser,
                            StateChanges& changes);
    // The lock of one device's or one user's records (made at first use).
    std::mutex& RecordLock(const std::string& key);
    std::optional<std::string> Signer(int mode, const Request& request,
                                      const KorvaneModules::JSON::Hashtable& body,
                                      const std::string& signature);
    std::string NextId(const char* kind);
    // The next number of the id counter, drawn atomically.
    std::int64_t DrawNumber();
    // The team the device's player is in ("" without one), and the player as the teams know it.
    std::string TeamOfDevice(const std::string& deviceUid);
    KorvaneModules::JSON::Hashtable TeamCaller(const std::string& deviceUid) const;
    // Whether a profile id is a device's player: its profile's, or as TeamCaller names a device
    // without one. Read under the profiles' contents lock, or the state whole.
    bool IsPlayer(const std::string& profileId) const;
    // A team call of HandleConcurrently, writing what it changes into `changes`, and the lives
    // sent to the caller meanwhile, as inbox items for the caller to add.
    // `teamsRead`, when given, is the "teams" section a call that reads every team reads.
    Answer AnswerTeam(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                      const std::string& deviceUid, StateChanges& changes,
                      std::vector<KorvaneModules::JSON::Hashtable>& lives,
                      const KorvaneModules::JSON::Hashtable* teamsRead = nullptr);
    // Every team with no write of it under way: each copied under its own lock in turn, never two
    // at once, so that a read of every team waits for each team's write alone and no team waits
    // for it longer than its copy. Called holding the state shared and no team's lock.
    KorvaneModules::JSON::Hashtable SettledTeams();
    std::vector<KorvaneModules::JSON::Hashtable> TakeLives(const std::string& deviceUid,
                                                           StateChanges& changes);
    void AppendToInbox(std::vector<KorvaneModules::JSON::Hashtable> items, StateChanges& changes);
    // The inbox's calls: the items the caller may see (the lives sent to it taken in first), and
    // one of them used.
    Answer AnswerInbox(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                       const std::string& deviceUid, StateChanges& changes);
    // The caller's team for an inbox call beside others ("" without one); none when the lives it
    // delivers would make entries of the team store, so that it must hold the state whole.
    std::optional<std::string> InboxTeam(const std::string& deviceUid);
    // A support desk call, which changes the device's own thread alone.
    static bool IsSupportPath(const std::string& path);
    Answer AnswerSupport(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                         const std::string& deviceUid, StateChanges& changes);
    // An item goes to the end of the inbox.
    void AddToInbox(KorvaneModules::JSON::Hashtable item);

    Options options_;
    BackendState state_;
    bool changed_ = false;
    std::map<int, std::string> secretParts_;
    std::map<std::string, int> modes_;
    std::map<std::string, Scripted> scripts_;
    std::optional<std::string> abTests_;
    std::string nextInstallId_;
    std::optional<std::pair<std::int32_t, std::string>> configuration_;
    std::optional<std::pair<std::int32_t, KorvaneModules::JSON::Hashtable>> assetBundles_;
    std::string objectStoreUrl_ = "/object-store/";
    std::optional<std::string> supportBackup_;

    struct Nonce {
        std::string device, value;
        std::int64_t expiresAt = 0;
        bool proven = false;
    };
    // The nonces of one pool: those handed out on validly signed requests, or all others.
    struct NoncePool {
        std::unordered_map<std::string, std::deque<std::string>> order; // sessions by device, oldest first
        std::deque<std::pair<std::int64_t, std::string>> expiry;        // (expiresAt, session), oldest first
        std::size_t bytes = 0;                                          // what the pool's entries take
    };
    // The session and value handed out.
    std::pair<std::string, std::string> HandOutNonce(const std::string& deviceUid, bool proven);
    // The nonce of the session if the device may use it and it has not expired; taken out.
    bool TakeNonce(const std::string& session, const std::string& value, const std::string& deviceUid);
    void DropNonce(const std::string& session);

    // Whose device keeps each public profile: device uid by profile id.
    void IndexProfiles();
    std::map<std::string, std::string> profileOwners_;

    StateChanges changes_;
    // The state: shared by requests of their own records, whole for every other.
    std::shared_mutex stateMutex_;
    // One per device or user whose own records a request holds ("device:<uid>", "user:<id>").
    std::shared_mutex recordLocksMutex_;
    std::unordered_map<std::string, std::unique_ptr<std::mutex>> recordLocks_;
    // Each player's inbox is held by its own lock ("inbox:<profile id>", taken after the team and
    // member locks); the lists' structure (a player's first list, the used items, everyone's
    // list) by this, shared by calls that read them or save, alone for the moment of a change
    // (never across a seam). Taken after the team directory.
    std::shared_mutex inboxList_;
    // The team document's structure (its sections and the entries each holds): shared by team
    // calls while they read it or change entries their own locks hold, in place; alone by those
    // that add or take out entries, or read every team. Never held across a seam or a wait for
    // another lock.
    std::shared_mutex teamDirectory_;
    // The profiles' contents, for team calls that read team mates' profiles beside those
    // devices' own calls.
    std::shared_mutex profilesMutex_;
    // The nonces, taken inside every other lock, twice by every request (its own is spent, the
    // next handed out).
    mutable BriefLock nonceMutex_;
    std::string nonceSession_, nonceValue_;
    std::unordered_map<std::string, Nonce> outstanding_; // by session, each used once
    NoncePool nonces_[2];                                // [proven]
};

} // namespace Backend
