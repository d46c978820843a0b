// The platform login from the login screen's button, the leaderboard's statistic and the
// developer key, against the fake service.
#include "support/stand_in_screens.hpp"

#include "platform/input/input.hpp"
#include "support/env_guard.hpp"
#include "support/temp_path.hpp"
#include "platform/ui/canvas.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace Velk::Engine {
namespace {

using Platform::Cloud::CloudUser;
using Platform::Log::Level;
using Testing::BattleScene;
using Testing::Journal;

constexpr const char* kLoginScreen = "LoginUI";
constexpr const char* kMainMenu = "MainUI";

// Each test starts signed out with the login screen open. The journal records screen events and
// name changes in one sequence, so a comparison against it checks the order of effects as well as
// their presence. BattleScene supplies the scene, the screens, the fake service and the log that
// the tests read.
class PlatformLoginTest : public ::testing::Test, public BattleScene {
protected:
    void SetUp() override {
        Tick();  // the game's start: the SDK, the age check, the thirty names
        // With no user left from the start, a tdsUser that is set later in a test must come from
        // that test's own login.
        platform->tdsUser.reset();
        ui->OpenBackGroudUI<LoginUI>(nullptr, "Login");
        // Hooked up after the login screen is opened, so that opening leaves no entry. The tests
        // that expect an empty journal before the service answers depend on this order.
        Testing::ScreenEvents() = [this](const std::string& e) { journal.push_back(e); };
        player.character->NameChange.Add([this] {
            journal.push_back(fmt::format("name {} (age checks {}, log lines {})", player.character->CharacterName,
                                          cloud->AgeCheckStarts().size(), log.Lines().size()));
        });
        // Comes last because the name entry counts log lines and several tests compare the info
        // lines exactly. Lines from the start would shift both.
        log.Clear();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(1.f / 60);
    }
    // Filters by level and keeps the order, so warnings or errors beside the expected lines do not
    // disturb an exact comparison.
    std::vector<std::string> Infos() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines())
            if (line.level == Level::Info) out.push_back(line.text);
        return out;
    }

    Journal journal;
};

TEST_F(PlatformLoginTest, ASuccessNamesThePlayerStartsTheAgeCheckThenOpensTheMenuAndClosesTheLogin) {
    const CloudUser user{"0a1b2c3d4e5f60718293a4b5", "青衫客"};
    // The answer is due on the second frame: after one Tick the login must still be pending with
    // no visible effect, and after the next one everything must have happened.
    cloud->ScriptLogin(user, 2);
    platform->LoginAsync().Forget();
    Tick();
    EXPECT_TRUE(journal.empty()) << "nothing before the platform answers";
    EXPECT_TRUE(platform->LoginPending());
    Tick();

    ASSERT_TRUE(platform->tdsUser);
    EXPECT_EQ(platform->tdsUser->objectId, user.objectId);
    EXPECT_FALSE(platform->LoginPending());
    // Two lines per success, first the user's full text and then the bare name. These are the two
    // lines counted in the name entry below.
    EXPECT_EQ(Infos(), (std::vector<std::string>{"login success:" + user.ToString(), "login success:青衫客"}));
    EXPECT_EQ(journal, (Journal{"name 青衫客 (age checks 0, log lines 2)", std::string("open ") + kMainMenu,
                                std::string("close ") + kLoginScreen}));
    EXPECT_EQ(cloud->AgeCheckStarts(), (std::vector<std::string>{user.objectId}));
    EXPECT_TRUE(ui->IsOpen<MainUI>());
    EXPECT_FALSE(ui->IsOpen<LoginUI>());
    // Relies on the menu being the last entry of the dictionary. The layer name shows that it was
    // opened as a background screen.
    const auto* menu = ui->uiDictionary().back().second.get();
    EXPECT_EQ(menu->UIObject()->GetComponent<Platform::Canvas>()->sortingLayerName, "BackGroundUI");
}

TEST_F(PlatformLoginTest, AFailureIsLoggedLeavesTheScreenUpAndANewPressStartsANewLogin) {
    // Both errors give the general line with code and message. The cancel code adds a second line
    // of its own, and the 500 case proves that other errors do not get it.
    const struct {
        Platform::Cloud::CloudError error;
        std::vector<std::string> logged;
    } cases[] = {
        {{Platform::Cloud::kLoginCancelled, "用户取消"}, {"encounter exception:80002 message:用户取消", "登录取消"}},
        {{500, "server away"}, {"encounter exception:500 message:server away"}},
    };
    // The fake's login counter runs on across the cases, so the expected value grows with it: 1
    // after the cancel, 2 after the server error, 3 after the final press.
    int logins = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.code);
        // The info lines are compared as a whole list, so those of the previous case have to go
        // first.
        log.Clear();
        cloud->ScriptLoginError(c.error);
        platform->LoginAsync().Forget();
        Tick(2);
        EXPECT_EQ(cloud->Logins(), ++logins);
        EXPECT_EQ(Infos(), c.logged);
        EXPECT_FALSE(platform->tdsUser);
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(ui->IsOpen<LoginUI>());
        EXPECT_FALSE(platform->LoginPending());
    }
    // Nothing is scripted for this press, so the fake answers with its default user. That it gets
    // through at all shows that a failed login releases the pending state.
    platform->LoginAsync().Forget();
    Tick(2);
    EXPECT_EQ(cloud->Logins(), logins + 1);
    EXPECT_TRUE(platform->tdsUser) << "the default user signs in";
    EXPECT_EQ(Opens("MainUI"), 1);
}

TEST_F(PlatformLoginTest, PressesWhileALoginIsPendingAndASuccessAfterTheScreenClosedChangeNothing) {
    // Five frames leave room for presses in between: one frame passes, two more presses arrive
    // while the login is pending, and five further frames take it past its answer.
    cloud->ScriptLogin({"0a1b2c3d4e5f60718293a4b5", "甲"}, 5);
    platform->LoginAsync().Forget();
    Tick();
    platform->LoginAsync().Forget();
    platform->LoginAsync().Forget();
    Tick(5);
    EXPECT_EQ(cloud->Logins(), 1) << "one login at a time";
    EXPECT_EQ(Opens("MainUI"), 1) << "the menu opens once";

    // The screen's close button before the answer: the late success opens nothing.
    platform->tdsUser.reset();
    // The first success closed the login screen, so it has to be opened again before it can be
    // closed in the middle of a login.
    ui->OpenBackGroudUI<LoginUI>(nullptr, "Login");
    journal.clear();
    cloud->ScriptLogin({"ffffffffffffffffffffffff", "乙"}, 3);
    // The login starts before the screen closes, so its answer arrives with no screen left. The
    // second journal clear drops the entry for the close itself, and whatever is recorded
    // afterwards would come from the late answer.
    platform->LoginAsync().Forget();
    ui->CloseUI<LoginUI>();
    journal.clear();
    Tick(4);
    EXPECT_FALSE(platform->tdsUser);
    EXPECT_TRUE(journal.empty());
    // The name of the first login stays: a late success stores no user, renames nobody and opens
    // no second menu.
    EXPECT_EQ(player.character->CharacterName, "甲");
    EXPECT_EQ(Opens("MainUI"), 1);
    EXPECT_FALSE(platform->LoginPending()) << "the answer still ends the pending login";
}

TEST_F(PlatformLoginTest, TheNicknameBecomesPlainTextAndAUserWithoutOneGetsOneOfTheGamesNames) {
    // The colour tags and the line break are dropped and the text between them is kept, so the two
    // parts join into one name. The log line shows the cleaned name too.
    cloud->ScriptLogin({"0a1b2c3d4e5f60718293a4b5", "<color=red>红</color>\n名字"});
    platform->LoginAsync().Forget();
    Tick(2);
    EXPECT_EQ(player.character->CharacterName, "红名字");
    EXPECT_TRUE(log.Contains(Level::Info, "login success:红名字"));

    ui->OpenBackGroudUI<LoginUI>(nullptr, "Login");
    cloud->ScriptLogin({"0a1b2c3d4e5f60718293a4b5", std::nullopt});
    platform->LoginAsync().Forget();
    Tick(2);
    const std::string name = player.character->CharacterName;
    // Which name is picked is not fixed, so the test accepts whichever entry of the battle's name
    // table was taken.
    bool known = false;
    for (const auto& [key, n] : battle->Usernames()) known = known || n == name;
    EXPECT_TRUE(known) << name;
}

TEST_F(PlatformLoginTest, AStoreThatCannotBeOpenedNeverBlocksTheLogin) {
    const std::filesystem::path dir = TestSupport::UniqueTempPath("login-store");
    // Creates a directory at the path where the database file should be, so opening it as a file
    // fails. The parent folder comes into being with the same call.
    std::filesystem::create_directories(dir / "in-the-way.db");
    TestSupport::EnvGuard env;
    // Set before the local cloud is opened, so that the profile is looked up in the temporary
    // folder.
    env.Set("QUILLMOOR_DATA_DIR", dir.c_str());
    platform->OpenLocalCloud(dir / "in-the-way.db");
    platform->LoginAsync().Forget();
    // The store answers from its worker thread: short real pauses between frames.
    for (int i = 0; i < 20000 && !platform->tdsUser; ++i) {
        Tick();
        // Pauses only while the answer is still missing. The loop ends after 20000 rounds at the
        // latest, so a login that does not finish fails the assertion below instead of hanging the
        // run.
        if (!platform->tdsUser) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(platform->tdsUser) << "the profile of the data folder, kept in memory";
    EXPECT_EQ(Opens("MainUI"), 1);
    EXPECT_FALSE(ui->IsOpen<LoginUI>());
    // Any store errors logged during the login are removed, so the error awaited next must come
    // from the statistic write.
    log.Clear();
    platform->setRank(10);
    for (int i = 0; i < 20000 && !log.Contains(Level::Error, "the statistics could not be written"); ++i) {
        Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.Contains(Level::Error, "the statistics could not be written")) << "only logged";
    std::filesystem::remove_all(dir);
}

TEST_F(PlatformLoginTest, TheStartInitialisesTheSdkThenTheAgeCheckWhoseCallbackLogs) {
    ASSERT_EQ(cloud->SdkInits().size(), 1u);
    // The initialisation was recorded during the Tick in SetUp. The expected settings are built
    // afresh and compared field by field, and the age check must use the same client id as its
    // game id.
    const Platform::Cloud::SdkSettings& sdk = cloud->SdkInits()[0];
    EXPECT_EQ(sdk.region, Platform::Cloud::Region::China);
    const Platform::Cloud::SdkSettings built = Platform::Cloud::BuildSdkSettings();
    EXPECT_EQ(sdk.clientId, built.clientId);
    EXPECT_EQ(sdk.clientToken, built.clientToken);
    EXPECT_EQ(sdk.serverUrl, built.serverUrl);
    ASSERT_TRUE(cloud->AgeCheck());
    EXPECT_EQ(cloud->AgeCheck()->gameId, built.clientId);
    EXPECT_TRUE(cloud->AgeCheck()->useAgeRange);
    EXPECT_FALSE(cloud->AgeCheck()->showSwitchAccount);
    // Calls the callback registered at the start. SetUp cleared the log after that start, so the
    // callback's line is the single info line.
    ASSERT_TRUE(cloud->CallAgeCheck(1050, "未成年"));
    EXPECT_EQ(Infos(), (std::vector<std::string>{"code: 1050 error Message: 未成年"}));
}

TEST_F(PlatformLoginTest, TheScoreIsSentAsADoubleEveryTimeAndTheDeveloperKeyOnlyOnItsPress) {
    platform->LoginAsync().Forget();
    Tick(2);
    ASSERT_TRUE(platform->tdsUser);
    // Two calls with the same score must give two writes, which shows that no comparison with the
    // last value is made. The integer 35 arrives as 35.0.
    platform->setRank(35);
    platform->setRank(35);
    ASSERT_EQ(cloud->StatisticWrites().size(), 2u) << "also when it did not change";
    for (const auto& write : cloud->StatisticWrites()) {
        EXPECT_EQ(write.statistics, (Platform::Cloud::Statistics{{"Rank", 35.0}}));
        EXPECT_FALSE(write.overwrite);
        EXPECT_EQ(write.userId, platform->tdsUser->objectId);
    }

    // The key check as the per-frame step runs it in debug builds (switched off here, so every
    // build counts the same): M held three frames, let go, pressed again.
    platform->SetEnabled(false);
    Platform::ScriptedInput keys;
    Platform::Input input(scene, keys);
    // The keys are set before the Tick and checked after it, so each check sees that frame's
    // state. Of the five frames, the first and the last begin a press, which adds two writes to
    // the two above and makes four.
    for (const char* held : {"m", "m", "m", "", "m"}) {
        keys.SetHeldKeys(held);
        Tick();
        platform->CheckDeveloperKey(input);
    }
    ASSERT_EQ(cloud->StatisticWrites().size(), 4u) << "once per press";
    EXPECT_EQ(cloud->StatisticWrites()[2].statistics, (Platform::Cloud::Statistics{{"Rank", 20.0}}));
    EXPECT_FALSE(cloud->StatisticWrites()[2].overwrite);

    platform->tdsUser.reset();
    // M is still held from the loop. Without a frame in which it is released, the next check would
    // see no new press, and the unchanged count would prove nothing about the missing user.
    keys.SetHeldKeys("");
    Tick();
    keys.SetHeldKeys("m");
    Tick();
    platform->CheckDeveloperKey(input);
    EXPECT_EQ(cloud->StatisticWrites().size(), 4u) << "nobody signed in";
}

}  // namespace
}  // namespace Velk::Engine
