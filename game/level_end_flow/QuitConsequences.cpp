#include "game/level_end_flow/QuitConsequences.h"

#include "liveops/consequences/Consequences.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::LevelEndFlow {

namespace {

class Showing final : public IQuitConsequenceShowing {
public:
    Showing(LevelEndConsequences consequences, std::shared_ptr<IConsequencesPopulator> populator,
            std::shared_ptr<ILevelEndConsequenceReporter> reporter)
        : consequences_(std::move(consequences)), populator_(std::move(populator)),
          reporter_(std::move(reporter)) {}

    // A display without its own consequences row gets one, with a line for the loss message.
    void Populate(Engine::Transform& display) override {
        Engine::GameObject* object = display.gameObject();
        auto* row = object->GetComponent<ConsequencesDisplay>();
        if (row == nullptr) {
            row = object->AddComponent<ConsequencesDisplay>();
            row->consequencesNode = object;
            row->consequenceText =
                ViewTemplates::Label(*object, "ConsequenceText", "", 44, Engine::Color(0.3f, 0.2f, 0.15f));
        }
        populator_->Populate(*row, consequences_);
    }
    void ReportShown() override { reporter_->ReportShown(consequences_); }
    void ReportDismissed() override { reporter_->ReportDismissed(consequences_); }

private:
    LevelEndConsequences consequences_;
    std::shared_ptr<IConsequencesPopulator> populator_;
    std::shared_ptr<ILevelEndConsequenceReporter> reporter_;
};

} // namespace

bool LevelEndQuitConsequences::ShouldShowInteractiveConsequences() {
    return state_ != nullptr && state_->ShouldShowInteractiveConsequences();
}

std::shared_ptr<IQuitConsequenceShowing> LevelEndQuitConsequences::GatherForShowing() {
    return std::make_shared<Showing>(provider_->GetConsequences(), populator_, reporter_);
}

} // namespace Client::LevelEndFlow
