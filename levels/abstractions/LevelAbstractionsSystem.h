/*
 * Creates the level database registry and the session events once and hands them out through
 * narrower interfaces, so that users can be given just the side they need.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/abstractions/LevelSession.h"

#include <memory>

namespace KorvaneModules::LevelAbstractions {

// One database registry and one events object for the whole run.
class LevelAbstractionsSystem : public SystemComposition::ISystemComposer {
public:
    LevelAbstractionsSystem() {
        auto registry = std::make_shared<LevelDatabaseGetter>();
        auto events = std::make_shared<LevelSessionEvents>();
        // Wraps the very registry exposed below, so a database registered there is found through
        // this getter.
        levelDatabaseGetter = std::make_shared<LevelDatabaseGetterIdOverrider>(registry);
        levelDatabaseRegistry = registry;
        // Both pointers share one object; with two, the invoker would be cut off from the events
        // that others hold.
        levelSessionEvents = events;
        levelSessionEventsInvoker = events;
    }

    std::shared_ptr<ILevelDatabaseGetter> levelDatabaseGetter;
    std::shared_ptr<ILevelDatabaseRegistry> levelDatabaseRegistry;
    std::shared_ptr<ILevelSessionEvents> levelSessionEvents;
    std::shared_ptr<ILevelSessionEventsInvoker> levelSessionEventsInvoker;
};

} // namespace KorvaneModules::LevelAbstractions
