#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <vector>

namespace KorvaneModules::Tweening {

enum class PlayType { Single = 0, Loop = 1, PingPong = 2 };

// One property of one target moved along a curve within the track's window of the tweener's
// timeline. The track steps its own Manual fiber every rendered frame, in game time.
class TweenerTrack : public Engine::ScriptBehaviour {
public:
    // Template settings.
    Engine::AnimationCurve animationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float startTime = 0.0f;
    float endTime = 1.0f;

    float StartTime() const { return startTime; }
    float EndTime() const { return endTime; }

    // Captures the target's current value as the start or end value.
    virtual void SetStart() = 0;
    virtual void SetEnd() = 0;
    virtual void Lerp(float progress) = 0;

    void SetStartInternal() { SetStart(); }
    void SetEndInternal() { SetEnd(); }
    float EvaluateCurve(float progress) const { return animationCurve.Evaluate(progress); }

    void Initialize(float globalEndTime);
    // The pose at `progress` of the whole timeline; tracks whose window misses it stay as they are.
    void Show(float progress);
    void Play(bool playReverse);
    void Reset();
    bool IsRunning() const { return !fiber_->IsTerminated(); }

protected:
    TweenerTrack() = default;
    TweenerTrack(const TweenerTrack& other);

    void Update() override;
    void OnDestroy() override;

private:
    Fibers::Routine PlayRoutine(bool playReverse);

    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    float globalEndTime_ = 0.0f;
};

// The four transform tracks share one form: a target and a start and end vector.
class TransformTweenerTrack : public TweenerTrack {
public:
    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 start;
    Engine::Vector3 end;

protected:
    TransformTweenerTrack() = default;
    TransformTweenerTrack(const TransformTweenerTrack&) = default;
    Engine::Vector3 Value(float progress) const { return start + (end - start) * progress; }
};

class TransformPositionTweenerTrack final : public TransformTweenerTrack {
public:
    static constexpr const char* MenuName = "Transform/Position";
    TransformPositionTweenerTrack() = default;
    TransformPositionTweenerTrack(const TransformPositionTweenerTrack&) = default;
    void SetStart() override;
    void SetEnd() override;
    void Lerp(float progress) override;
};

class TransformLocalPositionTweenerTrack final : public TransformTweenerTrack {
public:
    static constexpr const char* MenuName = "Transform/Local Position";
    TransformLocalPositionTweenerTrack() = default;
    TransformLocalPositionTweenerTrack(const TransformLocalPositionTweenerTrack&) = default;
    void SetStart() override;
    void SetEnd() override;
    void Lerp(float progress) override;
};

class TransformScaleTweenerTrack final : public TransformTweenerTrack {
public:
    static constexpr const char* MenuName = "Transform/Scale";
    TransformScaleTweenerTrack() = default;
    TransformScaleTweenerTrack(const TransformScaleTweenerTrack&) = default;
    void SetStart() override;
    void SetEnd() override;
    void Lerp(float progress) override;
};

// Euler angles in degrees, each captured in 0 to 360 and interpolated per axis.
class TransformEulerRotationTweenerTrack final : public TransformTweenerTrack {
public:
    static constexpr const char* MenuName = "Transform/Euler Rotation";
    TransformEulerRotationTweenerTrack() = default;
    TransformEulerRotationTweenerTrack(const TransformEulerRotationTweenerTrack&) = default;
    void SetStart() override;
    void SetEnd() override;
    void SetEnd(Engine::Vector3 angles) { end = angles; }
    void Lerp(float progress) override;
};

// Plays its tracks together, forward or backward, once, in a loop or back and forth.
class Tweener final : public Engine::ScriptBehaviour {
public:
    Tweener() = default;
    Tweener(const Tweener& other);

    // Template settings.
    std::vector<Engine::Ref<TweenerTrack>> tweenerTracks;
    bool allowPlayingWhileBusy = false;
    bool playOnAwake = false;

    float EndTime() const { return endTime_; }
    bool IsPlaying() const { return isPlaying_; }
    bool CanStartPlaying() const { return !isPlaying_ || allowPlayingWhileBusy; }
    PlayType GetPlayType() const { return playType_; }
    // Takes effect at the end of the running pass.
    void SetPlayType(PlayType playType) { playType_ = playType; }

    // While playing and not allowed to restart, nothing happens and the callback is dropped.
    void Play(std::function<void()> callback = nullptr);
    void PlayReverse(std::function<void()> callback = nullptr);
    // Stops everything and shows the pose at time 0; the stored callback is not invoked.
    void Reset();

    template <class T> T* GetTrack() const {
        for (const auto& track : tweenerTracks)
            if (auto* typed = dynamic_cast<T*>(track.get())) return typed;
        return nullptr;
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartPlaying(bool playReverse);
    Fibers::Routine WaitForEnd(bool playReverse);

    PlayType playType_ = PlayType::Single;
    float endTime_ = 0.0f;
    bool isPlaying_ = false;
    std::unique_ptr<Fibers::FiberRunner> fiberRunner_ =
        std::make_unique<Fibers::FiberRunner>(Fibers::FiberBucket::Manual);
    std::function<void()> callback_;
};

} // namespace KorvaneModules::Tweening
