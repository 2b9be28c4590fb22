#include "ui/tweener_collection/TweenerCollection.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Quaternion.h"

#include <algorithm>

namespace KorvaneModules::Tweening {

void TweenerCollection::Play() {
    // Equal delays may change places: only the delay order is promised.
    std::sort(tweenerEntries.begin(), tweenerEntries.end(),
              [](const TweenerEntry& a, const TweenerEntry& b) { return a.delay < b.delay; });
    fiber_->Start(Run());
}

void TweenerCollection::Reset() {
    fiber_->Terminate();
    for (const TweenerEntry& entry : tweenerEntries)
        if (Tweener* tweener = entry.GetTweener()) tweener->Reset();
}

void TweenerCollection::Update() {
    if (!fiber_->IsTerminated()) fiber_->Step();
}

void TweenerCollection::OnDestroy() {
    fiber_->Terminate();
}

Fibers::Routine TweenerCollection::Run() {
    float clock = 0.0f;
    // Indexing, not iterators: a Play from a tween's callback re-sorts the list under this run.
    for (std::size_t i = 0; i < tweenerEntries.size(); ++i) {
        while (clock < tweenerEntries[i].delay) {
            clock += Engine::Time::deltaTime();
            co_yield nullptr;
            if (i >= tweenerEntries.size()) co_return;
        }
        if (Tweener* tweener = tweenerEntries[i].GetTweener()) tweener->Play();
    }
}

} // namespace KorvaneModules::Tweening

namespace Code::UI {

void UIRotator::Update() {
    Engine::Transform* own = transform();
    own->SetLocalRotation(own->localRotation() * Engine::Quaternion::Euler(0.0f, 0.0f, rotateSpeed));
}

} // namespace Code::UI
