/*
 * Works out the values behind four of the analytics parameters. The flow path and the loop answer
 * are computed afresh on each call, while the session id and the level number sit in members that
 * callbacks keep up to date, so reading those is a plain copy. When walking the flow stack or
 * fetching the level database throws a standard exception, the caller gets a fallback value and
 * the event can still be built.
 */
#include "game/stateful_parameters/StatefulParameterTrackers.h"

#include "core/flows/IFlowStack.h"
#include "game/games_hub/EocLoopConfiguration.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace Client::StatefulParameters {

namespace {

// The class name without its namespaces; template arguments stay as written.
std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    // The demangler returns memory from malloc, hence the free below, which also accepts null. If
    // demangling fails, the raw type name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    const std::size_t templateStart = name.find('<');
    // The search for the last "::" starts at the first '<', so "A::Foo<B::Bar>" gives
    // "Foo<B::Bar>" and not "Bar>". Without a '<' it starts from the end of the name.
    const std::size_t colon = name.rfind("::", templateStart);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace

std::string FlowLocationResolver::GetFlowLocationPath() {
    try {
        std::string path;
        for (const auto& flow : flowStack_->TraverseStack()) {
            const KorvaneModules::PuzzleGames::GameCore::IFlow* raw = flow.get();
            if (raw == nullptr) continue;
            if (!path.empty()) path += '/';
            path += ClassNameOf(typeid(*raw));
        }
        return path;
    } catch (const std::exception&) {
        return "EXCEPTION";
    }
}

LevelSessionIdTracker::LevelSessionIdTracker(
    const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& levelSessionEvents) {
    started_ = levelSessionEvents->AddSessionStarted([this](const auto& data) {
        // A start without data empties the id, so the id of an earlier session cannot linger.
        currentSessionId_ = data != nullptr ? data->SessionId() : std::string();
    });
    ended_ = levelSessionEvents->AddSessionEnded([this](const auto&) { currentSessionId_.clear(); });
}

UserProgressionTracker::UserProgressionTracker(
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
    : progression_(std::move(progression)) {
    mainProgressionNumber_ = progression_->CurrentLevelNumber();
    // The progression offers one callback: the one set before keeps being called first.
    std::function<void()>& changed = progression_->ProgressionChanged();
    // This function stays in the progression and can outlive the tracker. The expired weak pointer
    // then keeps it from touching the tracker, while the earlier callback still runs.
    changed = [previous = std::move(changed), this, alive = std::weak_ptr<bool>(alive_)] {
        if (previous) previous();
        if (!alive.expired()) mainProgressionNumber_ = progression_->CurrentLevelNumber();
    };
}

UserProgressionTracker::~UserProgressionTracker() = default;

bool MainLevelsLoopingChecker::IsLooping() {
    // The loop setting first: without the loop the answer is false whatever the levels are, and a
    // game core that has not registered yet is never asked for its database.
    if (eocLoopConfiguration_ == nullptr || !eocLoopConfiguration_->HasEocLoop()) return false;
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase> database;
    try {
        database = databaseGetter_->Get();
    } catch (const std::exception&) {
        return false;
    }
    if (database == nullptr) return false;
    const std::int32_t available = database->NumAvailableLevels();
    // With 50 levels available, index 49 is not looping and index 50 is. The test for more than
    // zero keeps an empty database, where 0 >= 0 holds, from counting as completed.
    return available > 0 && progression_->CurrentLevelIndex() >= available;
}

} // namespace Client::StatefulParameters
