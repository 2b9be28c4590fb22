/*
 * Runs the boot task in a fiber with each mix of connection and profile, and checks that a team
 * command is made only when both are there. The fake factory counts commands when made and again
 * when they finish, which shows that the task waits for the command's end.
 */
#include "../team_views/TeamViewFakes.h"
#include "TeamInboxFakes.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/Fiber.h"
#include "services/profile/GeneralInbox.h"
#include "social/team_inbox/composition/TeamInboxComposition.h"
#include "social/team_views/OpenTeamViewFlow.h"

#include <gtest/gtest.h>

namespace TeamsClientTaskTest {

namespace Teams = KorvaneModules::Teams;

using namespace TeamInboxFakes;

class Profile final : public KorvaneModules::ProfileSynchronization::IValidProfileCheck {
public:
    bool valid = true;
    bool HasValidProfile() override { return valid; }
};

// A command that runs for `frames` frames.
class Commands final : public Teams::ITeamInitializeCommandFactory {
public:
    int frames = 3, made = 0, finished = 0;
    std::shared_ptr<Teams::ITeamInitializeCommand> CreateTeamInitializeCommand() override {
        ++made;
        return std::make_shared<Command>(*this);
    }

private:
    struct Command final : Teams::ITeamInitializeCommand {
        explicit Command(Commands& owner) : owner_(owner) {}
        Fibers::Routine Run(Teams::Answer<bool> result) override {
            // Three yields by default, fewer than the five frames the test steps, so a command
            // that was started has time to reach its end.
            for (int i = 0; i < owner_.frames; ++i)
                co_yield nullptr;
            result->value = true;
            ++owner_.finished;
        }
        // A plain reference, so the factory must outlive its commands; in the test it is declared
        // before the fiber and destroyed after it.
        Commands& owner_;
    };
};

TEST_F(Frames, TheBootTaskInitializesTheTeamOnlyOnlineWithAProfile) {
    struct Case {
        const char* name;
        bool online, profile;
        int made;
    };
    const std::vector<Case> cases{{"offline", false, true, 0},
                                  {"no profile", true, false, 0},
                                  {"online with a profile", true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto connection = std::make_shared<TeamViewFakes::Connection>();
        connection->connected = c.online;
        auto profile = std::make_shared<Profile>();
        profile->valid = c.profile;
        auto commands = std::make_shared<Commands>();
        Fibers::Fiber task(Fibers::FiberBucket::Update);
        task.Start(Teams::InitializeTeamsClient(connection, profile, commands));
        Step(5);
        // The task has to end in the rows without a command too, and not wait for a connection or
        // a profile.
        EXPECT_TRUE(task.IsTerminated());
        EXPECT_EQ(commands->made, c.made);
        EXPECT_EQ(commands->finished, c.made) << "the command runs to its end";
    }
}

} // namespace TeamsClientTaskTest
