#pragma once

#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "levels/abstractions/LevelDatabase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::MainLevelsProgression {

// Saved under the settings provider "hglp" as {"mli": index}.
struct MainLevelsProgressionState {
    static constexpr const char* SettingsProviderName = "hglp";
    static constexpr const char* MainLevelIndexKey = "mli";

    std::int32_t MainLevelIndex = 0;

    // Local and cloud copies: the player never loses a level they reached.
    void MergeFromOther(const MainLevelsProgressionState* newest, const MainLevelsProgressionState* last);
};

void DescribeJson(JSON::RecordBuilder<MainLevelsProgressionState>& r);

// The part of the user-settings store this package reads: the store's one live record of the state
// (a default one for a player without save data) and the request for a local save.
class IMainLevelsProgressionSettings {
public:
    virtual ~IMainLevelsProgressionSettings() = default;
    virtual MainLevelsProgressionState& GetSettings() = 0;
    virtual void SaveLocalSettings() = 0;
};

struct MainLevelsDatabaseId {
    // Reflection hands values over through a default; the composition supplies the real id.
    MainLevelsDatabaseId() = default;
    explicit MainLevelsDatabaseId(std::string id) : Id(std::move(id)) {}
    std::string Id;
};

class IMainLevelsProgression {
public:
    virtual ~IMainLevelsProgression() = default;
    virtual std::function<void()>& ProgressionChanged() = 0;
    virtual std::int32_t CurrentLevelIndex() = 0;
    virtual std::int32_t CurrentLevelNumber() = 0;
    virtual bool CompletedAllAvailableLevels() = 0;
    virtual std::int32_t NumAvailableLevels() = 0;
};

class IMainLevelsProgressor {
public:
    virtual ~IMainLevelsProgressor() = default;
    virtual void ProgressToNextLevel() = 0;
    // Raises an argument error when no level is available.
    virtual void SetLevelNumber(std::int32_t levelNumber) = 0;
};

class MainLevelsProgression final : public IMainLevelsProgression, public IMainLevelsProgressor {
public:
    MainLevelsProgression(MainLevelsDatabaseId mainLevelsDatabaseId,
                          std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter,
                          std::shared_ptr<IMainLevelsProgressionSettings> userSettings)
        : mainLevelsDatabaseId_(std::move(mainLevelsDatabaseId)),
          levelDatabaseGetter_(std::move(levelDatabaseGetter)), userSettings_(std::move(userSettings)) {}

    std::function<void()>& ProgressionChanged() override { return progressionChanged_; }
    std::int32_t CurrentLevelIndex() override { return userSettings_->GetSettings().MainLevelIndex; }
    std::int32_t CurrentLevelNumber() override;
    bool CompletedAllAvailableLevels() override;
    std::int32_t NumAvailableLevels() override;
    void ProgressToNextLevel() override;
    void SetLevelNumber(std::int32_t levelNumber) override;

private:
    void Changed();

    MainLevelsDatabaseId mainLevelsDatabaseId_;
    std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter_;
    std::shared_ptr<IMainLevelsProgressionSettings> userSettings_;
    std::function<void()> progressionChanged_;
};

class MainLevelsDatabaseGetter final : public LevelAbstractions::IMainLevelsDatabaseGetter {
public:
    MainLevelsDatabaseGetter(MainLevelsDatabaseId mainLevelsDatabaseId,
                             std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter)
        : mainLevelsDatabaseId_(std::move(mainLevelsDatabaseId)),
          levelDatabaseGetter_(std::move(levelDatabaseGetter)) {}
    std::shared_ptr<LevelAbstractions::ILevelDatabase> Get() override {
        return levelDatabaseGetter_->Get(mainLevelsDatabaseId_.Id);
    }

private:
    MainLevelsDatabaseId mainLevelsDatabaseId_;
    std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter_;
};

// Console group "MainLevels".
struct MainLevelsProgressionCommandHandler {
    static void InjectDependencies(std::shared_ptr<IMainLevelsProgression> progression,
                                   std::shared_ptr<IMainLevelsProgressor> progressor);
    // "Goto main level number"
    static void SetMainLevelNumber(std::int32_t levelNumber);
    // "Print the number of available levels"
    static void PrintAvailableLevels();
};

class MainLevelsProgressionSystem : public SystemComposition::ISystemComposer {
public:
    MainLevelsProgressionSystem(MainLevelsDatabaseId id,
                                std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> getter,
                                std::shared_ptr<IMainLevelsProgressionSettings> userSettings) {
        auto progression = std::make_shared<MainLevelsProgression>(id, getter, std::move(userSettings));
        mainLevelsProgression = progression;
        mainLevelsProgressor = progression;
        // The console's commands act on the run's one progression.
        MainLevelsProgressionCommandHandler::InjectDependencies(progression, progression);
        mainLevelsDatabaseGetter =
            std::make_shared<MainLevelsDatabaseGetter>(std::move(id), std::move(getter));
    }
    std::shared_ptr<IMainLevelsProgression> mainLevelsProgression;
    std::shared_ptr<IMainLevelsProgressor> mainLevelsProgressor;
    std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter;
};

} // namespace KorvaneModules::MainLevelsProgression
