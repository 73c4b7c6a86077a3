// Fuzz target: any bytes as a scenario script. The parser must read every line or stop at the first bad
// one with a cause; nothing may crash, hang or leak. What it reads must hold to the format's limits: no
// line runs longer than a day, and a cause is one printable line.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "platform/scenario/scenario_limits.h"
#include "platform/scenario/scenario_parser.h"
#include "tests/support/code_scene_library.h"

namespace {

using namespace engine::scenario;

const testing_support::CodeSceneLibrary& scenes() {
    static const testing_support::CodeSceneLibrary library = [] {
        testing_support::CodeSceneLibrary l;
        for (const char* name : {"Splash", "Menu", "Levels1", "City", "Levels2"})
            l.add(name, [](engine::Scene&) {});
        return l;
    }();
    return library;
}

bool printableLine(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return !text.empty();
}

void checkLimits(const Action& action) {
    if (auto* run = std::get_if<command::RunFrames>(&action)) {
        if (run->frames < 0 || run->frames > kMostLineFrames) __builtin_trap();
    } else if (auto* drive = std::get_if<command::Drive>(&action)) {
        if (!(drive->seconds >= 0 && drive->seconds <= kLongestLineSeconds)) __builtin_trap();
    } else if (auto* autodrive = std::get_if<command::Autodrive>(&action)) {
        if (!(autodrive->seconds >= 0 && autodrive->seconds <= kLongestLineSeconds)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = parseScenario(text, scenes());
    if (auto* failure = std::get_if<ParseFailure>(&parsed)) {
        if (failure->line < 1 || !printableLine(failure->cause)) __builtin_trap();
        return 0;
    }
    int last = 0;
    for (const ScenarioLine& line : std::get<std::vector<ScenarioLine>>(parsed)) {
        if (line.number <= last) __builtin_trap();  // in file order, one entry per line
        last = line.number;
        checkLimits(line.action);
    }
    return 0;
}
