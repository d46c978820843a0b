/*
 * Turns the arguments into an Options value or an error message, and builds the help text.
 * ParseOptions walks the arguments once from left to right, each branch consuming its own value,
 * and the first mistake ends the walk. Rules that tie two options together are checked after the
 * walk, so their order on the command line does not matter.
 */
#include "app/app_options.hpp"

#include "app/start_points.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace App {

std::string Usage() {
    std::string text =
        "usage: quillmoor [--start NAME] [--frames N [--screenshot FILE.png]] [--cloud-db FILE] [--name NAME] "
        "[--shots DIR] [--help]\n"
        "  --start NAME         after the main scene loads, go to the start point NAME\n"
        "  --frames N           run N frames of exactly 1/60 s each, then exit\n"
        "  --screenshot FILE    after the last frame, write what the window shows to FILE as PNG\n"
        "  --cloud-db FILE      keep cloud snapshots in this SQLite file (profiles may share one)\n"
        "  --name NAME          sign in under this nickname (kept in the profile)\n"
        "  --shots DIR          with --start playthrough: a screenshot of every checkpoint, DIR/NN-name.png\n"
        "  --help               show this text\n"
        "start points:\n";
    for (const StartPoint& p : StartPoints()) {
        std::string name(p.name);
        // Padded to 21 columns, which after the indent of 2 lines up with the option texts above;
        // a name over 19 characters pushes its description right but keeps two spaces.
        name.resize(std::max<size_t>(name.size() + 2, 21), ' ');
        text += "  " + name + std::string(p.description) + "\n";
    }
    return text;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions out;
    // Options read before the mistake stay set in the returned copy, so error has to be tested
    // first.
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A value is taken whatever it looks like: in "--screenshot --frames 3" the file is named
        // "--frames" and "3" is then an unknown option.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            out.options.help = true;
        } else if (arg == "--frames") {
            if (!hasValue) return fail("--frames needs a number");
            const std::string_view v = argv[++i];
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The end check refuses "10x", which from_chars reads as 10; a number too big for int
            // comes back in ec.
            if (ec != std::errc() || end != v.data() + v.size() || n < 1)
                return fail("--frames needs a whole number of at least 1, not \"" + std::string(v) + "\"");
            out.options.frames = n;
        } else if (arg == "--start") {
            if (!hasValue) return fail("--start needs the name of a start point");
            const std::string_view v = argv[++i];
            if (!FindStartPoint(v)) return fail("unknown start point \"" + std::string(v) + "\"");
            out.options.start = std::string(v);
        } else if (arg == "--screenshot") {
            if (!hasValue) return fail("--screenshot needs a file name");
            out.options.screenshot = std::filesystem::path(argv[++i]);
        } else if (arg == "--cloud-db") {
            if (!hasValue) return fail("--cloud-db needs a file name");
            // SQLite takes an empty name for a temporary store that vanishes at exit.
            if (*argv[++i] == '\0') return fail("--cloud-db needs a file name, not an empty one");
            out.options.cloudDb = std::filesystem::path(argv[i]);
        } else if (arg == "--name") {
            // The next argument is read only once hasValue holds; an empty one counts as missing.
            if (!hasValue || !*argv[i + 1]) return fail("--name needs a nickname");
            out.options.name = std::string(argv[++i]);
        } else if (arg == "--shots") {
            if (!hasValue || !*argv[i + 1]) return fail("--shots needs a folder");
            out.options.shots = std::filesystem::path(argv[++i]);
        } else {
            return fail("unknown option \"" + std::string(arg) + "\"");
        }
    }
    // Without a last frame there is no moment to take it.
    if (out.options.screenshot && !out.options.frames) return fail("--screenshot needs --frames");
    // An unset start compares unequal too, so --shots alone is refused.
    if (out.options.shots && out.options.start != kPlaythroughStart) return fail("--shots needs --start playthrough");
    return out;
}

}  // namespace App
