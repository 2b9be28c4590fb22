/*
 * Binds themed components to the level-playing context that is in force when they are enabled. The
 * composer owns one context getter and two lifecycle handlers, one for visuals components and one
 * for themes. The visuals handler holds a factory, and the factory makes a controller for a single
 * component. That controller has what a refresh needs: the component, the context getter and a
 * retriever that grades the component's entries against a context. The theme handler takes the
 * getter directly, with no factory or controller between.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "game/level_playing_context/CurrentLevelPlayingContextGetter.h"
#include "game/level_playing_visuals/LevelPlayingContextVisuals.h"

#include <memory>

namespace Client::LevelPlayingContext {

using KorvaneModules::LevelAbstractions::LevelPlayingContextMatch;

class LevelPlayingContextTheme;

class ILevelPlayingContextVisualDataRetriever {
public:
    virtual ~ILevelPlayingContextVisualDataRetriever() = default;
    // The best entry of one component for `context`, or none.
    virtual std::shared_ptr<ILevelPlayingContextVisualData>
    Retrieve(const KorvaneModules::LevelAbstractions::LevelPlayingContext& context) = 0;
};

// A full match ends the walk; among partial grades a later equal entry wins, except that for
// "no match" grades the first one stays.
class LevelPlayingContextVisualDataRetriever final : public ILevelPlayingContextVisualDataRetriever {
public:
    // Takes a reference, so a retriever can't be made without a component, and it serves that one
    // component for its whole life.
    explicit LevelPlayingContextVisualDataRetriever(LevelPlayingContextVisuals& visuals)
        : visuals_(&visuals) {}
    std::shared_ptr<ILevelPlayingContextVisualData>
    Retrieve(const KorvaneModules::LevelAbstractions::LevelPlayingContext& context) override;

    // Static because the answer depends on the two grades alone. The argument order matters:
    // `current` is the grade held so far and `next` the one just met, so swapping them would turn
    // the tie rule around.
    static bool IsBetterPartialResult(LevelPlayingContextMatch current, LevelPlayingContextMatch next);

private:
    // Not owned: the component must outlive the retriever.
    LevelPlayingContextVisuals* visuals_;
};

class ILevelPlayingContextVisualsController {
public:
    virtual ~ILevelPlayingContextVisualsController() = default;
    virtual void Run() = 0;
};

class LevelPlayingContextVisualsController final : public ILevelPlayingContextVisualsController {
public:
    LevelPlayingContextVisualsController(LevelPlayingContextVisuals& visuals,
                                         std::shared_ptr<ICurrentLevelPlayingContextGetter> contextGetter,
                                         std::shared_ptr<ILevelPlayingContextVisualDataRetriever> retriever);
    void Run() override;

private:
    // Not owned, unlike the two shared members below. A controller kept longer than its component
    // would be left with a dangling pointer.
    LevelPlayingContextVisuals* visuals_;
    std::shared_ptr<ICurrentLevelPlayingContextGetter> contextGetter_;
    std::shared_ptr<ILevelPlayingContextVisualDataRetriever> retriever_;
};

class ILevelPlayingContextControllerFactory {
public:
    virtual ~ILevelPlayingContextControllerFactory() = default;
    virtual std::shared_ptr<ILevelPlayingContextVisualsController>
    Create(LevelPlayingContextVisuals& visuals) = 0;
};

// Keeps what is common to all components, the context getter, so that a caller has to supply only
// the component.
class LevelPlayingContextControllerFactory final : public ILevelPlayingContextControllerFactory {
public:
    explicit LevelPlayingContextControllerFactory(
        std::shared_ptr<ICurrentLevelPlayingContextGetter> contextGetter)
        : contextGetter_(std::move(contextGetter)) {}
    std::shared_ptr<ILevelPlayingContextVisualsController>
    Create(LevelPlayingContextVisuals& visuals) override;

private:
    std::shared_ptr<ICurrentLevelPlayingContextGetter> contextGetter_;
};

// Each enable (re-enables too) refreshes the component from the current context.
class LevelPlayingContextVisualsLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<LevelPlayingContextVisuals> {
public:
    // EnableDisable is the timing that makes a re-enabled component refresh again; a timing that
    // fires once would leave it with the look of an earlier context.
    explicit LevelPlayingContextVisualsLifecycleHandler(
        std::shared_ptr<ILevelPlayingContextControllerFactory> factory)
        : ComponentLifecycleHandler(InitializationTiming::EnableDisable), factory_(std::move(factory)) {}
    void InitializeComponent(LevelPlayingContextVisuals* component) override;

private:
    std::shared_ptr<ILevelPlayingContextControllerFactory> factory_;
};

class LevelPlayingContextThemeLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<LevelPlayingContextTheme> {
public:
    explicit LevelPlayingContextThemeLifecycleHandler(
        std::shared_ptr<ICurrentLevelPlayingContextGetter> contextGetter);
    void InitializeComponent(LevelPlayingContextTheme* component) override;

private:
    std::shared_ptr<ICurrentLevelPlayingContextGetter> contextGetter_;
};

// Exposes nothing: the two handlers work through their lifecycle subscriptions for the run.
class LevelPlayingVisualsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit LevelPlayingVisualsSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents);
    ~LevelPlayingVisualsSystemComposer() override;

private:
    // Declared before the handlers, so it is constructed ahead of them and released after them. It
    // is held as the concrete type, while the constructors above ask only for the interface.
    std::shared_ptr<CurrentLevelPlayingContextGetter> contextGetter_;
    std::shared_ptr<LevelPlayingContextVisualsLifecycleHandler> visualsHandler_;
    std::shared_ptr<LevelPlayingContextThemeLifecycleHandler> themeHandler_;
};

void RegisterLevelPlayingVisualsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelPlayingContext
