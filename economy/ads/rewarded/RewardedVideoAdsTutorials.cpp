/*
 * Shows a tooltip next to an ad widget the first time its context comes up, and remembers that it
 * did. The handler asks the persistence, has a template instantiated, attaches it to the pivot,
 * saves the mark and then arranges the canvases so that the widget stays on top. From there the
 * tooltip runs on its own: its frame update counts down the delay, switches it off and raises a
 * signal.
 */
#include "economy/ads/rewarded/RewardedVideoAdsTutorials.h"

#include "base/logging/Log.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/ads/rewarded/LogCategory.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/InputModule.h"

#include <algorithm>

namespace KorvaneModules::RewardedVideoAds {

using KorvaneLogging::Log;

std::shared_ptr<KorvanePrefs::ILocalStorageString>
RewardedVideoAdsStorageFactory::CreatePlayerPrefsSecuredString(const std::string& context) {
    return std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(Domain, TutorialKeyPrefix + context);
}

// Maps the context before the key is built: if the provider answers "Shared" for "Shop", the key
// is "TutorialShown_Shared"; without a provider it is "TutorialShown_Shop".
std::shared_ptr<KorvanePrefs::ILocalStorageString>
RewardedVideoAdsTutorialPersistence::Entry(const std::string& context) {
    return storageFactory_->CreatePlayerPrefsSecuredString(
        contextProvider_ ? contextProvider_->GetContextForTutorial(context) : context);
}

bool RewardedVideoAdsTutorialPersistence::HasShownTutorialForContext(const std::string& context) {
    // The entry's existence is the mark; its content is not read.
    return Entry(context)->Exists();
}

void RewardedVideoAdsTutorialPersistence::SaveTutorialShownForContext(const std::string& context) {
    Entry(context)->Save("1");
}

void RewardedVideoAdsTutorialPersistence::ClearTutorialShownForContext(const std::string& context) {
    // Contexts mapped to the same entry lose their mark together.
    Entry(context)->Delete();
}

bool BaseRewardedVideoVideoAdsTutorial::SupportsContext(const std::string& context) const {
    return std::find(supportedAdContext.begin(), supportedAdContext.end(), context) !=
           supportedAdContext.end();
}

void AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial::Start() {
    delayFiber_.Start(HideAfterDelay());
}

Fibers::Routine AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial::HideAfterDelay() {
    co_yield Fibers::FiberWait(autoHideDelay);
    Hide();
}

void AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial::Update() {
    // Handled before the delay is stepped, so a delay that runs out in this frame takes effect in
    // the next one.
    if (hidden_) {
        delayFiber_.Terminate();
        // Reset before the report, so one request gives one signal; listeners then find the object
        // already inactive.
        hidden_ = false;
        gameObject()->SetActive(false);
        ReportTutorialHidden();
    }
    if (!delayFiber_.IsTerminated()) delayFiber_.Step();
}

Fibers::Routine RewardedVideoAdsTutorialHandler::TryShowTutorialForWidget(Engine::Transform* widgetPivot,
                                                                          Engine::Transform* tutorialPivot,
                                                                          std::string context) {
    if (persistence_->HasShownTutorialForContext(context)) co_return;
    // The pivots are wrapped because creating the template may take time, and either object can be
    // gone afterwards.
    co_yield ShowTutorial(Engine::Ref<Engine::Transform>(widgetPivot),
                          Engine::Ref<Engine::Transform>(tutorialPivot), std::move(context));
}

Fibers::Routine RewardedVideoAdsTutorialHandler::ShowTutorial(Engine::Ref<Engine::Transform> widgetPivot,
                                                              Engine::Ref<Engine::Transform> tutorialPivot,
                                                              std::string context) {
    auto result = std::make_shared<Fibers::EnumeratorResult<BaseRewardedVideoVideoAdsTutorial*>>();
    std::shared_ptr<RewardedVideoAdsTutorialDatabase> database =
        databaseGetter_ ? databaseGetter_->Get() : nullptr;
    if (database) co_yield database->TryCreateInstance<BaseRewardedVideoVideoAdsTutorial>(context, result);
    BaseRewardedVideoVideoAdsTutorial* tutorial = result->value;
    // Neither this exit nor the next one saves the mark, so a later call tries again.
    if (tutorial == nullptr) {
        Log::Debug(RewardedVideoAdsViews::RewardedVideoAdsLogCategory::Instance(),
                   [&] { return "No rewarded ads tutorial for " + context; });
        co_return;
    }
    Engine::Transform* widget = widgetPivot.get();
    Engine::Transform* pivot = tutorialPivot.get();
    if (widget == nullptr || pivot == nullptr) {
        // The tutorial already exists at this point, so it is destroyed rather than left
        // unattached.
        Engine::Object::Destroy(tutorial->gameObject());
        co_return;
    }
    tutorial->Widget()->SetParent(pivot, /*worldPositionStays=*/false);
    ::GameObjectExtensions::SetLayerRecursively(tutorial->gameObject(), widget->gameObject()->layer());
    // Saved once the tooltip is attached, not when it hides, so leaving the screen early still
    // counts as shown.
    persistence_->SaveTutorialShownForContext(context);

    auto* tutorialCanvas = tutorial->gameObject()->AddComponent<Engine::UI::Canvas>();
    // Without its own sorting the tooltip would follow the parent canvas, and its order of 95
    // would not count against the widget's 100.
    tutorialCanvas->SetOverrideSorting(true);
    tutorialCanvas->SetSortingOrder(TutorialSortingOrder);
    auto* group = tutorial->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);

    auto* widgetCanvas = widget->gameObject()->GetComponent<Engine::UI::Canvas>();
    // A canvas the widget already has is reused, and its sorting is overwritten.
    if (widgetCanvas == nullptr) widgetCanvas = widget->gameObject()->AddComponent<Engine::UI::Canvas>();
    widgetCanvas->SetOverrideSorting(true);
    widgetCanvas->SetSortingOrder(WidgetSortingOrder);
    // With a canvas of its own, the widget needs a raycaster there to keep receiving touches.
    widget->gameObject()->AddComponent<Engine::UI::GraphicRaycaster>();
}

void RegisterRewardedVideoAdsTutorialComponents() {
    // The name is a separate string, so renaming the class does not change it.
    Engine::ComponentTypes::Register<AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial>(
        "KorvaneModules.RewardedVideoAds.AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial");
}

} // namespace KorvaneModules::RewardedVideoAds
