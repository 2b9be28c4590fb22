#pragma once

// The in-memory team services the inbox and the lives inbox take: a team of three with the
// player ("me"), the server's inbox answers, the profile inbox's items and the lives.

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/items_service/IItems.h"
#include "economy/items/lives/ILives.h"
#include "platform/engine/player/Player.h"
#include "services/profile/GeneralInbox.h"
#include "services/profile/ProfileInbox.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamModel.h"
#include "social/teams/operations/TeamActionOperations.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace TeamInboxFakes {

using Strings = std::vector<std::string>;

class Frames : public ::testing::Test {
protected:
    // Runs whole frames of a sixtieth of a second, each a player step followed by a forced fiber
    // update. With no real waiting involved, a test gets the same result at any machine speed.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            player.Step(1.0 / 60);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }
    // Being in the base class, the player is built before a derived fixture's members and
    // destroyed after them, so it is there for as long as they are.
    Engine::Player player;
};

// Fills in the id and the name and leaves the other fields at their defaults.
inline std::shared_ptr<KorvaneModules::Teams::ProfileData> Person(const std::string& id,
                                                                  const std::string& name) {
    auto p = std::make_shared<KorvaneModules::Teams::ProfileData>();
    p->Id = id;
    p->Name = name;
    return p;
}

// The player's team: "me" is a member or the owner of an open or closed team, or has none.
class Account final : public KorvaneModules::Teams::ITeamUserAccount {
public:
    // Replaces the team without raising `changed`, so a test can tell a change of membership from
    // the notice about it. Someone other than "me" owns the team unless `owner` is set.
    void Join(bool owner, bool closed) {
        auto data = std::make_shared<KorvaneModules::Teams::TeamData>();
        data->Id = "t1";
        data->Name = "Brisk Otters";
        data->OwnerId = owner ? "me" : "ann";
        data->Type =
            closed ? KorvaneModules::Teams::TeamTypes::CLOSED : KorvaneModules::Teams::TeamTypes::OPEN;
        data->MemberCount = 3;
        team = std::make_shared<KorvaneModules::Teams::Team>(data, nullptr, nullptr);
    }
    // Puts the null team in place, not a null pointer, because IsTeamMember calls Id() on it
    // unchecked.
    void Leave() { team = KorvaneModules::Teams::Team::Null(); }
    std::shared_ptr<KorvaneModules::Teams::ITeam> team = KorvaneModules::Teams::Team::Null();
    Engine::Signal<>& TeamChanged() override { return changed; }
    std::string MyProfileId() const override { return "me"; }
    std::string MyCountry() const override { return "DE"; }
    std::shared_ptr<KorvaneModules::Teams::ITeamUser> MyTeamUser() const override { return nullptr; }
    std::shared_ptr<KorvaneModules::Teams::ITeam> MyTeam() const override { return team; }
    // An empty team id is what stands for having no team.
    bool IsTeamMember() const override { return !team->Id().empty(); }
    // Membership is asked first, so without a team the answer is no whatever the owner id holds.
    bool IsTeamOwner() const override { return IsTeamMember() && team->OwnerId() == "me"; }
    void UpdateMyTeamSettingsLocally(const KorvaneModules::Teams::TeamSettings&) override {}
    Engine::Signal<> changed;
};

// Answers after one frame; a code below 0 is a failed or unreadable answer.
class InboxServer final : public KorvaneModules::Teams::ITeamInboxOperations {
public:
    std::vector<KorvaneModules::Teams::Invite> invites;
    std::vector<KorvaneModules::Teams::JoinRequest> joinRequests;
    // Zero or above counts as success. Each request has its own code, so a test can fail one of
    // them and let the others through.
    int invitesCode = 0, joinRequestsCode = 0, countCode = 0;
    int newInvites = 0, newJoinRequests = 0;
    Strings calls;

    // The other ids derive from `id`: "i1" gives team "team-i1" and an inviter "p-i1" named
    // "Inviter i1". Items are kept in the order added, not sorted by createdAt.
    void AddInvite(const std::string& id, const std::string& createdAt, const std::string& teamName) {
        auto team = std::make_shared<KorvaneModules::Teams::TeamData>();
        team->Id = "team-" + id;
        team->Name = teamName;
        invites.push_back({id, createdAt, Person("p-" + id, "Inviter " + id), team});
    }
    void AddJoinRequest(const std::string& id, const std::string& createdAt) {
        joinRequests.push_back({id, createdAt, Person("p-" + id, "Joiner " + id)});
    }

    Fibers::Routine GetNewItemsCount(
        std::string since,
        KorvaneModules::Teams::ResultBox<KorvaneModules::Teams::GetNewInboxItemCountResult> result) override {
        // The call is noted before the yield and the answer built after it, so a test sees the
        // request at once and can still change the answer in the frame between. The `since` value
        // goes into the log, which shows the time the caller asked from.
        calls.push_back("count " + since);
        co_yield nullptr;
        result->value = std::make_shared<KorvaneModules::Teams::GetNewInboxItemCountResult>(
            newInvites, newJoinRequests, false, Response(countCode));
    }
    Fibers::Routine
    GetInvites(KorvaneModules::Teams::ResultBox<KorvaneModules::Teams::GetInvitesResult> result) override {
        calls.push_back("invites");
        co_yield nullptr;
        // The list goes along even with a failing code, so code that ignores the return code would
        // show invites it should have rejected.
        result->value =
            std::make_shared<KorvaneModules::Teams::GetInvitesResult>(invites, Response(invitesCode));
    }
    Fibers::Routine GetJoinRequests(
        KorvaneModules::Teams::ResultBox<KorvaneModules::Teams::GetJoinRequestsResult> result) override {
        calls.push_back("join requests");
        co_yield nullptr;
        result->value = std::make_shared<KorvaneModules::Teams::GetJoinRequestsResult>(
            joinRequests, Response(joinRequestsCode));
    }

private:
    // Only declared here: the body needs CodeResponse, which is defined further down.
    static std::shared_ptr<const KorvaneModules::Teams::ICloudResponse> Response(int code);
};

// An answer that carries only its return code.
class CodeResponse final : public KorvaneModules::Teams::ICloudResponse {
public:
    explicit CodeResponse(int code)
        : object_(std::make_shared<KorvaneModules::KorvaneCloud::RequestManagement::CloudResponseObject>()) {
        // The code is stored in the response object alone, so the methods that read it can't
        // disagree.
        object_->ReturnCodeValue = code;
    }
    std::shared_ptr<const KorvaneModules::KorvaneCloud::RequestManagement::CloudResponseObject>
    GetDataAsObject() const override {
        return object_;
    }
    const std::string& Body() const override { return body_; }
    Fibers::Routine SetBody(std::string) override { co_return; }
    KorvaneModules::KorvaneCloud::RequestManagement::ReturnCode GetReturnCode() const override {
        return static_cast<KorvaneModules::KorvaneCloud::RequestManagement::ReturnCode>(
            object_->ReturnCodeValue);
    }
    // The sign decides: 0 and 5 are successes, -1 is a failure.
    bool WasSuccessful() const override { return object_->ReturnCodeValue >= 0; }
    std::string GetErrorInfo() const override { return "code " + std::to_string(object_->ReturnCodeValue); }

private:
    std::shared_ptr<KorvaneModules::KorvaneCloud::RequestManagement::CloudResponseObject> object_;
    std::string body_;
};

// Inline because the definition stands in a header; without it, two source files including this
// one would define the function twice.
inline std::shared_ptr<const KorvaneModules::Teams::ICloudResponse> InboxServer::Response(int code) {
    return std::make_shared<CodeResponse>(code);
}

// The profile inbox: its unconsumed items; consuming marks an item and drops it from the list.
class ProfileInbox final : public KorvaneModules::Inbox::IInboxItemProvider,
                           public KorvaneModules::ProfileInbox::IProfileInboxConsumer {
public:
    struct Item final : KorvaneModules::Inbox::IInboxItem {
        std::string type, id, sender;
        std::string ItemType() const override { return type; }
        KorvaneModules::Inbox::InboxItemSender Sender() const override {
            // The sender's id is made from the name, so items from the same name count as one
            // sender and "Bruno" becomes "s-Bruno".
            return {"s-" + sender, nullptr, sender};
        }
        std::string Id() const override { return id; }
        // Does nothing: consumption is recorded through ConsumeItem on the inbox, so calling this
        // would leave the item in the list.
        void Consume() override {}
    };
    void Add(const std::string& type, const std::string& id, const std::string& sender) {
        auto item = std::make_shared<Item>();
        item->type = type;
        item->id = id;
        item->sender = sender;
        items.push_back(item);
    }
    std::vector<std::shared_ptr<KorvaneModules::Inbox::IInboxItem>> GetInboxItems() override {
        std::vector<std::shared_ptr<KorvaneModules::Inbox::IInboxItem>> left;
        // Items are matched by id and stay in `items` when consumed; what is left keeps the order
        // they were added in. A new item that reuses a consumed id stays hidden until `consumed`
        // is cleared.
        for (const auto& item : items)
            if (std::find(consumed.begin(), consumed.end(), item->id) == consumed.end()) left.push_back(item);
        return left;
    }
    // Notes each call without checking the id, so consuming an item twice shows up as a repeated
    // entry.
    void ConsumeItem(const std::string& itemId) override { consumed.push_back(itemId); }
    std::vector<std::shared_ptr<Item>> items;
    Strings consumed;
};

// Lives as the items service and the lives service see them: one count, at most `max`.
class LivesAndItems final : public KorvaneModules::Lives::ILives, public KorvaneModules::Items::IItems {
public:
    // The defaults leave room for one life. Tests write both fields directly, and that raises no
    // signal.
    std::int32_t count = 4, max = 5;
    std::vector<std::pair<std::int32_t, std::string>> given; // amount, analytics tag
    Engine::Signal<> changed;

    Engine::Subscription SubscribeLifeCountChanged(std::function<void()> handler) override {
        return changed.Subscribe(std::move(handler));
    }
    std::int32_t GetLivesCount() override { return count; }
    void FillAllLives(const KorvaneModules::Lives::LivesContext*) override { count = max; }
    void ConsumeOneLife(const KorvaneModules::Lives::LivesContext*) override { --count; }
    // Zero counts as out, and so does a count below it, which ConsumeOneLife can reach because it
    // has no lower limit.
    bool IsOutOfLives() override { return count <= 0; }
    std::int32_t LifeRegenerationMaxCount() override { return max; }
    std::int32_t GetRegenerationTimeLeft() override { return 0; }
    bool HasUnlimitedLives() override { return false; }
    std::int32_t GetTimeLeftForUnlimitedLives() override { return 0; }

    void Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>& items,
              const KorvaneModules::Items::ItemContext& context) override {
        for (const auto& item : items) {
            // Adds the full amount without a cap, so giving more than fits would show as a count
            // above max. The item's id is not looked at: whatever is given counts as lives.
            count += item.Amount;
            // A context without an analytics tag leaves the part before the slash empty, as in
            // "/Lives".
            given.emplace_back(item.Amount, context.AnalyticsTag.value_or("") + "/" + context.SourceCategory);
        }
        // Raised once after the whole list, so listeners read the final count and not one in
        // between.
        changed.Raise();
    }
    void Spend(const KorvaneModules::GameItems::GameItemAmount&,
               const KorvaneModules::Items::ItemContext&) override {}
    // Answers with the lives count whatever id is asked for, which keeps the items view and the
    // lives view in step.
    std::int32_t GetAmount(const KorvaneModules::GameItems::GameItemId&) override { return count; }
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
};

} // namespace TeamInboxFakes

#include "economy/rewards/giver/RewardGiver.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/TeamInboxViews.h"

namespace TeamInboxFakes {

// Float-away flights that take `frames` frames each; each records what it flew.
class Flights final : public KorvaneModules::RewardGiver::IRewardFlowFactory {
public:
    // Handed to a flight when it is created, so a later change affects only flights made after it.
    int frames = 3;
    Strings flown;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>) override {
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::RewardGiver::IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards, Engine::Transform*,
                        float duration, std::optional<float>, std::optional<float>) override {
        std::string what;
        for (const auto& r : rewards)
            what += r.Id.ToString() + " x" + std::to_string(r.Amount);
        // Noted when the flight is created, even if it never runs. Two lives over one second read
        // "Inventory|Life x2 in 1.000000s", as to_string prints six decimals; several rewards
        // follow each other without a separator.
        flown.push_back(what + " in " + std::to_string(duration) + "s");
        return std::make_shared<Flight>(frames);
    }

private:
    struct Flight final : KorvaneModules::RewardGiver::IFloatAwayRewardFlow {
        explicit Flight(int n) : n_(n) {}
        Fibers::Routine Run() override {
            // One yield per frame, so the default flight is still under way after a single step
            // and over well before six.
            for (int i = 0; i < n_; ++i)
                co_yield nullptr;
        }
        int n_;
    };
};

// A text on a child object of its own.
inline Engine::UI::Text* Label(Engine::GameObject& parent, const std::string& name) {
    // The text gets an object to itself, so hiding or changing one label leaves its siblings
    // alone.
    return Engine::GameObject::Create(name, parent.transform())->AddComponent<Engine::UI::Text>();
}
inline Engine::GameObject* Pivot(Engine::GameObject& parent, const std::string& name) {
    return Engine::GameObject::Create(name, parent.transform());
}

// The lives entry as its template lays it out, without the picture.
inline KorvaneModules::Teams::LivesInboxListEntry* MakeLivesEntry() {
    // Created without a parent, so an entry stands on its own and needs no list around it.
    // userImage is not set here; EntryProvider adds it on request.
    Engine::GameObject* root = Engine::GameObject::Create("LivesInboxEntry");
    auto* entry = root->AddComponent<KorvaneModules::Teams::LivesInboxListEntry>();
    entry->buttonsPivot = Pivot(*root, "Buttons");
    entry->responsePivot = Pivot(*root, "Response");
    entry->responseLabel = Label(*root, "ResponseLabel");
    entry->senderNameLabel = Label(*root, "SenderName");
    entry->senderInfoLabel = Label(*root, "SenderInfo");
    entry->numberOfLivesLabel = Label(*root, "NumberOfLives");
    entry->claimButton = Pivot(*root, "Claim");
    entry->cantClaimButton = Pivot(*root, "CantClaim");
    return entry;
}

// Makes a new entry per request and keeps them all in order, so a test can reach the widget that a
// controller is driving. The item passed in is not used.
class EntryProvider final
    : public KorvaneModules::Teams::IListEntryProvider<KorvaneModules::Teams::InboxItem> {
public:
    std::vector<KorvaneModules::Teams::LivesInboxListEntry*> made;
    // A picture object under each entry; the test adds its own widget component to it.
    std::function<void(Engine::GameObject&)> addPicture;
    KorvaneModules::Teams::IListEntryWidget<KorvaneModules::Teams::InboxItem>*
    InstantiateListEntry(const std::shared_ptr<KorvaneModules::Teams::InboxItem>&) override {
        made.push_back(MakeLivesEntry());
        // Read at the moment an entry is made, so a test has to set the callback beforehand.
        // Without one, the entry gets no picture object.
        if (addPicture) {
            Engine::GameObject* picture = Pivot(*made.back()->gameObject(), "UserImage");
            addPicture(*picture);
            // Assigned after the callback has run, so the object already carries the test's widget
            // component when the controller receives the entry.
            made.back()->userImage = picture;
        }
        return made.back();
    }
};

} // namespace TeamInboxFakes
