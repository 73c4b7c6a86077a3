#pragma once

// The input lines a fuzz input plays on a scenes folder: scenario lines (../docs/scenarios.md) cut down
// to what a player does, with a budget of frames so that every input stays quick. Kept are the lines
// that load a scene, run frames, or give the player's input (keys, pointers, the pad, driving); any other
// line, a line whose length in frames cannot be told, and a line past the budget are dropped.

#include <string>
#include <string_view>

namespace fuzzing {

struct PlayedLines {
    std::string script;  // one line each, ready for the scenario runner
    long long frames = 0;
};

PlayedLines playedLines(std::string_view text, long long frameBudget);

}  // namespace fuzzing
