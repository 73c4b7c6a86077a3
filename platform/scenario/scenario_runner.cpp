#include "platform/scenario/scenario_runner.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/scenario/scenario_commands.h"
#include "platform/scenario/scenario_error.h"
#include "platform/scenario/scenario_expectations.h"
#include "platform/scenario/scenario_parser.h"
#include "platform/services/interruption.h"
#include "platform/services/printable_text.h"

namespace engine::scenario {

namespace {

// "expect key score 10" -> "key score 10", for "expected key score 10, got 0".
std::string expectationWords(const std::string& line) {
    std::string_view rest(line);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    rest.remove_prefix(std::string_view("expect").size());
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    return std::string(rest);
}

// Every message quotes the script's own words, which may hold any byte: one readable line each.
void tell(std::ostream& out, const std::string& message) {
    out << printable(message) << std::endl;
}

}  // namespace

int runScenario(std::string_view text, const std::string& label, const ScenarioHost& host,
                std::ostream& out) {
    auto parsed = parseScenario(text, *host.scenes);
    if (auto* failure = std::get_if<ParseFailure>(&parsed)) {
        tell(out, label + ":" + std::to_string(failure->line) + ": " + failure->cause);
        return kScenarioMalformed;
    }
    const auto& lines = std::get<std::vector<ScenarioLine>>(parsed);

    std::unique_ptr<ScenarioSession> session;
    try {
        session = std::make_unique<ScenarioSession>(host, out);
    } catch (const std::exception& e) {
        tell(out, label + ": " + e.what());
        return kScenarioMalformed;
    }

    int expectations = 0;
    for (const ScenarioLine& line : lines) {
        const std::string where = label + ":" + std::to_string(line.number) + ": ";
        try {
            if (line.isExpectation()) {
                ++expectations;
                if (auto got = check(line.action, *session)) {
                    tell(out, where + "expected " + expectationWords(line.text) + ", got " + *got);
                    return kExpectationFailed;
                }
            } else {
                perform(line.action, *session);
            }
            // Noted by the signal handler during the line (or before it): the run ends here, and the
            // session goes the normal way, store closed.
            if (const int signal = interruptingSignal()) {
                tell(out, where + "interrupted by " + signalName(signal));
                return interruptedExitStatus(signal);
            }
        } catch (const ScenarioError& e) {
            tell(out, where + e.what());
            return kScenarioMalformed;
        } catch (const std::exception& e) {
            // Not a script step (those are guarded by the engine): a fault of the runner's own making.
            tell(out, where + "the line failed: " + e.what());
            return kScenarioMalformed;
        }
    }
    out << "scenario passed: " << expectations << " expectations" << std::endl;
    return kScenarioPassed;
}

int runScenarioFile(const std::filesystem::path& file, const ScenarioHost& host, std::ostream& out) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        tell(out, file.string() + ": cannot read the scenario file");
        return kScenarioMalformed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        tell(out, file.string() + ": cannot read the scenario file");
        return kScenarioMalformed;
    }
    return runScenario(text.str(), file.string(), host, out);
}

}  // namespace engine::scenario
