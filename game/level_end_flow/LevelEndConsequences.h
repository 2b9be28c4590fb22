#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::Consequences {
class ConsequenceState;
class ConsequenceViewDataGatherer;
} // namespace KorvaneModules::Consequences
namespace Client::Consequences {
class IConsequencesAssets;
}

namespace Client::LevelEndFlow {

// One consequence shown at a level's end, with the source texts of its loss message.
struct LevelEndConsequence {
    std::string Identifier;
    Engine::Transform* Widget = nullptr;
    std::string FirstAndOnlyMessage;
    std::string FirstOfTwoMessages;
    std::string SecondMessage;
};

using LevelEndConsequences = std::vector<LevelEndConsequence>;

class IConsequencesDisplay {
public:
    virtual ~IConsequencesDisplay() = default;
    virtual void AddConsequence(Engine::Transform* widget) = 0;
    virtual void SetConsequenceText(const std::string& text) = 0;
    virtual void ClearConsequences() = 0;
};

// Part of the continue and quit view templates: the widgets' row and the combined loss message.
class ConsequencesDisplay final : public Engine::ScriptBehaviour, public IConsequencesDisplay {
public:
    // Template settings.
    Engine::Ref<Engine::GameObject> consequencesNode;
    Engine::Ref<Engine::UI::Text> consequenceText;

    void AddConsequence(Engine::Transform* widget) override;
    // The text's object is active exactly when the text is not empty.
    void SetConsequenceText(const std::string& text) override;
    // Destroys every widget, from the last to the first.
    void ClearConsequences() override;
};

class ILevelEndConsequencesProvider {
public:
    virtual ~ILevelEndConsequencesProvider() = default;
    // Highest priority first; every call creates new widgets, which the display then owns.
    virtual LevelEndConsequences GetConsequences() = 0;
};

class LevelEndConsequencesProvider final : public ILevelEndConsequencesProvider {
public:
    explicit LevelEndConsequencesProvider(
        std::shared_ptr<KorvaneModules::Consequences::ConsequenceViewDataGatherer> gatherer)
        : gatherer_(std::move(gatherer)) {}
    LevelEndConsequences GetConsequences() override;

private:
    std::shared_ptr<KorvaneModules::Consequences::ConsequenceViewDataGatherer> gatherer_;
};

class ILevelEndConsequenceReporter {
public:
    virtual ~ILevelEndConsequenceReporter() = default;
    virtual void ReportShown(const LevelEndConsequences& consequences) = 0;
    virtual void ReportDismissed(const LevelEndConsequences& consequences) = 0;
};

class LevelEndConsequenceReporter final : public ILevelEndConsequenceReporter {
public:
    LevelEndConsequenceReporter(std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
                                std::shared_ptr<KorvaneModules::Consequences::ConsequenceState> state)
        : analytics_(std::move(analytics)), state_(std::move(state)) {}
    void ReportShown(const LevelEndConsequences& consequences) override;
    void ReportDismissed(const LevelEndConsequences& consequences) override;

private:
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<KorvaneModules::Consequences::ConsequenceState> state_;
};

class IConsequencesPopulator {
public:
    virtual ~IConsequencesPopulator() = default;
    virtual void Populate(IConsequencesDisplay& display, const LevelEndConsequences& consequences) = 0;
};

// The widgets in list order and one message built from the first two.
class ConsequencesPopulator final : public IConsequencesPopulator {
public:
    void Populate(IConsequencesDisplay& display, const LevelEndConsequences& consequences) override;
    // The combined, translated loss message of a list.
    static std::string CombinedMessage(const LevelEndConsequences& consequences);
};

// With nothing at stake, the quit question and, when the bundle is there, the infinite-life widget.
class UnlimitedLivesFallbackPopulator final : public IConsequencesPopulator {
public:
    static constexpr const char* FallbackText = "Are you sure you want to quit?";

    UnlimitedLivesFallbackPopulator(std::shared_ptr<IConsequencesPopulator> inner,
                                    std::shared_ptr<Client::Consequences::IConsequencesAssets> assets)
        : inner_(std::move(inner)), assets_(std::move(assets)) {}
    void Populate(IConsequencesDisplay& display, const LevelEndConsequences& consequences) override;

private:
    std::shared_ptr<IConsequencesPopulator> inner_;
    std::shared_ptr<Client::Consequences::IConsequencesAssets> assets_;
};

} // namespace Client::LevelEndFlow
