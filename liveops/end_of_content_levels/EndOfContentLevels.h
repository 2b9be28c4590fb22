/*
 * Splits the end-of-content walk into small interfaces and implementations joined through shared
 * pointers given to their constructors. The host's answers come in through the client details, the
 * provider sets a validity check beside the list, and the database wrapper looks levels up by the
 * host's id. The selector combines these with the verifier and the progression to choose a level,
 * while the listener moves the progression on. Two kinds of index pass between them and must not
 * be mixed: a position in the list and a level database index.
 */
#pragma once

// The levels played after the last main level while an end-of-content feature runs: a list of
// existing levels walked in order and then from the start again, each with its own moves.

#include "liveops/end_of_content_levels/EndOfContentLevelsPersistableState.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {
// Names are enough here, since the classes below hold these types through pointers or take them by
// reference.
class IUserSettings;
}
namespace KorvaneModules::LevelAssetDatabases {
class ILevelAssetDatabase;
class ILevelAssetDatabaseGetter;
} // namespace KorvaneModules::LevelAssetDatabases
namespace KorvaneModules::FeatureManager {
class IFeatureManager;
class IFeatureTypeHandler;
} // namespace KorvaneModules::FeatureManager
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

namespace KorvaneModules::EndOfContentLevelSelection {

struct EndOfContentLevelInfo {
    EndOfContentLevelInfo(std::int32_t levelIndex, std::int32_t movesAmount)
        : LevelIndex(levelIndex), MovesAmount(movesAmount) {}
    // An index into the level database, not a position in this list.
    std::int32_t LevelIndex;
    // The full number of moves to start with, not a difference; EndOfContentMovesAdjustment works
    // out the difference.
    std::int32_t MovesAmount;
};

// The order of the entries is the order of play, and the saved position counts from 0 into it. An
// empty list is treated as having no level to offer.
struct EndOfContentLevels {
    std::vector<EndOfContentLevelInfo> Levels;
};

// What only the host game knows.
class IEndOfContentLevelsClientDetails {
public:
    virtual ~IEndOfContentLevelsClientDetails() = default;
    // The host calls it to force a reset; the package adds its handler.
    virtual std::function<void()>& ForceResetProgression() = 0;
    // Asked at each activation rather than once, so the host's answer may change while the
    // listener lives.
    virtual bool ResetProgressionOnFeatureActivation() = 0;
    // Read again on each load and used as the key for the database getter.
    virtual std::string LevelDatabaseId() = 0;
    // Used both to pick out the feature handlers and to judge an activated instance, where a
    // missing type name arrives as an empty string.
    virtual bool SupportsTournamentFeatureType(const std::string& featureType) = 0;
    // A won level moves the walk on only if its flow context is accepted here.
    virtual bool SupportsPlayingContext(const std::string& context) = 0;
    virtual bool SupportsLevel(std::int32_t levelIndex) = 0;
    // True makes the feature count as active without asking the feature manager. IsFeatureBlocked
    // is asked earlier and overrules it.
    virtual bool AllowWithoutActiveFeatures() = 0;
    virtual bool IsFeatureBlocked() = 0;
};

class IEndOfContentLevelsConfigValidityChecker {
public:
    virtual ~IEndOfContentLevelsConfigValidityChecker() = default;
    virtual bool IsConfigValid() = 0;
};

class IEndOfContentSelectedLevelsGetter {
public:
    virtual ~IEndOfContentSelectedLevelsGetter() = default;
    virtual EndOfContentLevels GetLevels() = 0;
};

class IEndOfContentLevelDatabase {
public:
    virtual ~IEndOfContentLevelDatabase() = default;
    // Null stands for no database, and callers test for it before use.
    virtual std::shared_ptr<LevelAssetDatabases::ILevelAssetDatabase> Load() = 0;
    virtual bool IsAvailable() = 0;
};

class EndOfContentLevelDatabase final : public IEndOfContentLevelDatabase {
public:
    EndOfContentLevelDatabase(std::shared_ptr<IEndOfContentLevelsClientDetails> details,
                              std::shared_ptr<LevelAssetDatabases::ILevelAssetDatabaseGetter> databases)
        : details(std::move(details)), databases(std::move(databases)) {}
    std::shared_ptr<LevelAssetDatabases::ILevelAssetDatabase> Load() override;
    // Does a whole Load each time and keeps nothing from it, so the answer follows the host's
    // current database id.
    bool IsAvailable() override { return Load() != nullptr; }

private:
    std::shared_ptr<IEndOfContentLevelsClientDetails> details;
    std::shared_ptr<LevelAssetDatabases::ILevelAssetDatabaseGetter> databases;
};

class IEndOfContentLevelsProvider {
public:
    virtual ~IEndOfContentLevelsProvider() = default;
    // Ask this before GetLevels: the selector and the progression read the list only once it has
    // answered true.
    virtual bool HasData() = 0;
    // Returns a copy, so a caller that takes it once can check the bounds and look up the entry in
    // the same list.
    virtual EndOfContentLevels GetLevels() = 0;
};

class EndOfContentLevelsProvider final : public IEndOfContentLevelsProvider {
public:
    EndOfContentLevelsProvider(std::shared_ptr<IEndOfContentLevelsConfigValidityChecker> validity,
                               std::shared_ptr<IEndOfContentSelectedLevelsGetter> levels)
        : validity(std::move(validity)), levels(std::move(levels)) {}
    bool HasData() override { return validity->IsConfigValid(); }
    EndOfContentLevels GetLevels() override { return levels->GetLevels(); }

private:
    std::shared_ptr<IEndOfContentLevelsConfigValidityChecker> validity;
    std::shared_ptr<IEndOfContentSelectedLevelsGetter> levels;
};

class IEndOfContentLevelProgress {
public:
    virtual ~IEndOfContentLevelProgress() = default;
    // A running count that starts at 1 and goes up with each step, through wraps too, so it can
    // exceed the length of the list.
    virtual std::int32_t CurrentProgress() = 0;
    virtual std::int32_t CurrentLevelIndex() = 0;
};

class IEndOfContentLevelProgression {
public:
    virtual ~IEndOfContentLevelProgression() = default;
    // Goes back to position 0 and count 1.
    virtual void ResetAll() = 0;
    // Goes back to position 0 but keeps the count, for a saved position that no longer fits the
    // list.
    virtual void ResetLevelIndex() = 0;
    // Moves one place on, wrapping at the end; without data or levels it changes nothing.
    virtual void ProgressToNextTournamentLevel() = 0;
    // A position in the list, not a database index, or -1 without data or levels. It seeds and
    // saves a fresh state before answering.
    virtual std::int32_t GetCurrentTournamentLevelIndex() = 0;
};

// The place in the list, kept in the saved state "eocls".
class EndOfContentLevelProgression final : public IEndOfContentLevelProgress,
                                           public IEndOfContentLevelProgression {
public:
    EndOfContentLevelProgression(std::shared_ptr<Korvane::IUserSettings> userSettings,
                                 std::shared_ptr<IEndOfContentLevelsProvider> levelsProvider,
                                 std::shared_ptr<IEndOfContentLevelDatabase> database)
        : userSettings(std::move(userSettings)), levelsProvider(std::move(levelsProvider)),
          database(std::move(database)) {}

    std::int32_t CurrentProgress() override { return State().CurrentProgression; }
    // The stored position as it stands: unlike GetCurrentTournamentLevelIndex, it neither looks at
    // the list nor seeds a fresh state.
    std::int32_t CurrentLevelIndex() override { return State().CurrentLevelIndex; }
    void ResetAll() override;
    void ResetLevelIndex() override;
    void ProgressToNextTournamentLevel() override;
    std::int32_t GetCurrentTournamentLevelIndex() override;

private:
    EndOfContentLevelsPersistableState& State();
    // Writes name, position and count together, then saves. The position must lie inside `levels`,
    // which callers ensure before they get here.
    void SetState(std::int32_t position, std::int32_t progression, const EndOfContentLevels& levels);
    void Save();

    // May be null, in which case Save does nothing; the database may be null too, but
    // levelsProvider must be set.
    std::shared_ptr<Korvane::IUserSettings> userSettings;
    std::shared_ptr<IEndOfContentLevelsProvider> levelsProvider;
    std::shared_ptr<IEndOfContentLevelDatabase> database;
    // A member rather than a local, because State returns a reference to it and changes must last
    // between calls.
    EndOfContentLevelsPersistableState fallback_;
};

class IEndOfContentLevelsFeatureVerifier {
public:
    virtual ~IEndOfContentLevelsFeatureVerifier() = default;
    virtual bool IsFeatureActive() = 0;
    virtual bool IsActivatedInstanceOfTournamentType(const std::string& featureType) = 0;
};

class EndOfContentLevelsFeatureVerifier final : public IEndOfContentLevelsFeatureVerifier {
public:
    EndOfContentLevelsFeatureVerifier(std::shared_ptr<IEndOfContentLevelsClientDetails> details,
                                      std::shared_ptr<FeatureManager::IFeatureManager> featureManager)
        : details(std::move(details)), featureManager(std::move(featureManager)) {}
    bool IsFeatureActive() override;
    // Judges the type name alone, without asking whether the feature is blocked or active.
    bool IsActivatedInstanceOfTournamentType(const std::string& featureType) override {
        return details->SupportsTournamentFeatureType(featureType);
    }

private:
    std::shared_ptr<IEndOfContentLevelsClientDetails> details;
    // May be null; then the feature can be active only through AllowWithoutActiveFeatures.
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager;
    std::vector<std::shared_ptr<FeatureManager::IFeatureTypeHandler>> handlers_;
};

class IEndOfContentLevelSelector {
public:
    virtual ~IEndOfContentLevelSelector() = default;
    virtual bool HasAvailableLevel() = 0;
    virtual std::int32_t GetCurrentLevelIndex() = 0;
};

class EndOfContentLevelSelector final : public IEndOfContentLevelSelector {
public:
    EndOfContentLevelSelector(std::shared_ptr<IEndOfContentLevelDatabase> database,
                              std::shared_ptr<IEndOfContentLevelsFeatureVerifier> verifier,
                              std::shared_ptr<IEndOfContentLevelsProvider> levelsProvider,
                              std::shared_ptr<IEndOfContentLevelProgression> progression)
        : database(std::move(database)), verifier(std::move(verifier)),
          levelsProvider(std::move(levelsProvider)), progression(std::move(progression)) {}
    bool HasAvailableLevel() override;
    // The level database index to play: -1 without a database, data or list, or for an entry past
    // what the database holds; a saved place past a shortened list starts it again.
    std::int32_t GetCurrentLevelIndex() override;

private:
    std::shared_ptr<IEndOfContentLevelDatabase> database;
    std::shared_ptr<IEndOfContentLevelsFeatureVerifier> verifier;
    std::shared_ptr<IEndOfContentLevelsProvider> levelsProvider;
    std::shared_ptr<IEndOfContentLevelProgression> progression;
};

// Moves the walk on after a won level of the feature, and starts it again when a new instance of
// the feature begins (if the host asks for it) or the host forces a reset.
class EndOfContentLevelsEventListener final {
public:
    // The session events and the feature manager are used during construction and no pointer to
    // them is stored. A null manager leaves out the reset on activation, while won levels and the
    // host's reset still work.
    EndOfContentLevelsEventListener(std::shared_ptr<IEndOfContentLevelsClientDetails> details,
                                    std::shared_ptr<IEndOfContentLevelsFeatureVerifier> verifier,
                                    std::shared_ptr<IEndOfContentLevelProgression> progression,
                                    LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
                                    FeatureManager::IFeatureManager* featureManager);
    ~EndOfContentLevelsEventListener();
    // The handlers capture this object's address, so a copy would leave them pointing at the first
    // one; deleting the copy rules out moves as well.
    EndOfContentLevelsEventListener(const EndOfContentLevelsEventListener&) = delete;
    EndOfContentLevelsEventListener& operator=(const EndOfContentLevelsEventListener&) = delete;

private:
    std::shared_ptr<IEndOfContentLevelsClientDetails> details_;
    std::shared_ptr<IEndOfContentLevelsFeatureVerifier> verifier_;
    std::shared_ptr<IEndOfContentLevelProgression> progression_;
    // Declared last and so destroyed first, while the pointers their handlers use still exist.
    Engine::Subscription finalResult_, activated_;
};

// The moves change that makes the level at `position` start with its listed moves: 0 without
// data or for a place outside the list. The game's moves adjuster "eocLevels" answers with it.
std::int32_t EndOfContentMovesAdjustment(IEndOfContentLevelsProvider& levelsProvider, std::int32_t position,
                                         std::int32_t basicMoves);

} // namespace KorvaneModules::EndOfContentLevelSelection
