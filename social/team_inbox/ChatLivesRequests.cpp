/*
 * Builds the lives request parts of the team chat: list entries copied from template rows, their
 * progress bars, the help commands and the select button. A message first gets its entry, chosen
 * by whether the player sent it; the controller's Setup then puts a bar on it, and Refresh moves
 * that bar to the latest amount. After help was sent for another player's request, OnHelpSent runs
 * a command over the same bar before it reports the interaction as finished. An entry without a
 * bar, or a message that is no request, gives a null bar, which Refresh skips.
 */
#include "social/team_inbox/ChatLivesRequests.h"

#include "social/team_views/TeamChatViews.h"
#include "social/team_views/TeamsAssets.h"
#include "social/teams/ChatMessages.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/operations/TeamsOperationsSystemComposer.h"

namespace KorvaneModules::Teams {

namespace {

// Rows handed to CreateTemplateCopy. Each must lead to a template that carries the component
// CopyOf is asked for, or the caller gets null.
constexpr int MyLivesRequestRow = 19;
constexpr int OtherLivesRequestRow = 21;
constexpr int SelectRequestLifeButtonRow = 24;

template <class T> T* CopyOf(ITeamsAssets* assets, int row) {
    Engine::GameObject* copy = assets ? assets->CreateTemplateCopy(row) : nullptr;
    if (!copy) return nullptr;
    if (T* view = copy->GetComponent<T>()) return view;
    // A copy without the component would otherwise stay behind as an object that no caller holds.
    Engine::Object::Destroy(copy);
    return nullptr;
}

// Null unless the entry has a bar widget and the message is a request. Both casts accept null, so
// the arguments need no check before them. With 2 lives received of 5 requested, the bar is set up
// with 2 and 5.
std::unique_ptr<ProgressBarWidgetController> BarOf(IListEntryWidget<IChatMessage>* entry,
                                                   const std::shared_ptr<IChatMessage>& message) {
    auto* withBar = dynamic_cast<RequestChatListWithProgressBarEntry*>(entry);
    auto request = std::dynamic_pointer_cast<IRequestChatMessage>(message);
    if (!withBar || !withBar->GetProgressBarWidget() || !request) return nullptr;
    auto bar = std::make_unique<ProgressBarWidgetController>(withBar->GetProgressBarWidget());
    bar->Setup(request->AmountReceived(), request->AmountRequested());
    return bar;
}

// Passes on the received amount alone; the requested amount stays the one given at Setup.
void RefreshBar(ProgressBarWidgetController* bar, const std::shared_ptr<IChatMessage>& message) {
    auto request = std::dynamic_pointer_cast<IRequestChatMessage>(message);
    if (bar && request) bar->RefreshInstantly(request->AmountReceived());
}

} // namespace

IListEntryWidget<IChatMessage>*
LivesRequestListEntryProvider::InstantiateListEntry(const std::shared_ptr<IChatMessage>& message) {
    // Without a message, a sender or an account, mine is false and the row for other players'
    // requests is used.
    const auto sender = message ? message->Sender() : nullptr;
    const bool mine = sender && teamUserAccount_ && sender->Id() == teamUserAccount_->MyProfileId();
    return CopyOf<IChatListEntry>(assets_.get(), mine ? MyLivesRequestRow : OtherLivesRequestRow);
}

std::unique_ptr<IHelpSentCommand>
HelpSentCommandFactory::CreateHelpSentCommand(IIncrementable* incrementable, IChatRewardWidget* rewardWidget,
                                              const HelpReward& rewardForHelping) {
    return std::make_unique<HelpSentCommand>(incrementable, rewardWidget, rewardForHelping.IsValid(),
                                             rewardForHelping.GetItems(), items_);
}

std::unique_ptr<IRequestHelper>
RequestHelperFactory::CreateRequestHelper(std::shared_ptr<IRequestChatMessage> message) {
    return std::make_unique<InventoryRequestHelper>(
        std::move(message), teamUserAccount_, std::make_shared<SendLifeHelpTeamOperation>(teamOperations_),
        teamLifeEvents_);
}

void MyLivesRequestChatListEntryController::Setup(std::shared_ptr<IChatMessage> entryData) {
    // The base goes first because BarOf reads the entry and the message back through ListEntry()
    // and EntryData().
    RequestChatListEntryControllerBase::Setup(entryData);
    progressBar_ = BarOf(ListEntry(), EntryData());
}

void MyLivesRequestChatListEntryController::Refresh() {
    RequestChatListEntryControllerBase::Refresh();
    RefreshBar(progressBar_.get(), EntryData());
}

void OtherLivesRequestChatListEntryController::Setup(std::shared_ptr<IChatMessage> entryData) {
    OtherRequestChatListEntryControllerBase::Setup(entryData);
    progressBar_ = BarOf(ListEntry(), EntryData());
}

void OtherLivesRequestChatListEntryController::Refresh() {
    OtherRequestChatListEntryControllerBase::Refresh();
    RefreshBar(progressBar_.get(), EntryData());
}

Fibers::Routine OtherLivesRequestChatListEntryController::OnHelpSent() {
    SetHelpButtonState();
    if (helpSentCommandFactory_ && teamHelpDetails_) {
        IOtherRequestChatListEntry* entry = OtherEntry();
        // The command lives in the routine's frame, so it outlasts the co_yield that waits for it.
        // It is given a plain pointer to the bar, which this controller still owns.
        auto command = helpSentCommandFactory_->CreateHelpSentCommand(
            progressBar_.get(), entry ? entry->GetRewardWidget() : nullptr,
            teamHelpDetails_->GetHelpReward());
        co_yield command->Execute();
    }
    // Reached also when the factory or the help details are missing, so the interaction is
    // reported as finished either way.
    RaiseInteractionFinished();
}

IRequestSelectButton* RequestLivesSelectButtonController::CreateButton() {
    return CopyOf<IRequestSelectButton>(assets_.get(), SelectRequestLifeButtonRow);
}

std::unique_ptr<IRequestSelectButtonController>
WidgetControllersFactory::CreateRequestSelectButtonController() {
    return std::make_unique<RequestLivesSelectButtonController>(assets_);
}

std::shared_ptr<ChatEntryController> WidgetControllersFactory::CreateMyLivesRequestChatListEntryController() {
    return std::make_shared<MyLivesRequestChatListEntryController>(listEntryProvider_, userImagesUpdater_);
}

std::shared_ptr<ChatEntryController>
WidgetControllersFactory::CreateOtherLivesRequestChatListEntryController() {
    return std::make_shared<OtherLivesRequestChatListEntryController>(
        listEntryProvider_, userImagesUpdater_, viewChatState_, requestHelperFactory_,
        helpSentCommandFactory_, teamHelpDetails_);
}

std::shared_ptr<IRequestHelpTeamOperation> LivesHelpRequestProvider::GetRequestHelpTeamOperation() {
    return std::make_shared<RequestLivesTeamOperation>(teamOperations_);
}

} // namespace KorvaneModules::Teams
