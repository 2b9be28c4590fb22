/*
 * Declares the level info, title, label and no-more-levels parts that surround a level session.
 * Interfaces separate what is asked for from how it is found: the attacher knows only a retriever,
 * the view controller only an asset source. Handlers and attachers subscribe in their constructors
 * and hold what they need as members, so they work for as long as their owner keeps them. The
 * label handler shares an alive marker with the callback it leaves in the progression.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "game/level_info/LevelInfo.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "ui/simple_views/DefaultViewController.h"
#include "ui/simple_views/SimpleViews.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::GamesHub {
class IEocLoopConfiguration;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionData;
class ILevelSessionEvents;
class IMainLevelsDatabaseGetter;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::LevelStreakTracking {
class ILevelStreakTracking;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace Client::LevelSessionClient {

class ILevelInfoRetriever {
public:
    virtual ~ILevelInfoRetriever() = default;
    // The data may be null in the implementation below, which then leaves the flow context at its
    // default.
    virtual std::shared_ptr<LevelInfo> GetFromLevelSessionData(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>& data) = 0;
};

class MainLevelsLevelInfoRetriever final : public ILevelInfoRetriever {
public:
    // Stands for the level number when no level could be found for the current index.
    static constexpr std::int32_t InvalidLevelNumber = -1;
    // Used both when there is no level and when a level has no location data, so 0 alone does not
    // tell the two apart.
    static constexpr std::int32_t UnknownDatabaseRevision = 0;

    // Only stores its collaborators. Progress, database and streaks are read anew on each call, so
    // the info reflects the moment a session starts.
    MainLevelsLevelInfoRetriever(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter> databaseGetter,
        std::shared_ptr<KorvaneModules::LevelStreakTracking::ILevelStreakTracking> streakTracking,
        std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> eocLoopConfiguration)
        : progression_(std::move(progression)), databaseGetter_(std::move(databaseGetter)),
          streakTracking_(std::move(streakTracking)), eocLoopConfiguration_(std::move(eocLoopConfiguration)) {
    }

    std::shared_ptr<LevelInfo> GetFromLevelSessionData(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>& data) override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter> databaseGetter_;
    std::shared_ptr<KorvaneModules::LevelStreakTracking::ILevelStreakTracking> streakTracking_;
    std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> eocLoopConfiguration_;
};

// Describes every session as it starts, on the session's own record.
class LevelInfoSessionDataAttacher final {
public:
    // The events are used only to subscribe and are not stored.
    LevelInfoSessionDataAttacher(KorvaneModules::LevelAbstractions::ILevelSessionEvents& events,
                                 std::shared_ptr<ILevelInfoRetriever> retriever);

private:
    std::shared_ptr<ILevelInfoRetriever> retriever_;
    // Declared after the retriever, so it is destroyed first and the callback's source goes before
    // the object it uses.
    Engine::Subscription sessionStarted_;
};

class ILevelTitleProvider {
public:
    virtual ~ILevelTitleProvider() = default;
    // Asked before GetTitle; a provider that answers false is skipped and the next one is tried.
    virtual bool CanProvide() = 0;
    // May be empty even after CanProvide returned true. The search still ends there, without a
    // title.
    virtual std::optional<std::string> GetTitle() = 0;
};

class ILevelTitleProviderRegistry {
public:
    virtual ~ILevelTitleProviderRegistry() = default;
    // Order matters: when several providers can answer, the one registered earliest is used. There
    // is no way to unregister.
    virtual void Register(std::shared_ptr<ILevelTitleProvider> provider) = 0;
    // The first provider that can provide answers; true when its title exists.
    virtual bool TryGetTitle(std::optional<std::string>& title) = 0;
};

class LevelTitleProviderRegistry final : public ILevelTitleProviderRegistry {
public:
    // Takes the provider as it is, without a null check, and TryGetTitle calls through each entry,
    // so the pointer must not be null.
    void Register(std::shared_ptr<ILevelTitleProvider> provider) override {
        providers_.push_back(std::move(provider));
    }
    bool TryGetTitle(std::optional<std::string>& title) override;

private:
    std::vector<std::shared_ptr<ILevelTitleProvider>> providers_;
};

// A label that shows the current level number.
class CurrentLevelLabel final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    CurrentLevelLabel() = default;

    // Template settings.
    std::string levelText = "Level {0}";
    // May be left unset: the handler then looks for a Text on the same game object when the label
    // is created.
    Engine::Ref<Engine::UI::Text> levelLabel;

    // Writes the text once for the number given. The label does not follow the progression by
    // itself; its handler calls this.
    void Refresh(std::int32_t currentLevelNumber);
};

// Tends the label created last, refreshing it on every change of progression.
class CurrentLevelLabelHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<CurrentLevelLabel> {
public:
    // Puts its own callback in the progression's single slot and keeps calling the one it found
    // there. Code that later overwrites the slot without chaining would stop the refreshes.
    explicit CurrentLevelLabelHandler(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression);

    void InitializeComponent(CurrentLevelLabel* component) override;
    void TeardownComponent(CurrentLevelLabel* component) override;
    // Null until a label is created and again once the tended one is torn down.
    CurrentLevelLabel* Label() const { return label_; }

private:
    void Refresh();

    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    // Not owned. TeardownComponent clears it, so Refresh does not reach a label that has been torn
    // down.
    CurrentLevelLabel* label_ = nullptr;
    // Only its lifetime matters, not its value: the progression callback holds a weak pointer to
    // it, which expires when this handler is destroyed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Empty, because the view shows fixed text; the type exists to fit the generic view and gatherer
// templates.
struct NoMoreLevelsViewData {};

// The key under which the template is registered and instantiated; both sides must use this same
// constant.
inline constexpr const char* NoMoreLevelsViewPath = "RaviZezu/NoMoreLevelsView";

class NoMoreLevelsView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                               public SimpleViews::ISimpleView<NoMoreLevelsViewData> {
public:
    NoMoreLevelsView() = default;

    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered_; }
    void Refresh(NoMoreLevelsViewData /*data*/) override {}
    // Called by the template's button. It only raises the signal, and closing is left to whoever
    // listens.
    void OnCloseClicked() { closeViewTriggered_.Raise(); }

private:
    Engine::Signal<> closeViewTriggered_;
};

class NoMoreLevelsViewDataGatherer final : public SimpleViews::IViewDataGatherer<NoMoreLevelsViewData> {
public:
    NoMoreLevelsViewData Get() override { return {}; }
};

// Lets the controller obtain its view without knowing about templates or paths.
class IRaviZezuAssets {
public:
    virtual ~IRaviZezuAssets() = default;
    virtual std::shared_ptr<NoMoreLevelsView> CreateNoMoreLevelsView() = 0;
};

class RaviZezuAssets final : public IRaviZezuAssets {
public:
    std::shared_ptr<NoMoreLevelsView> CreateNoMoreLevelsView() override;
};

// Shows the view through a default controller made anew for each showing. RunLevelSession waits on
// ShowView, so the session fiber stays busy until the view has closed.
class NoMoreLevelsViewController final : public SimpleViews::ISimpleViewController {
public:
    NoMoreLevelsViewController(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IRaviZezuAssets> assets)
        : viewPresenter_(std::move(viewPresenter)), assets_(std::move(assets)) {}

    Fibers::Routine ShowView() override;
    // Does nothing when no view is showing, so it may be called at any time.
    void CloseView() override {
        if (current_ != nullptr) current_->CloseView();
    }
    bool IsShowing() const { return current_ != nullptr; }

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IRaviZezuAssets> assets_;
    // Set only while ShowView is in progress, and what both CloseView and IsShowing go by.
    std::shared_ptr<SimpleViews::DefaultViewController<NoMoreLevelsViewData>> current_;
};

// The placeholder template, unless a template of its path exists already.
void RegisterNoMoreLevelsViewTemplate();

} // namespace Client::LevelSessionClient
