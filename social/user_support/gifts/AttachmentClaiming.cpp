/*
 * Turns the attachments of a support message into grants. The listener puts them in one shared
 * list and passes it to the registered claimers in turn; each removes what it recognises, so a
 * later claimer sees only the rest. Inventory attachments become rewards that are granted first
 * and presented afterwards, while a level attachment sets the player's level directly. The normal
 * path runs as a routine on the fiber pool, the silent one inside the call and without
 * presentation. In both, a claimer's exception is logged and the walk goes on.
 */
#include "social/user_support/gifts/AttachmentClaiming.h"

#include "base/logging/Log.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/ads/PayingUser.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "social/user_support/gifts/AttachmentKinds.h"
#include "social/user_support/gifts/LogCategory.h"

#include <algorithm>
#include <exception>

namespace Client::UserSupport {

using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::KorvaneLogging::Log;

namespace {

constexpr const char* InventoryDomain = "Inventory";

// An exception_ptr can't be inspected directly, so it is rethrown and caught again here. It must
// not be null; both callers pass an exception they have just caught.
std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void LogClaimerFailure(const std::string& what) {
    Log::Error(Logging::LogCategory::Instance(), [what] { return "An attachment claimer failed: " + what; });
}

// Steps a claimer's routine on a fiber of its own, so that its failure ends only that routine.
Fibers::Routine RunGuarded(Fibers::Routine routine) {
    // Only the loop below steps this fiber, which keeps an exception from the claimer inside this
    // try block instead of letting it end ClaimAll.
    auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    fiber->Start(std::move(routine));
    for (;;) {
        bool running = false;
        // Carries the exception out of the handler, so that logging and ending the routine happen
        // after the catch block.
        std::exception_ptr failure;
        try {
            running = fiber->Step();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            fiber->Terminate();
            LogClaimerFailure(Describe(failure));
            co_return;
        }
        if (!running) co_return;
        // Hands control back after each step, so a claimer with a long presentation advances one
        // step at a time.
        co_yield nullptr;
    }
}

} // namespace

Fibers::Routine AttachmentRewardFlow::Run(std::vector<GameItemAmount> rewards) {
    auto data = std::make_shared<const KorvaneModules::RewardGiver::RewardFlowData>(std::move(rewards), "",
                                                                                    true, true);
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow> flow = rewardFlowFactory_->CreateFlow(data);
    // Without a flow there is just no presentation; GiveRewards has granted the items before it
    // gets here.
    if (flow == nullptr) co_return;
    co_yield flow->Run();
}

void AttachmentRewardGiver::Give(const std::vector<GameItemAmount>& rewards) {
    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = SourceCategory;
    context.Location = Location;
    items_->Give(rewards, context);
}

Fibers::Routine AttachmentRewardGiver::GiveRewards(std::vector<GameItemAmount> rewards) {
    if (rewards.empty()) co_return;
    // Granted before the presentation starts, so a presentation that fails or is cut short costs
    // the player nothing. It also has to come before the move below, which empties rewards.
    Give(rewards);
    co_yield rewardFlow_->Run(std::move(rewards));
}

void AttachmentRewardGiver::GiveRewardsSilently(std::vector<GameItemAmount> rewards) {
    if (!rewards.empty()) Give(rewards);
}

void InventoryItemClaimer::Initialize() {
    // Cleared first so that a second call replaces the ids instead of doubling them.
    supportedItemIds_.clear();
    for (const auto& kind : attachments_->GetAttachmentData())
        supportedItemIds_.push_back(kind.GameEnum);
}

// Copies the supported attachments into rewards, then erases them in a second pass with the same
// test, as erasing inside the loop would invalidate its iterators. If Coin and Life are supported,
// a list of Coin 50, Other 1, Life 2 yields two rewards and keeps Other. Repeated ids are not
// merged: two Coin entries give two rewards.
std::vector<GameItemAmount> InventoryItemClaimer::Take(std::vector<AttachmentItem>& attachments) const {
    std::vector<GameItemAmount> rewards;
    auto supported = [this](const AttachmentItem& attachment) {
        return std::find(supportedItemIds_.begin(), supportedItemIds_.end(), attachment.ItemId) !=
               supportedItemIds_.end();
    };
    for (const AttachmentItem& attachment : attachments) {
        if (supported(attachment))
            rewards.emplace_back(GameItemId(InventoryDomain, attachment.ItemId), attachment.Amount);
    }
    std::erase_if(attachments, supported);
    return rewards;
}

Fibers::Routine InventoryItemClaimer::ClaimAttachments(AttachmentList attachments) {
    // Not a coroutine itself: Take runs during this call, so the list is already shortened when
    // the routine is returned.
    return GiveRoutine(Take(*attachments));
}

Fibers::Routine InventoryItemClaimer::GiveRoutine(std::vector<GameItemAmount> rewards) {
    if (rewards.empty()) co_return;
    co_yield rewardGiver_->GiveRewards(std::move(rewards));
}

void InventoryItemClaimer::ClaimAttachmentsSilently(AttachmentList attachments) {
    std::vector<GameItemAmount> rewards = Take(*attachments);
    if (!rewards.empty()) rewardGiver_->GiveRewardsSilently(std::move(rewards));
}

Fibers::Routine MainLevelsProgressionAttachmentClaimer::ClaimAttachments(AttachmentList attachments) {
    ClaimAttachmentsSilently(std::move(attachments));
    co_return;
}

void MainLevelsProgressionAttachmentClaimer::ClaimAttachmentsSilently(AttachmentList attachments) {
    std::vector<AttachmentItem>& list = *attachments;
    // The index is tested before it is lowered, so a list of three visits 2, 1, 0 and an empty one
    // is skipped. Going backwards, an erase shifts only entries already visited.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i].ItemId != MainLevelsProgressionAttachments::LevelProgressionId) continue;
        // With levels 30 and 45 in the list, 45 is set first and 30 last, so 30 stays.
        progressor_->SetLevelNumber(list[i].Amount);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AttachmentsListener::AttachmentClaimed(std::vector<AttachmentItem> attachments,
                                            std::function<void()> claimedCelebrationCompleteCallback) {
    // The list moves into shared ownership because the routine may go on after this call has
    // returned.
    Fibers::FiberCtrl::Pool().Run(
        ClaimAll(std::make_shared<std::vector<AttachmentItem>>(std::move(attachments)),
                 std::move(claimedCelebrationCompleteCallback)),
        false);
}

Fibers::Routine AttachmentsListener::ClaimAll(AttachmentList attachments, std::function<void()> onComplete) {
    // A claimer registered while this runs waits for the next claim.
    const std::vector<std::shared_ptr<IAttachmentClaimer>> claimers = claimerRegistry_->Claimers();
    for (const auto& claimer : claimers) {
        Fibers::Routine claim;
        try {
            // This try covers only what is thrown while the routine is being made, such as by
            // Take; failures during its steps are handled by RunGuarded.
            claim = claimer->ClaimAttachments(attachments);
        } catch (...) {
            LogClaimerFailure(Describe(std::current_exception()));
            continue;
        }
        co_yield RunGuarded(std::move(claim));
    }
    if (onComplete) onComplete();
}

void AttachmentsListener::AttachmentClaimedSilently(std::vector<AttachmentItem> attachments,
                                                    std::function<void()> onAttachmentsClaimedComplete) {
    auto list = std::make_shared<std::vector<AttachmentItem>>(std::move(attachments));
    // A copy again: Claimers returns a reference, and a claimer that registers another one would
    // invalidate the loop's iterators.
    const std::vector<std::shared_ptr<IAttachmentClaimer>> claimers = claimerRegistry_->Claimers();
    for (const auto& claimer : claimers) {
        try {
            claimer->ClaimAttachmentsSilently(list);
        } catch (...) {
            LogClaimerFailure(Describe(std::current_exception()));
        }
    }
    if (onAttachmentsClaimedComplete) onAttachmentsClaimedComplete();
}

void AttachmentsListener::AdsOffClaimed() {
    // The two grants are checked separately: a user who already counts as paying but holds no
    // token still gets one, and a repeated call with both in place changes nothing.
    if (!payingUserProvider_->IsPayingUser()) payingUserUpdater_->MarkAsPayingUser();
    const GameItemId token(InventoryDomain, AdsOffTokenItem);
    if (items_->GetAmount(token) >= 1) return;
    KorvaneModules::Items::ItemContext context;
    context.AnalyticsTag = AdsOffAnalyticsTag;
    items_->Give({GameItemAmount(token, 1)}, context);
}

} // namespace Client::UserSupport
