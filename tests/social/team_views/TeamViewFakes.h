/*
 * In-memory doubles that answer from public fields a test sets, with two helpers for finding live
 * views and building a team. The doubles constructed with a Log append short strings to one vector
 * they share by pointer, so giving the same Log to several of them yields a single ordered trace
 * of calls across objects. Results of the coroutine methods travel through the box passed in;
 * those that yield fill it after their last yield, so a caller has to run them to the end before
 * reading it.
 */
#pragma once

// Stand-ins for what the open flow, the secondary views and the teams tab take, each recording
// what was asked of it in one shared log where order matters.

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Signal.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/team_views/OpenTeamViewFlow.h"
#include "social/team_views/TeamGameAdapters.h"
#include "social/team_views/TeamsAccess.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamModel.h"
#include "social/teams/TeamOperations.h"
#include "social/teams/operations/TeamDialogs.h"

#include <memory>
#include <string>
#include <vector>

namespace TeamViewFakes {

using Log = std::shared_ptr<std::vector<std::string>>;

// Each call makes a separate log. Doubles write to a common one only when they are given copies of
// the same pointer.
inline Log NewLog() {
    return std::make_shared<std::vector<std::string>>();
}

class Dialogs final : public KorvaneModules::Teams::IDialogDisplayer {
public:
    // The log must not be null: entries are pushed through it unchecked.
    explicit Dialogs(Log log) : log_(std::move(log)) {}
    // Shown and closed are counted apart, so a test can compare them to see that a wait message
    // was closed again, for example 1 and 1 after one finished load.
    int waitShown = 0, waitClosed = 0;
    // Ends without writing the answer, so the caller reads whatever the box held before.
    Fibers::Routine ShowConfirmationDialog(std::string, std::string,
                                           KorvaneModules::Teams::Answer<bool>) override {
        co_return;
    }
    Fibers::Routine ShowConfirmationDialog(std::string, std::string, std::string, std::string,
                                           KorvaneModules::Teams::Answer<bool>) override {
        co_return;
    }
    // Yields once after logging, so a flow that waits for the message is held there for a step and
    // a test can inspect the log meanwhile. Header "A" with message "B" is logged as "info A: B".
    Fibers::Routine ShowInfoMessage(std::string header, std::string message) override {
        log_->push_back("info " + header + ": " + message);
        co_yield nullptr;
    }
    // Unlike the info message, this has no yield of its own and ends as soon as it has logged.
    Fibers::Routine ShowErrorMessage(std::string error) override {
        log_->push_back("error " + error);
        co_return;
    }
    // Declines the switch without yielding and leaves no log entry. The box is written unchecked,
    // so it must not be null.
    Fibers::Routine ShowSwitchTeamDialog(KorvaneModules::Teams::SwitchTeamInfo,
                                         KorvaneModules::Teams::Answer<bool> result) override {
        result->value = false;
        co_return;
    }
    void ShowWaitMessage() override {
        ++waitShown;
        log_->push_back("wait");
    }
    void CloseWaitMessage() override {
        ++waitClosed;
        log_->push_back("wait closed");
    }

private:
    Log log_;
};

class Connection final : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    bool connected = true;
    bool IsConnected() const override { return connected; }
};

class ProfileSynchronizer final : public KorvaneModules::Teams::ITeamProfileSynchronizer {
public:
    explicit ProfileSynchronizer(Log log) : log_(std::move(log)) {}
    bool hasProfile = true;
    // A profile the player has that the server did not answer for.
    bool unanswered = false;
    // Logs before the yield and answers after it. The fields are read on resumption, so a test can
    // still change them while the flow waits.
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
        log_->push_back("profile");
        co_yield nullptr;
        // With hasProfile and unanswered both true the result is false, just as for a player
        // without a profile; FailedForConnection is what tells the two cases apart.
        result->value = hasProfile && !unanswered;
    }
    bool FailedForConnection() const override { return unanswered; }

private:
    Log log_;
};

class TeamSynchronizer final : public KorvaneModules::Teams::ITeamSynchronizer {
public:
    explicit TeamSynchronizer(Log log) : log_(std::move(log)) {}
    bool succeed = true, changed = false;
    // frames is the number of yields before the result is there: 0 ends without yielding, 3
    // suspends three times. calls goes up on entry, so it also counts runs that are abandoned
    // halfway.
    int frames = 1, calls = 0;
    // Synchronize does not raise this signal; a test that needs listeners to hear it raises it
    // through this reference.
    Engine::Signal<>& TeamSynchronized() override { return synchronized_; }
    Fibers::Routine Synchronize(
        KorvaneModules::Teams::ResultBox<KorvaneModules::Teams::TeamSynchronizationResult> result) override {
        ++calls;
        log_->push_back("team");
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        // A new object for each run, so a result kept from an earlier run is not altered by a
        // later one. succeed and changed are read here, after the waiting.
        auto made = std::make_shared<KorvaneModules::Teams::TeamSynchronizationResult>();
        made->WasSuccessful = succeed;
        made->TeamChanged = changed;
        result->value = made;
    }

private:
    Log log_;
    Engine::Signal<> synchronized_;
};

class Access final : public KorvaneModules::Teams::ITeamsAccessState {
public:
    // The answers are independent of each other: unlocked is not worked out from unlockLevel, so a
    // test sets a combination that makes sense.
    bool available = true, unlocked = true;
    std::int32_t unlockLevel = 12;
    bool IsAvailable() override { return available; }
    bool IsUnlocked() override { return unlocked; }
    std::int32_t UnlockLevel() override { return unlockLevel; }
    std::int32_t opensAtLevel = 0;
    std::int32_t LevelThatOpensTeams() override { return opensAtLevel; }
};

class Availability final : public KorvaneModules::Teams::ITeamsAssetsAvailability {
public:
    bool available = true;
    bool AreAssetsAvailable() override { return available; }
};

class Account final : public KorvaneModules::Teams::ITeamUserAccount {
public:
    // Starts as the null team object, not a null pointer, so code may call methods on it before a
    // test assigns a team.
    std::shared_ptr<KorvaneModules::Teams::ITeam> team = KorvaneModules::Teams::Team::Null();
    Engine::Signal<>& TeamChanged() override { return changed; }
    std::string MyProfileId() const override { return "me"; }
    std::string MyCountry() const override { return "DE"; }
    std::shared_ptr<KorvaneModules::Teams::ITeamUser> MyTeamUser() const override { return nullptr; }
    std::shared_ptr<KorvaneModules::Teams::ITeam> MyTeam() const override { return team; }
    // Membership follows from team: a null pointer or an empty id means no member, while a team
    // with an id such as "t1" means member. IsTeamOwner stays false whichever team is set.
    bool IsTeamMember() const override { return team && !team->Id().empty(); }
    bool IsTeamOwner() const override { return false; }
    void UpdateMyTeamSettingsLocally(const KorvaneModules::Teams::TeamSettings&) override {}
    // Assigning team notifies nobody; a test raises this signal itself afterwards.
    Engine::Signal<> changed;
};

class Profile final : public KorvaneModules::ProfileSynchronization::IProfileAccess {
public:
    bool valid = true;
    Engine::Signal<>& ProfileUpdated() override { return updated; }
    bool HasValidLocalProfile() override { return valid; }
    // Null even while valid is true, so this double suits code that asks whether a profile exists,
    // not code that reads one.
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfile> GetLocalProfile() override {
        return nullptr;
    }
    void ClearCachedCloudProfile() override {}
    void ClearCache() override {}
    Fibers::Routine
    EnsureProfileExists(KorvaneModules::ProfileSynchronization::ResultBox<
                        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfile>>) override {
        co_return;
    }
    Fibers::Routine Synchronize(KorvaneModules::ProfileSynchronization::ResultBox<
                                std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfile>>) override {
        co_return;
    }
    Fibers::Routine
    SetProfileInformation(std::string, std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar>,
                          KorvaneModules::ProfileSynchronization::ResultBox<
                              KorvaneModules::ProfileSynchronization::ProfileRequestResult>) override {
        co_return;
    }
    Engine::Signal<>& ProfileSynchronized() override { return synchronized_; }
    Engine::Signal<> updated;

private:
    Engine::Signal<> synchronized_;
};

class LoginEvents final : public KorvaneModules::Teams::IAccountLoginEvents {
public:
    Engine::Signal<>& LoggedIn() override { return loggedIn; }
    Engine::Signal<>& LoggedOut() override { return loggedOut; }
    Engine::Signal<> loggedIn, loggedOut;
};

// Records the calls but keeps no running state: IsRunning answers false even between Run and Hide.
class Flow final : public KorvaneModules::Teams::IOpenTeamViewFlow {
public:
    explicit Flow(Log log) : log_(std::move(log)) {}
    void Run() override { log_->push_back("flow run"); }
    void Hide() override { log_->push_back("flow hide"); }
    bool IsRunning() override { return false; }
    Engine::Signal<>& ClosePressed() override { return closePressed; }
    Engine::Signal<> closePressed;

private:
    Log log_;
};

// The live scene roots that carry a T: the team views are made as roots.
template <class T> std::vector<T*> LiveRootsWith() {
    // The pointers are borrowed from the scene and dangle once their root is destroyed. A root
    // adds one entry at most.
    std::vector<T*> found;
    // Skips roots that are no longer alive, so a destroyed view that is still listed does not
    // count as open.
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        if (root && root->IsAlive())
            if (T* component = root->GetComponent<T>()) found.push_back(component);
    return found;
}

// A team with an id, a name and a banner.
inline std::shared_ptr<KorvaneModules::Teams::ITeam> NamedTeam(const std::string& id, const std::string& name,
                                                               const std::string& banner) {
    auto data = std::make_shared<KorvaneModules::Teams::TeamData>();
    data->Id = id;
    data->Name = name;
    data->Banner = banner;
    // One converter serves both the user factory and the team factory.
    auto numbers = std::make_shared<KorvaneModules::Teams::HumanNumberConverter>();
    KorvaneModules::Teams::TeamFactory factory(
        std::make_shared<KorvaneModules::Teams::TeamUserFactory>(
            std::make_shared<KorvaneModules::Teams::ProfileProgressProvider>(), numbers),
        numbers);
    return factory.CreateTeam(data);
}

} // namespace TeamViewFakes
