/*
 * Declares the steps from a sent life to a claimed one, mostly as small interfaces with one
 * implementation each, joined through constructors. For the team inbox, a retriever builds a
 * combined item, the item consumer creates a controller for it, and the controller uses the
 * helper, the lives consumer, the text provider and the animator. For single lives,
 * LifeInboxItemRetriever and LifeInboxItemConsumer cover the same ground item by item. Both ways
 * share LifeItemsOf for reading, ILivesHelper for the limit and GiveInboxLives for the payout, so
 * a change to one of these affects both.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "social/team_inbox/InboxTab.h"
#include "social/team_inbox/TeamInbox.h"
#include "social/teams/LivesInbox.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Inbox {
// Forward declarations are enough here because the header holds these types only by pointer or
// reference; the source file includes the headers it needs to call them.
class IInboxItemProvider;
class IInboxItem;
} // namespace KorvaneModules::Inbox
namespace KorvaneModules::ProfileInbox {
class IProfileInboxConsumer;
class IProfileInboxSynchronizer;
} // namespace KorvaneModules::ProfileInbox
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::Lives {
class ILives;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}

// Lives team mates sent: the profile inbox's "life" items, claimed from the team inbox as one
// entry or from the lives screen one by one.
namespace KorvaneModules::Teams {

// Compared for equality with each item's type, so it must match the type string the profile inbox
// delivers.
inline constexpr const char* LifeItemType = "life";
// These three texts are themselves passed to L::Get for the lookup, so changing the wording also
// changes what is looked up. The {0} in the other two takes the number of entries besides the
// first.
inline constexpr const char* SentOneLifeText = "has sent you a life";
inline constexpr const char* SentByOneOtherText = "and {0} other have sent you lives";
inline constexpr const char* SentByOthersText = "and {0} others have sent you lives";

// The profile inbox's items of type "life", in its order; read anew on every call.
std::vector<std::shared_ptr<KorvaneModules::Inbox::IInboxItem>>
LifeItemsOf(KorvaneModules::Inbox::IInboxItemProvider& provider);

// Gives the lives entry with its own type, so callers need no cast to reach the life count and the
// item ids.
class ILivesInboxItemRetriever {
public:
    virtual ~ILivesInboxItemRetriever() = default;
    // None without a life item.
    virtual std::shared_ptr<LivesInboxItem> GetInboxItem() = 0;
};

// The team inbox's one lives entry, named after the first sender.
class LivesInboxItemRetriever final : public ILivesInboxItemRetriever, public IInboxItemRetriever {
public:
    explicit LivesInboxItemRetriever(std::shared_ptr<KorvaneModules::Inbox::IInboxItemProvider> provider)
        : provider_(std::move(provider)) {}
    std::shared_ptr<LivesInboxItem> GetInboxItem() override;
    // True exactly when GetInboxItem would return an entry, without building one.
    bool HasUnclaimedItem() override;
    // Offers the same entry through the general inbox interface, and null likewise when there are
    // no life items.
    std::shared_ptr<InboxItem> GetItem() override { return GetInboxItem(); }

private:
    // Read on every call without a check, so it must not be null.
    std::shared_ptr<KorvaneModules::Inbox::IInboxItemProvider> provider_;
};

// Lists every life as an item of its own, with its sender and id. The count and the list each read
// the provider again, so they can differ if the inbox changes between the two calls.
class LifeInboxItemRetriever final : public ILifeInboxItemRetriever {
public:
    explicit LifeInboxItemRetriever(std::shared_ptr<KorvaneModules::Inbox::IInboxItemProvider> provider)
        : provider_(std::move(provider)) {}
    std::int32_t GetUnclaimedItemCount() override;
    std::vector<std::shared_ptr<LifeInboxItem>> GetInboxItems() override;

private:
    std::shared_ptr<KorvaneModules::Inbox::IInboxItemProvider> provider_;
};

// Answers from the current number of lives, so results should be asked for right before use and
// not stored.
class ILivesHelper {
public:
    virtual ~ILivesHelper() = default;
    // True while at least one life is missing to the maximum; GetLivesToFillUp then returns at
    // least 1 for any positive number given.
    virtual bool CanReceiveLives() = 0;
    // Never more than the lives missing to the regeneration maximum, never below 0.
    virtual std::int32_t GetLivesToFillUp(std::int32_t numberOfLivesGiven) = 0;
};

// Holds no count of its own; both methods read the lives object each time and measure against the
// regeneration maximum.
class LivesHelper final : public ILivesHelper {
public:
    explicit LivesHelper(std::shared_ptr<Lives::ILives> lives) : lives_(std::move(lives)) {}
    bool CanReceiveLives() override;
    std::int32_t GetLivesToFillUp(std::int32_t numberOfLivesGiven) override;

private:
    std::shared_ptr<Lives::ILives> lives_;
};

// Separates consuming and paying out from the entry's controller, which needs only the returned
// count for its animation.
class IInboxLivesConsumer {
public:
    virtual ~IInboxLivesConsumer() = default;
    // Consumes the first items and gives their lives in the same step; answers how many.
    virtual std::int32_t ConsumeInboxLives(std::int32_t livesToConsume,
                                           const std::vector<std::string>& livesItemIds) = 0;
};

// The life of an item is given when the item is consumed, never later: an entry torn down while
// its animation plays keeps the lives already given.
class InboxLivesConsumer final : public IInboxLivesConsumer {
public:
    InboxLivesConsumer(std::shared_ptr<ProfileInbox::IProfileInboxConsumer> profileInboxConsumer,
                       std::shared_ptr<Items::IItems> items, std::shared_ptr<IItemsForTeams> itemsForTeams)
        : profileInboxConsumer_(std::move(profileInboxConsumer)), items_(std::move(items)),
          itemsForTeams_(std::move(itemsForTeams)) {}
    // Takes ids from the front of the list and does not check the player's room for lives; the
    // caller limits livesToConsume first, as the controller does with GetLivesToFillUp.
    std::int32_t ConsumeInboxLives(std::int32_t livesToConsume,
                                   const std::vector<std::string>& livesItemIds) override;

private:
    // All three members are used without a check, the item services even when the count is 0, so
    // none may be null.
    std::shared_ptr<ProfileInbox::IProfileInboxConsumer> profileInboxConsumer_;
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<IItemsForTeams> itemsForTeams_;
};

// Gives lives with the context the lives screen and the team inbox share.
void GiveInboxLives(Items::IItems& items, const IItemsForTeams& itemsForTeams, std::int32_t amount);

class ISenderInfoTextProvider {
public:
    virtual ~ISenderInfoTextProvider() = default;
    // Entries is the total including the first sender, whose name is not part of the returned
    // text.
    virtual std::string GetSenderInfo(std::int32_t entries) = 0;
};

// Stateless: the text depends only on the number of entries and the localization. Zero or a
// negative number gets the same text as a single life.
class SenderInfoTextProvider final : public ISenderInfoTextProvider {
public:
    std::string GetSenderInfo(std::int32_t entries) override;
};

// Reports the end through a signal because the animation runs over several frames, after the start
// call has returned.
class IInboxItemAnimator {
public:
    virtual ~IInboxItemAnimator() = default;
    // Carries no argument to say which entry finished, so a listener subscribes for its own start
    // and drops the subscription afterwards.
    virtual Engine::Signal<>& AnimationDone() = 0;
    // Ignored while one plays.
    virtual void StartItemConsumedAnimation(std::int32_t livesToFillUp,
                                            ILivesInboxListEntry* inboxListEntry) = 0;
    // Ends the animation where it is; the done signal is not raised for it.
    virtual void StopItemConsumedAnimation() = 0;
};

// Shows lives already given: the entry's removal, then the lives floating away from it.
class InboxItemAnimator final : public IInboxItemAnimator {
public:
    InboxItemAnimator(std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
                      std::shared_ptr<Fibers::Fiber> animationFiber,
                      std::shared_ptr<IItemsForTeams> itemsForTeams)
        : rewardFlowFactory_(std::move(rewardFlowFactory)), animationFiber_(std::move(animationFiber)),
          itemsForTeams_(std::move(itemsForTeams)) {}
    // Returns the member itself, so a subscription is tied to this animator and not to one run of
    // the animation.
    Engine::Signal<>& AnimationDone() override { return animationDone_; }
    void StartItemConsumedAnimation(std::int32_t livesToFillUp,
                                    ILivesInboxListEntry* inboxListEntry) override;
    void StopItemConsumedAnimation() override { animationFiber_->Terminate(); }

private:
    // Borrows the entry across its waits without owning it. Whoever destroys the entry stops the
    // animation first, as the controller's TearDown does.
    Fibers::Routine Animate(std::int32_t livesToFillUp, ILivesInboxListEntry* inboxListEntry);

    // May be null, in which case the lives do not float away and only the removal is shown.
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory_;
    // Must not be null. Its running state is what marks an animation as playing; there is no
    // separate flag.
    std::shared_ptr<Fibers::Fiber> animationFiber_;
    std::shared_ptr<IItemsForTeams> itemsForTeams_;
    Engine::Signal<> animationDone_;
};

// Claims one life at a time. The limit comes from the shared ILivesHelper, so it is the same here
// as for the combined entry.
class LifeInboxItemConsumer final : public ILifeInboxItemConsumer {
public:
    LifeInboxItemConsumer(std::shared_ptr<ProfileInbox::IProfileInboxConsumer> inboxConsumer,
                          std::shared_ptr<Items::IItems> items, std::shared_ptr<ILivesHelper> livesHelper,
                          std::shared_ptr<ITeamLifeEvents> teamLifeEvents,
                          std::shared_ptr<IItemsForTeams> itemsForTeams)
        : inboxConsumer_(std::move(inboxConsumer)), items_(std::move(items)),
          livesHelper_(std::move(livesHelper)), teamLifeEvents_(std::move(teamLifeEvents)),
          itemsForTeams_(std::move(itemsForTeams)) {}
    // A check only, with nothing reserved: ask it directly before ConsumeLife, as each claimed
    // life can be the one that reaches the maximum.
    bool CanConsumeLife() override { return livesHelper_->CanReceiveLives(); }
    std::int32_t GetLivesToFillUp(std::int32_t given) override {
        return livesHelper_->GetLivesToFillUp(given);
    }
    void ConsumeLife(const LifeInboxItem& item) override;

private:
    std::shared_ptr<ProfileInbox::IProfileInboxConsumer> inboxConsumer_;
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<ILivesHelper> livesHelper_;
    // Told after each claimed life; the combined entry's claim does not raise this event.
    std::shared_ptr<ITeamLifeEvents> teamLifeEvents_;
    std::shared_ptr<IItemsForTeams> itemsForTeams_;
};

// Supplies the visible entry for items of type LIVES. The data passed in is not used, since each
// such item gets the same kind of entry.
class LivesListEntryProvider final : public IInboxListEntryProvider {
public:
    explicit LivesListEntryProvider(std::shared_ptr<ITeamInboxAssets> assets) : assets_(std::move(assets)) {}
    InboxItemTypes ItemType() const override { return InboxItemTypes::LIVES; }
    // Null when the asset could not be created or lacks the entry component. The caller gets a
    // plain pointer to a component that belongs to the created object.
    IListEntryWidget<InboxItem>* InstantiateListEntry(const std::shared_ptr<InboxItem>& data) override;

private:
    std::shared_ptr<ITeamInboxAssets> assets_;
};

// Drives the combined lives entry: Setup copies what a claim needs from the item, an accept press
// consumes and pays, and TearDown cuts the links to the animation and the picture. A claim goes
// ahead at most once per controller.
class LivesInboxListEntryController final : public InboxListEntryControllerBase {
public:
    LivesInboxListEntryController(std::shared_ptr<IListEntryProvider<InboxItem>> provider,
                                  std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
                                  std::shared_ptr<IInboxItemAnimator> itemAnimator,
                                  std::shared_ptr<ILivesHelper> livesHelper,
                                  std::shared_ptr<IInboxLivesConsumer> inboxLivesConsumer,
                                  std::shared_ptr<ISenderInfoTextProvider> senderInfoTextProvider)
        : InboxListEntryControllerBase(std::move(provider)), userImagesUpdater_(std::move(userImagesUpdater)),
          itemAnimator_(std::move(itemAnimator)), livesHelper_(std::move(livesHelper)),
          inboxLivesConsumer_(std::move(inboxLivesConsumer)),
          senderInfoTextProvider_(std::move(senderInfoTextProvider)) {}
    void Setup(std::shared_ptr<InboxItem> item) override;
    void Refresh() override;
    void TearDown() override;
    // The ids as copied at setup; a claim does not remove the consumed ones from this list.
    const std::vector<std::string>& LivesItemIds() const { return livesItemIds_; }

protected:
    void InboxListEntryOnAcceptPressed(IInboxListEntry* entry) override;

private:
    // Null when there is no entry or when it is not a lives entry, so each use checks the result.
    ILivesInboxListEntry* LivesEntry() const { return dynamic_cast<ILivesInboxListEntry*>(ListEntry()); }

    // May be null as far as TearDown is concerned, which then skips the notification about the
    // picture.
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater_;
    std::shared_ptr<IInboxItemAnimator> itemAnimator_;
    std::shared_ptr<ILivesHelper> livesHelper_;
    std::shared_ptr<IInboxLivesConsumer> inboxLivesConsumer_;
    std::shared_ptr<ISenderInfoTextProvider> senderInfoTextProvider_;
    // Lives in the item at setup, not the number claimed: that is cut down to the missing lives
    // when the player presses accept.
    std::int32_t numberOfLivesGiven_ = 0;
    std::int32_t numberOfEntries_ = 0;
    std::vector<std::string> livesItemIds_;
    // Consumed items are gone from the profile inbox: a second press must not consume again.
    bool claimed_ = false;
    // Held from the accept press until the animation is done or the entry is torn down. Its
    // callback uses this controller, so it must not outlive it.
    Engine::Subscription animationDone_;
};

// Connects the LIVES item type to its controller and keeps the shared services that each new
// controller receives.
class LivesInboxItemConsumer final : public IInboxItemConsumer {
public:
    LivesInboxItemConsumer(std::shared_ptr<IListEntryProvider<InboxItem>> listEntryProvider,
                           std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
                           std::shared_ptr<IInboxItemAnimator> inboxItemAnimator,
                           std::shared_ptr<ILivesHelper> livesHelper,
                           std::shared_ptr<IInboxLivesConsumer> inboxLivesConsumer,
                           std::shared_ptr<ISenderInfoTextProvider> senderInfoTextProvider)
        : listEntryProvider_(std::move(listEntryProvider)), userImagesUpdater_(std::move(userImagesUpdater)),
          inboxItemAnimator_(std::move(inboxItemAnimator)), livesHelper_(std::move(livesHelper)),
          inboxLivesConsumer_(std::move(inboxLivesConsumer)),
          senderInfoTextProvider_(std::move(senderInfoTextProvider)) {}
    InboxItemTypes ItemType() const override { return InboxItemTypes::LIVES; }
    std::shared_ptr<ListEntryWidgetController<InboxItem>>
    CreateController(const std::shared_ptr<InboxItem>&) override {
        // Each call makes a new controller with its own claim state, but all of them share one
        // animator, and so one fiber and one done signal.
        return std::make_shared<LivesInboxListEntryController>(listEntryProvider_, userImagesUpdater_,
                                                               inboxItemAnimator_, livesHelper_,
                                                               inboxLivesConsumer_, senderInfoTextProvider_);
    }

private:
    std::shared_ptr<IListEntryProvider<InboxItem>> listEntryProvider_;
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater_;
    std::shared_ptr<IInboxItemAnimator> inboxItemAnimator_;
    std::shared_ptr<ILivesHelper> livesHelper_;
    std::shared_ptr<IInboxLivesConsumer> inboxLivesConsumer_;
    std::shared_ptr<ISenderInfoTextProvider> senderInfoTextProvider_;
};

class ITeamViewState;

// Lives team mates sent are fetched when the player looks for them, on opening the teams view, its
// inbox tab and the lives screen, not only at the next synchronization of the game's data; with
// the teams view open, the team's inbox is read again once they are in.
class ProfileInboxRefresher final {
public:
    // Subscribes at once, so the object reacts to the view as soon as it exists. Without
    // teamTabEvents only the opening of the view and direct Refresh calls start a fetch.
    ProfileInboxRefresher(std::shared_ptr<ProfileInbox::IProfileInboxSynchronizer> synchronizer,
                          std::shared_ptr<ITeamViewState> teamViewState, std::shared_ptr<IInbox> teamInbox,
                          std::shared_ptr<ITeamTabEvents> teamTabEvents = nullptr);
    // Not copyable because the subscriptions and the running fetch refer to this very object.
    ProfileInboxRefresher(const ProfileInboxRefresher&) = delete;
    ProfileInboxRefresher& operator=(const ProfileInboxRefresher&) = delete;
    ~ProfileInboxRefresher();
    // A refresh asked while one runs is the running one.
    void Refresh();
    // True from the start of a fetch until its fiber ends, which includes the call that
    // synchronizes the team inbox.
    bool IsRefreshing() const { return !fiber_.IsTerminated(); }

private:
    // Waits for the profile inbox before it touches the team inbox; in the other order the team
    // inbox would be read without the newly fetched lives.
    Fibers::Routine Fetch();

    std::shared_ptr<ProfileInbox::IProfileInboxSynchronizer> synchronizer_;
    std::shared_ptr<ITeamViewState> teamViewState_;
    // May be null; the profile inbox is then still fetched, but no team inbox is synchronized.
    std::shared_ptr<IInbox> teamInbox_;
    // Runs one fetch at a time and doubles as the busy flag for Refresh and IsRefreshing.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    // Both subscriptions are kept as members because their callbacks call Refresh on this object
    // and must end with it.
    Engine::Subscription viewChanged_;
    Engine::Subscription tabShown_;
};

} // namespace KorvaneModules::Teams
