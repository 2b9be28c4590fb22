#pragma once

#include <memory>
#include <vector>

namespace KorvaneModules::DynamicLevelTutorials {

class IDynamicTutorial;
class IDynamicTutorialScenario;
class IDynamicTutorialValidator;

class IDynamicTutorials {
public:
    virtual ~IDynamicTutorials() = default;
    virtual std::vector<std::shared_ptr<IDynamicTutorial>> GetTutorials() = 0;
};

// Supplied by the game: every scenario asset it ships.
class IDynamicTutorialScenariosLoader {
public:
    virtual ~IDynamicTutorialScenariosLoader() = default;
    virtual std::vector<std::shared_ptr<const IDynamicTutorialScenario>> Load() = 0;
};

// The hints of the run, kept once any was valid; until then every call loads the scenarios anew.
class DynamicTutorials final : public IDynamicTutorials {
public:
    DynamicTutorials(std::shared_ptr<IDynamicTutorialScenariosLoader> scenariosLoader,
                     std::shared_ptr<IDynamicTutorialValidator> validator)
        : scenariosLoader_(std::move(scenariosLoader)), validator_(std::move(validator)) {}
    std::vector<std::shared_ptr<IDynamicTutorial>> GetTutorials() override;

private:
    std::shared_ptr<IDynamicTutorialScenariosLoader> scenariosLoader_;
    std::shared_ptr<IDynamicTutorialValidator> validator_;
    std::vector<std::shared_ptr<IDynamicTutorial>> tutorials_;
};

// No hints at all, for a board that shows none.
class MockedDynamicTutorials final : public IDynamicTutorials {
public:
    std::vector<std::shared_ptr<IDynamicTutorial>> GetTutorials() override { return {}; }
};

} // namespace KorvaneModules::DynamicLevelTutorials
