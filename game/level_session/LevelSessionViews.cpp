/*
 * Describes each starting session, supplies level titles, keeps the current-level label up to date
 * and shows the view for when no levels are left. Level info is computed when the session-started
 * event fires and is attached to that session's data. The label follows the progression through a
 * chained callback. The no-more-levels view is built from a template registered on first use, and
 * its controller holds it for as long as it is shown.
 */
#include "game/level_session/LevelSessionViews.h"

#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "core/localization/L.h"
#include "game/games_hub/EocLoopConfiguration.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "liveops/level_streak/LevelStreakTracking.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/view_templates/TemplateBuilding.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::LevelSessionClient {

using Fibers::Routine;
using namespace KorvaneModules;

// The level comes from the progression's current index, not from the session data, which supplies
// only the flow context and may be null.
std::shared_ptr<LevelInfo> MainLevelsLevelInfoRetriever::GetFromLevelSessionData(
    const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
    LevelInfo::Values values;
    if (data != nullptr) values.FlowContext = data->Context().FlowContext();
    const std::int32_t index = progression_->CurrentLevelIndex();
    auto database = databaseGetter_->Get();
    const std::int32_t available = database != nullptr ? database->NumAvailableLevels() : 0;
    // Indices start at zero, so with 100 levels available index 99 is the last one and index 100
    // is past the end. Index 100 counts as looping only if the end-of-content loop is on.
    values.IsLooping =
        database != nullptr && available >= 1 && index >= available && eocLoopConfiguration_->HasEocLoop();
    std::shared_ptr<LevelAbstractions::ILevelProxy> proxy;
    // With 100 levels, index 100 gets a proxy only when looping. A count below 1 sets no upper
    // bound, so the database is still asked. A negative index is never passed on.
    if (database != nullptr && index >= 0 && (available < 1 || index < available || values.IsLooping))
        proxy = database->GetProxy(index);
    if (proxy != nullptr) {
        values.HumanLevelNumber = proxy->HumanNumber();
        values.LevelFilename = proxy->LevelAssetName();
        const auto location = proxy->LocationData();
        values.DatabaseRevision = location != nullptr ? location->Revision() : UnknownDatabaseRevision;
        // An asset, level data or basic record that is absent leaves ExpectedAttempts at its
        // default; the rest of the info is still filled in.
        if (auto asset = proxy->LoadLevelAsset()) {
            if (auto levelData = asset->LevelData())
                if (const auto* basic = levelData->GetData<BoardEngine::LevelBasicData>())
                    values.ExpectedAttempts = basic->ExpectedAttempts;
        }
        // Attempts recorded so far plus the one now starting: with none recorded, this is attempt
        // 1.
        values.AttemptNumber = streakTracking_->CurrentLevelAttempts() + 1;
        const std::string trackId = proxy->TrackId();
        values.TrackId = trackId.empty() ? "main" : trackId;
    } else {
        // With no proxy, the number is -1 and the other level fields keep their defaults, so
        // readers should test the number before relying on them.
        values.HumanLevelNumber = InvalidLevelNumber;
        values.DatabaseRevision = UnknownDatabaseRevision;
    }
    values.ConsecutiveWinsAtLevelStart = streakTracking_->CurrentWinStreak();
    return std::make_shared<LevelInfo>(std::move(values));
}

LevelInfoSessionDataAttacher::LevelInfoSessionDataAttacher(LevelAbstractions::ILevelSessionEvents& events,
                                                           std::shared_ptr<ILevelInfoRetriever> retriever)
    : retriever_(std::move(retriever)) {
    sessionStarted_ =
        events.AddSessionStarted([this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
            // Custom data can be added only through the access interface. Session data that does
            // not implement it is left without level info.
            auto access = std::dynamic_pointer_cast<LevelSessionRunner::ILevelSessionDataAccess>(data);
            if (access != nullptr)
                access->AddCustomData<LevelInfo>(retriever_->GetFromLevelSessionData(data));
        });
}

// The first provider that can provide settles the answer, even if its title is empty. If A cannot
// provide and B can but returns nullopt, the result is false and a later C is not asked.
bool LevelTitleProviderRegistry::TryGetTitle(std::optional<std::string>& title) {
    title.reset();
    for (const auto& provider : providers_) {
        if (!provider->CanProvide()) continue;
        title = provider->GetTitle();
        return title.has_value();
    }
    return false;
}

// The text is looked up first and the number put in afterwards: a text of "Level {0}" with 12
// gives "Level 12". Without a label nothing happens.
void CurrentLevelLabel::Refresh(std::int32_t currentLevelNumber) {
    if (Engine::UI::Text* label = levelLabel.get())
        label->SetText(System::Format(::L::Get(levelText), currentLevelNumber));
}

CurrentLevelLabelHandler::CurrentLevelLabelHandler(
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression)
    : ComponentLifecycleHandler(InitializationTiming::Creation), progression_(std::move(progression)) {
    // The progression offers one callback: the one set before keeps being called first.
    std::function<void()>& changed = progression_->ProgressionChanged();
    // The old callback is moved into the new one before the assignment replaces it. The lambda
    // stays with the progression and can outlive this handler, so it checks the weak pointer
    // before it touches this.
    changed = [previous = std::move(changed), this, alive = std::weak_ptr<bool>(alive_)] {
        if (previous) previous();
        if (!alive.expired()) Refresh();
    };
}

void CurrentLevelLabelHandler::InitializeComponent(CurrentLevelLabel* component) {
    // A template that names no label gets the Text on its own game object.
    if (component->levelLabel.get() == nullptr)
        component->levelLabel = component->gameObject()->GetComponent<Engine::UI::Text>();
    label_ = component;
    Refresh();
}

// If a new label was created before the old one is torn down, the new one is already tended and
// must stay so.
void CurrentLevelLabelHandler::TeardownComponent(CurrentLevelLabel* component) {
    if (label_ == component) label_ = nullptr;
}

void CurrentLevelLabelHandler::Refresh() {
    if (label_ != nullptr) label_->Refresh(progression_->CurrentLevelNumber());
}

std::shared_ptr<NoMoreLevelsView> RaviZezuAssets::CreateNoMoreLevelsView() {
    // Must come before the instantiation, which looks the template up by its path.
    RegisterNoMoreLevelsViewTemplate();
    return ViewTemplates::InstantiateView<NoMoreLevelsView>(NoMoreLevelsViewPath);
}

Routine NoMoreLevelsViewController::ShowView() {
    auto view = assets_->CreateNoMoreLevelsView();
    current_ = std::make_shared<SimpleViews::DefaultViewController<NoMoreLevelsViewData>>(
        view, viewPresenter_, std::make_shared<NoMoreLevelsViewDataGatherer>());
    // Covers a fiber that ends before the last line is reached, so that IsShowing does not stay
    // true.
    co_yield Fibers::Fiber::OnExit{[this] { current_ = nullptr; }};
    co_yield current_->ShowView();
    current_ = nullptr;
}

namespace {

void BuildNoMoreLevelsView(Engine::GameObject& root) {
    using namespace ViewTemplates;
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    // Takes the taps beside the panel: the home screen stays drawn beneath and would answer them.
    Backdrop(root, Engine::Color(0, 0, 0, 0.6f), BackdropOf::Background);
    Engine::GameObject* panel = Child(root, "Panel", {0.1f, 0.35f}, {0.9f, 0.65f});
    Panel(*panel, Engine::Color(0.25f, 0.32f, 0.52f));
    Engine::GameObject* title = Child(*panel, "Title", {0, 0.55f}, {1, 0.95f});
    Label(*title, "Label", "More levels coming soon!", 44, Engine::Color(1, 1, 1));
    // The view component sits on the root, and the close button below reports to it.
    auto* view = root.AddComponent<NoMoreLevelsView>();
    ButtonParts close =
        Button(*panel, "CloseButton", {260, 90}, {0, 0}, 0.25f, Engine::Color(0.36f, 0.7f, 0.36f), "OK");
    // The listener holds a reference that it resolves on each click, so a click after the view has
    // gone does nothing.
    Engine::Ref<NoMoreLevelsView> target = view;
    close.button->onClick()
        .AddListener([target] {
            if (NoMoreLevelsView* v = target.get()) v->OnCloseClicked();
        })
        .Detach();
}

} // namespace

void RegisterNoMoreLevelsViewTemplate() {
    // Runs for each view created, so from the second time on the template is already there and is
    // left alone.
    if (!Engine::ObjectTemplates::Contains(NoMoreLevelsViewPath))
        Engine::ObjectTemplates::Register(NoMoreLevelsViewPath, &BuildNoMoreLevelsView);
}

} // namespace Client::LevelSessionClient
