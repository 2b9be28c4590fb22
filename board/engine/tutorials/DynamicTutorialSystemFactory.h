/*
 * Declares how a board gets its dynamic tutorial system: one Create call with two implementations
 * behind it, and a composer that exposes a factory and a validator registry. The real factory is
 * built with a hint source and a record of seen tutorials, while the mocked one needs neither.
 * What belongs to a single board, namely the board itself and its stability, input and moves
 * helpers, is passed to Create and not to the constructors, so one factory can serve several
 * boards.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace BoardEngine {
class GameBoardBase;
}

namespace KorvaneModules::DynamicLevelTutorials {

// Names are enough here, since shared pointers to incomplete types can be held and moved. Code
// that calls members of these types has to include their own headers.
class DynamicTutorialSystem;
class IDynamicTutorialBoardInput;
class IDynamicTutorialBoardStability;
class IDynamicTutorialMovesTracker;
class IDynamicTutorials;
class IDynamicTutorialScenariosLoader;
class IDynamicTutorialsProgressionReader;
class IDynamicTutorialUserSettings;
class IDynamicTutorialValidatorRegistry;
class IPersistedDynamicTutorialData;

class IDynamicTutorialSystemFactory {
public:
    virtual ~IDynamicTutorialSystemFactory() = default;
    // The board is a reference and so must exist. The three helpers are raw pointers, so passing
    // them hands over no ownership.
    virtual std::shared_ptr<DynamicTutorialSystem> Create(BoardEngine::GameBoardBase& gameboard,
                                                          IDynamicTutorialBoardStability* stability,
                                                          IDynamicTutorialBoardInput* tutorialBoardInput,
                                                          IDynamicTutorialMovesTracker* movesTracker) = 0;
};

class DynamicTutorialSystemFactory final : public IDynamicTutorialSystemFactory {
public:
    DynamicTutorialSystemFactory(std::shared_ptr<IDynamicTutorials> tutorials,
                                 std::shared_ptr<IPersistedDynamicTutorialData> persistence)
        : tutorials_(std::move(tutorials)), persistence_(std::move(persistence)) {}
    std::shared_ptr<DynamicTutorialSystem> Create(BoardEngine::GameBoardBase& gameboard,
                                                  IDynamicTutorialBoardStability* stability,
                                                  IDynamicTutorialBoardInput* tutorialBoardInput,
                                                  IDynamicTutorialMovesTracker* movesTracker) override;

private:
    // Held for the factory's whole life, so the same hint source and the same record are at hand
    // for each Create.
    std::shared_ptr<IDynamicTutorials> tutorials_;
    std::shared_ptr<IPersistedDynamicTutorialData> persistence_;
};

// The game ships no dynamic hints: its boards get the same system with none to show and nothing
// remembered, so the board's systems stay the same with or without hints.
// A tester may hand it the hints to show instead (overrideTutorials); none shows none.
class MockedDynamicTutorialSystemFactory final : public IDynamicTutorialSystemFactory {
public:
    explicit MockedDynamicTutorialSystemFactory(
        std::shared_ptr<IDynamicTutorials> overrideTutorials = nullptr)
        : overrideTutorials_(std::move(overrideTutorials)) {}
    std::shared_ptr<DynamicTutorialSystem> Create(BoardEngine::GameBoardBase& gameboard,
                                                  IDynamicTutorialBoardStability* stability,
                                                  IDynamicTutorialBoardInput* tutorialBoardInput,
                                                  IDynamicTutorialMovesTracker* movesTracker) override;

private:
    // Null unless the constructor was given hints, so code that reads it has to allow for null.
    std::shared_ptr<IDynamicTutorials> overrideTutorials_;
};

class DynamicTutorialSystemComposer final : public SystemComposition::ISystemComposer {
public:
    DynamicTutorialSystemComposer(std::shared_ptr<IDynamicTutorialUserSettings> userSettings,
                                  std::shared_ptr<IDynamicTutorialsProgressionReader> progressionReader,
                                  std::shared_ptr<IDynamicTutorialScenariosLoader> scenariosLoader);

    // Typed as the interface, so users of the composer do not depend on which factory it holds.
    std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory;
    // Gives access to registration only: through this type validators can be added, but no
    // scenario can be checked.
    std::shared_ptr<IDynamicTutorialValidatorRegistry> validatorRegistry;
};

void RegisterDynamicTutorialTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::DynamicLevelTutorials
