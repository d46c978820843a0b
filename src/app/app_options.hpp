#pragma once
// The command line of the game.
#include <filesystem>
#include <optional>
#include <string>

namespace App {

struct Options {
    /// Run this many frames, then exit; none: run until the window closes.
    std::optional<int> frames;
    /// Written after the last of `frames`.
    std::optional<std::filesystem::path> screenshot;
    /// The cloud store's SQLite file; none: "cloud.db" in the data folder.
    std::optional<std::filesystem::path> cloudDb;
    /// The player's nickname at the login; none: the profile keeps the name it has.
    std::optional<std::string> name;
    bool help = false;
    /// A start point's name (start_points.hpp).
    std::optional<std::string> start;
    /// The playthrough writes a screenshot of every checkpoint here, as NN-name.png.
    std::optional<std::filesystem::path> shots;
};

struct ParsedOptions {
    Options options;
    /// Empty when the command line was understood.
    std::string error;
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

std::string Usage();

}  // namespace App
