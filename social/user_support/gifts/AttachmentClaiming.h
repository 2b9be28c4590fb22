/*
 * Defines the chain that claims support attachments and the helpers that grant and present the
 * rewards. The claimers share one mutable list and run in the order they were registered, so if
 * two recognise the same id, the earlier one gets it. The listener starts the chain, the claimers
 * decide what an attachment is worth, and the reward giver passes items to the inventory service
 * before the reward flow shows them. Collaborators are handed to the constructors and used without
 * a check, so they must not be null. An InventoryItemClaimer also needs Initialize before its
 * first claim.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "social/user_support/Attachments.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Items {
// Forward declarations are enough here, since these types are only held through shared_ptr, which
// accepts an incomplete type. The .cpp includes the full definitions.
class IItems;
}
namespace KorvaneModules::Ads {
class IPayingUserProvider;
class IPayingUserUpdater;
} // namespace KorvaneModules::Ads
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgressor;
}

namespace Client::UserSupport {

using KorvaneModules::UserSupport::AttachmentItem;
using AttachmentList = std::shared_ptr<std::vector<AttachmentItem>>;

// One link of the claiming chain: takes the attachments it understands out of the list.
class IAttachmentClaimer {
public:
    virtual ~IAttachmentClaimer() = default;
    // May present what it grants.
    virtual Fibers::Routine ClaimAttachments(AttachmentList attachments) = 0;
    // Has to finish its work before returning, because the listener calls the completion callback
    // right after the last claimer.
    virtual void ClaimAttachmentsSilently(AttachmentList attachments) = 0;
};

class IAttachmentClaimerRegistry {
public:
    virtual ~IAttachmentClaimerRegistry() = default;
    // Refers to the registry's own vector, which a later Register may reallocate. Code that runs
    // claimers while iterating should work on a copy, as AttachmentsListener does.
    virtual const std::vector<std::shared_ptr<IAttachmentClaimer>>& Claimers() const = 0;
    virtual void Register(std::shared_ptr<IAttachmentClaimer> claimer) = 0;
};

// Keeps claimers in registration order and offers no removal. A claimer registered twice is stored
// and called twice.
class AttachmentClaimerRegistry final : public IAttachmentClaimerRegistry {
public:
    const std::vector<std::shared_ptr<IAttachmentClaimer>>& Claimers() const override { return claimers_; }
    void Register(std::shared_ptr<IAttachmentClaimer> claimer) override {
        // A null claimer is dropped here, which lets the listener call each entry without checking
        // it.
        if (claimer != nullptr) claimers_.push_back(std::move(claimer));
    }

private:
    std::vector<std::shared_ptr<IAttachmentClaimer>> claimers_;
};

// Presents rewards; AttachmentRewardGiver runs it only after the items have been granted.
class IAttachmentRewardFlow {
public:
    virtual ~IAttachmentRewardFlow() = default;
    virtual Fibers::Routine Run(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards) = 0;
};

// Two ways to grant the same rewards: as a routine that may also present them, or at once without
// presentation.
class IAttachmentRewardGiver {
public:
    virtual ~IAttachmentRewardGiver() = default;
    virtual Fibers::Routine GiveRewards(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards) = 0;
    virtual void GiveRewardsSilently(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards) = 0;
};

// The reward presentation without a title, over a darkened background, closed by a click.
class AttachmentRewardFlow final : public IAttachmentRewardFlow {
public:
    explicit AttachmentRewardFlow(
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory)
        : rewardFlowFactory_(std::move(rewardFlowFactory)) {}
    Fibers::Routine Run(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards) override;

private:
    // Asked for a new flow on each Run, so no presentation state is kept between claims.
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory_;
};

// Grants through the inventory service and ignores an empty reward list on both paths, so such a
// claim neither touches the inventory nor opens a presentation.
class AttachmentRewardGiver final : public IAttachmentRewardGiver {
public:
    // Written with Location into the item context of every grant made here, presented or silent,
    // so both are recorded under the same source.
    static constexpr const char* SourceCategory = "UserSupport";
    static constexpr const char* Location = "Attachment";

    AttachmentRewardGiver(std::shared_ptr<KorvaneModules::Items::IItems> items,
                          std::shared_ptr<IAttachmentRewardFlow> rewardFlow)
        : items_(std::move(items)), rewardFlow_(std::move(rewardFlow)) {}

    Fibers::Routine GiveRewards(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards) override;
    void GiveRewardsSilently(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards) override;

private:
    // The one place where both public methods reach the inventory, which keeps their context
    // identical. It doesn't test for an empty list; its callers do.
    void Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>& rewards);

    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<IAttachmentRewardFlow> rewardFlow_;
};

class IAttachmentDataProvider;

// Grants the inventory kinds it was given, taken as sent (the kinds' maxima are for the staff).
class InventoryItemClaimer final : public IAttachmentClaimer {
public:
    InventoryItemClaimer(std::shared_ptr<IAttachmentRewardGiver> rewardGiver,
                         std::shared_ptr<IAttachmentDataProvider> attachments)
        : rewardGiver_(std::move(rewardGiver)), attachments_(std::move(attachments)) {}

    // Reads the kinds' ids once.
    void Initialize();
    Fibers::Routine ClaimAttachments(AttachmentList attachments) override;
    void ClaimAttachmentsSilently(AttachmentList attachments) override;

private:
    // Returns the supported attachments as rewards and removes them from the list passed in. It is
    // const because only the argument changes, not the claimer.
    std::vector<KorvaneModules::GameItems::GameItemAmount>
    Take(std::vector<AttachmentItem>& attachments) const;
    // Kept apart from ClaimAttachments so that the coroutine owns just the rewards, while the
    // shared list is edited during the call itself.
    Fibers::Routine GiveRoutine(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards);

    std::shared_ptr<IAttachmentRewardGiver> rewardGiver_;
    // Read only by Initialize; kinds added to the provider afterwards go unnoticed until
    // Initialize runs again.
    std::shared_ptr<IAttachmentDataProvider> attachments_;
    // Empty until Initialize has run, and until then the claimer takes nothing and leaves the list
    // as it was. Ids must match exactly.
    std::vector<std::string> supportedItemIds_;
};

// Moves the player to the level an attachment names; the list is walked from its end, so the
// first of several such attachments decides.
class MainLevelsProgressionAttachmentClaimer final : public IAttachmentClaimer {
public:
    explicit MainLevelsProgressionAttachmentClaimer(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor> progressor)
        : progressor_(std::move(progressor)) {}

    // Does the same as the silent version, as a change of level has nothing to present here.
    Fibers::Routine ClaimAttachments(AttachmentList attachments) override;
    void ClaimAttachmentsSilently(AttachmentList attachments) override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor> progressor_;
};

// Hands claimed attachments to every registered claimer in turn. A claimer that fails is logged
// and skipped: the ones after it still run and the completion callback is always called.
class AttachmentsListener final : public KorvaneModules::UserSupport::IAttachmentsListener {
public:
    // Inventory item that stands for removed ads. Holding one or more means it has been delivered,
    // so AdsOffClaimed adds it only at zero.
    static constexpr const char* AdsOffTokenItem = "AdsRemovedPermanentlyToken";
    static constexpr const char* AdsOffAnalyticsTag = "AdsOffClaimed";

    AttachmentsListener(std::shared_ptr<IAttachmentClaimerRegistry> claimerRegistry,
                        std::shared_ptr<KorvaneModules::Items::IItems> items,
                        std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUserProvider,
                        std::shared_ptr<KorvaneModules::Ads::IPayingUserUpdater> payingUserUpdater)
        : claimerRegistry_(std::move(claimerRegistry)), items_(std::move(items)),
          payingUserProvider_(std::move(payingUserProvider)),
          payingUserUpdater_(std::move(payingUserUpdater)) {}

    // May return before the claim is finished; the callback marks the end, after every claimer has
    // had its turn. An empty callback is allowed.
    void AttachmentClaimed(std::vector<AttachmentItem> attachments,
                           std::function<void()> claimedCelebrationCompleteCallback) override;
    // Runs entirely inside the call, so the callback has been called by the time it returns.
    void AttachmentClaimedSilently(std::vector<AttachmentItem> attachments,
                                   std::function<void()> onAttachmentsClaimedComplete) override;
    void AdsOffClaimed() override;

    // The claiming routine AttachmentClaimed starts on the fiber pool.
    Fibers::Routine ClaimAll(AttachmentList attachments, std::function<void()> onComplete);

private:
    // Read afresh at each claim, so claimers may be registered after the listener is built.
    std::shared_ptr<IAttachmentClaimerRegistry> claimerRegistry_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUserProvider_;
    std::shared_ptr<KorvaneModules::Ads::IPayingUserUpdater> payingUserUpdater_;
};

} // namespace Client::UserSupport
