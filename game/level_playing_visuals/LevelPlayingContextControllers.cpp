/*
 * Chooses the preset entry that best fits the current playing context and applies it when a
 * component is initialised. For a visuals component the handler asks the factory for a controller,
 * whose Run reads the context, lets the retriever grade the entries and passes the winner to
 * Refresh. For a theme the handler hands the context over directly, and the theme does its own
 * retrieval for its children. The composer builds one context getter and shares it between both
 * handlers, so they see the same session state.
 */
#include "game/level_playing_visuals/LevelPlayingContextControllers.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "game/level_playing_visuals/LevelPlayingContextComponents.h"
#include "game/level_playing_visuals/LogCategory.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/ComponentTypes.h"

namespace Client::LevelPlayingContext {

using KorvaneModules::KorvaneLogging::Log;

bool LevelPlayingContextVisualDataRetriever::IsBetterPartialResult(LevelPlayingContextMatch current,
                                                                   LevelPlayingContextMatch next) {
    // Nothing beats a full match. Below it the order is two matches, one match, no match, and last
    // None, which is never chosen.
    if (current == LevelPlayingContextMatch::Full) return false;
    switch (next) {
    case LevelPlayingContextMatch::PartialTwoMatches:
        // True even when the current grade is also two matches, so among equals the later entry
        // wins. Entries graded one, two, two, one therefore yield the third.
        return true;
    case LevelPlayingContextMatch::PartialOneMatch:
        // A tie at one match also goes to the later entry, but two matches are not given up for
        // one.
        return current != LevelPlayingContextMatch::PartialTwoMatches;
    case LevelPlayingContextMatch::PartialNoMatch:
        // Here the first entry is kept, since a later one of the same grade finds current no
        // longer at None.
        return current == LevelPlayingContextMatch::None;
    default:
        // Covers None, which is no candidate, and Full, which Retrieve returns before asking.
        return false;
    }
}

std::shared_ptr<ILevelPlayingContextVisualData> LevelPlayingContextVisualDataRetriever::Retrieve(
    const KorvaneModules::LevelAbstractions::LevelPlayingContext& context) {
    // A shared pointer rather than a reference, because the list returned by Entries() is gone
    // once the loop ends.
    std::shared_ptr<ILevelPlayingContextVisualData> best;
    LevelPlayingContextMatch bestGrade = LevelPlayingContextMatch::None;
    for (const auto& entry : visuals_->Entries()) {
        if (!entry) continue;
        const LevelPlayingContextMatch grade = entry->Context().GetMatchResult(context);
        // The first full match ends the search, so order decides between several full matches.
        if (grade == LevelPlayingContextMatch::Full) return entry;
        if (IsBetterPartialResult(bestGrade, grade)) {
            best = entry;
            bestGrade = grade;
        }
    }
    // Reached with an empty list, or when each entry was null or graded None. The warning names
    // the component type and object, and the caller receives null.
    if (!best)
        Log::Warning(LevelPlayingVisuals::Logging::LogCategory::Instance(), [&] {
            return std::string("No context match found in ") + visuals_->TypeName() + " '" +
                   visuals_->name() + "'";
        });
    return best;
}

// Only a plain pointer to the visuals is kept, so the component must outlive the controller.
LevelPlayingContextVisualsController::LevelPlayingContextVisualsController(
    LevelPlayingContextVisuals& visuals, std::shared_ptr<ICurrentLevelPlayingContextGetter> contextGetter,
    std::shared_ptr<ILevelPlayingContextVisualDataRetriever> retriever)
    : visuals_(&visuals), contextGetter_(std::move(contextGetter)), retriever_(std::move(retriever)) {}

void LevelPlayingContextVisualsController::Run() {
    // The context is read at the moment of the call, so a later session change shows only after
    // another Run or a theme update.
    visuals_->Refresh(retriever_->Retrieve(contextGetter_->Get()));
}

std::shared_ptr<ILevelPlayingContextVisualsController>
LevelPlayingContextControllerFactory::Create(LevelPlayingContextVisuals& visuals) {
    // The retriever is bound to the same component as the controller, while the getter is shared
    // by all controllers from this factory.
    return std::make_shared<LevelPlayingContextVisualsController>(
        visuals, contextGetter_, std::make_shared<LevelPlayingContextVisualDataRetriever>(visuals));
}

void LevelPlayingContextVisualsLifecycleHandler::InitializeComponent(LevelPlayingContextVisuals* component) {
    // The handler does not keep the controller, which is needed only for this single Run.
    if (component != nullptr) factory_->Create(*component)->Run();
}

LevelPlayingContextThemeLifecycleHandler::LevelPlayingContextThemeLifecycleHandler(
    std::shared_ptr<ICurrentLevelPlayingContextGetter> contextGetter)
    : ComponentLifecycleHandler(InitializationTiming::EnableDisable),
      contextGetter_(std::move(contextGetter)) {}

void LevelPlayingContextThemeLifecycleHandler::InitializeComponent(LevelPlayingContextTheme* component) {
    if (component != nullptr) component->Set(contextGetter_->Get());
}

// Both handlers are built from contextGetter_, so it must be declared before them in the class:
// members are initialised in declaration order, not in the order written here.
LevelPlayingVisualsSystemComposer::LevelPlayingVisualsSystemComposer(
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
    : contextGetter_(std::make_shared<CurrentLevelPlayingContextGetter>(std::move(levelSessionEvents))),
      visualsHandler_(std::make_shared<LevelPlayingContextVisualsLifecycleHandler>(
          std::make_shared<LevelPlayingContextControllerFactory>(contextGetter_))),
      themeHandler_(std::make_shared<LevelPlayingContextThemeLifecycleHandler>(contextGetter_)) {}

LevelPlayingVisualsSystemComposer::~LevelPlayingVisualsSystemComposer() = default;

// Makes the components known to the engine by name and the composer known to the type registry.
// For the preset-based visuals the name must stay equal to their TypeName.
void RegisterLevelPlayingVisualsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    Engine::ComponentTypes::Register<LevelPlayingContextColorVisuals>("LevelPlayingContextColorVisuals");
    Engine::ComponentTypes::Register<LevelPlayingContextImageVisuals>("LevelPlayingContextImageVisuals");
    Engine::ComponentTypes::Register<LevelPlayingContextLumaImageVisuals>(
        "LevelPlayingContextLumaImageVisuals");
    Engine::ComponentTypes::Register<LevelPlayingContextMaterialVisuals>(
        "LevelPlayingContextMaterialVisuals");
    Engine::ComponentTypes::Register<LevelPlayingContextTextVisuals>("LevelPlayingContextTextVisuals");
    Engine::ComponentTypes::Register<LevelPlayingDifficultyGradientVisuals>(
        "LevelPlayingDifficultyGradientVisuals");
    Engine::ComponentTypes::Register<LevelPlayingFlowGradientVisuals>("LevelPlayingFlowGradientVisuals");
    Engine::ComponentTypes::Register<LevelPlayingDifficultyTextMaterialVisuals>(
        "LevelPlayingDifficultyTextMaterialVisuals");
    Engine::ComponentTypes::Register<LevelPlayingFlowTextMaterialVisuals>(
        "LevelPlayingFlowTextMaterialVisuals");
    Engine::ComponentTypes::Register<LevelPlayingDifficultyTextVisuals>("LevelPlayingDifficultyTextVisuals");
    Engine::ComponentTypes::Register<LevelPlayingDifficultyGameobjectToggler>(
        "LevelPlayingDifficultyGameobjectToggler");
    Engine::ComponentTypes::Register<LevelPlayingContextTheme>("LevelPlayingContextTheme");
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    // Describes the composer as an ISystemComposer whose constructor takes the session events. The
    // listed parameter name follows that constructor's signature, so the two should change
    // together.
    game.Class<LevelPlayingVisualsSystemComposer>(
            "Client.LevelPlayingContext.LevelPlayingVisualsSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>>(
            {.Parameters = {"levelSessionEvents"}});
}

} // namespace Client::LevelPlayingContext
