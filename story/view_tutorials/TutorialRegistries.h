/*
 * Lets tutorial definitions refer to code by string id: conditions, data providers, models and
 * view event handlers are registered as objects and fetched by the id they carry. One template
 * does the storing, and a thin class per kind fixes the interface, the attribute type and the
 * error texts. Separate from these, an event handler registry keeps a plain list without ids. The
 * rest builds on them: a condition that refuses to run, a bridge from tutorial events to view
 * event handlers, and a persistent switch exposed as a tutorial blocker.
 */
#pragma once

#include "platform/engine/core/Signal.h"
#include "story/tutorial_blockers/TutorialBlockers.h"
#include "story/view_tutorials/ViewTutorialsRecords.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ViewFramework {
class IView;
}
namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

namespace KorvaneModules::ViewTutorials {

class TutorialDefinition;
class ITutorialStep;
class ITutorialViewQuery;

// The ids a definition names its code by. An implementation carries its id by deriving from the
// attribute of its registry; one without it is refused when registered.
class TutorialIdAttribute {
public:
    explicit TutorialIdAttribute(std::string identifier) : identifier_(std::move(identifier)) {}
    virtual ~TutorialIdAttribute() = default;
    const std::string& Identifier() const { return identifier_; }

private:
    std::string identifier_;
};
// Each kind has its own attribute type, so a registry does not accept an id meant for another
// kind, and one class can carry ids for several registries.
class TutorialConditionIdAttribute : public TutorialIdAttribute {
    using TutorialIdAttribute::TutorialIdAttribute;
};
class TutorialDataProviderIdAttribute : public TutorialIdAttribute {
    using TutorialIdAttribute::TutorialIdAttribute;
};
class TutorialEventHandlerIdAttribute : public TutorialIdAttribute {
    using TutorialIdAttribute::TutorialIdAttribute;
};
class TutorialModelIdAttribute : public TutorialIdAttribute {
public:
    // The base is initialised before the member, so the string is copied first and moved second;
    // the other way round the base would get an emptied string.
    explicit TutorialModelIdAttribute(std::string identifier)
        : TutorialIdAttribute(identifier), modelId_(std::move(identifier)) {}
    bool IsDefaultAttribute() const { return modelId_ == "DefaultTutorialModel"; }

private:
    std::string modelId_;
};

class ITutorialCondition {
public:
    virtual ~ITutorialCondition() = default;
    virtual bool CanRun() = 0;
};

class ITutorialDataProviderElement {
public:
    virtual ~ITutorialDataProviderElement() = default;
    virtual std::string GetID() const = 0;
};

class ITutorialDataProvider {
public:
    virtual ~ITutorialDataProvider() = default;
    virtual void InitializeElement(ITutorialDataProviderElement* element) = 0;
};

class ITutorialViewEventHandler {
public:
    virtual ~ITutorialViewEventHandler() = default;
    // The view may be null, when the tutorial has no steps or its view was not found, so
    // implementations have to check it.
    virtual void OnTutorialStarted(ViewFramework::IView* tutorialData) = 0;
    virtual void OnTutorialEnded(ViewFramework::IView* tutorialData) = 0;
};

// Generic over what starts and ends; the aliases below use it for whole tutorials and for single
// steps.
template <class T> class ITutorialEventHandler {
public:
    virtual ~ITutorialEventHandler() = default;
    virtual void OnStarted(const T& tutorialData) = 0;
    virtual void OnEnded(const T& tutorialData) = 0;
};

// Insertion-ordered; a handler added twice is held once.
template <class T> class TutorialEventHandlerRegistry {
public:
    void AddEventHandler(std::shared_ptr<ITutorialEventHandler<T>> eventHandler) {
        if (!eventHandler) return;
        // Compares pointers, so two separate handler objects of the same class are both held.
        for (const auto& held : handlers_)
            if (held == eventHandler) return;
        handlers_.push_back(std::move(eventHandler));
    }
    // Returns the live list, not a copy: adding a handler while looping over it can invalidate the
    // loop's iterators.
    const std::vector<std::shared_ptr<ITutorialEventHandler<T>>>& GetRegisteredTutorialEventHandlers() const {
        return handlers_;
    }

private:
    std::vector<std::shared_ptr<ITutorialEventHandler<T>>> handlers_;
};
using TutorialDefinitionEventHandlerRegistry = TutorialEventHandlerRegistry<TutorialDefinition>;
using TutorialStepEventHandlerRegistry = TutorialEventHandlerRegistry<ITutorialStep>;

// Id to implementation; the id comes from the implementation's attribute.
template <class T, class Attribute> class TutorialIdRegistry {
public:
    // Both texts serve the exceptions thrown by Add: the first is a prefix for the class name, the
    // second names the registry that already holds an id.
    TutorialIdRegistry(std::string attributeMessage, std::string registryName)
        : attributeMessage_(std::move(attributeMessage)), registryName_(std::move(registryName)) {}
    void Add(std::shared_ptr<T> implementation);
    // An unknown id gives null instead of an exception, so callers must check the result.
    std::shared_ptr<T> Get(const std::string& id) const {
        auto at = entries_.find(id);
        return at == entries_.end() ? nullptr : at->second;
    }

private:
    std::string attributeMessage_, registryName_;
    std::map<std::string, std::shared_ptr<T>> entries_;
};

class ITutorialPersistLogic;
class ITutorialModel {
public:
    virtual ~ITutorialModel() = default;
    // The state is passed as a function, so it can be fetched when it is needed instead of being
    // fixed at this call.
    virtual std::shared_ptr<ITutorialPersistLogic>
    CreatePersistLogic(std::function<std::shared_ptr<TutorialPersistableState>()> persistableState,
                       const std::string& tutorialDefinitionPersistId) = 0;
    // Writing `class` in the parameters declares the two registries in this namespace, ahead of
    // their definitions below.
    virtual void OnTutorialWillStart(class TutorialViewEventHandlerRegistry& tutorialEventHandlerRegistry,
                                     class TutorialDataProviderRegistry& tutorialDataProviderRegistry) = 0;
};

class TutorialConditionRegistry {
public:
    TutorialConditionRegistry();
    // Inherits the rules of Add: a null is ignored, while a missing attribute or an id already
    // taken throws.
    void AddCondition(std::shared_ptr<ITutorialCondition> condition) { registry_.Add(std::move(condition)); }
    std::shared_ptr<ITutorialCondition> GetConditionById(const std::string& conditionId) const {
        return registry_.Get(conditionId);
    }

private:
    TutorialIdRegistry<ITutorialCondition, TutorialConditionIdAttribute> registry_;
};

class TutorialDataProviderRegistry {
public:
    TutorialDataProviderRegistry();
    void AddDataProvider(std::shared_ptr<ITutorialDataProvider> provider) {
        registry_.Add(std::move(provider));
    }
    std::shared_ptr<ITutorialDataProvider> GetDataProviderById(const std::string& dataProviderId) const {
        return registry_.Get(dataProviderId);
    }

private:
    TutorialIdRegistry<ITutorialDataProvider, TutorialDataProviderIdAttribute> registry_;
};

class TutorialModelRegistry {
public:
    TutorialModelRegistry();
    void AddModel(std::shared_ptr<ITutorialModel> model) { registry_.Add(std::move(model)); }
    std::shared_ptr<ITutorialModel> GetModelById(const std::string& modelId) const {
        return registry_.Get(modelId);
    }

private:
    TutorialIdRegistry<ITutorialModel, TutorialModelIdAttribute> registry_;
};

class TutorialViewEventHandlerRegistry {
public:
    TutorialViewEventHandlerRegistry();
    void AddEventHandler(std::shared_ptr<ITutorialViewEventHandler> handler) {
        registry_.Add(std::move(handler));
    }
    // None for an empty id, whatever was registered under it.
    std::shared_ptr<ITutorialViewEventHandler> GetEventHandlerById(const std::string& eventHandlerId) const {
        // Definitions may leave their events id empty, and this keeps such a definition from
        // matching a handler.
        return eventHandlerId.empty() ? nullptr : registry_.Get(eventHandlerId);
    }

private:
    TutorialIdRegistry<ITutorialViewEventHandler, TutorialEventHandlerIdAttribute> registry_;
};

// Authors name it to switch a tutorial off.
class TutorialDisableCondition final : public ITutorialCondition, public TutorialConditionIdAttribute {
public:
    // Takes effect like any other condition, so it has to be added to the condition registry
    // before a definition can find it by this id.
    TutorialDisableCondition() : TutorialConditionIdAttribute("ViewTutorials/DisableTutorial") {}
    bool CanRun() override { return false; }
};

// Passes a tutorial's start and end to the view event handler its definition names, with the view
// found at its start.
class TutorialViewEvents final : public ITutorialEventHandler<TutorialDefinition> {
public:
    TutorialViewEvents(std::shared_ptr<TutorialViewEventHandlerRegistry> registry,
                       std::shared_ptr<ITutorialViewQuery> viewQuery)
        : registry_(std::move(registry)), viewQuery_(std::move(viewQuery)) {}
    void OnStarted(const TutorialDefinition& tutorialData) override;
    void OnEnded(const TutorialDefinition& tutorialData) override;

private:
    std::shared_ptr<TutorialViewEventHandlerRegistry> registry_;
    std::shared_ptr<ITutorialViewQuery> viewQuery_;
    // Not owned. Holds the view of the tutorial started last, or null, and is handed on unchanged
    // when a tutorial ends.
    ViewFramework::IView* tutorialView_ = nullptr;
};

// Keeps the record in memory and in the store in step: queries read the memory copy, while changes
// go to both.
class ConsoleCommandTutorialBlockerStorageController {
public:
    ConsoleCommandTutorialBlockerStorageController(
        std::shared_ptr<KorvanePrefs::ILocalStorageString> store,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents);
    // False as long as there is no record, which is the case before boot unless the switch has
    // been used.
    bool AreTutorialsBlocked() const { return record_ && record_->AreTutorialsBlocked; }
    void BlockTutorials() { Set(true); }
    void UnblockTutorials() { Set(false); }

private:
    void Load();
    void Set(bool blocked);

    std::shared_ptr<KorvanePrefs::ILocalStorageString> store_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents_;
    // Null until Load or Set creates it.
    std::shared_ptr<ConsoleCommandTutorialBlockerPrefs> record_;
    Engine::Subscription bootCompleted_;
};

// Adapts the stored switch to the blocker interface, so the blocker registry can ask it like any
// other blocker.
class ConsoleCommandTutorialBlocker final : public Tutorials::ITutorialBlocker {
public:
    explicit ConsoleCommandTutorialBlocker(
        std::shared_ptr<ConsoleCommandTutorialBlockerStorageController> controller)
        : controller_(std::move(controller)) {}
    // Without a controller it does not block.
    bool ShouldBlockTutorials() override { return controller_ && controller_->AreTutorialsBlocked(); }

private:
    std::shared_ptr<ConsoleCommandTutorialBlockerStorageController> controller_;
};

} // namespace KorvaneModules::ViewTutorials
