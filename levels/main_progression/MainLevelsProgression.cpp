/*
 * Tracks the player's place in the main levels as one zero-based index in the settings record, and
 * works out the level number and the completed state from it on each call. Progressing and jumping
 * both end in Changed, which saves and then notifies; a merge alters the record without either.
 * The console commands reach the run's progression through two static weak pointers, so they do
 * nothing until InjectDependencies has run or once that progression is gone.
 */
#include "levels/main_progression/MainLevelsProgression.h"

#include "base/logging/Log.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace KorvaneModules::MainLevelsProgression {
namespace {

class MainLevelsProgressionLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    MainLevelsProgressionLogCategory() : NamedLogCategory("MainLevelsProgression") {}
    static const MainLevelsProgressionLogCategory& Instance() {
        static const MainLevelsProgressionLogCategory instance;
        return instance;
    }
};

// Held weakly: the commands act on the run's progression while it lives and never keep a finished
// run's alive.
std::weak_ptr<IMainLevelsProgression>& InjectedProgression() {
    static std::weak_ptr<IMainLevelsProgression> progression;
    return progression;
}
std::weak_ptr<IMainLevelsProgressor>& InjectedProgressor() {
    static std::weak_ptr<IMainLevelsProgressor> progressor;
    return progressor;
}

} // namespace

void MainLevelsProgressionState::MergeFromOther(const MainLevelsProgressionState* newest,
                                                const MainLevelsProgressionState*) {
    // The higher index wins: 7 here against 4 in newest stays 7. A null newest changes nothing,
    // and a maximum needs no last common copy.
    if (newest != nullptr) MainLevelIndex = std::max(MainLevelIndex, newest->MainLevelIndex);
}

void DescribeJson(JSON::RecordBuilder<MainLevelsProgressionState>& r) {
    r.Name("KorvaneModules.MainLevelsProgression.MainLevelsProgressionState")
        .Field(MainLevelsProgressionState::MainLevelIndexKey, &MainLevelsProgressionState::MainLevelIndex);
}

std::int32_t MainLevelsProgression::CurrentLevelNumber() {
    // Widened first, because adding 1 to an index of INT32_MAX would overflow 32 bits; the result
    // is then capped at INT32_MAX.
    const std::int64_t number = static_cast<std::int64_t>(CurrentLevelIndex()) + 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(number, INT32_MAX));
}

std::int32_t MainLevelsProgression::NumAvailableLevels() {
    return levelDatabaseGetter_->Get(mainLevelsDatabaseId_.Id)->NumAvailableLevels();
}

bool MainLevelsProgression::CompletedAllAvailableLevels() {
    const std::int32_t n = NumAvailableLevels();
    // With 50 levels, index 49 is number 50 and still to be played; index 50 gives 51, which
    // counts as completed. An empty database does not.
    return n >= 1 && n < CurrentLevelNumber();
}

void MainLevelsProgression::ProgressToNextLevel() {
    auto& state = userSettings_->GetSettings();
    // May step past the last level, which is the state CompletedAllAvailableLevels looks for.
    if (state.MainLevelIndex < INT32_MAX) ++state.MainLevelIndex;
    Changed();
}

void MainLevelsProgression::SetLevelNumber(std::int32_t levelNumber) {
    const std::int32_t n = NumAvailableLevels();
    // Has to precede the clamp, which is undefined when its upper bound is below its lower one.
    if (n < 1) throw System::ArgumentException("No main levels are available");
    // With 50 levels, 0 gives index 0 and 80 gives index 49, so a jump cannot reach the completed
    // state.
    userSettings_->GetSettings().MainLevelIndex = std::clamp(levelNumber, 1, n) - 1;
    Changed();
}

void MainLevelsProgression::Changed() {
    userSettings_->SaveLocalSettings();
    // Calling an empty std::function would throw, so having no listener is allowed.
    if (progressionChanged_) progressionChanged_();
}

void MainLevelsProgressionCommandHandler::InjectDependencies(
    std::shared_ptr<IMainLevelsProgression> progression, std::shared_ptr<IMainLevelsProgressor> progressor) {
    // A later call replaces both pointers, so the commands follow the progression composed last.
    InjectedProgression() = progression;
    InjectedProgressor() = progressor;
}

void MainLevelsProgressionCommandHandler::SetMainLevelNumber(std::int32_t levelNumber) {
    if (auto progressor = InjectedProgressor().lock()) progressor->SetLevelNumber(levelNumber);
}

void MainLevelsProgressionCommandHandler::PrintAvailableLevels() {
    auto progression = InjectedProgression().lock();
    if (!progression) return;
    // Info: the console shows what a command prints from Info up.
    KorvaneLogging::Log::Info(MainLevelsProgressionLogCategory::Instance(), [&] {
        return "Number of available levels: " + std::to_string(progression->NumAvailableLevels());
    });
}

} // namespace KorvaneModules::MainLevelsProgression
