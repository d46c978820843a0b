// The game as a player starts it: a window, a few frames, a screenshot of the first scene.
#include <SDL_image.h>
#include <SDL.h>
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(App, RunsSomeFramesAndWritesAScreenshotOfTheScene) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    const fs::path shot = TestSupport::UniqueTempPath("e2e-shot").replace_extension(".png");
    fs::remove(shot);
    const std::string command = std::string(QUILLMOOR_APP) + " --frames 5 --screenshot " + shot.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 1280);
    EXPECT_EQ(image->h, 720);
    // The scene's background is drawn, not the renderer's black clear.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    const Uint8* corner = pixels + 10 * rgba->pitch + 10 * 4;
    EXPECT_GT(int(corner[0]) + corner[1] + corner[2], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
    fs::remove(shot);
}

TEST(App, WithoutADisplaySaysSoInOneLineAndFails) {
    const fs::path out = TestSupport::UniqueTempPath("e2e-nodisplay").replace_extension(".txt");
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(QUILLMOOR_APP) + " --frames 1 > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    std::string text;
    if (FILE* f = std::fopen(out.string().c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, f)) text += buf;
        std::fclose(f);
    }
    fs::remove(out);
    EXPECT_NE(text.find("display"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}
