// Every start point of `--start`, as a player would see it 30 frames in.
#include <SDL_image.h>
#include <SDL.h>
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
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

/// The screenshot after 30 frames, as RGBA (null and a failure when there is none).
SDL_Surface* Shot(const std::string& options, const std::string& tag) {
    const fs::path shot = TestSupport::UniqueTempPath("start-" + tag).replace_extension(".png");
    fs::remove(shot);
    const std::string command = std::string(QUILLMOOR_APP) + options + " --frames 30 --screenshot " + shot.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    EXPECT_NE(image, nullptr) << IMG_GetError();
    fs::remove(shot);
    if (!image) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    return rgba;
}

/// Where a start point's screen shows, in logical pixels, and how many of 100 samples there
/// must differ from the plain game.
struct Region {
    std::string_view name;
    int x, y, w, h, least;
};
// A screen over the middle, unless named here. The shop leaves the middle to the world and
// draws its status line, offers, clerk, sell area and buttons around it.
constexpr Region kMiddle{"", 426, 240, 426, 240, 25};
constexpr Region kRegions[] = {
    {"shop", 360, 0, 920, 720, 15},
    {"drag", 360, 0, 920, 720, 15},
    {"round", 360, 0, 920, 720, 15},
};
const Region& RegionOf(std::string_view name) {
    for (const Region& r : kRegions)
        if (r.name == name) return r;
    return kMiddle;
}

}  // namespace

TEST(StartPoints, HelpListsThemAndAnUnknownOneIsAnOptionError) {
    const std::vector<std::string> names = StartPointNames();
    for (const char* expected : {"test-screen", "shop", "drag", "round"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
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
        SDL_Surface* rgba = Shot(" --start " + name, name);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, 1280);
        EXPECT_EQ(rgba->h, 720);
        // The start point's screen covers much of its part of the view the game opens with.
        const Region& region = RegionOf(name);
        int changed = 0;
        for (int y = region.y; y < region.y + region.h; y += region.h / 10)
            for (int x = region.x; x < region.x + region.w; x += region.w / 10)
                changed += Pixel(rgba, x, y) != Pixel(plain, x, y);
        EXPECT_GE(changed, region.least) << "of 100 sampled pixels";
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(plain);
}
