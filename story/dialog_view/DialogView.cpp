/*
 * Plays a story dialog step by step as a scrolling column of messages, pictures and narration.
 * DialogPresenter makes a controller for each dialog, which shows a view, hands it the steps, the
 * shared loaders and a close callback, and waits for that callback. In the view, a tap goes
 * through SetupNextStep to NextStep, which loads what the step needs, copies a widget template
 * into the column and scrolls to it. Timed work runs on fibers whose exit handlers set the final
 * state, so ending one early still leaves a finished picture. Templates and component types must
 * be registered before a view is created.
 */
#include "story/dialog_view/DialogView.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/assets/StreamingMode.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "core/localization/L.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/assets/AssetLoader.h"
#include "story/story_background/StoryBackground.h"
#include "story/story_content/StoryContentManifest.h"
#include "ui/luma_gradients/GradientTexture.h"
#include "ui/luma_gradients/LumaImage.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <cctype>

namespace Client::StoryDialogView {

namespace AssetDelivery = KorvaneModules::AssetDelivery;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Fibers::Fiber;
using Fibers::FiberHelper;
using Fibers::Routine;

namespace {
// The casts are needed because std::tolower is undefined for a negative char, which a UTF-8 byte
// above 127 can be. The sizes are compared first, so std::equal cannot run past the end of the
// second string.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
std::string Lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
// Accepts null because a message animator may have no text assigned; the colour channels stay as
// they are.
void SetTextAlpha(Engine::UI::Text* text, float alpha) {
    if (!text) return;
    Color c = text->color();
    c.a = alpha;
    text->SetColor(c);
}
// Goes down the whole tree without looking at active flags, so children that are switched off get
// the layer too and show correctly once they are turned on.
void SetLayerOfTree(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (int i = 0; i < object.transform()->childCount(); ++i)
        SetLayerOfTree(*object.transform()->GetChild(i)->gameObject(), layer);
}
// Passes null through, so optional references can be handed over unchecked. The result is also
// null when the object has no RectTransform.
Engine::UI::RectTransform* RectOf(Engine::Component* component) {
    return component ? component->GetComponent<Engine::UI::RectTransform>() : nullptr;
}
} // namespace

// ---- animations ----------------------------------------------------------------------------------

void BounceScaleAnimation::AnimateIn() {
    fiber_->Terminate(); // a running pop-in snaps to its target, which is the target again
    Engine::Transform* t = transform();
    // Has to be read after the Terminate. A pop-in caught at 0.4 on its way to 1 has been set back
    // to 1 by then; read earlier, 0.4 would become the lasting size.
    const Vector3 target = t->localScale();
    // The lambda captures nothing and takes its values as parameters, because parameters are kept
    // in the coroutine's frame. Captures would live in the temporary lambda object, which is gone
    // once this statement ends while the routine still runs.
    fiber_->Start([](Engine::Transform* t, Vector3 target, std::optional<Engine::AnimationCurve> shape,
                     float seconds) -> Routine {
        // Registered before the animation begins, so the target is set whether the routine runs to
        // its end or is terminated halfway, and also when the curve does not end at exactly 1.
        co_yield Fiber::OnExit{[t, target] { t->SetLocalScale(target); }};
        // The interpolation is not clamped, so a curve may overshoot: with a target of 1, f = 1.2
        // gives a scale of 1.2 before it settles.
        co_yield FiberAnimation::Animate(
            seconds, shape,
            [t, target](float f) { t->SetLocalScale(FiberAnimation::LerpNoClamp({}, target, f)); }, false);
    }(t, target, curve, duration));
}

void BounceScaleAnimation::AnimateOut() {
    fiber_->Terminate(); // a running bounce-in snaps to its target first
    Engine::Transform* t = transform();
    // Read after the Terminate for the same reason as in AnimateIn: the hide starts from the full
    // size and not from a half-grown one.
    const Vector3 start = t->localScale();
    fiber_->Start([](Engine::Transform* t, Vector3 start, std::optional<Engine::AnimationCurve> shape,
                     float seconds) -> Routine {
        co_yield Fiber::OnExit{[t] { t->SetLocalScale({0, 0, 0}); }};
        co_yield FiberAnimation::Animate(
            seconds, shape,
            [t, start](float f) { t->SetLocalScale(FiberAnimation::LerpNoClamp(start, {}, f)); }, false);
    }(t, start, hideCurve, hideDuration));
}

// Nothing in AppearRoutine clears the flag when the bubble is done, so TrySkipAnimateIn asks the
// fiber as well before it treats the message as still appearing.
void DialogMessageAnimator::AnimateIn() {
    isAnimatingIn_ = true;
    fiber_->Terminate();
    fiber_->Start(AppearRoutine());
}

Routine DialogMessageAnimator::AppearRoutine() {
    // The character pops in on the fiber of its own animation. Skipping the bubble ends only this
    // routine and leaves that bounce running.
    if (auto* character = characterBounceScaleAnimation.get()) character->AnimateIn();
    Engine::Transform* pivot = bubblePivot.get() ? bubblePivot->transform() : nullptr;
    Engine::UI::Text* label = text.get();
    // Must be taken before the pivot is set to zero below; otherwise the bubble would grow from
    // nothing to nothing.
    const Vector3 target = pivot ? pivot->localScale() : Vector3{1, 1, 1};
    // This handler is what makes a skip work: ending the fiber at any point after this leaves the
    // bubble at full size and the text opaque.
    co_yield Fiber::OnExit{[pivot, label, target] {
        if (pivot) pivot->SetLocalScale(target);
        SetTextAlpha(label, 1);
    }};
    const Vector3 start{0, target.y, target.z}; // the bubble grows sideways only
    // Bubble and text are both hidden for the length of the delay; after it the scale starts from
    // the flat shape in `start`.
    if (pivot) pivot->SetLocalScale({0, 0, 0});
    SetTextAlpha(label, 0);
    co_yield FiberHelper::Wait(bubbleAppearDelay);
    auto transparency = textTransparencyCurve;
    // Both animations get the same duration, so the text's alpha and the bubble's width end
    // together even though each follows a curve of its own.
    co_yield FiberHelper::RunParallel(
        FiberAnimation::Animate(
            bubbleAppearDuration, bubbleAppearCurve,
            [pivot, start, target](float f) {
                if (pivot) pivot->SetLocalScale(FiberAnimation::LerpNoClamp(start, target, f));
            },
            false),
        FiberAnimation::Animate(
            bubbleAppearDuration, transparency, [label](float f) { SetTextAlpha(label, f); }, false));
}

// The alpha must be read before the Terminate, whose exit handler sets it to 1. True means the
// text was still fainter than ReadableTextAlpha and the tap was spent on showing it. With more
// readable text the bubble snaps to its end as well, but false lets the caller go on to the next
// step.
bool DialogMessageAnimator::TrySkipAnimateIn() {
    if (!isAnimatingIn_ || fiber_->IsTerminated()) return false;
    const float alpha = text.get() ? text->color().a : 1.0f;
    fiber_->Terminate();
    return alpha < ReadableTextAlpha;
}

void DialogMessageAnimator::AnimateOut() {
    isAnimatingIn_ = false;
    fiber_->Terminate(); // an appear still running snaps to its end
    fiber_->Start(HideRoutine());
}

Routine DialogMessageAnimator::HideRoutine() {
    Engine::Transform* pivot = bubblePivot.get() ? bubblePivot->transform() : nullptr;
    // AnimateOut has ended any appear by now, so this is the full size of the bubble and not a
    // value from the middle of its growth.
    const Vector3 start = pivot ? pivot->localScale() : Vector3{};
    co_yield Fiber::OnExit{[pivot] {
        if (pivot) pivot->SetLocalScale({0, 0, 0});
    }};
    // A list, because the character's slide is optional: it is added only when both the character
    // and its hide pivot are assigned, and otherwise the bubble shrinks alone.
    std::vector<Routine> parts;
    parts.push_back(FiberAnimation::Animate(
        bubbleHideDuration, bubbleHideCurve,
        [pivot, start](float f) {
            if (pivot) pivot->SetLocalScale(FiberAnimation::LerpNoClamp(start, {0, 0, start.z}, f));
        },
        false));
    if (characterPivot.get() && hidePivot.get())
        parts.push_back(FiberAnimation::MoveTransform(
            characterPivot->transform(), characterPivot->transform()->position(),
            hidePivot->transform()->position(), characterHideCurve, characterHideDuration));
    co_yield FiberHelper::RunParallel(std::move(parts));
}

void ImageFadeAnimation::SetAlpha(float alpha) {
    if (auto* g = image.get()) {
        Color c = g->color();
        c.a = alpha;
        g->SetColor(c);
    }
}

// Has to run before the first FadeIn, because it remembers the alpha the image was set up with.
// The built-in background has 0.6, so FadeIn shows 0.3 at f = 0.5 and ends at 0.6 instead of full
// black.
void ImageFadeAnimation::Initialize() {
    initialIntensity_ = image.get() ? image->color().a : 1.0f;
}

void ImageFadeAnimation::FadeIn() {
    const float intensity = initialIntensity_;
    fiber_->Start(FiberAnimation::Animate(
        duration, curve, [this, intensity](float f) { SetAlpha(intensity * f); }, false));
}

// Starts from the alpha the image has now and not from the remembered one: 0.6 becomes 0.3 at f =
// 0.5 and 0 at f = 1. It is a routine so that Closing can wait for it.
Routine ImageFadeAnimation::FadeOutRoutine() {
    const float start = image.get() ? image->color().a : 0.0f;
    co_yield FiberAnimation::Animate(
        duration, curve, [this, start](float f) { SetAlpha(start - start * f); }, false);
}

// ---- pending loads ---------------------------------------------------------------------------------

PendingLoads::~PendingLoads() {
    // Ownership of each fiber goes to Fiber::Retire, also for loads that are still running, so
    // they are not destroyed in place with this object.
    for (auto& pending : pending_)
        Fiber::Retire(std::move(pending->fiber));
}

// The predicate also does the cleaning up: a finished entry gives its fiber to Retire before it is
// erased. Await and Running therefore test for a null fiber, since an entry held elsewhere can
// outlive its place in the list.
void PendingLoads::Prune() {
    std::erase_if(pending_, [](const std::shared_ptr<Pending>& p) {
        if (!p->fiber->IsTerminated()) return false;
        Fiber::Retire(std::move(p->fiber));
        return true;
    });
}

int PendingLoads::Running() const {
    return static_cast<int>(std::count_if(pending_.begin(), pending_.end(), [](const auto& p) {
        return p->fiber && !p->fiber->IsTerminated();
    }));
}

// Called when assets are about to be unloaded. Loads that have finished are dropped first, as the
// unload covers them; the ones still running only get a flag, which their routine reads on
// completion to release what arrived too late.
void PendingLoads::MarkAllLate() {
    Prune();
    for (auto& pending : pending_)
        pending->late = true;
}

// Runs the load on a fiber owned by this object and lets the caller merely wait for it. When the
// caller's fiber is terminated, as DialogView::Close does, the load still reaches its end and can
// release its result, instead of being cut off in the middle.
Routine PendingLoads::Await(Routine load, std::function<Routine()> releaseLate) {
    Prune();
    auto pending = std::make_shared<Pending>();
    pending->fiber = std::make_unique<Fiber>(Fibers::FiberBucket::Update);
    // The routine below gets a weak pointer because Pending owns the fiber and the fiber owns the
    // routine; a strong one would make a ring that keeps itself alive.
    std::weak_ptr<Pending> weak = pending;
    // The list holds the entry from here on, so it stays when the waiting routine is destroyed.
    pending_.push_back(pending);
    pending->fiber->Start(
        [](Routine load, std::weak_ptr<Pending> weak, std::function<Routine()> releaseLate) -> Routine {
            co_yield std::move(load);
            auto self = weak.lock();
            // The flag is looked at only after the load has ended, so a MarkAllLate at any moment
            // during the load still counts.
            if (self && self->late) co_yield releaseLate();
        }(std::move(load), weak, std::move(releaseLate)));
    pending->fiber->Step(); // a load that is ready ends within the caller's step
    // Checks once per frame. A null fiber means Prune has already retired the finished load, which
    // ends the wait just as a terminated fiber does.
    while (auto p = weak.lock()) {
        if (!p->fiber || p->fiber->IsTerminated()) break;
        co_yield nullptr;
    }
}

// ---- character assets ------------------------------------------------------------------------------

bool StoryDialogCharacterAsset::IsAuthored(const std::optional<Engine::Gradient>& gradient) {
    // A gradient whose keys are all white with full alpha counts as one that nobody set, and so
    // does a missing one. The message widget then uses the tint made from the character's colour.
    if (!gradient) return false;
    for (const auto& key : gradient->colorKeys()) {
        const Color d(key.color.r - 1, key.color.g - 1, key.color.b - 1, key.color.a - 1);
        // Compares the squared distance from opaque white, so 1e-10 stands for a distance of
        // 0.00001. A red channel of 0.9 gives 0.01 and counts as authored, while rounding noise
        // does not.
        if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a >= 1e-10f) return true;
    }
    for (const auto& key : gradient->alphaKeys())
        if (std::abs(key.alpha - 1.0f) > 1e-6f * std::max(1.0f, std::abs(key.alpha))) return true;
    return false;
}

// Runs from black at 0 to the character's colour at 1, with the same alpha at both ends. For the
// colour (1, 0.5, 0, 0.8) the middle is (0.5, 0.25, 0) at alpha 0.8, so dark places do not turn
// transparent.
Engine::Gradient StoryDialogCharacterAsset::TintGradient() const {
    Engine::Gradient tint;
    tint.SetKeys({{Color(0, 0, 0, 1), 0}, {color, 1}}, {{color.a, 0}, {color.a, 1}});
    return tint;
}

// The first entry whose name matches, ignoring case, decides, even if its texture is null. Entries
// without a name are passed over, so an empty expression finds nothing.
std::shared_ptr<Engine::Texture2D>
StoryDialogCharacterAsset::ExpressionTexture(const std::string& expression) const {
    for (const auto& entry : spriteExpressions)
        if (!entry.expressionName.empty() && EqualsIgnoringCase(entry.expressionName, expression))
            return entry.texture;
    return nullptr;
}

// The pieces are joined without adding separators, so the root path and the extension must bring
// their own slashes.
std::string DialogCharacterAssetDeliveryPolicy::EditorPath(const std::string& rootPath,
                                                           const std::string& pathExtension) {
    return std::string(StoryDialog::StoryDialogConstants::ASSET_PATH) + rootPath + pathExtension + ".asset";
}

// Returns the part between the first and the second slash: "/mira/porthole" gives "mira", as does
// "cast/mira". A name without a slash is returned whole.
std::string DialogCharacterAssetDeliveryPolicy::AssetName(const std::string& pathExtension) {
    const auto slash = pathExtension.find('/');
    if (slash == std::string::npos) return pathExtension; // no folder: the whole extension names it
    const auto next = pathExtension.find('/', slash + 1);
    return pathExtension.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
}

// Returns null when the database is not there, when there is no location factory, or when no entry
// matches. The character is compared exactly, unlike expression names, and the first match is
// used.
std::shared_ptr<AssetDelivery::IAssetLocation>
DialogCharacterAssetDeliveryPolicy::GetLocationForAsset(const std::string& assetId) const {
    auto database = database_ ? database_->Get() : nullptr;
    if (!database || !locations_) return nullptr;
    for (const auto& entry : database->assetBundlesData)
        if (entry.character == assetId)
            return locations_->Create(EditorPath(database->rootPath, entry.pathExtension),
                                      AssetName(entry.pathExtension), entry.id);
    return nullptr;
}

Routine DialogCharacterAssetLoader::Load(std::string character, CharacterResult result) {
    // Without a box there is nowhere to put the result, and a box that already has a value needs
    // no load.
    if (!result || result->value) co_return;
    // The local copy lets both lambdas hold the loader themselves, so a load or a late release
    // that goes on after the caller has left still has it.
    auto loader = loader_;
    // The load fills a box of its own: a box the caller dropped is never written late.
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<StoryDialogCharacterAsset>>>();
    co_yield pending_.Await(
        [](std::shared_ptr<AssetDelivery::AssetLoader> loader, std::string character,
           CharacterResult box) -> Routine {
            co_yield loader->LoadAsset<StoryDialogCharacterAsset>(character, box);
        }(loader, character, box),
        [loader]() -> Routine { co_yield loader->ReleaseAndUnloadAllAssets(); });
    // Reached only while the caller is still waiting; a caller that was terminated never gets this
    // far and its box stays untouched. A load that found nothing leaves null here.
    result->value = box->value;
}

// The marking comes first. A load still running at this point would finish after the unload, and
// without the flag its asset would stay loaded.
Routine DialogCharacterAssetLoader::ReleaseAndUnloadAllAssets() {
    pending_.MarkAllLate();
    co_yield loader_->ReleaseAndUnloadAllAssets();
}

// Follows the same scheme as DialogCharacterAssetLoader::Load, wrapped around an image loader that
// is passed in from outside.
Routine GuardedDialogImageLoader::Load(std::string imageName, TextureResult result) {
    if (!result || result->value) co_return;
    auto inner = inner_;
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>>();
    co_yield pending_.Await(inner->Load(imageName, box),
                            [inner]() -> Routine { co_yield inner->ReleaseAndUnloadAllAssets(); });
    result->value = box->value;
}

Routine GuardedDialogImageLoader::ReleaseAndUnloadAllAssets() {
    pending_.MarkAllLate();
    co_yield inner_->ReleaseAndUnloadAllAssets();
}

// ---- porthole characters ---------------------------------------------------------------------------

namespace {

// The cast is applied before the multiplication, so the pixel count is worked out in size_t and
// not in int.
void FillPortholeTexture(Engine::Texture2D& texture, int size, Color color) {
    texture.SetPixels(std::vector<Color>(static_cast<std::size_t>(size) * size, color));
    texture.Apply(false);
}

std::shared_ptr<Engine::Texture2D> NewPortholeTexture(int size) {
    return std::make_shared<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32, false);
}

} // namespace

// The counter goes up on each call, including those that find the colour unchanged and write
// nothing.
void PortholeRenderTexture::Draw(Engine::Color color) {
    ++framesDrawn_;
    // Only a changed frame is written again: the speaker is drawn every frame while talking.
    if (target_ && color == color_) return;
    color_ = color;
    // The texture is made once and then rewritten in place. The raw image received it in
    // PortholeCharacterRenderer::Initialize and would not notice a replacement.
    if (!target_) target_ = NewPortholeTexture(size_);
    FillPortholeTexture(*target_, size_, color_);
}

// Builds a new texture from the last colour drawn, so the still does not depend on the live one.
// After release there is nothing to read and the result is null.
std::shared_ptr<Engine::Texture2D> PortholeRenderTexture::ReadPixels() const {
    if (released_) return nullptr;
    auto still = NewPortholeTexture(size_);
    FillPortholeTexture(*still, size_, color_);
    return still;
}

Engine::Animator* CharacterAnimator::EngineAnimator() const {
    return gameObject() ? gameObject()->GetComponent<Engine::Animator>() : nullptr;
}

const CharacterAnimationMapping* CharacterAnimator::FindMapping(const std::string& animation) const {
    if (animation.empty()) return nullptr;
    // The lookup is built on first use and kept, so mappings changed after the first search are
    // not seen by name. It stores indices and not pointers, which stay usable if the vector moves
    // its elements.
    if (!mappingLookup_) {
        std::vector<std::pair<std::string, std::size_t>> lookup;
        for (std::size_t i = 0; i < characterAnimationMappings.size(); ++i) {
            const CharacterAnimationMapping& m = characterAnimationMappings[i];
            // PlayAnimationAsync takes the first state without checking that there is one; leaving
            // out mappings with no states here is what makes that valid.
            if (m.animationName.empty() || m.animations.empty()) continue;
            const std::string key = Lowered(m.animationName);
            // The first of several equal names wins: with "Happy" and "happy" in the list, the
            // second is never found.
            if (std::none_of(lookup.begin(), lookup.end(), [&](const auto& e) { return e.first == key; }))
                lookup.emplace_back(key, i);
        }
        mappingLookup_ = std::move(lookup);
    }
    const std::string key = Lowered(animation);
    for (const auto& [name, index] : *mappingLookup_)
        if (name == key) return &characterAnimationMappings[index];
    return nullptr;
}

bool CharacterAnimator::HasMapping(const std::string& animation) const {
    return FindMapping(animation) != nullptr;
}

// Looks for a clip with the same name as the state. Without a match, or without a controller, the
// length is 0, so the sequence waits only for the blend, if there is one.
float CharacterAnimator::StateLength(const std::string& state) const {
    Engine::Animator* animator = EngineAnimator();
    const auto controller = animator ? animator->runtimeAnimatorController() : nullptr;
    if (!controller) return 0;
    for (const auto& clip : controller->animationClips())
        if (clip && clip->name() == state) return clip->length();
    return 0;
}

// The path is looked up below this object's transform; an empty path means that the animation has
// no effect.
Engine::GameObject* CharacterAnimator::Effect(const std::string& path) const {
    if (path.empty()) return nullptr;
    auto* found = transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

void CharacterAnimator::PlayAnimation(const std::string& animation, bool blending, bool isMirrored) {
    fiber_->Start(PlayAnimationAsync(animation, blending, isMirrored));
    // The first state takes effect now, not a frame later.
    fiber_->Step();
}

// The name is taken by value because the routine goes on after PlayAnimation has returned, when a
// reference to the caller's string could be dead.
Routine CharacterAnimator::PlayAnimationAsync(std::string animation, bool blending, bool isMirrored) {
    // The listed effects go off before the mapping is looked up, so one from the previous
    // expression does not linger, even when the new expression has no mapping.
    for (const auto& path : vfxs)
        if (auto* effect = Effect(path)) effect->SetActive(false);
    const CharacterAnimationMapping* found = FindMapping(animation);
    if (!found) co_return;
    // A copy kept in the routine's frame: `states` below refers to it across several waits, and a
    // reference into the vector would dangle if the list changed in between.
    const CharacterAnimationMapping mapping = *found;
    // A mirrored speaker without an effect of its own shows the usual one.
    Engine::GameObject* effect = isMirrored ? Effect(mapping.mirroredVfx) : nullptr;
    if (!effect) effect = Effect(mapping.vfx);
    if (effect) effect->SetActive(true);
    Engine::Animator* animator = EngineAnimator();
    if (!animator) co_return;
    const std::vector<std::string>& states = mapping.animations;
    if (blending)
        animator->CrossFade(states.front(), blendingTime);
    else
        animator->Play(states.front());
    co_yield Fibers::FiberHelper::Wait(StateLength(states.front()) + (blending ? blendingTime : 0.0f));
    // Covers the states between the first and the last. With three states of 1.0, 0.5 and 2.0
    // seconds and a blend of 0.2, started without blending, the first plays for 1.0, the second is
    // faded in and held for 0.7, and the third is faded in after the loop and stays. With one or
    // two states the loop does not run.
    for (std::size_t i = 1; i + 1 < states.size(); ++i) {
        // Fetched again after each wait, since the animator may have been removed in the meantime.
        if (!(animator = EngineAnimator())) co_return;
        animator->CrossFade(states[i], blendingTime);
        co_yield Fibers::FiberHelper::Wait(StateLength(states[i]) + blendingTime);
    }
    // The last state is the one that stays.
    if (states.size() > 1 && (animator = EngineAnimator())) animator->CrossFade(states.back(), blendingTime);
}

void CharacterAnimator::SetSpeed(float value) {
    if (Engine::Animator* animator = EngineAnimator()) animator->SetSpeed(value);
}

// Steps the fiber by hand, continuing from the first step that PlayAnimation took itself.
void CharacterAnimator::Update() {
    if (!fiber_->IsTerminated()) fiber_->Step();
}

CharacterAnimator* PortholeCharacter::Animator() const {
    return gameObject() ? gameObject()->GetComponent<CharacterAnimator>() : nullptr;
}

// Both error paths leave before the render texture is made, so the code that reads RenderTexture
// has to expect null.
void PortholeCharacter::Initialize(const std::string& expression, bool isMirrored) {
    if (!hasCamera) {
        Engine::Debug::LogError("PortholeCharacter is missing camera reference.");
        return;
    }
    CharacterAnimator* animator = Animator();
    if (!animator) {
        Engine::Debug::LogError("PortholeCharacter is missing animator reference.");
        return;
    }
    isMirrored_ = isMirrored;
    renderTexture_ = std::make_shared<PortholeRenderTexture>(size);
    animator->PlayAnimation(expression, false, isMirrored);
    // Draws once right away so that the texture exists when the renderer asks for it directly
    // after this call, before the first LateUpdate.
    renderTexture_->Draw(modelColor);
}

void LateLayerSetter::Start() {
    fiber_->Start(SetLayerLate());
}

Routine LateLayerSetter::SetLayerLate() {
    // Counts steps of the routine: with delayFrames = 2 it yields twice and sets the layer on the
    // third step. Zero or less sets it on the first.
    for (int i = 0; i < delayFrames; ++i)
        co_yield nullptr;
    SetLayerOfTree(*gameObject(), layer);
}

// Keeps the live texture in step with modelColor until the render texture is released.
void PortholeCharacter::LateUpdate() {
    if (renderTexture_ && !renderTexture_->IsReleased()) renderTexture_->Draw(modelColor);
}

void PortholeCharacter::OnDestroy() {
    if (renderTexture_) renderTexture_->Release();
}

void PortholeCharacterRenderer::Initialize(const Data& data) {
    if (!data.portholeCharacter) {
        Engine::Debug::LogError("PortholeCharacterRenderer.Initialize received a null porthole template.");
        return;
    }
    if (!image.get()) {
        Engine::Debug::LogError("PortholeCharacterRenderer is missing its raw image reference.");
        return;
    }
    // The copy is made without a parent, so it is not part of the widget's own tree.
    // FreezeToSnapshot and ReleaseCharacter destroy it explicitly.
    auto* instance = Engine::Object::Instantiate(*data.portholeCharacter);
    if (!instance) return;
    instance->transform()->SetPosition(transform()->position() + Vector3{0, 0, data.zOffset});
    // The template's model waits switched off under its character asset; the live copy plays.
    instance->gameObject()->SetActive(true);
    instance_ = instance;
    instance->Initialize(data.expression, data.isMirrored);
    // The live frame shows until the speaker is frozen into a snapshot.
    if (const auto& live = instance->RenderTexture()) image->SetTexture(live->Texture());
}

// Replaces the running character with a still picture, so a message the dialog has moved past no
// longer needs a live copy. Without a live character it does nothing and returns null.
std::shared_ptr<Engine::Texture2D> PortholeCharacterRenderer::FreezeToSnapshot() {
    PortholeCharacter* live = instance_.get();
    if (!live) return nullptr;
    // The copy is read while the instance, and so its render texture, still lives.
    std::shared_ptr<Engine::Texture2D> snapshot =
        live->RenderTexture() ? live->RenderTexture()->ReadPixels() : nullptr;
    if (snapshot && image.get()) image->SetTexture(snapshot);
    Engine::Object::Destroy(live->gameObject());
    instance_ = nullptr;
    return snapshot;
}

void PortholeCharacterRenderer::ReleaseCharacter() {
    PortholeCharacter* live = instance_.get();
    if (!live) return;
    // The image lets go of the live texture before the character behind it is destroyed, and its
    // UV rectangle goes back to the full picture for the next use.
    if (image.get()) {
        image->SetTexture(nullptr);
        image->SetUvRect({0, 0, 1, 1});
    }
    Engine::Object::Destroy(live->gameObject());
    instance_ = nullptr;
}

// ---- widgets ---------------------------------------------------------------------------------------

DialogMessageWidget::DialogMessageWidget(const DialogMessageWidget& other)
    : Engine::ScriptBehaviour(other), animator(other.animator), name(other.name), text(other.text),
      portholeCharacterRenderer(other.portholeCharacterRenderer), characterImage(other.characterImage),
      offsetBetweenPortholes(other.offsetBetweenPortholes), imagesToColor(other.imagesToColor),
      bubbleTypeElements(other.bubbleTypeElements), bubble(other.bubble),
      characterContainer(other.characterContainer), minimumTextSize(other.minimumTextSize) {}

void DialogMessageWidget::Initialize(Data data) {
    data_ = std::move(data);
    // Without an asset or a message nothing is set and nothing is animated; SetupStep can arrive
    // here with a null asset when a load fails.
    if (!data_.characterAsset || !data_.dialogMessage) return;
    const DialogMessage& message = *data_.dialogMessage;
    // The animated character is preferred and the sprite is the fallback. If neither works, both
    // picture objects are switched off, but the name and text are still shown, so the story stays
    // readable.
    if (!SetupPorthole() && !SetupSprite()) {
        Engine::Debug::LogError("DialogMessageWidget has no 3D animation and no 2D sprite for character " +
                                message.Character + ", expression " + message.Expression + ".");
        if (auto* r = portholeCharacterRenderer.get()) r->gameObject()->SetActive(false);
        if (auto* c = characterImage.get()) c->gameObject()->SetActive(false);
    }
    if (auto* n = name.get()) n->SetText(L::Get(message.Character));
    SetupBubbleType();
    if (auto* t = text.get()) t->SetText(L::Get(message.Text, "Story"));
    // Has to come after the text is set, because it measures that text, and after SetupBubbleType,
    // which changes the bubble's width and with it a label that stretches along.
    FitBubble();
    const StoryDialogCharacterAsset& asset = *data_.characterAsset;
    for (const auto& graphic : imagesToColor) {
        auto* g = graphic.get();
        if (!g) continue;
        // A plain graphic takes the character's colour directly. A LumaImage takes a gradient,
        // picked in this order: the gradient texture, then an authored gradient, then the tint
        // made from the colour.
        auto* luma = dynamic_cast<KorvaneModules::KorvaneUI::LumaImage*>(g);
        if (!luma) {
            g->SetColor(asset.color);
            continue;
        }
        luma->SetShift(asset.shift);
        if (asset.gradientTexture)
            luma->SetGradientTextureAsset(asset.gradientTexture);
        else if (StoryDialogCharacterAsset::IsAuthored(asset.gradient))
            luma->SetGradient(asset.gradient);
        else
            luma->SetGradient(asset.TintGradient());
    }
    if (auto* a = animator.get()) a->AnimateIn();
}

bool DialogMessageWidget::SetupPorthole() {
    const DialogMessage& message = *data_.dialogMessage;
    const PortholeCharacter* porthole = data_.characterAsset->porthole.get();
    auto* renderer = portholeCharacterRenderer.get();
    const CharacterAnimator* portholeAnimator = porthole ? porthole->Animator() : nullptr;
    // Tested on the template before anything is switched on or copied, so a refusal here leaves
    // the widget as it was for SetupSprite.
    if (!renderer || !portholeAnimator || !portholeAnimator->HasMapping(message.Expression)) return false;
    if (auto* c = characterImage.get()) c->gameObject()->SetActive(false);
    renderer->gameObject()->SetActive(true);
    // The offset grows with the step index and keeps the live copies apart in depth: at 10 per
    // porthole, step 3 stands at 30. A speaker on the left side is the mirrored one.
    renderer->Initialize({porthole, message.Expression,
                          offsetBetweenPortholes * static_cast<float>(data_.index), !message.IsRightSide});
    // The renderer can refuse, for instance when its image is missing. The caller then tries
    // SetupSprite, which switches the sprite object back on.
    if (!renderer->Character()) return false;
    isCharacterFrozen_ = false;
    return true;
}

bool DialogMessageWidget::SetupSprite() {
    // Switched off before the checks, so the porthole is hidden even when no sprite is found
    // either.
    if (auto* r = portholeCharacterRenderer.get()) r->gameObject()->SetActive(false);
    auto* image = characterImage.get();
    if (!image) return false;
    auto texture = data_.characterAsset->ExpressionTexture(data_.dialogMessage->Expression);
    if (!texture) return false;
    image->SetTexture(texture);
    image->gameObject()->SetActive(true);
    return true;
}

// Switches off the pivots of every type first, so only the chosen type's are on afterwards,
// whatever state the template was saved in.
void DialogMessageWidget::SetupBubbleType() {
    for (auto& entry : bubbleTypeElements)
        for (auto& pivot : entry.pivots)
            if (auto* p = pivot.get()) p->SetActive(false);
    const int wanted = data_.dialogMessage->BubbleType;
    auto picked = std::find_if(bubbleTypeElements.begin(), bubbleTypeElements.end(),
                               [&](const auto& e) { return e.bubbleType == wanted; });
    // Type 0 stands in for a type that has no entry: asking for 5 with entries 0 and 1 shows 0.
    // Without a type 0 either, the pivots stay off and only a warning is logged.
    if (picked == bubbleTypeElements.end())
        picked = std::find_if(bubbleTypeElements.begin(), bubbleTypeElements.end(),
                              [](const auto& e) { return e.bubbleType == 0; });
    if (picked == bubbleTypeElements.end()) {
        Engine::Debug::LogWarning("DialogMessageWidget has no elements for bubble type " +
                                  std::to_string(wanted) + ".");
        return;
    }
    for (auto& pivot : picked->pivots)
        if (auto* p = pivot.get()) p->SetActive(true);
    // Makes room for the decoration: with 20, a sizeDelta.x of 700 becomes 680, and bubble and
    // character both move 20 to the right. These changes are relative, so running this twice on
    // one widget would shift it twice.
    const float w = picked->outerDecorationWidth;
    if (auto* b = bubble.get()) {
        b->SetSizeDelta(b->sizeDelta() - Vector2{w, 0});
        b->SetAnchoredPosition(b->anchoredPosition() + Vector2{w, 0});
    }
    if (auto* c = characterContainer.get()) c->SetAnchoredPosition(c->anchoredPosition() + Vector2{w, 0});
}

void DialogMessageWidget::FitBubble() {
    auto* label = text.get();
    auto* labelRect = RectOf(label);
    auto* b = bubble.get();
    if (!label || !labelRect || !b) return;
    // Take a label of 600 by 200 whose text needs 300 by 60 with the slack, and a minimum of 120
    // by 40. The clamped size is 300 by 60, so the bubble loses 300 in width and 140 in height.
    // Text larger than the label does not enlarge the bubble; only the minimum can.
    const Vector2 rendered = Vector2{label->preferredWidth(), label->preferredHeight()} +
                             Vector2{RenderedSizeSlack, RenderedSizeSlack};
    const Vector2 labelSize{labelRect->rect().width, labelRect->rect().height};
    Vector2 clamped{std::max(std::min(rendered.x, labelSize.x), minimumTextSize.x),
                    std::max(std::min(rendered.y, labelSize.y), minimumTextSize.y)};
    // The bubble keeps its margin around the text and shrinks to short lines.
    b->SetSizeDelta(b->sizeDelta() + (clamped - labelSize));
}

// NextStep calls this on the newest widget before it adds the next one. A sprite message has no
// live character, so FreezeToSnapshot returns null and nothing changes.
void DialogMessageWidget::OnStepLeft() {
    if (isCharacterFrozen_) return;
    auto* renderer = portholeCharacterRenderer.get();
    if (!renderer) return;
    auto snapshot = renderer->FreezeToSnapshot();
    if (!snapshot) return;
    // Keeps a reference to the still, so it lives as long as the widget that shows it.
    frozen_ = std::move(snapshot);
    isCharacterFrozen_ = true;
}

void DialogMessageWidget::Close() {
    if (auto* a = animator.get()) a->AnimateOut();
}

// True means that the tap was used up by the skip and must not advance the dialog as well.
bool DialogMessageWidget::TrySkipAppearAnimation() {
    auto* a = animator.get();
    return a && a->TrySkipAnimateIn();
}

bool DialogMessageWidget::IsAppearing() const {
    auto* a = animator.get();
    return a && a->IsAnimatingIn();
}

void DialogNarrationWidget::Initialize(const std::string& sourceText) {
    if (auto* t = text.get()) t->SetText(L::Get(sourceText, "Story"));
    if (auto* b = bounceScaleAnimation.get()) b->AnimateIn();
}

void DialogNarrationWidget::Close() {
    if (auto* b = bounceScaleAnimation.get()) b->AnimateOut();
}

void DialogImageWidget::Initialize(Data data) {
    data_ = std::move(data);
    auto* root = RectOf(this);
    parentCanvas_ = GetComponentInParent<Engine::UI::Canvas>();
    // The search starts at the parent, so a scroll rect on the widget itself is not considered.
    // Null is allowed and is passed on to the centerer and the initial layout.
    auto* scroll = transform()->parent()
                       ? transform()->parent()->gameObject()->GetComponentInParent<Engine::UI::ScrollRect>()
                       : nullptr;
    rects_ = DialogImageRects(root, RectOf(image.get()), maskTop.get(), maskBottom.get(), borderTop.get(),
                              borderBottom.get());
    // Built in order of need: the centerer takes the spacer and the refresher, and the animator
    // takes all three as plain pointers.
    spacer_ = std::make_unique<DialogImageExpansionSpacer>(root);
    refresher_ = std::make_unique<DialogSiblingLayoutRefresher>(root);
    centerer_ = std::make_unique<DialogImageScrollCenterer>(rects_, spacer_.get(), refresher_.get(), scroll);
    animator_ = std::make_unique<DialogImageExpansionAnimator>(rects_, zoomSettings, spacer_.get(),
                                                               centerer_.get(), refresher_.get());
    animatorCollapsed_ = animator_->Collapsed().Subscribe([this] { collapsed_.Raise(); });
    if (auto* picture = image.get(); picture && data_.texture) picture->SetTexture(data_.texture);
    spacer_->Ensure();
    edgeLayout_ = std::make_unique<DialogImageEdgeLayout>(rects_, zoomSettings);
    Engine::UI::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
    DialogImageInitialLayout(rects_, zoomSettings, edgeLayout_.get(), viewport).Apply(data_.texture);
    // Comes after Apply, so the collapsed state that the zoom returns to is the fitted layout and
    // not the template's sizes.
    animator_->CaptureState();
    SetupMediaClipping();
    // Starts last, so that the layout and the captured state are measured at the authored scale
    // and not in the middle of a pop-in.
    if (auto* b = bounceScaleAnimation.get()) b->AnimateIn();
}

void DialogImageWidget::SetupMediaClipping() {
    auto* picture = image.get();
    auto* top = maskTop.get();
    auto* bottom = maskBottom.get();
    // Clipping needs the picture and both masks. Although the top mask is optional for the layout,
    // a banner without one is shown unclipped.
    if (!picture || !top || !bottom) return;
    // Uses the assigned controller first, then one already on the picture, and adds a new one only
    // when both are missing, so the picture does not end up with two.
    auto* controller = mediaClipController.get();
    if (!controller) controller = picture->GetComponent<DialogMediaClipController>();
    if (!controller) controller = picture->gameObject()->AddComponent<DialogMediaClipController>();
    controller->Setup(picture, top, bottom, top->GetComponent<Engine::UI::Image>(),
                      bottom->GetComponent<Engine::UI::Image>());
}

// True tells SetupNextStep that the tap is used up and the dialog stays where it is; false lets
// the tap go on to the story.
bool DialogImageWidget::TryHandleBannerClick(Vector2 screenPoint) {
    if (!image.get() || !animator_) return false;
    // While the zoom is moving, a tap anywhere on the screen is swallowed, not only one on the
    // picture, so the dialog cannot move on in the middle of it.
    if (animator_->IsTransitioning()) return true;
    // The tap that closes an enlarged picture also goes on with the story: the line under it says
    // "Tap anywhere to continue", and a player tapping the picture would otherwise only flip its size.
    if (animator_->IsExpanded()) {
        animator_->Toggle();
        return false;
    }
    // A separate click area is used when one is assigned; otherwise the picture's own rectangle
    // counts.
    auto* space = clickSpace.get() ? clickSpace.get() : RectOf(image.get());
    // The dialog is shown on a camera's canvas, whose world is not the screen's pixels.
    const Engine::Vector3 point = parentCanvas_ != nullptr ? parentCanvas_->ScreenToCanvasWorld(screenPoint)
                                                           : Engine::Vector3{screenPoint.x, screenPoint.y, 0};
    if (space && space->ContainsWorldPoint(point)) {
        animator_->Toggle();
        return true;
    }
    return false;
}

void DialogImageWidget::OnScrollDragStarted() {
    if (animator_) animator_->Collapse();
}

void DialogImageWidget::Close() {
    if (animator_) animator_->Collapse();
    if (auto* b = bounceScaleAnimation.get()) b->AnimateOut();
}

// The zoom is stopped before the spacer goes, because a running step would still set the spacer's
// height.
void DialogImageWidget::OnDestroy() {
    if (animator_) animator_->Terminate();
    if (spacer_) spacer_->Destroy();
}

// ---- the view ------------------------------------------------------------------------------------------

DialogView::DialogView(const DialogView& other)
    : CanvasView(other), content(other.content), dialogMessageWidgetLeft(other.dialogMessageWidgetLeft),
      dialogMessageWidgetRight(other.dialogMessageWidgetRight), dialogImageWidget(other.dialogImageWidget),
      dialogNarrationWidget(other.dialogNarrationWidget), bgFadeAnimation(other.bgFadeAnimation),
      initialDelay(other.initialDelay), skipButton(other.skipButton), nextStepButton(other.nextStepButton),
      tapAnywhereGroup(other.tapAnywhereGroup), tapAnywhereFadeDuration(other.tapAnywhereFadeDuration),
      scrollRect(other.scrollRect) {}

void DialogView::Awake() {
    if (auto* b = nextStepButton.get())
        subscriptions_.push_back(b->onClick().AddListener([this] {
            // The click event carries no position here, so the pointer is read at the moment of
            // the click.
            const Vector3 p = Engine::Input::mousePosition();
            SetupNextStep({p.x, p.y});
        }));
    if (auto* b = skipButton.get())
        subscriptions_.push_back(b->onClick().AddListener([this] { Close(true); }));
}

void DialogView::OnDestroy() {
    // Dropped first, because the handlers capture this view and must not be called while it is
    // being taken down.
    subscriptions_.clear();
    fiber_->Terminate();
    scrollFiber_->Terminate();
    closingFiber_->Terminate();
    tapAnywhereFadeFiber_->Terminate();
}

void DialogView::Initialize(Data data) {
    data_ = std::move(data);
    if (auto* fade = bgFadeAnimation.get()) {
        // Initialize records the background's alpha, so it has to run before FadeIn starts to
        // change it.
        fade->Initialize();
        fade->FadeIn();
    }
    // Set to 0 before the fade begins, since FadeTapAnywhere starts from whatever alpha the group
    // has.
    if (auto* group = tapAnywhereGroup.get()) group->SetAlpha(0);
    tapAnywhereFadeFiber_->Start(FadeTapAnywhere(1));
    fiber_->Start(FirstStep());
}

// The delay runs on the same fiber as the steps, so SetupNextStep sees it as busy and ignores taps
// until the first step is up.
Routine DialogView::FirstStep() {
    co_yield FiberHelper::Wait(initialDelay);
    co_yield NextStep();
}

// A null dialog counts as one without steps: the first step only scrolls, and the next tap closes
// the view.
static int StepCount(const std::shared_ptr<const Dialog>& dialog) {
    return dialog ? static_cast<int>(dialog->DialogSteps.size()) : 0;
}

// The pictures are asked first, even while a step is loading, so that zooming does not depend on
// the state of the dialog.
void DialogView::SetupNextStep(Vector2 screenPoint) {
    for (auto* widget : stepWidgets_)
        if (auto* picture = dynamic_cast<DialogImageWidget*>(widget))
            if (picture->TryHandleBannerClick(screenPoint)) return;
    // A fiber that is still running means that a step is being loaded or set up; starting another
    // one now would handle the same index twice.
    if (isClosing_ || !fiber_->IsTerminated()) return;
    // Only the newest widget is looked at. A tap that reveals text too faint to read stops here,
    // while one on readable text goes on to the next step.
    if (!stepWidgets_.empty())
        if (auto* message = dynamic_cast<DialogMessageWidget*>(stepWidgets_.back()))
            if (message->IsAppearing() && message->TrySkipAppearAnimation()) return;
    // The index names the next step to show. After the third of three steps it is 3, so the last
    // message stays until one more tap closes the view.
    if (currentStepIndex_ >= StepCount(data_.dialog)) {
        Close(false);
        return;
    }
    fiber_->Start(NextStep());
}

Routine DialogView::NextStep() {
    // Checked here too, because FirstStep and the handler for a collapsed picture get here without
    // the check in SetupNextStep.
    if (currentStepIndex_ >= StepCount(data_.dialog)) {
        AdjustScroll();
        co_return;
    }
    // Holds a shared pointer of its own, which keeps the step alive while its assets load.
    auto step = data_.dialog->DialogSteps[static_cast<std::size_t>(currentStepIndex_)];
    if (!stepWidgets_.empty()) stepWidgets_.back()->OnStepLeft();
    co_yield SetupStep(step);
    AdjustScroll();
    // Raised only after SetupStep has finished, which passes the index on to the message widget
    // for its depth offset. If the fiber is ended during a load, the step does not count as shown.
    ++currentStepIndex_;
}

// Brings the newest step into view, also after the player dragged the column away.
void DialogView::AdjustScroll() {
    scrollFiber_->Start(ScrollToBottom());
}

Routine DialogView::ScrollToBottom() {
    Engine::UI::ScrollRect* scroll = scrollRect.get();
    if (scroll == nullptr) co_return;
    // Position 0 is the bottom of the column. Ending the scroll early still lands there, and the
    // layout is refreshed first, as the column's height may have changed since the start.
    co_yield Fiber::OnExit{[this] {
        Engine::UI::Canvas::ForceUpdateCanvases();
        if (auto* live = scrollRect.get()) live->SetVerticalNormalizedPosition(0);
    }};
    // The new widget has just changed the column's height; without a fresh layout the start
    // position would belong to the old one.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const float p0 = scroll->verticalNormalizedPosition();
    co_yield FiberAnimation::Animate(
        scrollAdjustDuration, scrollAdjustCurve,
        [this, p0](float f) {
            // Moves from the start position down to 0: from 0.4, f = 0.5 gives 0.2. The scroll
            // rect is looked up again each time in case it has gone during the animation.
            if (auto* live = scrollRect.get()) live->SetVerticalNormalizedPosition(p0 - p0 * f);
        },
        false);
    if (auto* live = scrollRect.get()) live->SetVerticalNormalizedPosition(0);
}

Engine::GameObject* DialogView::AddWidget(const Engine::Ref<Engine::GameObject>& widgetTemplate) {
    // Falls back to the view itself when no content column is assigned.
    auto* parent = content.get() ? content->transform() : transform();
    if (!widgetTemplate.get()) return nullptr;
    auto* widget = Engine::Object::Instantiate(*widgetTemplate, parent);
    if (widget) {
        // The templates are kept switched off, so a copy is inactive until it is turned on here.
        // It then takes over its parent's layer along with all its children, so it is drawn with
        // the column.
        widget->SetActive(true);
        SetLayerOfTree(*widget, parent->gameObject()->layer());
    }
    return widget;
}

Routine DialogView::SetupStep(std::shared_ptr<const StoryDialog::DialogStep> step) {
    // The concrete type of the step picks the branch. A step of a type not listed here adds no
    // widget, but NextStep still counts it and the dialog can go on.
    if (auto message = std::dynamic_pointer_cast<const DialogMessage>(step)) {
        auto result =
            std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<StoryDialogCharacterAsset>>>();
        if (data_.dialogCharacterAssetLoader)
            co_yield data_.dialogCharacterAssetLoader->Load(message->Character, result);
        if (!result->value)
            Engine::Debug::LogError("DialogView: no character asset for \"" + message->Character + "\"");
        // The widget is added only after the load has ended, so no empty bubble stands in the
        // column while waiting.
        auto* object = AddWidget(message->IsRightSide ? dialogMessageWidgetRight : dialogMessageWidgetLeft);
        if (auto* widget = object ? object->GetComponent<DialogMessageWidget>() : nullptr) {
            stepWidgets_.push_back(widget);
            widget->Initialize({message, currentStepIndex_, result->value});
        }
    } else if (auto picture = std::dynamic_pointer_cast<const StoryDialog::DialogImage>(step)) {
        auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::Texture2D>>>();
        // Without a loader, or when nothing was loaded, the texture is null and the widget keeps
        // the picture set in its template.
        if (data_.dialogImageLoader) co_yield data_.dialogImageLoader->Load(picture->ImageName, result);
        auto* object = AddWidget(dialogImageWidget);
        if (auto* widget = object ? object->GetComponent<DialogImageWidget>() : nullptr) {
            stepWidgets_.push_back(widget);
            widget->Initialize({result->value});
            // The captured widget is only compared with the newest one and never used otherwise.
            // The fiber test keeps this from starting a step while another is being set up.
            subscriptions_.push_back(widget->Collapsed().Subscribe([this, widget] {
                // Closing the newest picture's zoom moves the dialog on, as a tap would.
                if (!isClosing_ && !stepWidgets_.empty() && stepWidgets_.back() == widget &&
                    fiber_->IsTerminated())
                    fiber_->Start(NextStep());
            }));
        }
    } else if (auto narration = std::dynamic_pointer_cast<const StoryDialog::DialogNarration>(step)) {
        auto* object = AddWidget(dialogNarrationWidget);
        if (auto* widget = object ? object->GetComponent<DialogNarrationWidget>() : nullptr) {
            stepWidgets_.push_back(widget);
            widget->Initialize(narration->Text);
        }
    }
}

void DialogView::OnScrollDragStarted() {
    for (auto* widget : stepWidgets_)
        if (auto* picture = dynamic_cast<DialogImageWidget*>(widget)) picture->OnScrollDragStarted();
}

void DialogView::Close(bool isSkip) {
    // Lets only the first call through, since the skip button and the last tap can both ask for
    // closing.
    if (isClosing_) return;
    isClosing_ = true;
    // Ends a step that is still waiting for its assets. The load itself goes on inside
    // PendingLoads, is marked late when Closing unloads, and releases its result at the end.
    fiber_->Terminate();
    if (auto* b = nextStepButton.get()) b->gameObject()->SetActive(false);
    if (auto* b = skipButton.get()) b->gameObject()->SetActive(false);
    tapAnywhereFadeFiber_->Start(FadeTapAnywhere(0));
    for (auto* widget : stepWidgets_)
        widget->Close();
    // Runs on a fiber of its own, apart from the step fiber that was ended above.
    closingFiber_->Start(Closing(isSkip));
}

Routine DialogView::Closing(bool isSkip) {
    if (auto* fade = bgFadeAnimation.get()) {
        // After a skip the background's fade is started but not waited for, so the view closes
        // sooner; otherwise unloading begins only when the fade is done.
        if (isSkip)
            fade->FadeOut();
        else
            co_yield fade->FadeOutRoutine();
    }
    if (data_.dialogImageLoader) co_yield data_.dialogImageLoader->ReleaseAndUnloadAllAssets();
    if (data_.dialogCharacterAssetLoader)
        co_yield data_.dialogCharacterAssetLoader->ReleaseAndUnloadAllAssets();
    // Comes last: it sets the flag that ShowView is waiting for, after which the view is hidden
    // and dropped.
    if (data_.close) data_.close();
}

Routine DialogView::FadeTapAnywhere(float targetAlpha) {
    auto* group = tapAnywhereGroup.get();
    if (!group) co_return;
    // Starts from the current alpha, so a close during the fade-in continues without a jump: from
    // 0.4 towards 0, t = 0.5 gives 0.2.
    const float a0 = group->alpha();
    const float duration = tapAnywhereFadeDuration;
    co_yield FiberAnimation::Animate(
        duration, std::nullopt,
        [group, a0, targetAlpha](float t) {
            group->SetAlpha(a0 + std::clamp(t, 0.0f, 1.0f) * (targetAlpha - a0));
        },
        false);
}

// ---- presenter and composition ------------------------------------------------------------------------

std::shared_ptr<DialogView> AssetModel::CreateDialogView() {
    // Can be called for each view, as it registers only what is not there yet. It has to come
    // before the instantiation, which finds the template by its path.
    RegisterDialogViewTemplates();
    auto* instance = Engine::Object::Instantiate(DialogView::TemplatePath);
    auto* view = instance ? instance->GetComponent<DialogView>() : nullptr;
    return KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view);
}

Routine AssetModel::CreateDialogViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<DialogView>>> result) {
    co_yield nullptr; // the built-in template loads in a frame
    result->value = CreateDialogView();
}

Routine DialogViewController::ShowView(std::shared_ptr<const Dialog> dialog) {
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<DialogView>>>();
    co_yield assets_->CreateDialogViewAsync(box);
    view_ = box->value;
    // Without a view the routine simply ends, and the presenter goes on as if the dialog were
    // over.
    if (!view_) co_return;
    co_yield viewPresenter_->Show(view_);
    // Shared and on the heap, because the view keeps the callback and could still hold it after
    // this routine's frame is gone.
    auto closed = std::make_shared<bool>(false);
    // Called only after Show has finished, so the opening delay and the first step do not run
    // while the view is still being presented.
    view_->Initialize({std::move(dialog), [closed] { *closed = true; }, characters_, images_});
    while (!*closed)
        co_yield nullptr;
    co_yield viewPresenter_->Hide(view_); // only once the view has finished closing
    view_ = nullptr;
}

Routine DialogPresenter::Present(std::shared_ptr<const Dialog> dialog) {
    // Held in a member while the dialog runs, because ShowView uses the controller's members and
    // the controller must not be destroyed before it returns. Each dialog gets a new controller.
    current_ = factory_();
    co_yield current_->ShowView(std::move(dialog));
    current_ = nullptr;
}

StoryDialogViewSystemComposer::StoryDialogViewSystemComposer(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Story::IStoryContentManifestFacade> storyContentManifestFacade,
    std::shared_ptr<StoryBackground::IStoryBackgroundAssetDelivery> assetDelivery,
    std::shared_ptr<StoryDialog::IDialogImageLoader> dialogImageLoader,
    std::shared_ptr<StoryDialog::IDialogPresenterRegistry> dialogPresenterRegistry) {
    // The asset model and both loaders are made once and captured by the factory, so successive
    // dialogs share them; only the controller is new each time.
    auto assets = std::make_shared<AssetModel>();
    auto database = storyContentManifestFacade->CreateDatabaseGetter<StoryDialogCharacterDatabase>(
        std::string(StoryDialog::StoryDialogConstants::ASSET_PATH) +
        StoryDialog::StoryDialogConstants::CHARACTER_DATABASE_PATH_EXTENSION);
    auto policy = std::make_shared<DialogCharacterAssetDeliveryPolicy>(
        database,
        KorvaneModules::StreamingMode::StreamingModeEditorStrategy::Current()->CreateAssetLocationFactory());
    auto characters = std::make_shared<DialogCharacterAssetLoader>(assetDelivery->CreateAssetLoader(policy));
    auto images = std::make_shared<GuardedDialogImageLoader>(std::move(dialogImageLoader));
    auto factory = [assets, viewPresenter, characters, images] {
        return std::make_shared<DialogViewController>(assets, viewPresenter, characters, images);
    };
    dialogPresenterRegistry->RegisterPresenter(std::make_shared<DialogPresenter>(factory));
    // The facade gets the same character loader as the dialogs, so both work on one set of loaded
    // characters and pending loads.
    storyDialogViewFacade = std::make_shared<StoryDialogViewFacade>(characters);
}

} // namespace Client::StoryDialogView

// ---- placeholder templates ------------------------------------------------------------------------

namespace Client::StoryDialogView {
namespace {
using namespace Client::ViewTemplates;
const Color Ink(0.12f, 0.12f, 0.16f, 1);

// Each step widget is a template of its own, so a copy is rebuilt whole and its references
// point into the copy, not into the view's hidden originals.
constexpr const char* MessageLeftPath = "DialogView/MessageLeft";
constexpr const char* MessageRightPath = "DialogView/MessageRight";
constexpr const char* PicturePath = "DialogView/Picture";
constexpr const char* NarrationPath = "DialogView/Narration";

void BuildMessageTemplate(Engine::GameObject& rootObject, bool rightSide) {
    Engine::GameObject* root = &rootObject;
    Place(*root, {0, 1}, {1, 1}, {0, 300});
    // Left inactive so that it does not show or run as a template; AddWidget switches the copy on.
    root->SetActive(false);
    auto* widget = root->AddComponent<DialogMessageWidget>();
    auto* animator = root->AddComponent<DialogMessageAnimator>();
    widget->animator = animator;
    // Left and right messages share this builder. The value anchors the character to its side of
    // the row, and the sign of the offsets mirrors the rest.
    const float side = rightSide ? 1.0f : 0.0f;
    Engine::GameObject* character =
        Child(*root, "Character", {side, 0.5f}, {side, 0.5f}, {220, 220}, {rightSide ? -140.0f : 140.0f, 0});
    widget->characterContainer = character->GetComponent<Engine::UI::RectTransform>();
    // The speaker's pictures take no taps: a tap on them is the dialog's "tap anywhere".
    auto* picture = Child(*character, "Picture", {0, 0}, {1, 1})->AddComponent<Engine::UI::RawImage>();
    picture->SetRaycastTarget(false);
    widget->characterImage = picture;
    auto* porthole = Child(*character, "Porthole", {0, 0}, {1, 1});
    auto* renderer = porthole->AddComponent<PortholeCharacterRenderer>();
    renderer->image = porthole->AddComponent<Engine::UI::RawImage>();
    renderer->image->SetRaycastTarget(false);
    widget->portholeCharacterRenderer = renderer;
    animator->characterBounceScaleAnimation = character->AddComponent<BounceScaleAnimation>();
    animator->characterPivot = character;
    // Lies 300 units beyond the edge on the speaker's side, so the character slides out of the row
    // when the message is hidden.
    animator->hidePivot =
        Child(*root, "HidePivot", {side, 0.5f}, {side, 0.5f}, {0, 0}, {rightSide ? 300.0f : -300.0f, 0});
    // Both variants are 0.7 of the row wide: 0.27 to 0.97 beside a speaker on the left, and 0.03
    // to 0.73 beside one on the right.
    Engine::GameObject* bubbleObject =
        Child(*root, "Bubble", {rightSide ? 0.03f : 0.27f, 0.08f}, {rightSide ? 0.73f : 0.97f, 0.92f});
    widget->bubble = bubbleObject->GetComponent<Engine::UI::RectTransform>();
    animator->bubblePivot = bubbleObject;
    auto* face = Panel(*Child(*bubbleObject, "Speech", {0, 0}, {1, 1}), Color(1, 1, 1, 1));
    auto* thought = Panel(*Child(*bubbleObject, "Thought", {0, 0}, {1, 1}), Color(0.9f, 0.93f, 1, 1));
    // Type 0 is the speech face and also the fallback in SetupBubbleType; type 1 is the thought
    // face. Their decoration width of 0 leaves the bubble's size and place unchanged.
    widget->bubbleTypeElements = {{0, {face->gameObject()}, 0}, {1, {thought->gameObject()}, 0}};
    auto* stripe = Panel(*Child(*bubbleObject, "Tint", {0, 0.82f}, {1, 1}), Color(1, 1, 1, 1));
    // The name plate is gradient-mapped: it shades from dark to the speaker's colour.
    auto* plateObject = Child(*bubbleObject, "NamePlate", {0.03f, 0.83f}, {0.5f, 0.99f});
    auto* plate = plateObject->AddComponent<KorvaneModules::KorvaneUI::LumaImage>();
    plate->SetRaycastTarget(false);
    // The stripe is a plain panel and gets the flat colour, while the plate is a LumaImage and
    // gets a gradient.
    widget->imagesToColor = {stripe, plate};
    widget->name = Label(*Child(*bubbleObject, "Name", {0.05f, 0.8f}, {0.95f, 1}), "Label", "", 34, Ink);
    widget->text = Label(*Child(*bubbleObject, "Text", {0.05f, 0.05f}, {0.95f, 0.78f}), "Label", "", 38, Ink);
    // The animator fades the same label that the widget fills, and reads its alpha to decide
    // whether a tap only skips the appearance.
    animator->text = widget->text;
}

void BuildPictureTemplate(Engine::GameObject& picture) {
    Place(picture, {0, 1}, {1, 1}, {0, 480});
    picture.SetActive(false);
    auto* pictureWidget = picture.AddComponent<DialogImageWidget>();
    pictureWidget->bounceScaleAnimation = picture.AddComponent<BounceScaleAnimation>();
    pictureWidget->image = Child(picture, "Image", {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 460})
                               ->AddComponent<Engine::UI::RawImage>();
    // A tap on the picture is the dialog's tap: it falls through to the screen-wide next-step button,
    // which offers it to the picture first.
    pictureWidget->image->SetRaycastTarget(false);
    // The masks only feed the picture's clip material: they draw nothing themselves.
    for (auto [name, slot] : {std::pair{"MaskTop", &pictureWidget->maskTop},
                              std::pair{"MaskBottom", &pictureWidget->maskBottom}}) {
        Engine::GameObject* mask = Child(picture, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
        Panel(*mask, Color(1, 1, 1, 0));
        *slot = mask->GetComponent<Engine::UI::RectTransform>();
    }
    pictureWidget->borderTop =
        Child(picture, "BorderTop", {0.5f, 0.5f}, {0.5f, 0.5f})->GetComponent<Engine::UI::RectTransform>();
    pictureWidget->borderBottom =
        Child(picture, "BorderBottom", {0.5f, 0.5f}, {0.5f, 0.5f})->GetComponent<Engine::UI::RectTransform>();
}

void BuildNarrationTemplate(Engine::GameObject& narration) {
    Place(narration, {0, 1}, {1, 1}, {0, 140});
    narration.SetActive(false);
    Panel(narration, Color(0.08f, 0.08f, 0.12f, 0.85f));
    auto* narrationWidget = narration.AddComponent<DialogNarrationWidget>();
    narrationWidget->bounceScaleAnimation = narration.AddComponent<BounceScaleAnimation>();
    narrationWidget->text = Label(narration, "Label", "", 40, Color(1, 1, 1, 1));
}

void BuildDialogView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    auto* view = root.AddComponent<DialogView>();
    // The alpha of 0.6 is the level that the fade-in ends at, since ImageFadeAnimation remembers
    // it as the image's full strength.
    auto* dim = Panel(*Child(root, "Background", {0, 0}, {1, 1}), Color(0, 0, 0, 0.6f));
    auto* fade = dim->gameObject()->AddComponent<ImageFadeAnimation>();
    fade->image = dim;
    view->bgFadeAnimation = fade;
    Engine::GameObject* next = Child(root, "NextStep", {0, 0}, {1, 1});
    // Invisible but still a raycast target, which makes the whole screen react to a tap.
    Panel(*next, Color(0, 0, 0, 0))->SetRaycastTarget(true);
    view->nextStepButton = next->AddComponent<Engine::UI::Button>();
    Engine::GameObject* scroll = Child(root, "Scroll", {0, 0.14f}, {1, 0.92f});
    auto* scrollRect = scroll->AddComponent<Engine::UI::ScrollRect>();
    scrollRect->SetHorizontal(false);
    scrollRect->SetMovementType(Engine::UI::ScrollRect::MovementType::Unrestricted);
    // The column grows up from the bottom as steps come; the older ones scroll out under the
    // viewport's top edge, which cuts them off there.
    Engine::GameObject* viewport = Child(*scroll, "Viewport", {0, 0}, {1, 1});
    viewport->AddComponent<Engine::UI::RectMask2D>();
    scrollRect->SetViewport(viewport->GetComponent<Engine::UI::RectTransform>());
    view->scrollRect = scrollRect;
    Engine::GameObject* column = Child(*viewport, "Column", {0, 0}, {1, 0});
    auto* columnRect = column->GetComponent<Engine::UI::RectTransform>();
    // With the pivot at the bottom, the lower edge stays in place when the size fitter changes the
    // height, so new steps push the older ones up.
    columnRect->SetPivot({0.5f, 0});
    scrollRect->SetContent(columnRect);
    auto* layout = column->AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout->childAlignment = Engine::UI::TextAnchor::LowerCenter;
    // Keeps the widgets at their own heights instead of stretching them to fill the column.
    layout->childForceExpandHeight = false;
    layout->spacing = 16;
    column->AddComponent<Engine::UI::ContentSizeFitter>()->verticalFit =
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
    view->content = columnRect;
    Engine::GameObject* templates = Child(root, "Templates", {0, 0}, {1, 1});
    // The inactive parent keeps the step templates out of sight whatever their own state is.
    templates->SetActive(false);
    // These four paths are registered separately, and RegisterDialogViewTemplates does so before
    // this builder can run through it.
    view->dialogMessageWidgetLeft = Engine::Object::Instantiate(MessageLeftPath, templates->transform());
    view->dialogMessageWidgetRight = Engine::Object::Instantiate(MessageRightPath, templates->transform());
    view->dialogImageWidget = Engine::Object::Instantiate(PicturePath, templates->transform());
    view->dialogNarrationWidget = Engine::Object::Instantiate(NarrationPath, templates->transform());
    // A dark face under the white label, readable over the dimmed map and over a white bubble, and
    // clear of the notch.
    auto skip = Button(root, "Skip", {220, 90}, {400, -120}, 1.0f, Color(0.16f, 0.18f, 0.26f, 0.92f), "Skip");
    view->skipButton = skip.button;
    Engine::GameObject* hint = Child(root, "TapAnywhere", {0, 0.04f}, {1, 0.1f});
    // The whole hint fades through this group, which FadeTapAnywhere drives when the dialog opens
    // and closes.
    view->tapAnywhereGroup = hint->AddComponent<Engine::UI::CanvasGroup>();
    Label(*hint, "Label", "Tap anywhere to continue", 36, Color(1, 1, 1, 1));
}
} // namespace

void RegisterDialogViewTemplates() {
    // The step widgets are copied from the view's own templates, so their components must copy.
    if (!Engine::ComponentTypes::Contains("Client.StoryDialogView.DialogMessageWidget")) {
        Engine::ComponentTypes::Register<BounceScaleAnimation>("Client.StoryDialogView.BounceScaleAnimation");
        Engine::ComponentTypes::Register<DialogMessageAnimator>(
            "Client.StoryDialogView.DialogMessageAnimator");
        Engine::ComponentTypes::Register<ImageFadeAnimation>("Client.StoryDialogView.ImageFadeAnimation");
        Engine::ComponentTypes::Register<StoryDialogCharacterAsset>(
            "Client.StoryDialogView.StoryDialogCharacterAsset");
        Engine::ComponentTypes::Register<PortholeCharacter>("Client.StoryDialogView.PortholeCharacter");
        Engine::ComponentTypes::Register<CharacterAnimator>("Client.StoryDialogView.CharacterAnimator");
        Engine::ComponentTypes::Register<PortholeCharacterRenderer>(
            "Client.StoryDialogView.PortholeCharacterRenderer");
        Engine::ComponentTypes::Register<LateLayerSetter>("Client.StoryDialogView.LateLayerSetter");
        Engine::ComponentTypes::Register<DialogMessageWidget>("Client.StoryDialogView.DialogMessageWidget");
        Engine::ComponentTypes::Register<DialogNarrationWidget>(
            "Client.StoryDialogView.DialogNarrationWidget");
        Engine::ComponentTypes::Register<DialogImageWidget>("Client.StoryDialogView.DialogImageWidget");
        Engine::ComponentTypes::Register<DialogMediaEdgeGraphic>(
            "Client.StoryDialogView.DialogMediaEdgeGraphic");
        Engine::ComponentTypes::Register<DialogMediaClipController>(
            "Client.StoryDialogView.DialogMediaClipController");
        Engine::ComponentTypes::Register<DialogView>("Client.StoryDialogView.DialogView");
    }
    // An entry that already exists under the path is kept, so a template registered earlier takes
    // the place of the built-in one.
    Engine::ObjectTemplates::RegisterIfAbsent(
        MessageLeftPath, [](Engine::GameObject& root) { BuildMessageTemplate(root, false); });
    Engine::ObjectTemplates::RegisterIfAbsent(
        MessageRightPath, [](Engine::GameObject& root) { BuildMessageTemplate(root, true); });
    Engine::ObjectTemplates::RegisterIfAbsent(PicturePath, &BuildPictureTemplate);
    Engine::ObjectTemplates::RegisterIfAbsent(NarrationPath, &BuildNarrationTemplate);
    if (!Engine::ObjectTemplates::Contains(DialogView::TemplatePath))
        Engine::ObjectTemplates::Register(DialogView::TemplatePath, &BuildDialogView);
}

void RegisterStoryDialogViewTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    namespace SC = KorvaneModules::SystemComposition;
    // The constructor's types and the parameter names below must follow the order of the
    // composer's real constructor, as the names are matched to the types by position.
    auto package = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IStoryDialogViewFacade>("KorvaneModules.StoryDialog.IStoryDialogViewFacade");
    package.Class<StoryDialogViewSystemComposer>("KorvaneModules.StoryDialog.StoryDialogViewSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Story::IStoryContentManifestFacade>,
                     std::shared_ptr<StoryBackground::IStoryBackgroundAssetDelivery>,
                     std::shared_ptr<StoryDialog::IDialogImageLoader>,
                     std::shared_ptr<StoryDialog::IDialogPresenterRegistry>>(
            {.Parameters = {"viewPresenter", "storyContentManifestFacade", "assetDelivery",
                            "dialogImageLoader", "dialogPresenterRegistry"}})
        .Field("storyDialogViewFacade", &StoryDialogViewSystemComposer::storyDialogViewFacade);
}

} // namespace Client::StoryDialogView
