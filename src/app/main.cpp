/*
 * Runs the game loop on the parsed command line and returns its exit code.
 */
#include "app/app_options.hpp"
#include "app/game_loop.hpp"

#include <cstdio>

int main(int argc, char** argv) {
    const App::ParsedOptions parsed = App::ParseOptions(argc, argv);
    // Tested before help, so "--help --bogus" prints the error and exits with 2.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quillmoor: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(App::Usage().c_str(), stdout);
        return 0;
    }
    return App::GameLoop(parsed.options).Run();
}
