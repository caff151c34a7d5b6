// The game executable: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (parsed.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "game: %s\n", parsed.error.c_str());
        return 2;
    }
    return app::RunGame(parsed.options);
}
