/*
 * Tests the components that a tutorial step's content uses to act on elements of the view it
 * explains. Most tests build a small view, put the component on a separate "Step" object, fill in
 * the element paths and call SetupElement with the view. They then call Update, LateUpdate or
 * OnDisable directly instead of running frames, so each assertion belongs to one call. Two duties
 * recur: keeping up with a view that changes during the step, and putting back what was changed
 * when the step goes. The dialog fitter differs in that it takes no view and works from its own
 * canvas.
 */
#include "story/game_tutorials/TutorialStepComponents.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/InputModule.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "tests/story/view_tutorials/ViewTutorialsTestSupport.h"

#include <gtest/gtest.h>

namespace {

namespace GT = Client::GameTutorials;
using Engine::Vector2;
using ViewTutorialsTestSupport::MakeView;

class StepComponents : public ::testing::Test {
protected:
    static Engine::GameObject* Rect(const std::string& name, Engine::Transform* parent,
                                    Vector2 size = {10, 10}) {
        auto* object = Engine::GameObject::Create(name, parent);
        object->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta(size);
        return object;
    }
    GT::TutorialViewElementPath Path(const std::string& path) { return {path, false}; }
};

TEST_F(StepComponents, FollowersSitOnTheActiveChildrenInOrderAndASpareOneHides) {
    auto* view = MakeView("View");
    auto* list = Rect("List", view->gameObject()->transform());
    std::vector<Engine::GameObject*> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(Rect("Item" + std::to_string(i), list->transform()));
        // The items stand 100 apart, far more than the offset of 2 and 3, so a pointer on the
        // wrong item can't pass for a right one.
        children.back()->GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition(
            {static_cast<float>(100 * i), 50});
    }
    // Switched off before setup, so item 1 gets no pointer. Pointers 0, 1 and 2 go to items 0, 2
    // and 3, as the followed array below lists, and pointer 3 has nothing to follow.
    children[1]->SetActive(false);
    auto* content = Engine::GameObject::Create("Step");
    auto* follower = content->AddComponent<GT::TutorialElementChildrenFollower>();
    follower->containerElementPath = Path("List");
    follower->offset = {2, 3};
    std::vector<Engine::GameObject*> pointers;
    for (int i = 0; i < 4; ++i) {
        pointers.push_back(Rect("Pointer" + std::to_string(i), content->transform()));
        // A depth of its own, to show that following sets x and y and leaves z alone.
        pointers.back()->transform()->SetPosition({0, 0, 7});
        follower->childFollowers.emplace_back(pointers.back()->GetComponent<Engine::UI::RectTransform>());
    }
    follower->SetupElement(view);
    const int followed[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        const auto at = children[followed[i]]->transform()->position();
        EXPECT_TRUE(pointers[i]->activeSelf());
        EXPECT_FLOAT_EQ(pointers[i]->transform()->position().x, at.x + 2);
        EXPECT_FLOAT_EQ(pointers[i]->transform()->position().y, at.y + 3);
        EXPECT_FLOAT_EQ(pointers[i]->transform()->position().z, 7) << "keeps its own depth";
    }
    EXPECT_FALSE(pointers[3]->activeSelf()) << "no child left";
    // With four active items the pairing shifts: pointer 1 moves from item 2 to item 1, and
    // pointer 3 comes back for item 3. LateUpdate therefore has to pair the lists again each time
    // and not keep the pairs made at setup.
    children[1]->SetActive(true);
    follower->LateUpdate();
    EXPECT_TRUE(pointers[3]->activeSelf());
    EXPECT_FLOAT_EQ(pointers[1]->transform()->position().x, children[1]->transform()->position().x + 2);
}

TEST_F(StepComponents, DisabledButtonsStayDisabled) {
    auto* view = MakeView("View");
    auto* panel = Rect("Panel", view->gameObject()->transform());
    auto* hidden = Rect("Hidden", panel->transform());
    hidden->SetActive(false);
    auto* a = Rect("A", panel->transform())->AddComponent<Engine::UI::Button>();
    auto* b = hidden->AddComponent<Engine::UI::Button>();
    auto* disabler = Engine::GameObject::Create("Step")->AddComponent<GT::TutorialElementDisableButtons>();
    disabler->disableButtonsViewElementPath = Path("Panel");
    disabler->SetupElement(view);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled()) << "inactive ones too";
    // Stands for other code switching the button on during the step. Update has to turn it off
    // again, so disabling it once in SetupElement isn't enough.
    a->SetEnabled(true);
    disabler->Update();
    EXPECT_FALSE(a->enabled());
}

TEST_F(StepComponents, ARectHighlightHidesWhileItsElementsAreInactiveAndUndoesItsCameraChange) {
    const int uiLayer = 5;
    auto* cameraObject = Engine::GameObject::Create("UICamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // The mask 1 << 5 is 32, the view's layer and no other. If the camera draws the highlight
    // layer later on, the highlight's setup must have added it.
    camera->SetCullingMask(1 << uiLayer);
    auto* view = MakeView("View");
    view->gameObject()->SetLayer(uiLayer);
    auto* button = Rect("Button", view->gameObject()->transform(), {2, 1});
    auto* highlight = Engine::GameObject::Create("Step")->AddComponent<GT::TutorialElementRectHighlight>();
    // Nothing in the view is called "Missing". A path without a match mustn't keep the highlight
    // from being built around the elements that are found.
    highlight->elementPathsToCover = {Path("Button"), Path("Missing")};
    highlight->cornerRadius = 0.25f;
    highlight->SetupElement(view);
    ASSERT_NE(highlight->HighlightObject(), nullptr);
    EXPECT_EQ(highlight->HighlightObject()->layer(), Engine::RenderLayers::TutorialHighlights);
    EXPECT_TRUE(camera->DrawsLayer(Engine::RenderLayers::TutorialHighlights));
    // The counts fit a closed fan: one shared vertex plus 36 around it makes 37, and 36 triangles
    // with 3 indices each make 108.
    ASSERT_EQ(highlight->HighlightMesh()->vertices().size(), 37u);
    EXPECT_EQ(highlight->HighlightMesh()->triangles().size(), 36u * 3);
    EXPECT_TRUE(highlight->RendererEnabled());
    // The outline stays inside the element's box, its corners rounded off.
    const auto& outline = highlight->HighlightMesh()->vertices();
    // The button is 2 by 1, so measured from its centre the mesh may reach 1 to each side and 0.5
    // up and down. The extra 1e-3 allows for float rounding.
    for (const auto& v : outline) {
        EXPECT_LE(std::abs(v.x), 1.0f + 1e-3f);
        EXPECT_LE(std::abs(v.y), 0.5f + 1e-3f);
    }
    // A mesh collapsed into its centre would pass the bounds check above; this rules it out.
    EXPECT_GT(std::abs(outline[4].x) + std::abs(outline[4].y), 0.0f);

    // Visibility is worked out again in Update, so the highlight follows the button both when it
    // goes and when it comes back.
    button->SetActive(false);
    highlight->Update();
    EXPECT_FALSE(highlight->RendererEnabled());
    button->SetActive(true);
    highlight->Update();
    EXPECT_TRUE(highlight->RendererEnabled());
    // The camera outlives the step, so the layer added to its mask has to be taken out again here.
    highlight->OnDisable();
    EXPECT_FALSE(camera->DrawsLayer(Engine::RenderLayers::TutorialHighlights));
}

TEST_F(StepComponents, ASortingChangerRestoresExactlyWhatItChanged) {
    auto* view = MakeView("View");
    auto* own = Rect("Own", view->gameObject()->transform());
    auto* ownCanvas = own->AddComponent<Engine::UI::Canvas>();
    // Own already has a canvas with its own order and a raycaster, while Plain has neither.
    // Undoing therefore means two things: setting values back on Own, and removing the added
    // components from Plain.
    ownCanvas->SetOverrideSorting(true);
    ownCanvas->SetSortingOrder(7);
    own->AddComponent<Engine::UI::GraphicRaycaster>();
    auto* plain = Rect("Plain", view->gameObject()->transform());
    auto* changer = Engine::GameObject::Create("Step")->AddComponent<GT::TutorialElementSortingChanger>();
    changer->elementPathsToBringToFront = {Path("Own"), Path("Plain")};
    changer->SetupElement(view);
    EXPECT_EQ(ownCanvas->sortingOrder(), GT::TutorialElementSortingChanger::SortingOrderAboveOverlay);
    ASSERT_NE(plain->GetComponent<Engine::UI::Canvas>(), nullptr);
    EXPECT_TRUE(plain->GetComponent<Engine::UI::Canvas>()->overrideSorting());
    EXPECT_NE(plain->GetComponent<Engine::UI::GraphicRaycaster>(), nullptr);
    // No frame runs between this call and the checks, so the added components must be gone by the
    // time OnDisable returns.
    changer->OnDisable();
    EXPECT_TRUE(ownCanvas->overrideSorting());
    EXPECT_EQ(ownCanvas->sortingOrder(), 7);
    EXPECT_NE(own->GetComponent<Engine::UI::GraphicRaycaster>(), nullptr) << "its own raycaster stays";
    EXPECT_EQ(plain->GetComponent<Engine::UI::Canvas>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Engine::UI::GraphicRaycaster>(), nullptr);
}

// An element listed twice, with and without a canvas of its own: the second record notes the
// first one's lift, and undoing them still ends at what was there before.
TEST_F(StepComponents, AnElementListedTwiceIsPutBackAsItWas) {
    auto* view = MakeView("View");
    // Gives Own's canvas a parent to sort with, which is what the sortingCanvas check at the end
    // looks for.
    auto* viewCanvas = view->gameObject()->AddComponent<Engine::UI::Canvas>();
    auto* group = Rect("Group", view->gameObject()->transform());
    auto* own = Rect("Own", group->transform());
    auto* ownCanvas = own->AddComponent<Engine::UI::Canvas>();
    // The order is stored, but without overrideSorting the canvas draws with its view. That is why
    // the lifted state is read through EffectiveSortingOrder and why both values are checked after
    // the undo.
    ownCanvas->SetSortingOrder(3);
    auto* plain = Rect("Plain", group->transform());
    auto* changer = Engine::GameObject::Create("Step")->AddComponent<GT::TutorialElementSortingChanger>();
    // For Own the first record holds "no override, order 3" and the second holds the lifted
    // values. Restoring them oldest first would end on the lifted values, so the newest has to be
    // undone first.
    changer->elementPathsToBringToFront = {Path("Group/Own"), Path("Group/Own"), Path("Group/Plain"),
                                           Path("Group/Plain")};
    changer->SetupElement(view);
    EXPECT_EQ(ownCanvas->EffectiveSortingOrder(),
              GT::TutorialElementSortingChanger::SortingOrderAboveOverlay);
    ASSERT_NE(plain->GetComponent<Engine::UI::Canvas>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Engine::UI::Canvas>()->EffectiveSortingOrder(),
              GT::TutorialElementSortingChanger::SortingOrderAboveOverlay);
    changer->OnDisable();
    EXPECT_FALSE(ownCanvas->overrideSorting());
    EXPECT_EQ(ownCanvas->sortingOrder(), 3);
    EXPECT_EQ(ownCanvas->sortingCanvas(), viewCanvas) << "draws with its view again";
    EXPECT_EQ(plain->GetComponent<Engine::UI::Canvas>(), nullptr);
    // Own started without a raycaster here, unlike in the previous test, so none may stay behind.
    EXPECT_EQ(own->GetComponent<Engine::UI::GraphicRaycaster>(), nullptr);
}

TEST_F(StepComponents, TheTextDialogKeepsInsideTheSideMargins) {
    auto* root = Engine::GameObject::Create("Canvas");
    root->AddComponent<Engine::UI::Canvas>()->SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    // The canvas is 1000 wide and centred on 0, so its edges lie at -500 and 500. With a margin of
    // 40 a dialog has to stay between -460 and 460.
    root->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({1000, 2000});
    auto* dialog = Rect("Dialog", root->transform(), {300, 100});
    auto* rect = dialog->GetComponent<Engine::UI::RectTransform>();
    // At -400 a dialog 300 wide has its left edge at -550. Bringing that edge to -460 puts the
    // centre at -310.
    rect->SetAnchoredPosition({-400, 0});
    auto* fitter = dialog->AddComponent<GT::TutorialTextDialogScreenFitter>();
    fitter->Awake();
    fitter->LateUpdate();
    EXPECT_NEAR(rect->transform()->position().x, -500 + 40 + 150, 1e-3) << "moved right to the margin";
    // Now the right edge would be at 570, so the centre has to come back to 310. Awake runs again
    // after the new position is set.
    rect->SetAnchoredPosition({420, 0});
    fitter->Awake();
    fitter->LateUpdate();
    EXPECT_NEAR(rect->transform()->position().x, 500 - 40 - 150, 1e-3) << "moved left to the margin";
    // A width of 2000 can't fit into the 920 between the margins. The left edge is held at -460,
    // so the centre lands at 540 and the dialog runs out on the right.
    rect->SetSizeDelta({2000, 100});
    fitter->LateUpdate();
    EXPECT_NEAR(rect->transform()->position().x, -500 + 40 + 1000, 1e-3) << "too wide: the left margin wins";
}

} // namespace
