#pragma once

#include "game/menu_audio/MenuSoundDefinitions.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::ViewFramework {
class IView;
}

namespace Client::MenuAudio {

// Where the menus' sound triggers are placed: every button of a shown view gets a button-sound
// trigger of the category its name tells, and a shown dialog a view-sound trigger for as long as
// it is shown, so it sounds as it opens and as it closes.
class MenuSoundTriggerPlacement final {
public:
    explicit MenuSoundTriggerPlacement(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter);
    ~MenuSoundTriggerPlacement();
    MenuSoundTriggerPlacement(const MenuSoundTriggerPlacement&) = delete;
    MenuSoundTriggerPlacement& operator=(const MenuSoundTriggerPlacement&) = delete;

    // A close button goes back, a buy button buys; any other button is a plain click.
    static ButtonSound SoundOfButton(const std::string& objectName);

private:
    void Shown(KorvaneModules::ViewFramework::IView* view);
    void Hidden(KorvaneModules::ViewFramework::IView* view);
    // Buttons that came into the shown views since they were shown get theirs too.
    void PlaceButtonTriggers();

    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    std::vector<Engine::Ref<Engine::GameObject>> shown_;
    // The content rebuilt under a shown view: its new buttons are dressed as they come.
    struct Rebuilding {
        Engine::Ref<Engine::GameObject> view;
        Engine::Subscription rebuilt;
    };
    std::vector<Rebuilding> rebuilding_;
    Engine::Subscription shownSubscription_;
    Engine::Subscription hiddenSubscription_;
};

} // namespace Client::MenuAudio
