#include "liveops/daily_rewards/DailyRewardsClient.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::DailyRewards {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// A dimmed backdrop with a banner and a row of seven day tiles; the reward giver's presentation
// of the day's items plays on top of it.
void BuildMainView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    root.AddComponent<DailyRewardsMainView>();
    Backdrop(root, Color(0.04f, 0.06f, 0.14f, 0.85f));
    Engine::GameObject* banner = Child(root, "Banner", {0.05f, 0.74f}, {0.95f, 0.86f});
    Panel(*banner, Color(0.85f, 0.32f, 0.38f));
    Label(*banner, "Title", "Daily Reward", 96, Color(1, 0.9f, 0.45f));
    Label(*Child(root, "Subtitle", {0.1f, 0.66f}, {0.9f, 0.73f}), "Text",
          "Come back every day for a bigger gift!", 48, Color(1, 1, 1));
    Engine::GameObject* row = Child(root, "Days", {0.04f, 0.52f}, {0.96f, 0.64f});
    for (int i = 0; i < 7; ++i) {
        const float left = static_cast<float>(i) / 7.0f;
        Engine::GameObject* tile =
            Child(*row, "Day" + std::to_string(i + 1), {left + 0.01f, 0}, {left + 1.0f / 7.0f - 0.01f, 1});
        Panel(*tile, i == 6 ? Color(0.95f, 0.75f, 0.25f) : Color(0.25f, 0.42f, 0.75f));
        Label(*tile, "Number", std::to_string(i + 1), 56, Color(1, 1, 1));
    }
}

} // namespace

void RegisterDailyRewardsTemplates() {
    Engine::ComponentTypes::Register<DailyRewardsMainView>("DailyRewardsMainView");
    Engine::ObjectTemplates::RegisterIfAbsent(AssetModel::MainViewPath, &BuildMainView);
}

} // namespace Client::DailyRewards
