// The placeholder art of the team screens and the tab contents that carry real controls: each a
// card of its own colour, with the controls its view component binds.
#include "social/team_views/TeamScreenTemplates.h"

#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TeamAboutScreens.h"
#include "social/team_views/TeamArt.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamChatViews.h"
#include "social/team_views/TeamLevelSteps.h"
#include "social/team_views/TeamScreenViewComponents.h"
#include "social/team_views/TeamTabScreens.h"
#include "ui/buttons/GrayableButton.h"
#include "ui/buttons/IGradientMappedImage.h"
#include "ui/keyboard/KeyboardHandler.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::Teams {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;
using namespace TeamArt;

// The face of a greyable button in one colour per state.
class TintedFace final : public Engine::ScriptBehaviour, public Code::UI::IGradientMappedImage {
public:
    // The image to recolour; while it is unset, the gradient calls have no effect.
    Engine::Ref<Engine::UI::Image> face;
    void SetGradient(const Engine::Gradient& gradient) override {
        // One colour is taken from the gradient's end. Grayable passes solid gradients, so there
        // the sampled point makes no difference.
        if (Engine::UI::Image* image = face.get()) image->SetColor(gradient.Evaluate(1.0f));
    }
    void SetGradientBlend(const Engine::Gradient& from, const Engine::Gradient& to, float t) override {
        // No mixing takes place: at t = 0.4 the face still shows from, and at 0.5 it jumps to to.
        SetGradient(t < 0.5f ? from : to);
    }
};

Code::UI::GrayableButton* Grayable(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                                   Engine::Vector2 position, float anchorY, Color color,
                                   const std::string& text) {
    // Button supplies three parts: the pivot, which receives the new components, the inner button,
    // whose object carries the image, and the label.
    ButtonParts parts = Button(parent, name, size, position, anchorY, color, text);
    auto* face = parts.pivot->AddComponent<TintedFace>();
    // The image is looked up on the button's own object, not on the pivot where TintedFace sits.
    face->face = parts.button->gameObject()->GetComponent<Engine::UI::Image>();
    auto* grayable = parts.pivot->AddComponent<Code::UI::GrayableButton>();
    grayable->button = parts.button;
    grayable->text = parts.label;
    grayable->image = face;
    // The normal colour is kept as a gradient as well, so that enabling the button can restore it
    // after the grey.
    grayable->enabledGradient = SolidGradient(color);
    grayable->disabledGradient = SolidGradient(Grey);
    return grayable;
}

TeamBannerWidget* BannerWidget(Engine::GameObject& parent, Engine::Vector2 min, Engine::Vector2 max) {
    Engine::GameObject* holder = Child(parent, "Banner", min, max);
    auto* widget = holder->AddComponent<TeamBannerWidget>();
    // The widget gets a plain white panel as its image; which banner it shows is not decided here.
    widget->bannerImage = Panel(*holder, Color(1, 1, 1));
    return widget;
}

ArrowSelectionWidget* Arrows(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                             Engine::Vector2 min, Engine::Vector2 max) {
    Engine::GameObject* row = Child(parent, name, min, max);
    Left(Label(*Child(*row, "Caption", {0, 0}, {0.4f, 1}), "Text", caption, 46, Ink));
    auto* widget = row->AddComponent<ArrowSelectionWidget>();
    // Positions are offsets from the row's middle. The left arrow, 120 wide at -20, covers -80 to
    // 40, and the right one at 420 covers 360 to 480.
    widget->leftArrowButton =
        Button(*row, "Left", {120, 120}, {-20, 0}, 0.5f, Color(0.5f, 0.55f, 0.75f), "<").button;
    widget->rightArrowButton =
        Button(*row, "Right", {120, 120}, {420, 0}, 0.5f, Color(0.5f, 0.55f, 0.75f), ">").button;
    // Between the arrows, which keep their place from the row's middle at any screen width: anchored
    // to the row's width instead, it covered them on a wide screen.
    Engine::GameObject* value = Child(*row, "Value", {0.5f, 0}, {0.5f, 1}, {300, 0}, {200, 0});
    // The value box is 300 wide and centred at 200, halfway between the arrows, so it covers 50 to
    // 350 and leaves 10 units free on each side. Moving an arrow means moving this box too.
    Panel(*value, Color(1, 1, 1));
    // Starts empty; the widget is given the label to write the current choice into.
    widget->label = Label(*value, "Text", "", 50, Ink);
    return widget;
}

// An empty field shows what goes into it, greyed, until the player types.
Engine::UI::InputField* TextField(Engine::GameObject& parent, const std::string& name, Engine::Vector2 min,
                                  Engine::Vector2 max, int limit, const std::string& hint) {
    Engine::GameObject* holder = Child(parent, name, min, max);
    // The background is made a raycast target so that a tap anywhere on the field can reach it,
    // not just one on the text.
    Panel(*holder, Color(1, 1, 1))->SetRaycastTarget(true);
    auto* placeholder = Left(Label(*Child(*holder, "Placeholder", {0.03f, 0}, {0.97f, 1}), "Text", hint, 44,
                                   Color(0.55f, 0.55f, 0.6f)));
    // The typed text and the placeholder are separate labels with the same bounds, so the hint
    // stands exactly where typing will appear.
    auto* shown = Left(Label(*Child(*holder, "Text", {0.03f, 0}, {0.97f, 1}), "Text", "", 44, Ink));
    auto* field = holder->AddComponent<Engine::UI::InputField>();
    field->SetTextComponent(shown);
    field->SetPlaceholder(placeholder);
    // The limit comes from the caller: 20 for a new team's name, 30 for a search and 150 for a
    // description.
    field->SetCharacterLimit(limit);
    return field;
}

// A scrolling list: rows laid top to bottom in a column that grows from the top of a masked
// viewport, so rows past its end are cut off and reached by dragging.
TeamListWidget* List(Engine::GameObject& parent, Engine::Vector2 min, Engine::Vector2 max) {
    VerticalScroll scroll = VerticalScrollList(parent, "List", min, max, 12);
    Engine::GameObject* list = scroll.scroll->gameObject();
    // The viewport takes the drags that start between rows.
    Panel(*list, Color(0, 0, 0, 0))->SetRaycastTarget(true);
    Engine::GameObject* column = scroll.content;
    auto* group = scroll.column;
    // The column sets the rows' width and height. Width is stretched to fill the column, while
    // height is not, so a short list keeps its rows compact at the top instead of spreading them
    // out.
    group->childControlHeight = true;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    auto* widget = list->AddComponent<TeamListWidget>();
    // Both fields name the same column: it is where the rows go and also where the layout is
    // recalculated from.
    widget->verticalGroup = column->GetComponent<Engine::UI::RectTransform>();
    widget->groupRecalculationRoot = column->GetComponent<Engine::UI::RectTransform>();
    widget->scrollRect = scroll.scroll;
    // The loading and empty notices are children of the list, not of the column, so they are not
    // laid out as rows and do not scroll away. They share the same bounds and both start hidden;
    // showing both would overlap them.
    Engine::GameObject* loading = Child(*list, "Loading", {0.1f, 0.4f}, {0.9f, 0.6f});
    Label(*loading, "Text", "Loading...", 50, Ink);
    loading->SetActive(false);
    widget->loadingPivot = loading;
    Engine::GameObject* none = Child(*list, "NoEntries", {0.1f, 0.4f}, {0.9f, 0.6f});
    // This wording suits lists of teams; a caller with other content replaces it through
    // noEntriesPivot, as the chat tab does.
    Label(*none, "Text", "No teams found", 50, Ink);
    none->SetActive(false);
    widget->noEntriesPivot = none;
    return widget;
}

void BuildEditView(Engine::GameObject& root) {
    Engine::GameObject* card = Card(root, Color(0.18f, 0.22f, 0.3f), {0.05f, 0.18f}, {0.95f, 0.84f});
    // The component sits on the root while its controls sit on the card. The button handlers below
    // capture the raw pointer, so the view must live as long as those buttons can be pressed.
    auto* view = root.AddComponent<EditView>();
    Label(*Child(*card, "Title", {0.05f, 0.9f}, {0.85f, 0.98f}), "Text", "Edit team", 70, Ink);
    view->bannerWidget = BannerWidget(*card, {0.06f, 0.66f}, {0.3f, 0.88f});
    OnClick(
        Button(*card, "ChangeBanner", {300, 110}, {-220, 0}, 0.6f, Color(0.55f, 0.5f, 0.8f), "Banner").button,
        [view] { view->ChangeBanner(); });
    // The name is a plain label, so on this screen it can be read but not typed over; the
    // description below is an input field.
    view->teamNameLabel =
        Left(Label(*Child(*card, "Name", {0.34f, 0.72f}, {0.95f, 0.86f}), "Text", "", 60, Ink));
    Left(Label(*Child(*card, "DescriptionCaption", {0.06f, 0.5f}, {0.94f, 0.56f}), "Text", "Description", 40,
               Ink));
    // The same 150 character limit as in the creation tab, so a description accepted there also
    // fits here.
    view->teamDescriptionLabel =
        TextField(*card, "Description", {0.06f, 0.42f}, {0.94f, 0.5f}, 150, "Describe your team");
    view->teamTypeSelectionWidget = Arrows(*card, "Type", "Type", {0.06f, 0.3f}, {0.94f, 0.38f});
    view->levelRequirementSelectionWidget = Arrows(*card, "Level", "Level", {0.06f, 0.19f}, {0.94f, 0.27f});
    OnClick(Button(*card, "SaveButton", {460, 140}, {0, 0}, 0.08f, Go, "Save").button,
            [view] { view->Save(); });
    OnClick(Button(*card, "CloseButton", {130, 130}, {460, 0}, 0.94f, Stop, "X").button,
            [view] { view->ClosePressRegistered(); });
}

void BuildLeaveView(Engine::GameObject& root) {
    // A smaller card than the edit screen's, covering the height from 0.32 to 0.7 of the root.
    Engine::GameObject* card = Card(root, Color(0.25f, 0.15f, 0.2f), {0.08f, 0.32f}, {0.92f, 0.7f});
    auto* view = root.AddComponent<LeaveView>();
    Label(*Child(*card, "Title", {0.05f, 0.84f}, {0.95f, 0.97f}), "Text", "Leave team", 70, Ink);
    view->bannerWidget = BannerWidget(*card, {0.08f, 0.56f}, {0.3f, 0.8f});
    view->teamNameLabel =
        Left(Label(*Child(*card, "Name", {0.34f, 0.6f}, {0.95f, 0.78f}), "Text", "", 60, Ink));
    // The question starts empty because the view supplies its wording through leaveLabel.
    view->leaveLabel = Label(*Child(*card, "Question", {0.06f, 0.28f}, {0.94f, 0.54f}), "Text", "", 46, Ink);
    // Yes carries the Stop colour and No the Go colour, so the choice that leaves the team is the
    // one marked as a warning. At 340 wide and 200 to either side of the middle, the two buttons
    // are 60 units apart.
    OnClick(Button(*card, "YesButton", {340, 140}, {-200, 0}, 0.13f, Stop, "Yes").button,
            [view] { view->YesClicked(); });
    OnClick(Button(*card, "NoButton", {340, 140}, {200, 0}, 0.13f, Go, "No").button,
            [view] { view->NoClicked(); });
}

// The two labels of one details row: the caption on the left and its value on the right. The
// pointers only refer to labels that belong to the row.
struct InfoLine {
    Engine::UI::Text* label;
    Engine::UI::Text* value;
};

InfoLine Line(Engine::GameObject& parent, const std::string& name, float y) {
    // y is the row's lower edge and each row is 0.045 high. Callers step down by the same amount,
    // so 0.67 ends at 0.715, exactly where the row above begins.
    Engine::GameObject* row = Child(parent, name, {0.06f, y}, {0.94f, y + 0.045f});
    return {Left(Label(*Child(*row, "Label", {0, 0}, {0.6f, 1}), "Text", "", 42, Ink)),
            Left(Label(*Child(*row, "Value", {0.6f, 0}, {1, 1}), "Text", "", 42, Color(0.2f, 0.35f, 0.6f)))};
}

// The parts both about screens share; returns the details pivot for the rest.
Engine::GameObject* BuildAboutBase(Engine::GameObject& root, AboutTeamViewBase& view, TeamScoreLines& score,
                                   Color tint) {
    // The caller must have added the view component already, because its fields are filled in
    // here. The score lines come as a separate argument, as each caller passes the ones held by
    // its own view.
    Engine::GameObject* card = Card(root, Color(0.15f, 0.2f, 0.3f), {0.04f, 0.06f}, {0.96f, 0.94f});
    Panel(*Child(*card, "Tint", {0, 0.93f}, {1, 1}), tint);
    // The handler copies the address of the view component, so it does not depend on anything
    // local to this call.
    OnClick(Button(*card, "CloseButton", {120, 120}, {470, 0}, 0.965f, Stop, "X").button,
            [v = &view] { v->ClosePressRegistered(); });
    // Loading, error and details fill the same area under the tinted strip, so just one of them
    // should be active at a time. The view receives all three as pivots to switch between.
    Engine::GameObject* loading = Child(*card, "Loading", {0, 0}, {1, 0.93f});
    Label(*loading, "Text", "Loading...", 60, Ink);
    Engine::GameObject* error = Child(*card, "Error", {0, 0}, {1, 0.93f});
    Label(*error, "Text", "The team could not be loaded", 50, Stop);
    Engine::GameObject* info = Child(*card, "TeamInfo", {0, 0}, {1, 0.93f});
    view.loadingPivot = loading;
    view.errorPivot = error;
    view.teamInfoPivot = info;
    view.bannerWidget = BannerWidget(*info, {0.05f, 0.83f}, {0.25f, 0.98f});
    view.teamNameLabel =
        Left(Label(*Child(*info, "Name", {0.28f, 0.9f}, {0.95f, 0.99f}), "Text", "", 62, Ink));
    view.teamMemberCountLabel =
        Left(Label(*Child(*info, "Members", {0.28f, 0.84f}, {0.95f, 0.9f}), "Text", "", 44, Ink));
    view.teamDescriptionLabel =
        Left(Label(*Child(*info, "Description", {0.06f, 0.76f}, {0.94f, 0.83f}), "Text", "", 40, Ink));
    // The four rows run from 0.715 down to 0.58. The first ends at 0.76, where the description
    // begins, and the last stays just above the lists that the callers place with their top at
    // 0.57.
    InfoLine type = Line(*info, "Type", 0.715f);
    view.teamTypeLabel = type.label;
    view.teamTypeLabelValue = type.value;
    InfoLine level = Line(*info, "RequiredLevel", 0.67f);
    view.teamRequiredLevelLabel = level.label;
    view.teamRequiredLevelLabelValue = level.value;
    InfoLine points = Line(*info, "Score", 0.625f);
    score.teamScore = points.label;
    score.teamScoreValue = points.value;
    InfoLine helps = Line(*info, "WeeklyHelps", 0.58f);
    score.weeklyHelps = helps.label;
    score.weeklyHelpsValue = helps.value;
    // The screen opens in its loading state, with the error and the details hidden.
    loading->SetActive(true);
    error->SetActive(false);
    info->SetActive(false);
    // The details are still inactive when returned. What the callers add to them stays hidden
    // until the view activates this pivot.
    return info;
}

void BuildAboutMyTeamView(Engine::GameObject& root) {
    // Added before the shared parts are built, since BuildAboutBase writes straight into this
    // component and its scoreLines.
    auto* view = root.AddComponent<AboutMyTeamWithMemberListView>();
    Engine::GameObject* info = BuildAboutBase(root, *view, view->scoreLines, Color(0.4f, 0.7f, 0.5f));
    view->teamListWidget = List(*info, {0.04f, 0.14f}, {0.96f, 0.57f});
    // Edit and the owner's leave button stand side by side, covering -400 to -40 and 40 to 400.
    view->editButtonForOwner = Grayable(*info, "EditButton", {360, 130}, {-220, 0}, 0.06f, Go, "Edit");
    view->leaveButtonForOwner =
        Grayable(*info, "LeaveButtonForOwner", {360, 130}, {220, 0}, 0.06f, Stop, "Leave");
    // The centred button covers -230 to 230 and so overlaps both owner buttons. The view has to
    // show either the owner's pair or this one, never both.
    view->leaveButtonForAll = Grayable(*info, "LeaveButtonForAll", {460, 130}, {0, 0}, 0.06f, Stop, "Leave");
}

void BuildAboutOtherTeamView(Engine::GameObject& root) {
    auto* view = root.AddComponent<ExtendedAboutOtherTeamView>();
    Engine::GameObject* info = BuildAboutBase(root, *view, view->scoreLines, Color(0.45f, 0.55f, 0.85f));
    view->teamListWidget = List(*info, {0.04f, 0.14f}, {0.96f, 0.57f});
    auto* join = Grayable(*info, "JoinButton", {460, 130}, {0, 0}, 0.06f, Go, "Join");
    // The press is taken from the greyable button's own signal instead of the inner button. The
    // subscription is detached because there is no member here to hold it.
    join->ButtonPressed().Subscribe([view] { view->JoinPressRegistered(); }).Detach();
    view->joinButton = join;
}

// The search inside the search tab: a field, a button from three characters on, the results.
SearchView* BuildSearchView(Engine::GameObject& parent) {
    Engine::GameObject* holder = Child(parent, "SearchView", {0, 0}, {1, 0.9f});
    auto* view = holder->AddComponent<SearchView>();
    // Ends at 0.66 of the width so that the search button fits on its right.
    view->inputFields = TextField(*holder, "Input", {0.04f, 0.88f}, {0.66f, 0.98f}, 30, "Team name");
    // The view gets the button itself and no press handler is attached here, so the press has to
    // be handled by code that reads searchButton.
    view->searchButton = Grayable(*holder, "SearchButton", {300, 120}, {370, 0}, 0.93f, Go, "Search");
    Engine::GameObject* info = Child(*holder, "SearchInfo", {0.05f, 0.4f}, {0.95f, 0.8f});
    Label(*info, "Text", "Search for a team by its name (3 letters at least)", 46, Ink);
    Engine::GameObject* results = Child(*holder, "SearchList", {0, 0}, {1, 0.86f});
    // The hint lies inside the area of the results, so the view needs both pivots to swap one for
    // the other. At first the hint shows and the results are hidden.
    view->searchInfoPivot = info;
    view->searchListPivot = results;
    view->listWidget = List(*results, {0.02f, 0}, {0.98f, 1});
    results->SetActive(false);
    return view;
}

void BuildSearchTabContent(Engine::GameObject& root) {
    // Anchors from 0 to 1 make the tab fill its parent, whatever size that is.
    Place(root, {0, 0}, {1, 1});
    Panel(root, Color(0.86f, 0.9f, 0.96f));
    auto* content = root.AddComponent<SearchTabContent>();
    content->searchView = BuildSearchView(root);
}

void BuildJoinTabContent(Engine::GameObject& root) {
    Place(root, {0, 0}, {1, 1});
    Panel(root, Color(0.9f, 0.94f, 0.88f));
    auto* content = root.AddComponent<JoinTabContent>();
    Left(Label(*Child(root, "Title", {0.05f, 0.92f}, {0.95f, 0.99f}), "Text", "Teams you can join", 54, Ink));
    // The list stops at 0.91, just under the title that starts at 0.92.
    content->listWidget = List(root, {0.02f, 0.02f}, {0.98f, 0.91f});
}

void BuildTeamCreationTabContent(Engine::GameObject& root) {
    Place(root, {0, 0}, {1, 1});
    Panel(root, Color(0.96f, 0.92f, 0.86f));
    // Among the tab contents built here, this one alone adds a separate LifecycleBroadcaster, and
    // it is on the root before the content component.
    root.AddComponent<ComponentLifecycle::LifecycleBroadcaster>();
    auto* content = root.AddComponent<TeamCreationTabContent>();
    Left(Label(*Child(root, "Title", {0.05f, 0.92f}, {0.95f, 0.99f}), "Text", "Create a team", 58, Ink));
    content->bannerWidget = BannerWidget(root, {0.06f, 0.74f}, {0.3f, 0.9f});
    Engine::UI::Button* banner =
        Button(root, "ChangeBanner", {300, 110}, {-220, 0}, 0.7f, Color(0.55f, 0.5f, 0.8f), "Banner").button;
    OnClick(banner, [content] { content->ChangeBannerPressRegistered(); });
    Left(Label(*Child(root, "NameCaption", {0.34f, 0.84f}, {0.94f, 0.9f}), "Text", "Name", 40, Ink));
    // Team names are limited to 20 characters here, while the search field takes up to 30, so a
    // full name can always be searched for.
    content->teamNameInputFields = TextField(root, "Name", {0.34f, 0.76f}, {0.94f, 0.84f}, 20, "Team name");
    Left(Label(*Child(root, "DescriptionCaption", {0.06f, 0.6f}, {0.94f, 0.66f}), "Text", "Description", 40,
               Ink));
    content->teamInfoInputFields =
        TextField(root, "Description", {0.06f, 0.52f}, {0.94f, 0.6f}, 150, "Describe your team");
    content->teamTypeSelection = Arrows(root, "Type", "Type", {0.06f, 0.4f}, {0.94f, 0.48f});
    content->levelRequirementSelection = Arrows(root, "Level", "Level", {0.06f, 0.29f}, {0.94f, 0.37f});
    // The button's own text is left empty because the cost label added below takes its place on
    // the face.
    Code::UI::GrayableButton* create = Grayable(root, "CreateButton", {460, 150}, {0, 0}, 0.13f, Go, "");
    // The handler is attached to the inner button, so createButton must have its button set by
    // then, which Grayable does before returning.
    OnClick(create->button.get(), [content] { content->CreateTeamPressRegistered(); });
    content->createButton = create;
    // A rich label on the button's own object, so it moves and hides together with the button.
    content->createCostLabel = RichLabel(*create->button.get()->gameObject(), "Cost", "", 56, Color(1, 1, 1));
}

void BuildOverviewTabContent(Engine::GameObject& root) {
    Place(root, {0, 0}, {1, 1});
    Panel(root, Color(0.88f, 0.92f, 0.97f));
    auto* content = root.AddComponent<OverviewTabContent>();
    Left(Label(*Child(root, "Title", {0.05f, 0.92f}, {0.6f, 0.99f}), "Text", "Your team", 56, Ink));
    // The title and the member count end at 0.6 of the width, which keeps the right side free for
    // the About button.
    content->memberCountValueLabel =
        Left(Label(*Child(root, "MemberCount", {0.05f, 0.86f}, {0.6f, 0.92f}), "Text", "", 44, Ink));
    OnClick(
        Button(root, "AboutButton", {300, 110}, {330, 0}, 0.93f, Color(0.45f, 0.55f, 0.85f), "About").button,
        [content] { content->OnAboutPressRegistered(); });
    content->listWidget = List(root, {0.02f, 0.02f}, {0.98f, 0.85f});
}

// The owner's popup beside a member's row: remove, or dismiss.
void BuildRemoveMemberPopup(Engine::GameObject& root) {
    // Both anchors are the same point, so the popup keeps its 440 by 150 size however large its
    // parent is.
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {440, 150});
    // The background catches taps that miss both buttons, so they do not reach what lies beneath
    // the popup.
    Panel(root, Ink)->SetRaycastTarget(true);
    auto* popup = root.AddComponent<RemoveMemberPopup>();
    // Remove covers -205 to 95 and the dismiss button 110 to 210, which leaves 15 units between
    // them and keeps both inside the popup's half width of 220.
    OnClick(Button(root, "RemoveButton", {300, 120}, {-55, 0}, 0.5f, Stop, "Remove").button,
            [popup] { popup->RemoveMemberPressRegistered(); });
    OnClick(Button(root, "HideButton", {100, 100}, {160, 0}, 0.5f, Grey, "X").button,
            [popup] { popup->HidePopupPressRegistered(); });
}

// The member's tab: the team's banner (it opens the own team with its members), the chat's list,
// and under it the player's actions.
void BuildChatTabContent(Engine::GameObject& root) {
    Place(root, {0, 0}, {1, 1});
    auto* content = root.AddComponent<ChatTabContent>();
    Panel(root, Color(0.9f, 0.9f, 0.97f));
    Engine::GameObject* holder = Child(root, "AboutMyTeam", {0.04f, 0.88f}, {0.96f, 0.99f});
    // The panel is the tap area for the button added to the same holder, which makes the whole
    // strip pressable and not only the banner or the name.
    Panel(*holder, Color(0.8f, 0.86f, 0.96f))->SetRaycastTarget(true);
    auto* widget = holder->AddComponent<AboutMyTeamBannerWidget>();
    widget->bannerWidget = BannerWidget(*holder, {0.03f, 0.08f}, {0.2f, 0.92f});
    widget->teamName = Left(Label(*Child(*holder, "TeamName", {0.25f, 0}, {0.97f, 1}), "Text", "", 56, Ink));
    OnClick(holder->AddComponent<Engine::UI::Button>(), [widget] { widget->InvokeButtonPressed(); });

    // The list fills the space between the two fixed strips: it begins above the buttons, which
    // end at 0.12, and stops below the team strip, which starts at 0.88.
    content->listWidget = List(root, {0.02f, 0.13f}, {0.98f, 0.87f});
    // List words its empty notice for teams, so the text is replaced for the chat. A missing pivot
    // or text leaves the notice as it was.
    if (Engine::UI::Text* none =
            content->listWidget->noEntriesPivot.get()
                ? content->listWidget->noEntriesPivot->GetComponentInChildren<Engine::UI::Text>()
                : nullptr)
        none->SetText("No messages yet");
    // The spinner takes up the top right corner of the list's area, so messages can still be read
    // while it shows.
    Engine::GameObject* spinner = Child(root, "SyncSpinner", {0.8f, 0.83f}, {0.98f, 0.87f});
    Label(*spinner, "Text", "...", 40, Ink);
    spinner->SetActive(false);
    content->syncSpinner = spinner;

    Engine::GameObject* buttons = Child(root, "Buttons", {0.02f, 0.01f}, {0.98f, 0.12f});
    content->buttonsLayout = buttons;
    Engine::GameObject* message = Child(*buttons, "MessageButton", {0, 0.05f}, {0.66f, 0.95f});
    Panel(*message, Paper)->SetRaycastTarget(true);
    // One label serves both as the hint and as the place for the player's text, unlike TextField,
    // which uses two.
    Engine::UI::Text* typed =
        Left(Label(*Child(*message, "Hint", {0.05f, 0}, {0.95f, 1}), "Text", "Write a message...", 44, Grey));
    typed->SetSupportRichText(false); // what the player types is shown as typed
    auto* messageButton = message->AddComponent<ChatMessageButton>();
    // The keyboard handler is created on the same object and handed over before the click is
    // hooked up, so the button has it by the first press.
    messageButton->keyboardHandler = message->AddComponent<ChatKeyboardHandler>();
    messageButton->textLabel = typed;
    // Repeats the label's starting text so the component can put the hint back; change the two
    // together.
    messageButton->hintText = "Write a message...";
    OnClick(message->AddComponent<Engine::UI::Button>(),
            [messageButton] { messageButton->ShowKeyboardClickRegistered(); });
    Engine::GameObject* request = Child(*buttons, "RequestButton", {0.68f, 0}, {1, 1});
    // The component sits on the wrapper, which holds the greyable button and the processing mark
    // as siblings. Either can be hidden without taking the other with it.
    auto* requestButton = request->AddComponent<GeneralRequestButton>();
    requestButton->grayableButton = Grayable(*request, "Button", {330, 150}, {0, 0}, 0.5f, Go, "Request");
    OnClick(requestButton->grayableButton->button.get(),
            [requestButton] { requestButton->RequestPressRegistered(); });
    Engine::GameObject* processing = Child(*request, "Processing", {0.3f, 0.2f}, {0.7f, 0.8f});
    Label(*processing, "Text", "...", 50, Paper);
    requestButton->processingGraphicsPivot = processing;
    // Starts hidden, so the button first appears ready for a request.
    processing->SetActive(false);
}

} // namespace

// Builds the screen for a template row onto root and reports whether the row is one of those
// handled here. For another number, such as 14, it returns false and leaves root untouched, so the
// caller can fall back to something else. The builders add components and children without looking
// for existing ones, so a root should be passed in only once.
bool BuildTeamScreenRow(Engine::GameObject& root, int row) {
    switch (row) {
    case 10:
        BuildAboutMyTeamView(root);
        return true;
    case 11:
        BuildAboutOtherTeamView(root);
        return true;
    case 12:
        BuildEditView(root);
        return true;
    case 13:
        BuildLeaveView(root);
        return true;
    case 15:
        BuildRemoveMemberPopup(root);
        return true;
    case 23:
        BuildSearchTabContent(root);
        return true;
    case 25:
        BuildJoinTabContent(root);
        return true;
    case 26:
        BuildOverviewTabContent(root);
        return true;
    case 27:
        BuildTeamCreationTabContent(root);
        return true;
    case 31:
        BuildChatTabContent(root);
        return true;
    default:
        return false;
    }
}

} // namespace KorvaneModules::Teams
