/*
 * Builds the hint system and the parts it shares. The composer creates one persistence object and
 * hands it to both the validator and the factory, so the systems record seen hints in the same
 * object the validator holds. Each call to a factory makes a new system with its own searcher. The
 * registration at the end describes the composer, its constructor and its two result fields to the
 * type registry by name.
 */
#include "board/engine/tutorials/DynamicTutorialSystemFactory.h"

#include "base/reflection/TypeRegistry.h"
#include "board/engine/tutorials/DynamicTutorialBoardSearcher.h"
#include "board/engine/tutorials/DynamicTutorialSystem.h"
#include "board/engine/tutorials/DynamicTutorialValidator.h"
#include "board/engine/tutorials/DynamicTutorials.h"
#include "board/engine/tutorials/PersistedDynamicTutorialData.h"

namespace KorvaneModules::DynamicLevelTutorials {

// The three raw pointers are passed on without taking ownership; a null one is accepted, but the
// system then never searches. Systems made by one factory share its tutorials and persistence, and
// each still needs its Start call.
std::shared_ptr<DynamicTutorialSystem> DynamicTutorialSystemFactory::Create(
    BoardEngine::GameBoardBase& gameboard, IDynamicTutorialBoardStability* stability,
    IDynamicTutorialBoardInput* tutorialBoardInput, IDynamicTutorialMovesTracker* movesTracker) {
    return std::make_shared<DynamicTutorialSystem>(std::make_shared<DynamicTutorialBoardSearcher>(),
                                                   tutorials_, stability, tutorialBoardInput, movesTracker,
                                                   persistence_, gameboard);
}

// Uses the override list when one is set and a new mocked list otherwise. The mocked persistence
// is new on each call, so systems made here do not share one.
std::shared_ptr<DynamicTutorialSystem> MockedDynamicTutorialSystemFactory::Create(
    BoardEngine::GameBoardBase& gameboard, IDynamicTutorialBoardStability* stability,
    IDynamicTutorialBoardInput* tutorialBoardInput, IDynamicTutorialMovesTracker* movesTracker) {
    return std::make_shared<DynamicTutorialSystem>(
        std::make_shared<DynamicTutorialBoardSearcher>(),
        overrideTutorials_ ? overrideTutorials_ : std::make_shared<MockedDynamicTutorials>(), stability,
        tutorialBoardInput, movesTracker, std::make_shared<MockedPersistedDynamicTutorialData>(), gameboard);
}

// The order follows the dependencies: the validator needs the persistence, the tutorials need the
// validator, and the factory needs the tutorials and the persistence.
DynamicTutorialSystemComposer::DynamicTutorialSystemComposer(
    std::shared_ptr<IDynamicTutorialUserSettings> userSettings,
    std::shared_ptr<IDynamicTutorialsProgressionReader> progressionReader,
    std::shared_ptr<IDynamicTutorialScenariosLoader> scenariosLoader) {
    auto persistence = std::make_shared<PersistedDynamicTutorialData>(std::move(userSettings));
    // The persistence is copied here, not moved, because the factory below still needs it; a move
    // would leave the factory with a null pointer.
    auto validator = std::make_shared<DynamicTutorialValidator>(std::move(progressionReader), persistence);
    auto tutorials = std::make_shared<DynamicTutorials>(std::move(scenariosLoader), validator);
    dynamicTutorialsFactory =
        std::make_shared<DynamicTutorialSystemFactory>(std::move(tutorials), std::move(persistence));
    // Moved only now, after the tutorials took their copy, so the field and the tutorials refer to
    // the same validator.
    validatorRegistry = std::move(validator);
}

// The registered names are plain strings, so renaming a C++ class or field does not change them.
// The parameter names must stay in the order of the constructor's types, as they are matched up by
// position in the list.
void RegisterDynamicTutorialTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.dynamictutorial");
    // Puts the namespace before a short name, so DynamicTutorialSystemComposer becomes
    // KorvaneModules.DynamicLevelTutorials.DynamicTutorialSystemComposer.
    const auto named = [](const char* name) {
        return std::string("KorvaneModules.DynamicLevelTutorials.") + name;
    };
    package.Interface<IDynamicTutorialsProgressionReader>(named("IDynamicTutorialsProgressionReader"));
    package.Interface<IDynamicTutorialScenariosLoader>(named("IDynamicTutorialScenariosLoader"));
    package.Interface<IDynamicTutorialSystemFactory>(named("IDynamicTutorialSystemFactory"));
    package.Interface<IDynamicTutorialValidatorRegistry>(named("IDynamicTutorialValidatorRegistry"));
    package.Class<DynamicTutorialSystemComposer>(named("DynamicTutorialSystemComposer"))
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IDynamicTutorialUserSettings>,
                     std::shared_ptr<IDynamicTutorialsProgressionReader>,
                     std::shared_ptr<IDynamicTutorialScenariosLoader>>(
            {.Parameters = {"userSettings", "progressionReader", "scenariosLoader"}})
        .Field("dynamicTutorialsFactory", &DynamicTutorialSystemComposer::dynamicTutorialsFactory)
        .Field("validatorRegistry", &DynamicTutorialSystemComposer::validatorRegistry);
}

} // namespace KorvaneModules::DynamicLevelTutorials
