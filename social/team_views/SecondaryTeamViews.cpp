/*
 * Makes and runs the smaller team views: the intro, the notice for a player without a team, and
 * the question whether to switch teams. The Build functions put together the templates, each with
 * the view component that MakeView later looks for on a copy. Providers turn such copies into
 * views, and controllers run as routines that wait for the view's signals. Button listeners only
 * forward clicks to their view, so what a click leads to is decided in the controllers.
 */
#include "social/team_views/SecondaryTeamViews.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/OpenTeamViewFlow.h"
#include "social/team_views/TeamArt.h"
#include "social/team_views/TeamLeaveScreen.h"
#include "social/team_views/TeamsAccess.h"
#include "social/team_views/TeamsAssets.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::Teams {

namespace {

class Category : public KorvaneLogging::NamedLogCategory {
public:
    Category() : NamedLogCategory("TeamViews") {}
    // One shared instance, created on first use, which avoids depending on the order in which
    // static objects are initialized.
    static const Category& Instance() {
        static const Category instance;
        return instance;
    }
};

// Catalogue rows whose templates must carry IntroView, NotInTeamView and SwitchTeamView in turn;
// MakeView logs an error and returns null otherwise.
constexpr int IntroViewRow = 1;
constexpr int NotInTeamViewRow = 28;
constexpr int SwitchTeamViewRow = 37;

// A new copy of a catalogue row with its view component; a copy without one is destroyed and
// none is returned.
template <class View> View* MakeView(ITeamsAssets& assets, int row) {
    Engine::GameObject* copy = assets.CreateTemplateCopy(row);
    if (copy == nullptr) return nullptr;
    if (auto* view = copy->GetComponent<View>()) return view;
    KorvaneLogging::Log::Error(Category::Instance(), [row] {
        return "The teams template of row " + std::to_string(row) + " has no view component";
    });
    Engine::Object::Destroy(copy);
    return nullptr;
}

} // namespace

// A view without this label ignores the call.
void SwitchTeamView::SetCurrentTeamName(const std::string& text) {
    if (Engine::UI::Text* label = currentTeamLabel.get()) label->SetText(text);
}

void SwitchTeamView::SetNewTeamName(const std::string& text) {
    if (Engine::UI::Text* label = newTeamLabel.get()) label->SetText(text);
}

void SwitchTeamView::SetCurrentTeamBanner(const IBanner& banner) {
    Draw(currentTeamBannerIcon.get(), banner);
}

void SwitchTeamView::SetNewTeamBanner(const IBanner& banner) {
    Draw(newTeamBannerIcon.get(), banner);
}

// Tries the team's own banner, then the default one, and leaves the image unchanged if neither is
// there. Without teamBanners_ nothing is drawn, and nothing is drawn later either, so the banners
// have to arrive before a banner is set.
void SwitchTeamView::Draw(Engine::UI::Image* image, const IBanner& banner) {
    if (!teamBanners_ || image == nullptr) return;
    auto entry = teamBanners_->GetBannerAs<IBannerForCanvasUI>(banner.Id());
    if (!entry) entry = teamBanners_->GetDefaultBannerAs<IBannerForCanvasUI>();
    if (entry) image->SetSprite(entry->Icon());
}

// Hands the view over already shown, with the presenter supplied before Show. Null means that no
// view could be made.
IIntroView* TeamEntryViewProvider::ShowIntroView() {
    auto* view = MakeView<IntroView>(*viewAssets_, IntroViewRow);
    if (view == nullptr) return nullptr;
    view->Initialize(viewPresenter_);
    view->Show();
    return view;
}

// Unlike the intro, this view is returned unshown, so that the controller can subscribe before the
// player is able to press anything.
INotInTeamView* TeamEntryViewProvider::CreateNotInTeamView() {
    auto* view = MakeView<NotInTeamView>(*viewAssets_, NotInTeamViewRow);
    if (view != nullptr) view->Initialize(viewPresenter_);
    return view;
}

// Turns a std::exception during creation into a logged error and a null result, so callers handle
// one kind of failure. Other exception types pass through.
std::shared_ptr<ISwitchTeamView> SwitchTeamViewProvider::CreateSwitchTeamView() {
    SwitchTeamView* view = nullptr;
    try {
        view = MakeView<SwitchTeamView>(*assets_, SwitchTeamViewRow);
    } catch (const std::exception& failure) {
        // Copied because the text behind what() belongs to the exception.
        const std::string reason = failure.what();
        KorvaneLogging::Log::Error(Category::Instance(),
                                   [&] { return "The switch team view cannot be made: " + reason; });
        return nullptr;
    }
    if (view == nullptr) return nullptr;
    // Shares the view's existing ownership while pointing at its interface, instead of starting a
    // second owner for the same object.
    return std::shared_ptr<ISwitchTeamView>(view->shared_from_this(), static_cast<ISwitchTeamView*>(view));
}

// Shows the view and waits, frame by frame, for either button. It ends at once when assets are
// unavailable or the view can't be made, and openTeamsRequested_ is not raised then.
Fibers::Routine NotInTeamViewController::Run() {
    // Reset on each run, since flags left over from an earlier run would end the wait before the
    // player pressed anything.
    shouldClose_ = false;
    shouldEnterTeams_ = false;
    if (!assetsAvailability_->AreAssetsAvailable()) co_return;
    currentView_ = viewProvider_->CreateNotInTeamView();
    if (currentView_ == nullptr) co_return;
    // The view is destroyed below, and its signals with it.
    currentView_->OpenTeamsPressed().Subscribe([this] { shouldEnterTeams_ = true; }).Detach();
    currentView_->CloseClicked().Subscribe([this] { shouldClose_ = true; }).Detach();
    currentView_->Show();
    // The listeners only set flags. Closing is left to this routine, so the view isn't closed from
    // inside its own signal.
    while (!shouldClose_ && !shouldEnterTeams_)
        co_yield nullptr;
    currentView_->Close();
    currentView_ = nullptr;
    // Raised last, when the view is closed and currentView_ cleared, so listeners can open another
    // view. If both buttons were pressed before the routine resumed, opening teams wins.
    if (shouldEnterTeams_) openTeamsRequested_.Raise();
}

// Completes without waiting and leaves its unnamed argument untouched, so the caller's value comes
// back as it went in.
Fibers::Routine IntroViewController::ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>>) {
    // Kept as the game ships it: the intro is not shown, and nothing waits for it.
    closeResult_ = false;
    hasCloseResult_ = false;
    co_return;
}

// Both result fields are set before the flow is run, so the answer is settled by the time other
// code takes over.
void IntroViewController::IntroViewOnContinuePressed() {
    closeResult_ = true;
    hasCloseResult_ = true;
    openTeamViewFlow_->Run();
}

// Records a result of false, which hasCloseResult_ tells apart from no answer yet.
void IntroViewController::IntroViewOnClosePressed() {
    hasCloseResult_ = true;
    closeResult_ = false;
}

// Takes its turn once: any stored text counts as seen. wasFlowBroken must not be null, as its
// value is read at the end.
Fibers::Routine
TeamIntroPlacementRunnable::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> wasFlowBroken) {
    // When teams aren't available nothing is saved, so a later run gets another chance.
    if (!hasSeenViewStorage_->Load().empty() || !teamsAccessState_->IsAvailable()) co_return;
    auto controller = introViewControllerFactory_->CreateIntroViewController();
    co_yield controller->ShowView(wasFlowBroken);
    // Saved only after ShowView has finished; a routine stopped before that leaves the intro
    // unseen.
    hasSeenViewStorage_->Save("1");
    // ShowView doesn't write this value, so the tab is selected only if it was true from
    // elsewhere.
    if (wasFlowBroken->value) teamsTabSelector_->SelectTeamsTab();
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;
using namespace TeamArt;

// Unlike the team screens' cards, reports no parts.
Engine::GameObject* PlainCard(Engine::GameObject& root, Color backdrop, Engine::Vector2 min,
                              Engine::Vector2 max) {
    // The root covers the full area and carries the backdrop, while min and max place the card
    // alone. Callers add their parts to the returned card, not to the root.
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, backdrop);
    Engine::GameObject* card = Child(root, "Card", min, max);
    Panel(*card, Paper);
    return card;
}

} // namespace

void TeamsViewsHelper::AddLeaveWarning(std::function<std::string()> warning) {
    // Empty functions are turned away here, because calling an empty std::function throws. Without
    // leaveWarnings_ the warning is dropped.
    if (leaveWarnings_ && warning) leaveWarnings_->sources.push_back(std::move(warning));
}

void BuildIntroViewTemplate(Engine::GameObject& root) {
    // The component MakeView will look for. The listeners below capture it by raw pointer, which
    // fits because the buttons sit under the same root.
    auto* view = root.AddComponent<IntroView>();
    Engine::GameObject* card =
        PlainCard(root, Color(0.16f, 0.26f, 0.4f, 0.85f), {0.08f, 0.3f}, {0.92f, 0.72f});
    Label(*Child(*card, "Title", {0.05f, 0.75f}, {0.85f, 0.95f}), "Text", "Teams", 80, Ink);
    Label(*Child(*card, "Body", {0.05f, 0.35f}, {0.95f, 0.72f}), "Text",
          "Join a team to chat and share lives with friends", 48, Ink);
    auto go =
        Button(*card, "ContinueButton", {460, 150}, {0, 0}, 0.15f, Color(0.3f, 0.62f, 0.4f), "Continue");
    // Detached, so no subscription has to be stored for the listener to stay connected.
    go.button->onClick().AddListener([view] { view->ContinueClicked(); }).Detach();
    auto close = Button(*card, "CloseButton", {130, 130}, {420, 0}, 0.9f, Color(0.75f, 0.3f, 0.3f), "X");
    close.button->onClick().AddListener([view] { view->CloseClicked(); }).Detach();
}

void BuildNotInTeamViewTemplate(Engine::GameObject& root) {
    auto* view = root.AddComponent<NotInTeamView>();
    Engine::GameObject* card =
        PlainCard(root, Color(0.2f, 0.18f, 0.3f, 0.85f), {0.08f, 0.32f}, {0.92f, 0.7f});
    // Shown when the team event ends early for a player: one who left the team (and may be back in
    // it, or in another, by now) or whose event could not be reached for good. The words fit each.
    Label(*Child(*card, "Title", {0.05f, 0.72f}, {0.85f, 0.95f}), "Text", "Team Collection", 76, Ink);
    Label(*Child(*card, "Body", {0.05f, 0.38f}, {0.95f, 0.7f}), "Text",
          "This event has ended for you. Play the next one with your team!", 50, Ink);
    auto open =
        Button(*card, "OpenTeamsButton", {520, 150}, {0, 0}, 0.17f, Color(0.3f, 0.5f, 0.75f), "Go to teams");
    open.button->onClick().AddListener([view] { view->OpenTeamsButtonClicked(); }).Detach();
    // Unlike the intro's buttons, both buttons here are also kept on the view, so it can reach
    // them after building.
    view->openTeamsButton = open.button;
    auto close = Button(*card, "CloseButton", {130, 130}, {420, 0}, 0.88f, Color(0.75f, 0.3f, 0.3f), "X");
    close.button->onClick().AddListener([view] { view->CloseButtonClicked(); }).Detach();
    view->closeButton = close.button;
}

// Lays out two matching team columns above a yes and a no button. Names and banners start blank
// and are filled in through the view's setters once the teams are known.
void BuildSwitchTeamViewTemplate(Engine::GameObject& root) {
    auto* view = root.AddComponent<SwitchTeamView>();
    // The banners are handed to the view through its object's broadcaster.
    root.AddComponent<ComponentLifecycle::LifecycleBroadcaster>();
    Engine::GameObject* card =
        PlainCard(root, Color(0.18f, 0.2f, 0.3f, 0.85f), {0.06f, 0.28f}, {0.94f, 0.74f});
    Label(*Child(*card, "Title", {0.05f, 0.82f}, {0.95f, 0.97f}), "Text", "Switch team?", 72, Ink);
    // Builds one column and returns its image and label, so both teams get the same layout. The
    // columns run from 0.04 to 0.48 and from 0.52 to 0.96: each is 0.44 wide, with 0.04 left
    // between them.
    auto side = [&](const char* name, float x0, float x1, Color tint) {
        Engine::GameObject* column = Child(*card, name, {x0, 0.3f}, {x1, 0.8f});
        Panel(*column, tint);
        auto* icon = Panel(*Child(*column, "Banner", {0.25f, 0.35f}, {0.75f, 0.95f}), Color(1, 1, 1));
        // Keeps a banner's proportions whatever the shape of the area given to it.
        icon->SetPreserveAspect(true);
        auto* label = Label(*Child(*column, "Name", {0.03f, 0.02f}, {0.97f, 0.32f}), "Text", "", 44, Ink);
        return std::pair{icon, label};
    };
    auto [currentIcon, currentName] = side("CurrentTeam", 0.04f, 0.48f, Color(0.9f, 0.86f, 0.8f));
    auto [newIcon, newName] = side("NewTeam", 0.52f, 0.96f, Color(0.8f, 0.9f, 0.82f));
    // The setters and Draw skip missing parts silently, so leaving out one of these four
    // assignments would show as a blank name or banner rather than an error.
    view->currentTeamBannerIcon = currentIcon;
    view->currentTeamLabel = currentName;
    view->newTeamBannerIcon = newIcon;
    view->newTeamLabel = newName;
    auto yes = Button(*card, "YesButton", {360, 140}, {-210, 0}, 0.14f, Color(0.3f, 0.62f, 0.4f), "Yes");
    // Yes and no only report the choice to the view; no team is changed here.
    yes.button->onClick().AddListener([view] { view->SwitchTeam(); }).Detach();
    auto no = Button(*card, "NoButton", {360, 140}, {210, 0}, 0.14f, Color(0.75f, 0.3f, 0.3f), "No");
    no.button->onClick().AddListener([view] { view->DoNotSwitchTeam(); }).Detach();
}

} // namespace KorvaneModules::Teams
