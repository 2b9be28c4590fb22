/*
 * Declares what is needed to show a tooltip once beside an ad widget: the stored marks, the
 * tutorial templates and the handler that joins them. The handler is the entry point; it asks the
 * persistence whether a context is new and takes the tutorial from a template database. The
 * persistence turns a context into a storage entry, after an optional provider has mapped related
 * contexts to one. A tutorial knows nothing of either and only reports when it has gone.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/ads/rewarded/TemplateDatabase.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}

// The first-time tooltip next to a placement's ad widget, remembered per tutorial context.
namespace KorvaneModules::RewardedVideoAds {

class IRewardedVideoAdsStorageFactory {
public:
    virtual ~IRewardedVideoAdsStorageFactory() = default;
    // Expects the context after any mapping, because the implementation puts it into the key as it
    // is.
    virtual std::shared_ptr<KorvanePrefs::ILocalStorageString>
    CreatePlayerPrefsSecuredString(const std::string& context) = 0;
};

// Signed entries ("RewardedAdsStorage", "TutorialShown_" + context).
class RewardedVideoAdsStorageFactory final : public IRewardedVideoAdsStorageFactory {
public:
    // Both constants are part of the stored key: changing either makes tutorials that were already
    // shown count as new.
    static constexpr const char* Domain = "RewardedAdsStorage";
    static constexpr const char* TutorialKeyPrefix = "TutorialShown_";
    std::shared_ptr<KorvanePrefs::ILocalStorageString>
    CreatePlayerPrefsSecuredString(const std::string& context) override;
};

class IRewardedVideoAdsTutorialContextProvider {
public:
    virtual ~IRewardedVideoAdsTutorialContextProvider() = default;
    // Placements that share one tutorial answer the same context.
    virtual std::string GetContextForTutorial(const std::string& context) = 0;
};

// The three methods take the placement's own context; the implementation does the mapping, so
// callers must not map it first.
class IRewardedVideoAdsTutorialPersistence {
public:
    virtual ~IRewardedVideoAdsTutorialPersistence() = default;
    virtual bool HasShownTutorialForContext(const std::string& context) = 0;
    virtual void SaveTutorialShownForContext(const std::string& context) = 0;
    virtual void ClearTutorialShownForContext(const std::string& context) = 0;
};

class RewardedVideoAdsTutorialPersistence final : public IRewardedVideoAdsTutorialPersistence {
public:
    // `storageFactory` is required. `contextProvider` may be null, and each context then has a
    // mark of its own.
    RewardedVideoAdsTutorialPersistence(
        std::shared_ptr<IRewardedVideoAdsStorageFactory> storageFactory,
        std::shared_ptr<IRewardedVideoAdsTutorialContextProvider> contextProvider)
        : storageFactory_(std::move(storageFactory)), contextProvider_(std::move(contextProvider)) {}
    bool HasShownTutorialForContext(const std::string& context) override;
    void SaveTutorialShownForContext(const std::string& context) override;
    void ClearTutorialShownForContext(const std::string& context) override;

private:
    // The one place where a context becomes an entry, so asking, saving and clearing agree on the
    // key. It asks the factory at each call and keeps nothing.
    std::shared_ptr<KorvanePrefs::ILocalStorageString> Entry(const std::string& context);

    std::shared_ptr<IRewardedVideoAdsStorageFactory> storageFactory_;
    std::shared_ptr<IRewardedVideoAdsTutorialContextProvider> contextProvider_;
};

class IRewardedVideoAdsTutorial {
public:
    virtual ~IRewardedVideoAdsTutorial() = default;
    virtual Engine::Signal<>& Hidden() = 0;
    virtual Engine::Transform* Widget() = 0;
    virtual bool SupportsContext(const std::string& context) const = 0;
};

// The base of the tutorial templates.
class BaseRewardedVideoVideoAdsTutorial : public Engine::ScriptBehaviour, public IRewardedVideoAdsTutorial {
public:
    // Template settings.
    std::vector<std::string> supportedAdContext;

    Engine::Signal<>& Hidden() override { return hidden_; }
    // The handler moves this transform under the pivot, so the whole template goes with it.
    Engine::Transform* Widget() override { return transform(); }
    // True only for an exact match in `supportedAdContext`; an empty list matches nothing.
    bool SupportsContext(const std::string& context) const override;

protected:
    // The signal itself is private, so derived tutorials report through this method.
    void ReportTutorialHidden() { hidden_.Raise(); }

private:
    Engine::Signal<> hidden_;
};

// A tooltip that hides itself after a delay, or when told to, at its next frame.
class AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial final
    : public BaseRewardedVideoVideoAdsTutorial {
public:
    // Template setting, in seconds.
    float autoHideDelay = 3.0f;

    // Only sets a flag, so the delay routine can call it without being terminated from within
    // itself. Further calls before the next `Update` change nothing.
    void Hide() { hidden_ = true; }

protected:
    void Start() override;
    void Update() override;

private:
    // Asks for hiding in the same way as an outside caller, so both paths end in `Update`.
    Fibers::Routine HideAfterDelay();

    // A pending request to hide, not the base's private signal of the same name. It is false again
    // once handled.
    bool hidden_ = false;
    // Stepped by `Update` alone, so the delay does not advance while the component gets no
    // updates.
    Fibers::Fiber delayFiber_{Fibers::FiberBucket::Manual};
};

using RewardedVideoAdsTutorialDatabase = TemplateDatabase<BaseRewardedVideoVideoAdsTutorial>;
using RewardedVideoAdsTutorialDatabaseGetter = TemplateDatabaseGetter<BaseRewardedVideoVideoAdsTutorial>;
inline constexpr const char* RewardedAdsTutorialDatabasePath = "RewardedAds/RewardedAdsTutorialDatabase";

class IRewardedVideoAdsTutorialHandler {
public:
    virtual ~IRewardedVideoAdsTutorialHandler() = default;
    // `context` is taken by value because the routine can outlast the caller's string.
    virtual Fibers::Routine TryShowTutorialForWidget(Engine::Transform* widgetPivot,
                                                     Engine::Transform* tutorialPivot,
                                                     std::string context) = 0;
};

// Places the tutorial under the widget's tutorial pivot, above the screen and below the widget,
// letting touches through to the widget.
class RewardedVideoAdsTutorialHandler final : public IRewardedVideoAdsTutorialHandler {
public:
    // Must stay below `WidgetSortingOrder`: 95 is drawn before 100, so the tooltip cannot cover
    // the widget.
    static constexpr int TutorialSortingOrder = 95;
    static constexpr int WidgetSortingOrder = 100;

    // `persistence` is required. Without a database getter no tutorial is shown, and none is
    // marked as shown.
    RewardedVideoAdsTutorialHandler(std::shared_ptr<IRewardedVideoAdsTutorialPersistence> persistence,
                                    std::shared_ptr<RewardedVideoAdsTutorialDatabaseGetter> databaseGetter)
        : persistence_(std::move(persistence)), databaseGetter_(std::move(databaseGetter)) {}
    Fibers::Routine TryShowTutorialForWidget(Engine::Transform* widgetPivot, Engine::Transform* tutorialPivot,
                                             std::string context) override;

private:
    Fibers::Routine ShowTutorial(Engine::Ref<Engine::Transform> widgetPivot,
                                 Engine::Ref<Engine::Transform> tutorialPivot, std::string context);

    std::shared_ptr<IRewardedVideoAdsTutorialPersistence> persistence_;
    std::shared_ptr<RewardedVideoAdsTutorialDatabaseGetter> databaseGetter_;
};

// Covers the concrete tooltip only; another tutorial type would need a registration of its own.
void RegisterRewardedVideoAdsTutorialComponents();

} // namespace KorvaneModules::RewardedVideoAds
