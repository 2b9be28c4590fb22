/*
 * Runs the default curtain transition and keeps a tap that lands on the curtain for the screen
 * behind it. The view's Awake counts it as up, its routines play the closing and opening
 * animations, and TransitionCurtains moves the two panels after the skeleton's bones. A press on
 * the view is stored in a KeptTap shared through the engine context, and a control on the revealed
 * screen claims it with TakeOn. PrepareToBeRemoved has to stop the view from blocking raycasts
 * before such a claim can reach what lies beneath. Destroying the view drops an unclaimed tap and,
 * when no other view is counted, raises CurtainsDown.
 */
#include "ui/transition_client/TransitionClient.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Context.h"
#include "ui/save_notice/SaveNoticeView.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <algorithm>

namespace Client::TransitionClient {

using namespace KorvaneModules;
using Fibers::FiberHelper;
using Fibers::Routine;

namespace {

void SetLayerRecursively(Engine::Transform& transform, int layer) {
    transform.gameObject()->SetLayer(layer);
    for (int i = 0; i < transform.childCount(); ++i)
        SetLayerRecursively(*transform.GetChild(i), layer);
}

// The run's, in the engine context, as the notice line's words are.
struct KeptTap {
    bool kept = false;
    Engine::Vector2 at;
    float time = 0.0f;
    // A count, not a flag, because a second view can wake before the first is destroyed.
    int curtainsUp = 0;
    Engine::Signal<> down;
};

} // namespace

// Only the newest tap is held: a second one overwrites the position and restarts the time limit.
void CurtainTaps::Keep(Engine::Vector2 at) {
    KeptTap& tap = System::Context::Get<KeptTap>();
    tap.kept = true;
    tap.at = at;
    // Unscaled time, so that pausing or slowing the game does not stretch the limit checked in
    // TakeOn.
    tap.time = Engine::Time::unscaledTime();
}

// Drops the tap alone; the curtain count and the subscribers of CurtainsDown stay as they are.
void CurtainTaps::Forget() {
    System::Context::Get<KeptTap>().kept = false;
}

Engine::Signal<>& CurtainTaps::CurtainsDown() {
    return System::Context::Get<KeptTap>().down;
}

bool CurtainTaps::CurtainUp() {
    return System::Context::Get<KeptTap>().curtainsUp > 0;
}

bool CurtainTaps::TakeOn(const Engine::GameObject& target) {
    KeptTap& tap = System::Context::Get<KeptTap>();
    if (!tap.kept) return false;
    // With a limit of 2 seconds, a tap kept at 10.0 can still be taken at 12.0, but at 12.5 it is
    // dropped for every control.
    if (Engine::Time::unscaledTime() - tap.time > KeptSeconds) {
        tap.kept = false;
        return false;
    }
    const std::vector<Engine::UI::RaycastResult> hits = Engine::UI::EventSystem::RaycastAll(tap.at);
    // A miss here or below leaves the tap kept, so another control, or the same one on a later
    // call, can still claim it before it expires.
    if (hits.empty() || hits.front().gameObject == nullptr) return false;
    const Engine::Transform* top = hits.front().gameObject->transform();
    // The first hit is often a part of the control, such as a label on a button, so descendants of
    // the target count as well.
    if (top != target.transform() && !top->IsChildOf(target.transform())) return false;
    tap.kept = false;
    return true;
}

void LoadingScreenContentContainer::Initialize() {
    // The container has to outlive the scene change that a loading screen covers.
    Engine::Object::DontDestroyOnLoad(gameObject());
    if (Engine::Camera* camera = loadingScreenCamera.get()) {
        // The mask has the single bit of TopLayer set, so this camera draws only objects that
        // EnsureTopLayerIsUsed, or the template, has put on that layer.
        camera->SetCullingMask(1 << TopLayer);
        camera->SetDepth(static_cast<float>(TopLayer));
        camera->SetOrthographic(true);
    }
    const Engine::Vector2 size = CorrectSizeToScreenAspect(referenceSize.x, referenceSize.y);
    if (Engine::UI::RectTransform* parent = parentElement.get()) {
        parent->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, size.x);
        parent->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, size.y);
    }
    // The orthographic size is half the visible height: content 852 high needs 426 to fill the
    // view exactly.
    if (Engine::Camera* camera = loadingScreenCamera.get()) camera->SetOrthographicSize(size.y / 2.0f);
}

void LoadingScreenContentContainer::Enable() {
    gameObject()->SetActive(true);
}

void LoadingScreenContentContainer::Disable() {
    gameObject()->SetActive(false);
}

void LoadingScreenContentContainer::EnsureTopLayerIsUsed() {
    SetLayerRecursively(*transform(), TopLayer);
}

void LoadingScreenContentContainer::DestroyContainer() {
    // The object is gone when this call returns, so neither the container nor its children may be
    // used afterwards.
    Engine::Object::DestroyImmediate(gameObject());
}

Engine::Vector2 LoadingScreenContentContainer::CorrectSizeToScreenAspect(float width, float height) {
    const int screenWidth = Engine::Screen::width();
    const int screenHeight = Engine::Screen::height();
    if (width <= 0.0f || height <= 0.0f || screenHeight < 1) return {width, height};
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // From 1136x640, a 2000x1000 screen (aspect 2 against 1.775) widens the content to 1280x640,
    // while a 1024x768 screen (1.333) makes it taller, 1136x852. Neither side ever shrinks.
    if (aspect > width / height) return {height * aspect, height};
    return {width, width / aspect};
}

void EngineAnimationTransitionView::Awake() {
    CanvasView::Awake();
    if (LoadingScreenContentContainer* container = contentContainer.get()) container->Initialize();
    // Made after this frame's updates: the line gives way from the next frame on, before this
    // view's first update.
    Client::SaveNotice::SaveNoticeView::GiveWayThisFrame();
    ++System::Context::Get<KeptTap>().curtainsUp;
    counted_ = true;
}

void EngineAnimationTransitionView::OnDestroy() {
    // Only a view whose Awake ran was counted; without this check, destroying another one would
    // take a curtain off the count that is still up.
    if (!counted_) return;
    counted_ = false;
    KeptTap& state = System::Context::Get<KeptTap>();
    --state.curtainsUp;
    // What the curtain opened on had its moment to take the tap.
    state.kept = false;
    // With two views up, destroying the first takes the count from 2 to 1 and raises nothing; the
    // second raises the signal. The tap is cleared before that, so a listener that calls TakeOn
    // finds none.
    if (state.curtainsUp <= 0) state.down.Raise();
}

void EngineAnimationTransitionView::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    CurtainTaps::Keep(eventData.position);
}

void EngineAnimationTransitionView::Update() {
    Client::SaveNotice::SaveNoticeView::GiveWayThisFrame();
}

Routine EngineAnimationTransitionView::AnimateIn() {
    co_yield Play(inAnimation, inTimeScale);
}

Routine EngineAnimationTransitionView::AnimateOut() {
    // The curtain stays shut for four more frames before the opening animation starts.
    co_yield FiberHelper::WaitForFrames(4);
    co_yield Play(outAnimation, outTimeScale);
}

Routine EngineAnimationTransitionView::PrepareToBeRemoved() {
    // The screen under the curtain is the one it is about to open on: a tap meant for it (a player
    // tapping "next" the moment a win ends) goes through instead of ending on the curtain.
    Engine::UI::CanvasGroup* group = gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    // A group already on the object is reused, so calling this again does not add a second one.
    if (group == nullptr) group = gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    co_yield FiberHelper::Wait(holdDuration);
}

// The name is taken by value because the routine runs on across frames and needs its own copy. A
// missing skeleton, an empty name or a speed that is not above zero ends it at once, so the
// transition goes on without an animation; the speed check also protects the division below.
Routine EngineAnimationTransitionView::Play(std::string animationName, float speed) {
    Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton == nullptr || animationName.empty() || !(speed > 0.0f)) co_return;
    SpineExtensions::TrackEntryPtr entry =
        SpineExtensions::PlayAnimation(*skeleton, 0, animationName, false, true);
    if (entry == nullptr || entry->Animation() == nullptr) co_return;
    // Back to normal speed when the wait ends, and also when the transition's fiber is terminated.
    co_yield Fibers::Fiber::OnExit{[entry] { entry->SetTimeScale(1.0f); }};
    // Changed only after the exit action is registered, so there is no point at which the routine
    // can end and leave the entry at this speed.
    entry->SetTimeScale(speed);
    // The wait is the played length, not the authored one: a 1 second animation at speed 2.55
    // takes about 0.39 seconds.
    co_yield FiberHelper::Wait(entry->Animation()->Duration() / speed);
}

void TransitionCurtains::LateUpdate() {
    Engine::Skeletal::SkeletonAnimation* source = skeleton.get();
    if (source == nullptr || !source->IsValid()) return;
    const auto place = [source](const Engine::Ref<Engine::UI::RectTransform>& curtain, const char* boneName,
                                float closedMin) {
        Engine::UI::RectTransform* rect = curtain.get();
        const Engine::Skeletal::Bone* bone = source->Skeleton().FindBone(boneName);
        if (rect == nullptr || bone == nullptr) return;
        // Turns the bone's x into a share of the screen's width. At -100 the left curtain's offset
        // is -0.5 and its anchors run from -0.5 to 0, just off screen; at 0 they run from 0 to
        // 0.5, covering the left half. The clamp stops an overshooting bone from carrying a
        // curtain further than half a screen.
        const float offset = std::clamp(bone->X, -100.0f, 100.0f) / 200.0f;
        rect->SetAnchorMin({closedMin + offset, 0.0f});
        rect->SetAnchorMax({closedMin + 0.5f + offset, 1.0f});
    };
    place(leftCurtain, "left", 0.0f);
    place(rightCurtain, "right", 0.5f);
}

std::shared_ptr<ITransitionView> TransitionClientAssetModel::CreateDefaultTransitionView() {
    return ViewTemplates::InstantiateView<ITransitionView>(DefaultTransitionViewPath);
}

Routine
TransitionClientAssetModel::CreateDefaultTransitionViewAsync(std::shared_ptr<TransitionViewResult> result) {
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    // The result is filled only after the yielded frame, so a caller must let the routine finish
    // before reading it.
    result->value = ViewTemplates::InstantiateView<ITransitionView>(DefaultTransitionViewPath);
}

Routine ClientTransitionViewFactory::CreateDefaultTransitionViewInstance(
    std::shared_ptr<TransitionViewResult> result) {
    // Yielding the inner routine keeps this one running until the view has been stored in the
    // shared result.
    co_yield transitionClientAssetModel_->CreateDefaultTransitionViewAsync(std::move(result));
}

ClientTransitionViewFactorySystemComposer::ClientTransitionViewFactorySystemComposer() {
    // Registered before the factory exists, since the asset model instantiates the view by this
    // template's path. Constructing a second composer is harmless: a path that is already
    // registered is left alone.
    RegisterDefaultTransitionViewTemplate();
    clientTransitionViewFactory =
        std::make_shared<ClientTransitionViewFactory>(std::make_shared<TransitionClientAssetModel>());
}

void RegisterTransitionClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.transitions");
    package.Interface<Transitions::ITransitionView>("KorvaneModules.Transitions.ITransitionView");
    package.Interface<Transitions::IClientTransitionViewFactory>(
        "KorvaneModules.Transitions.IClientTransitionViewFactory");
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Class<ClientTransitionViewFactorySystemComposer>(
            "Client.TransitionClient.ClientTransitionViewFactorySystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("clientTransitionViewFactory",
               &ClientTransitionViewFactorySystemComposer::clientTransitionViewFactory);
}

} // namespace Client::TransitionClient
