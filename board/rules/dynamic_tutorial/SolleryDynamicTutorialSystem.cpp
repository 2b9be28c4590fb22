/*
 * Does two jobs: it runs a hint when the tutorial system asks for one, and it reads hint scenarios
 * from text assets. For the first, the signal callback starts Show on the fiber, Tick steps it,
 * and isBlockingInput_ tells the board input to refuse taps meanwhile. For the second, Load turns
 * each asset into a scenario through ReadScenario, which keeps defaults for bad members and gives
 * up only on text that cannot be parsed.
 */
#include "board/rules/dynamic_tutorial/SolleryDynamicTutorialSystem.h"

#include "board/engine/play/BoardInput.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/engine/tutorials/DynamicTutorial.h"
#include "board/engine/tutorials/DynamicTutorialScenario.h"
#include "board/engine/tutorials/DynamicTutorialSystem.h"
#include "board/rules/dynamic_tutorial/LogCategory.h"
#include "core/json/Value.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <limits>

namespace BoardEngine {

using KorvaneModules::DynamicLevelTutorials::DynamicTutorialData;

SolleryDynamicTutorialSystem::SolleryDynamicTutorialSystem(
    KorvaneModules::DynamicLevelTutorials::DynamicTutorialSystem& dynamicTutorialSystem,
    IBoardInput& boardInput) {
    // The callback captures this and uses the fiber and the handler; shouldBeShown_ is the last
    // member declared, so it is destroyed before either of them.
    shouldBeShown_ = dynamicTutorialSystem.DynamicTutorialShouldBeShown().Subscribe(
        [this](const DynamicTutorialData& data) { OnDynamicTutorialShouldBeShown(data); });
    boardInput.RegisterInputBlockingSystem(this);
}

void SolleryDynamicTutorialSystem::OnDynamicTutorialShouldBeShown(const DynamicTutorialData& data) {
    fiber_.Start(Show(dynamicTutorialHandler_, data));
}

// Both parameters are taken by value, so the coroutine frame owns them: the handler stays alive if
// another is registered while the hint shows, and data need not outlive the signal call.
Fibers::Routine SolleryDynamicTutorialSystem::Show(std::shared_ptr<IDynamicTutorialHandler> handler,
                                                   DynamicTutorialData data) {
    // Leaving before the flag is set matters: a hint without a handler never blocks taps.
    if (!handler) co_return;
    isBlockingInput_ = true;
    // Suspends here until the handler's routine has ended, and only then does the flag fall.
    co_yield handler->Handle(data);
    isBlockingInput_ = false;
}

namespace {

using KorvaneModules::DynamicLevelTutorials::DynamicTutorialHighlight;
using KorvaneModules::DynamicLevelTutorials::DynamicTutorialScenario;

constexpr const char* kWhy = "is not usable; the asset's default stays";

std::shared_ptr<const DynamicTutorialScenario> ReadScenario(const Engine::TextAsset& asset) {
    const std::string owner =
        std::string(DynamicTutorialScenariosTestResourcesLoader::FOLDER) + "/" + asset.name();
    const auto read = SettingsReader::Parse(
        asset.text(), owner, Logging::DynamicTutorialGlueLogCategory::Instance(), "the scenario is skipped");
    if (!read) return nullptr;
    auto scenario = std::make_shared<DynamicTutorialScenario>();
    constexpr SettingsReader::Range kCount{0, 1.0e6};
    read->Text("tutorialId", scenario->tutorialId, kWhy);
    if (const auto* ids = read->Find("pieceIds")) {
        const auto* list = ids->AsArray();
        if (list == nullptr) read->Refuse("pieceIds", "is not a list; the scenario has no piece ids");
        // The null test sits in the loop condition, so a value that is not a list adds no ids. A
        // list of "a", 3, "b" yields a and b, with one refusal.
        for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
            if (const std::string* id = (*list)[i].AsString())
                scenario->pieceIds.push_back(*id);
            else
                read->Refuse("pieceIds", "holds an entry that is not a text; it is skipped");
        }
    }
    read->Int("minimumNeighbouringPieceIdsRequired", scenario->minimumNeighbouringPieceIdsRequired, kCount,
              kWhy);
    read->Int("minimumNeighbouringPiecesRequired", scenario->minimumNeighbouringPiecesRequired, kCount, kWhy);
    read->Int("maximumNeighbouringPieceIdsAllowed", scenario->maximumNeighbouringPieceIdsAllowed, kCount,
              kWhy);
    read->Text("tutorialText", scenario->tutorialText, kWhy);
    std::int32_t highlight = static_cast<std::int32_t>(scenario->highlight);
    // The enum is read through an integer and cast only when the read succeeds, so 3 is refused
    // and the default highlight stays.
    if (read->Int("highlight", highlight, {0, 2}, kWhy))
        scenario->highlight = static_cast<DynamicTutorialHighlight>(highlight);
    read->Float("showAfterNoInputForDuration", scenario->showAfterNoInputForDuration, {0, 3600}, kWhy);
    read->Int("disableAfterPlayerReachedProgression", scenario->disableAfterPlayerReachedProgression,
              {0, static_cast<double>(std::numeric_limits<std::int32_t>::max())}, kWhy);
    read->Bool("requiresPlayerInputOnPieces", scenario->requiresPlayerInputOnPieces, kWhy);
    return scenario;
}

} // namespace

std::vector<std::shared_ptr<const KorvaneModules::DynamicLevelTutorials::IDynamicTutorialScenario>>
DynamicTutorialScenariosTestResourcesLoader::Load() {
    std::vector<std::shared_ptr<const KorvaneModules::DynamicLevelTutorials::IDynamicTutorialScenario>>
        scenarios;
    for (const auto& asset : Engine::Resources::LoadAll<Engine::TextAsset>(FOLDER))
        if (auto scenario = ReadScenario(*asset)) scenarios.push_back(std::move(scenario));
    return scenarios;
}

} // namespace BoardEngine
