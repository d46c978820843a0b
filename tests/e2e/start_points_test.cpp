// Every start point of `--start`, as a player would see it once it is there.
#include <SDL_image.h>
#include <SDL.h>
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    return out;
}

/// The names listed under "start points:" in --help.
std::vector<std::string> StartPointNames() {
    std::istringstream help(Run(std::string(QUILLMOOR_APP) + " --help"));
    std::vector<std::string> names;
    bool listing = false;
    for (std::string line; std::getline(help, line);) {
        if (line == "start points:") listing = true;
        else if (listing && line.size() > 2) names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

Uint32 Pixel(SDL_Surface* rgba, int x, int y) {
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4);
}

/// When and where a start point's screen shows, in logical pixels, and how many of 100 samples
/// there must differ from the game as it opens (the login screen). A screen over the middle after
/// 30 frames, unless named here. Every start point goes through the login and the main menu as a
/// player does, and a run starts from the menu's game button about 60 frames in; the battle road
/// runs in game time and its overlay keeps to the bottom of the view; the shop leaves the middle
/// to the world and draws around it. The login start is the game as it opens.
struct Look {
    int frames = 30;
    int x = 426, y = 240, w = 426, h = 240;
    int least = 25;
    bool same = false;
};
Look LookOf(const std::string& name) {
    static const std::map<std::string, Look> looks{
        {"login", {.same = true}},
        {"main-menu", {.frames = 150}},
        {"leaderboard", {.frames = 200}},
        {"settings", {.frames = 150}},
        {"picker", {.frames = 200}},
        {"banner", {.frames = 105}},
        {"battle", {.frames = 260, .y = 636, .h = 84}},
        {"result", {.frames = 260}},
        {"end-of-run", {.frames = 420}},
        {"tooltip", {.frames = 130}},
        {"hits", {.frames = 460}},
        {"shop", {.frames = 130, .x = 360, .y = 0, .w = 920, .h = 720, .least = 15}},
        {"drag", {.frames = 130, .x = 360, .y = 0, .w = 920, .h = 720, .least = 15}},
        {"round", {.frames = 130, .x = 360, .y = 0, .w = 920, .h = 720, .least = 15}},
        {"shop-5", {.frames = 130, .x = 360, .y = 0, .w = 920, .h = 720, .least = 15}},
        {"shop-12", {.frames = 130, .x = 360, .y = 0, .w = 920, .h = 720, .least = 15}},
        {"full-battle", {.frames = 260, .y = 636, .h = 84}},
        {"playthrough", {.frames = 150}},
    };
    auto it = looks.find(name);
    return it == looks.end() ? Look{} : it->second;
}

/// The screenshot after `frames` frames, as RGBA (null and a failure when there is none).
SDL_Surface* Shot(const std::string& options, const std::string& tag, int frames = 30) {
    const fs::path shot = TestSupport::UniqueTempPath("start-" + tag).replace_extension(".png");
    fs::remove(shot);
    const std::string command =
        std::string(QUILLMOOR_APP) + options + " --frames " + std::to_string(frames) + " --screenshot " + shot.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    EXPECT_NE(image, nullptr) << IMG_GetError();
    fs::remove(shot);
    if (!image) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    return rgba;
}

}  // namespace

TEST(StartPoints, HelpListsThemAndAnUnknownOneIsAnOptionError) {
    const std::vector<std::string> names = StartPointNames();
    for (const char* name :
         {"login",  "main-menu", "leaderboard", "settings", "picker",     "test-screen", "game-over",
          "thanks", "banner",    "battle",      "result",   "end-of-run", "tooltip",     "shop",
          "drag",   "round",     "hits",        "shop-5",   "shop-12",    "full-battle", "playthrough"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    const std::string command = std::string(QUILLMOOR_APP) + " --start no-such-place > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(StartPoints, EachOneShowsItsScreen) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    SDL_Surface* plain = Shot("", "plain");
    ASSERT_NE(plain, nullptr);
    for (const std::string& name : StartPointNames()) {
        SCOPED_TRACE(name);
        const Look look = LookOf(name);
        SDL_Surface* rgba = Shot(" --start " + name, name, look.frames);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, 1280);
        EXPECT_EQ(rgba->h, 720);
        // The start point's screen covers much of its part of the view the game opens with.
        int changed = 0;
        for (int y = look.y; y < look.y + look.h; y += look.h / 10)
            for (int x = look.x; x < look.x + look.w; x += look.w / 10)
                changed += Pixel(rgba, x, y) != Pixel(plain, x, y);
        if (look.same) EXPECT_EQ(changed, 0) << "of 100 sampled pixels";
        else EXPECT_GE(changed, look.least) << "of 100 sampled pixels";
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(plain);
}

TEST(StartPoints, TheTooltipOpensBesideThePressedItemInTheGrid) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    SDL_Surface* plain = Shot(" --start shop", "tooltip-plain", LookOf("shop").frames);
    SDL_Surface* shot = Shot(" --start tooltip", "tooltip", LookOf("tooltip").frames);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(shot, nullptr);
    // Against the first shop: the grid with the bag and the pressed blade lies in the top-left
    // corner, the panel right of it, and the shop's buttons below stay as they were.
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int n = 0, all = 0;
        for (int y = y0; y < y1; y += 10)
            for (int x = x0; x < x1; x += 10, ++all) n += Pixel(shot, x, y) != Pixel(plain, x, y);
        return double(n) / all;
    };
    EXPECT_GT(changed(40, 40, 250, 250), 0.5) << "the grid";
    EXPECT_GT(changed(500, 120, 800, 340), 0.9) << "the panel";
    EXPECT_LT(changed(0, 600, 1280, 720), 0.05) << "the buttons below";
    SDL_FreeSurface(shot);
    SDL_FreeSurface(plain);
}

TEST(StartPoints, HitsShowBothWidgetsAndTheFightersFlash) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    SDL_Surface* shop = Shot(" --start shop", "hits-shop");
    SDL_Surface* shot = Shot(" --start hits", "hits", 400);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shot, nullptr);
    // The widgets sit right of each grid, above the fighters; the shop shows neither.
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int n = 0, all = 0;
        for (int y = y0; y < y1; y += 8)
            for (int x = x0; x < x1; x += 8, ++all) n += Pixel(shot, x, y) != Pixel(shop, x, y);
        return double(n) / all;
    };
    EXPECT_GT(changed(400, 300, 600, 420), 0.6) << "the player's widget";
    EXPECT_GT(changed(1030, 300, 1240, 420), 0.6) << "the opponent's widget";
    // Along the fighters' line: a flash turns a figure red, the numbers rise red and yellow; the
    // figures' own colours are a blue and a dark red.
    auto reddened = [](SDL_Surface* image) {
        int n = 0;
        for (int y = 440; y < 620; y += 4)
            for (int x = 0; x < 1280; x += 4) {
                const Uint32 p = Pixel(image, x, y);
                const Uint8* c = reinterpret_cast<const Uint8*>(&p);
                n += c[0] > 180 && c[1] < 140 && c[2] < 120;
            }
        return n;
    };
    EXPECT_EQ(reddened(shop), 0);
    EXPECT_GT(reddened(shot), 100);
    SDL_FreeSurface(shot);
    SDL_FreeSurface(shop);
}
