/*
 * Decides which side buttons a container shows and keeps its child objects in step. Factories sit
 * in a registry; the priority class turns the configuration and the registry into an ordered, cut
 * list for a container id; the controller creates, moves and destroys buttons until they match
 * that list. Containers come and go through the lifecycle handler or the attach and detach calls,
 * which end in the same add and remove methods. Registering a factory changes nothing on screen by
 * itself: its button appears when a container is added or refreshed. Ids are compared without
 * regard to ASCII case.
 */
#include "liveops/feature_side_buttons/FeatureSideButtons.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace KorvaneModules::FeatureSideButtons {

namespace {

// Folds A to Z only and leaves other bytes alone, so the result does not depend on the locale: 'Q'
// becomes 'q', '_' stays.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Makes the keys for the sets, which need one spelling per id. It must fold exactly as SameId
// does, or a factory could match a priority and still count as unconfigured.
std::string Lowered(const std::string& text) {
    std::string lowered = text;
    std::ranges::transform(lowered, lowered.begin(), Lower);
    return lowered;
}

// Compares in place, without the copies Lowered would make. "Shop" equals "shop"; "shop" and
// "shops" already differ in size.
bool SameId(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::ranges::equal(a, b, {}, Lower, Lower);
}

const std::vector<FeatureSideButtonContainerConfig>&
ContainersOf(const FeatureSideButtonsPriorityConfig* config) {
    // Static because the function returns a reference: a local list would be gone before the
    // caller loops over it. An absent record and a record without a list both read as no
    // containers.
    static const std::vector<FeatureSideButtonContainerConfig> none;
    return config != nullptr && config->Containers ? *config->Containers : none;
}

} // namespace

// Null is dropped here, so loops over the factories can call them without a check.
void FeatureSideButtonsRegistry::Register(FactoryPtr factory) {
    if (factory) factories_.push_back(std::move(factory));
}

// Matches by pointer, not by id, so another factory with the same id stays. Buttons already shown
// hold their own shared pointer to the factory and remain until a refresh or the removal of their
// container.
void FeatureSideButtonsRegistry::Unregister(const FactoryPtr& factory) {
    auto found = std::ranges::find(factories_, factory);
    if (found != factories_.end()) factories_.erase(found);
}

FeatureSideButtonPriority::FeatureSideButtonPriority(
    std::shared_ptr<const FeatureSideButtonsPriorityConfig> config,
    std::shared_ptr<IFeatureSideButtonsRegistry> registry)
    : config_(std::move(config)), registry_(std::move(registry)) {
    // These checks only warn. The lookups cope with the same entries later: FindContainer takes
    // the first match and the cut treats a negative maximum as 0.
    std::set<std::string> seen;
    for (const auto& container : ContainersOf(config_.get())) {
        const std::string id = container.Id.value_or("");
        if (container.MaxVisible < 0)
            Engine::Debug::LogWarning("[FeatureSideButtons] Container '" + id + "' has a negative Max (" +
                                      std::to_string(container.MaxVisible) + "); it shows no button.");
        // "Home" followed by "home" counts as a duplicate. Entries without an id are left out,
        // since FindContainer cannot reach them anyway.
        if (container.Id && !seen.insert(Lowered(id)).second)
            Engine::Debug::LogWarning("[FeatureSideButtons] Container '" + id +
                                      "' is configured more than once; its first entry is used.");
    }
}

const FeatureSideButtonContainerConfig*
FeatureSideButtonPriority::FindContainer(const std::string& containerId) const {
    // An entry without an id matches nothing, not even an empty containerId. The returned pointer
    // leads into the record that config_ keeps alive.
    for (const auto& container : ContainersOf(config_.get()))
        if (container.Id && SameId(*container.Id, containerId)) return &container;
    return nullptr;
}

// The key joins container and id, so a name unknown in two containers is logged for both. Keys are
// never removed: an id that gets a factory and later loses it again stays quiet.
void FeatureSideButtonPriority::ReportUnknownPriority(const std::string& containerId, const std::string& id) {
    // Offers come and go, so a name without a factory is normal for a while: said once.
    if (!reportedUnknown_.insert(Lowered(containerId) + "/" + Lowered(id)).second) return;
    Engine::Debug::Log("[FeatureSideButtons] Container '" + containerId + "' lists '" + id +
                       "', which no registered side button has as its id.");
}

// Listed factories come first, in priority order, then unconfigured ones in registration order,
// and the result is cut to MaxVisible. With priorities b, a, a maximum of 2 and showable factories
// a, b, c, where c allows itself here unconfigured, the list is b, a, c and the container gets b,
// a. An unknown container gets an empty list.
std::vector<FactoryPtr> FeatureSideButtonPriority::GetFactoriesForContainer(const std::string& containerId) {
    std::vector<FactoryPtr> shown;
    const FeatureSideButtonContainerConfig* container = FindContainer(containerId);
    if (container == nullptr || !registry_) return shown;
    // A copy: CanBeShown may register or unregister factories.
    const std::vector<FactoryPtr> factories = registry_->Factories();
    std::set<std::string> configured;
    for (const std::string& id : container->Priorities) {
        // Noted even if the factory cannot be shown now, so the second loop does not take a hidden
        // but listed factory for an unconfigured one.
        configured.insert(Lowered(id));
        bool known = false;
        for (const auto& factory : factories) {
            // The loop does not stop at the first match: factories that share an id are all
            // considered, in registration order. An id listed twice adds its factories twice.
            if (!SameId(factory->Id(), id)) continue;
            // Set before CanBeShown is asked, so a factory that is merely hidden for now is not
            // reported as unknown.
            known = true;
            if (factory->CanBeShown()) shown.push_back(factory);
        }
        if (!known) ReportUnknownPriority(containerId, id);
    }
    for (const auto& factory : factories) {
        const std::string id = factory->Id();
        if (configured.contains(Lowered(id))) continue;
        auto* unconfigured = dynamic_cast<IFeatureSideButtonAllowUnconfigured*>(factory.get());
        // CanBeShown comes last, so here it is asked only of factories that name this container.
        // The warning below is repeated on each call that adds such a button.
        if (unconfigured == nullptr || !SameId(unconfigured->ContainerId(), containerId) ||
            !factory->CanBeShown())
            continue;
        Engine::Debug::LogWarning("[FeatureSideButtons] Running unconfigured side button '" + id +
                                  "' in container '" + containerId +
                                  "'. Add it to the FeatureSideButtonsPriority config before release.");
        shown.push_back(factory);
    }
    // Clamped before the cast: -1 turned straight into a size_t would be a huge number and lift
    // the limit.
    const auto most = static_cast<std::size_t>(std::max(container->MaxVisible, 0));
    // Must come before the resize, which drops the very entries this reports.
    ReportCut(containerId, shown, most);
    if (shown.size() > most) shown.resize(most);
    return shown;
}

void FeatureSideButtonPriority::ReportCut(const std::string& containerId,
                                          const std::vector<FactoryPtr>& shown, std::size_t most) {
    // A feature low in the priorities waits while the ones above it fill the container: said when it
    // starts to wait, so that a new feature's missing button has a reason in the log.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string key = Lowered(containerId) + "/" + Lowered(shown[i]->Id());
        // With room for 2, indexes 0 and 1 are shown and index 2 waits. Forgetting the key of a
        // shown button lets the message appear again if it later loses its place.
        if (i < most) {
            waitingForRoom_.erase(key);
        } else if (waitingForRoom_.insert(key).second) {
            Engine::Debug::Log("[FeatureSideButtons] Container '" + containerId + "' shows at most " +
                               std::to_string(most) + " buttons; '" + shown[i]->Id() +
                               "' waits for room behind higher priorities.");
        }
    }
}

bool ContainerButtons::Create(const FactoryPtr& factory) {
    FeatureSideButtonContainer* owner = container.get();
    if (owner == nullptr || !factory) return false;
    FeatureSideButtonInstance* instance = factory->CreateInstance();
    if (instance == nullptr) return false;
    Engine::Transform* transform = instance->transform();
    transform->SetLocalPosition(Engine::Vector3(0, 0, 0));
    transform->SetLocalScale(Engine::Vector3(1, 1, 1));
    transform->SetParent(owner->transform(), false);
    // The button is also pushed to the end of the list below, which keeps child order and list
    // order the same. Refresh moves it to its final place afterwards.
    transform->SetAsLastSibling();
    // The screen's camera draws its own layer only: a button left on the template's layer would be
    // laid out and tappable but never drawn.
    GameObjectExtensions::SetLayerRecursively(instance->gameObject(), owner->gameObject()->layer());
    // Joins the ownership that already exists instead of starting a second one. The list stores
    // only a weak reference, so it does not keep a button alive, and Instance() gives null once
    // the object is gone.
    auto shared = std::shared_ptr<FeatureSideButtonInstance>(instance->weak_from_this().lock(), instance);
    buttons.push_back({shared, factory});
    return true;
}

void ContainerButtons::Destroy(std::size_t index) {
    if (index >= buttons.size()) return;
    // Copied and erased before the factory is called: the copy keeps the factory alive for the
    // call, and code that looks at the list from inside DestroyInstance no longer finds the
    // button.
    ActiveFeatureButton button = buttons[index];
    buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(index));
    button.Factory->DestroyInstance(button.Instance());
}

// The index is the place in the finished list: moving 3 to 1 turns A, B, C, D into A, D, B, C. An
// index out of range changes nothing.
void ContainerButtons::SetIndex(std::size_t from, std::size_t index) {
    if (from >= buttons.size() || index >= buttons.size()) return;
    ActiveFeatureButton button = buttons[from];
    buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(from));
    buttons.insert(buttons.begin() + static_cast<std::ptrdiff_t>(index), button);
    // The list is reordered even when the object is gone; only the sibling order needs a live one.
    if (FeatureSideButtonInstance* instance = button.Instance(); instance != nullptr && instance->IsAlive())
        instance->transform()->SetSiblingIndex(static_cast<int>(index));
}

std::size_t ContainerButtons::Find(const std::function<bool(const ActiveFeatureButton&)>& predicate) const {
    auto found = std::ranges::find_if(buttons, predicate);
    return static_cast<std::size_t>(found - buttons.begin());
}

// The reference stays valid when other containers are added, because std::map does not move its
// nodes. AddContainer and Refresh rely on that while they call factories.
ContainerButtons& FeatureSideButtonController::ButtonsFor(FeatureSideButtonContainer* container) {
    auto found = containerButtons_.find(container);
    if (found == containerButtons_.end()) {
        found = containerButtons_.emplace(container, ContainerButtons(container)).first;
    } else if (found->second.container.get() != container) {
        // Another container that lives where a destroyed one lived.
        found->second = ContainerButtons(container);
    }
    return found->second;
}

bool FeatureSideButtonController::IsKnown(const FeatureSideButtonContainer* container) const {
    return std::ranges::any_of(containers_,
                               [container](const auto& known) { return known.get() == container; });
}

// Null for a container that never had a list. One that was removed still has its entry, with a
// count of zero.
const ContainerButtons*
FeatureSideButtonController::ButtonsOf(const FeatureSideButtonContainer* container) const {
    auto found = containerButtons_.find(container);
    return found == containerButtons_.end() ? nullptr : &found->second;
}

void FeatureSideButtonController::AddContainer(FeatureSideButtonContainer* container) {
    // Both the lifecycle handler and AttachContainer lead here, so a container may arrive twice;
    // the second call must not double its buttons.
    if (container == nullptr || IsKnown(container)) return;
    ContainerButtons& buttons = ButtonsFor(container);
    for (const auto& factory : priority_->GetFactoriesForContainer(container->CategoryId()))
        buttons.Create(factory);
    // Listed only once its buttons exist, so a factory that calls RefreshActiveContainers during
    // the loop above does not refresh this half-built container.
    containers_.emplace_back(container);
}

// Harmless for a container that is unknown or already removed. The emptied map entry stays and is
// used again if the container comes back.
void FeatureSideButtonController::RemoveContainer(FeatureSideButtonContainer* container) {
    auto found = containerButtons_.find(container);
    if (found != containerButtons_.end()) {
        ContainerButtons& buttons = found->second;
        while (buttons.Count() > 0)
            buttons.Destroy(buttons.Count() - 1);
    }
    // The container reads as destroyed while it is being torn down: matched by address.
    std::erase_if(containers_, [container](const auto& known) {
        return known.get() == container || known.get() == nullptr;
    });
}

// Changes only what differs. If A, B, C are shown and C, A, D are wanted, B is destroyed, C moves
// to 0, A is then already at 1, and D is created at 2.
void FeatureSideButtonController::Refresh(FeatureSideButtonContainer& container) {
    const std::vector<FactoryPtr> wanted = priority_->GetFactoriesForContainer(container.CategoryId());
    ContainerButtons& buttons = ButtonsFor(&container);
    // Runs backwards because Destroy closes the gap it leaves: going forwards, the button after a
    // destroyed one would be skipped.
    for (std::size_t i = buttons.Count(); i-- > 0;)
        if (std::ranges::find(wanted, buttons[i].Factory) == wanted.end()) buttons.Destroy(i);
    std::size_t position = 0;
    for (const auto& factory : wanted) {
        // A factory listed twice has a button per listing: look past those placed already.
        std::size_t at = position;
        while (at < buttons.Count() && buttons[at].Factory != factory)
            ++at;
        if (at == buttons.Count()) {
            // When no button is made, position does not advance, so the next factory takes the
            // place and the order has no gap.
            if (!buttons.Create(factory)) continue;
            at = buttons.Count() - 1;
        }
        // Everything before position is settled and is not searched again. If A is wanted twice,
        // the second pass starts behind the first A and finds or creates another button.
        buttons.SetIndex(at, position);
        ++position;
    }
    // Left over from a factory that was listed more often before.
    while (buttons.Count() > position)
        buttons.Destroy(buttons.Count() - 1);
}

void FeatureSideButtonController::RefreshActiveContainers() {
    std::erase_if(containers_, [](const auto& known) { return known.get() == nullptr; });
    // A copy: a factory may refresh again from inside a refresh.
    const auto containers = containers_;
    // Each reference is read when its turn comes, so a container destroyed during an earlier
    // refresh is passed over.
    for (const auto& container : containers)
        if (FeatureSideButtonContainer* live = container.get()) Refresh(*live);
}

void FeatureSideButtonController::AttachContainer(Engine::Transform* container) {
    if (container == nullptr) return;
    auto* component = container->GetComponent<FeatureSideButtonContainer>();
    if (component == nullptr) {
        Engine::Debug::LogWarning("[FeatureSideButtons] '" + container->gameObject()->name() +
                                  "' has no FeatureSideButtonContainer: it shows no side buttons.");
        return;
    }
    AddContainer(component);
}

// The container object lives on; its buttons are destroyed through their factories and built anew
// by the next attach. A transform without the component is passed over without a message, unlike
// in AttachContainer.
void FeatureSideButtonController::DetachContainer(Engine::Transform* container) {
    if (container == nullptr) return;
    if (auto* component = container->GetComponent<FeatureSideButtonContainer>()) RemoveContainer(component);
}

void FeatureSideButtonContainerLifecycleHandler::InitializeComponent(FeatureSideButtonContainer* container) {
    controller_->AddContainer(container);
}

// May follow a DetachContainer for the same container: the list is empty by then and nothing is
// destroyed twice.
void FeatureSideButtonContainerLifecycleHandler::TeardownComponent(FeatureSideButtonContainer* container) {
    controller_->RemoveContainer(container);
}

namespace {

// Never returns null: an absent factory and an absent record both end in the warning and a
// default-made record.
std::shared_ptr<const FeatureSideButtonsPriorityConfig>
ReadConfig(const std::shared_ptr<Configuration::IConfigurationGetterFactory>& factory) {
    std::shared_ptr<FeatureSideButtonsPriorityConfig> config;
    if (factory) config = factory->GetConfiguration<FeatureSideButtonsPriorityConfig>()->Get();
    if (!config) {
        Engine::Debug::LogWarning("[FeatureSideButtons] No FeatureSideButtonsPriority configuration: no "
                                  "container shows side buttons.");
        return std::make_shared<const FeatureSideButtonsPriorityConfig>();
    }
    return config;
}

} // namespace

FeatureSideButtonsSystem::FeatureSideButtonsSystem(
    const std::shared_ptr<Configuration::IConfigurationGetterFactory>& configurationGetterFactory)
    : FeatureSideButtonsSystem(ReadConfig(configurationGetterFactory)) {}

// Members are initialised in the order the class declares them: registry before controller,
// controller before lifecycleHandler_, and each initialiser uses the one before it. Keep that
// order when adding members. The refresher and containerHost are declared ahead of controller, so
// they can only be set in the body; both are the controller seen through another interface.
FeatureSideButtonsSystem::FeatureSideButtonsSystem(
    std::shared_ptr<const FeatureSideButtonsPriorityConfig> config)
    : registry(std::make_shared<FeatureSideButtonsRegistry>()),
      controller(std::make_shared<FeatureSideButtonController>(
          std::make_shared<FeatureSideButtonPriority>(std::move(config), registry))),
      lifecycleHandler_(std::make_shared<FeatureSideButtonContainerLifecycleHandler>(controller)) {
    refresher = controller;
    containerHost = controller;
}

void RegisterFeatureSideButtonsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.featuresidebuttons");
    Configuration::RegisterConfigurationModule<FeatureSideButtonsPriorityConfig>(
        assembly, "KorvaneModules.FeatureSideButtons.FeatureSideButtonsPriorityConfig",
        "FeatureSideButtonsPriority");
    assembly.Interface<IFeatureSideButtonsRegistry>(
        "KorvaneModules.FeatureSideButtons.IFeatureSideButtonsRegistry");
    assembly.Interface<IFeatureSideButtonsRefresher>(
        "KorvaneModules.FeatureSideButtons.IFeatureSideButtonsRefresher");
    assembly.Interface<IFeatureSideButtonsContainers>(
        "KorvaneModules.FeatureSideButtons.IFeatureSideButtonsContainers");
    assembly.Interface<FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>(
        "KorvaneModules.FeatureSideButtonAnimations.IFeatureSideButtonAnimatorRegistry");
    assembly.Interface<FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker>(
        "KorvaneModules.FeatureSideButtonAnimations.IFeatureSideButtonAnimationsInvoker");
    assembly.Class<FeatureSideButtonsRegistry>("KorvaneModules.FeatureSideButtons.FeatureSideButtonsRegistry")
        .Implements<IFeatureSideButtonsRegistry>();
    assembly
        .Class<FeatureSideButtonController>("KorvaneModules.FeatureSideButtons.FeatureSideButtonController")
        .Implements<IFeatureSideButtonsRefresher, IFeatureSideButtonsContainers>();
    // The constructor described here is the one that reads the configuration, not the one that
    // takes a ready record. Only the three interface members are listed as fields; the concrete
    // controller is not.
    assembly.Class<FeatureSideButtonsSystem>("KorvaneModules.FeatureSideButtons.FeatureSideButtonsSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"configurationGetterFactory"}})
        .Field("registry", &FeatureSideButtonsSystem::registry)
        .Field("refresher", &FeatureSideButtonsSystem::refresher)
        .Field("containerHost", &FeatureSideButtonsSystem::containerHost);
    Engine::ComponentTypes::Register<FeatureSideButtonContainer>(
        "KorvaneModules.FeatureSideButtons.FeatureSideButtonContainer");
}

} // namespace KorvaneModules::FeatureSideButtons
