#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

namespace BoardEngine {

class AdjacentSwitchCollectableState;

// The bird on its perch: shown on the perch that holds the cluster's collectable and on no other,
// following it as it hops. The perch's own animations draw no bird of their own.
class VisualPerchedBird final : public VisualComponent {
public:
    VisualPerchedBird() = default;
    VisualPerchedBird(const VisualPerchedBird& other) : VisualComponent(other), bird(other.bird) {}

    Engine::Ref<Engine::GameObject> bird;

protected:
    void OnInitialized() override;

private:
    void Show(const AdjacentSwitchCollectableState& state);
};

} // namespace BoardEngine
