/*
 * Fills the id registries, forwards tutorial start and end to the handler a definition names, and
 * keeps the console's block switch in local storage. Registration reads an implementation's id
 * from its attribute base and fails loudly on a missing or repeated id. The switch lives in a
 * record that is loaded once boot completes and is saved on each change.
 */
#include "story/view_tutorials/TutorialRegistries.h"

#include "core/json/JsonSerializer.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/system/Exceptions.h"
#include "services/user_settings/IUserSettings.h"
#include "story/view_tutorials/TutorialViews.h"
#include "story/view_tutorials/ViewTutorials.h"

namespace KorvaneModules::ViewTutorials {

template <class T, class Attribute>
void TutorialIdRegistry<T, Attribute>::Add(std::shared_ptr<T> implementation) {
    if (!implementation) return;
    // Casts sideways from the interface to the attribute, which works when the object's class
    // derives from both.
    const auto* attribute = dynamic_cast<const Attribute*>(implementation.get());
    if (attribute == nullptr) {
        // Through a reference to a polymorphic object, typeid names the actual class and not the
        // interface, so the message points at the class lacking an id.
        const auto& object = *implementation;
        throw System::InvalidOperationException(attributeMessage_ +
                                                Korvane::SimpleTypeName(typeid(object).name()));
    }
    const std::string& id = attribute->Identifier();
    // The first implementation keeps the id; a second one throws and leaves the map as it was.
    if (entries_.count(id) != 0)
        throw System::InvalidOperationException(id + " already added to " + registryName_);
    entries_.emplace(id, std::move(implementation));
}

// Add is defined in this source file, so each interface and attribute pair needs an instantiation
// here or its callers fail to link.
template class TutorialIdRegistry<ITutorialCondition, TutorialConditionIdAttribute>;
template class TutorialIdRegistry<ITutorialDataProvider, TutorialDataProviderIdAttribute>;
template class TutorialIdRegistry<ITutorialModel, TutorialModelIdAttribute>;
template class TutorialIdRegistry<ITutorialViewEventHandler, TutorialEventHandlerIdAttribute>;

TutorialConditionRegistry::TutorialConditionRegistry()
    : registry_("Could not get conditionId attribute from ", "TutorialConditionRegistry") {}
TutorialDataProviderRegistry::TutorialDataProviderRegistry()
    : registry_("Could not get dataProviderId attribute from ", "TutorialDataProviderRegistry") {}
TutorialModelRegistry::TutorialModelRegistry()
    : registry_("Could not get modelId attribute from ", "TutorialModelRegistry") {}
TutorialViewEventHandlerRegistry::TutorialViewEventHandlerRegistry()
    : registry_("Could not get eventHandlerId attribute from ", "TutorialViewEventHandlerRegistry") {}

void TutorialViewEvents::OnStarted(const TutorialDefinition& tutorialData) {
    // Reset first, so a tutorial without steps does not hand its handler the previous tutorial's
    // view. The handler may therefore receive null.
    tutorialView_ = nullptr;
    if (viewQuery_ && !tutorialData.steps.empty())
        tutorialView_ = viewQuery_->GetTutorialView(tutorialData.steps.front().ViewName());
    if (auto handler = registry_ ? registry_->GetEventHandlerById(tutorialData.tutorialEventsId) : nullptr)
        handler->OnTutorialStarted(tutorialView_);
}

void TutorialViewEvents::OnEnded(const TutorialDefinition& tutorialData) {
    // The handler is looked up again by id, but the view is the one remembered from the start.
    if (auto handler = registry_ ? registry_->GetEventHandlerById(tutorialData.tutorialEventsId) : nullptr)
        handler->OnTutorialEnded(tutorialView_);
}

ConsoleCommandTutorialBlockerStorageController::ConsoleCommandTutorialBlockerStorageController(
    std::shared_ptr<KorvanePrefs::ILocalStorageString> store,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents)
    : store_(std::move(store)), lifeCycleEvents_(std::move(lifeCycleEvents)) {
    // The callback captures a bare `this`, so it is valid only while the controller lives.
    if (lifeCycleEvents_) bootCompleted_ = lifeCycleEvents_->BootCompleted().Subscribe([this] { Load(); });
}

void ConsoleCommandTutorialBlockerStorageController::Load() {
    if (!store_) return;
    if (!store_->Exists()) {
        record_ = std::make_shared<ConsoleCommandTutorialBlockerPrefs>();
        store_->Save(JsonSerializer::Encode(*record_));
        return;
    }
    // Replaces the record in memory, so a choice made before boot depends on Set having saved it.
    record_ = JsonSerializer::Decode<ConsoleCommandTutorialBlockerPrefs>(store_->Load());
    // A record that does not read is the switch left open.
    if (!record_) record_ = std::make_shared<ConsoleCommandTutorialBlockerPrefs>();
}

void ConsoleCommandTutorialBlockerStorageController::Set(bool blocked) {
    // Before boot there is no record yet: the switch starts one so the choice is not lost.
    if (!record_) record_ = std::make_shared<ConsoleCommandTutorialBlockerPrefs>();
    record_->AreTutorialsBlocked = blocked;
    // Without a store the choice lasts as long as this object.
    if (store_) store_->Save(JsonSerializer::Encode(*record_));
}

} // namespace KorvaneModules::ViewTutorials
