/*
 * Turns scenario text into typed actions, or into the number and cause of the first line that
 * fails. parseScenario cuts the text into lines, parseAction drops blanks and comments, and
 * parseCommand picks a branch by the first word. Each branch checks the argument count before it
 * reads an argument; expectations and player input go to parsers of their own. Refusals travel up
 * as ScenarioError and become a ParseFailure in parseScenario.
 */
#include "platform/scenario/scenario_parser.h"

#include <cmath>

#include "platform/scenario/input_line_parser.h"
#include "platform/scenario/line_arguments.h"
#include "platform/scenario/scenario_error.h"
#include "platform/scenario/tokenizer.h"
#include "platform/scenario/words.h"

namespace engine::scenario {

namespace {

// Both ends are allowed: -1 and 1 pass, 1.01 is refused.
double unitRange(const Token& word, const std::string& what) {
    const double v = parseNumber(word, what);
    if (v < -1 || v > 1) throw ScenarioError(what + " must lie between -1 and 1, not " + word.text);
    return v;
}

std::string sceneNames(const SceneLibrary& scenes) {
    std::string names;
    for (int i = 0; i < scenes.count(); ++i)
        names += (i ? ", " : "") + std::to_string(i) + " \"" + scenes.nameOf(i) + "\"";
    return names.empty() ? "the build has no scenes" : "the build has " + names;
}

// An unquoted word made of digits and signs is taken as a build index, valid from 0 to count() -
// 1. Other words are looked up as names, so a scene whose name is 2 needs the quotes: load "2".
int sceneIndex(const Token& word, const SceneLibrary& scenes) {
    const bool looksNumeric = !word.quoted && !word.text.empty() &&
                              word.text.find_first_not_of("+-0123456789") == std::string::npos;
    if (looksNumeric) {
        const long long index = parseInteger(word, "the build index");
        // Checked on the long long, before the cast to int, so a huge index cannot wrap into a
        // valid one.
        if (index < 0 || index >= scenes.count())
            throw ScenarioError("there is no scene with build index " + word.text + " (" +
                                sceneNames(scenes) + ")");
        return static_cast<int>(index);
    }
    if (auto index = scenes.indexOf(word.text)) return *index;
    throw ScenarioError("there is no scene named \"" + word.text + "\" (" + sceneNames(scenes) + ")");
}

// The form of the word sets the kind: quoted is Text, 3 is Int, 2.5 fails as a whole number and
// becomes Number, and a bare word fails both and is refused.
OpArg operationArgument(const OperationPath& path, const Arguments& a) {
    OpArg arg;
    if (a.has(1)) {
        const Token& word = a[1];
        if (word.quoted) {
            arg.kind = ArgKind::Text;
            arg.text = word.text;
        } else {
            try {
                arg.number = parseInteger(word, "the argument");
                arg.kind = ArgKind::Int;
            } catch (const ScenarioError&) {
                try {
                    arg.real = parseNumber(word, "the argument");
                    arg.kind = ArgKind::Number;
                } catch (const ScenarioError&) {
                    throw ScenarioError(
                        "the argument must be a whole number or a \"quoted text\" (a fractional number where "
                        "the operation takes one), not " +
                        word.text);
                }
            }
        }
    }
    // Runs without an argument too: arg then keeps its defaults and fit decides whether the
    // operation accepts that.
    if (auto misfit = path.op->fit(path.cls->name(), arg)) throw ScenarioError(*misfit);
    return arg;
}

// Needs at least one token, since w[0] is read at once; parseAction sees to that by dropping blank
// lines. The 1 given to Arguments skips the command name, so a[0] is the word after it.
Action parseCommand(const Words& w, const SceneLibrary& scenes) {
    const std::string& name = w[0].text;
    if (w[0].quoted) throw ScenarioError("a line starts with a command, not a quoted text");
    if (name == "expect") return parseExpectation(w);
    if (name == "load") {
        Arguments a(w, 1, "load I | load \"Name\"");
        a.count(1);
        return command::Load{sceneIndex(a[0], scenes)};
    }
    if (name == "step") {
        Arguments a(w, 1, "step [N]");
        a.count(0, 1);
        command::RunFrames r;
        if (a.has(0)) r.frames = lineFrames(a[0], "the frame count");
        return r;
    }
    if (name == "wait") {
        Arguments a(w, 1, "wait S");
        a.count(1);
        const double seconds = lineSeconds(a[0], "the seconds");
        // Rounds to the nearest frame: 0.5 s gives 30, 0.01 s is 0.6 and gives 1, 0.005 s is 0.3
        // and gives 0.
        return command::RunFrames{std::llround(seconds * 60.0)};
    }
    if (name == "restart") {
        Arguments(w, 1, "restart").count(0);
        return command::Restart{};
    }
    if (name == "store") {
        Arguments a(w, 1, "store KEY INT");
        a.count(2);
        return command::StoreWrite{parseKey(a[0]), parseInt32(a[1], "the value")};
    }
    if (name == "set") {
        Arguments a(w, 1, "set Class.field VALUE");
        a.count(2);
        command::SetField s;
        s.field = parseValueField(a[0]);
        // The field must be resolved before this, because fieldValue reads the word for that
        // particular field.
        s.value = fieldValue(s.field, a[1], false);
        return s;
    }
    if (name == "press") {
        Arguments a(w, 1, "press REF");
        a.count(1);
        return command::Press{parseObjectRef(a[0])};
    }
    if (name == "call") {
        Arguments a(w, 1, "call Class.op [ARG]");
        a.count(1, 2);
        command::Call c;
        c.operation = parseOperation(a[0]);
        c.arg = operationArgument(c.operation, a);
        return c;
    }
    if (name == "enter" || name == "exit" || name == "collide") {
        Arguments a(w, 1, name + " REF OTHER");
        a.count(2);
        command::Contact c;
        c.kind = name == "enter"  ? command::Contact::Kind::Enter
                 : name == "exit" ? command::Contact::Kind::Exit
                                  : command::Contact::Kind::Collide;
        c.receiver = parseObjectRef(a[0]);
        c.other = parseObjectRef(a[1]);
        return c;
    }
    if (name == "activate" || name == "deactivate") {
        Arguments a(w, 1, name + " REF");
        a.count(1);
        return command::SetActive{parseObjectRef(a[0]), name == "activate"};
    }
    if (name == "place") {
        Arguments a(w, 1, "place REF X Y Z [YAW]");
        a.count(4, 5);
        command::Place p;
        p.object = parseObjectRef(a[0]);
        // The position takes a[1] to a[3], which leaves a[4] for YAW; when it is left out, yaw
        // stays empty rather than 0.
        p.position = vector(a, 1);
        if (a.has(4)) p.yaw = parseNumber(a[4], "YAW");
        return p;
    }
    if (name == "drag") {
        Arguments a(w, 1, "drag REF PRESSX POINTERX");
        a.count(3);
        return command::Drag{parseObjectRef(a[0]), parseNumber(a[1], "PRESSX"),
                             parseNumber(a[2], "POINTERX")};
    }
    if (name == "drive") {
        Arguments a(w, 1, "drive THROTTLE STEER S");
        a.count(3);
        return command::Drive{unitRange(a[0], "THROTTLE"), unitRange(a[1], "STEER"), lineSeconds(a[2], "S")};
    }
    if (name == "autodrive") {
        Arguments a(w, 1, "autodrive REF [S]");
        a.count(1, 2);
        command::Autodrive d;
        d.target = parseObjectRef(a[0]);
        if (a.has(1)) d.seconds = lineSeconds(a[1], "S");
        return d;
    }
    if (name == "print") {
        Arguments a(w, 1, "print REF");
        a.count(1);
        return command::Print{parseObjectRef(a[0])};
    }
    if (name == "log" || name == "ads") {
        Arguments a(w, 1, name + " clear");
        a.count(1);
        // Only the bare word will do: a quoted "clear" gets the usage message too.
        if (a[0].quoted || a[0].text != "clear") throw ScenarioError("usage: " + name + " clear");
        if (name == "log") return command::ClearLog{};
        return command::ClearAds{};
    }
    if (name == "screenshot") {
        Arguments a(w, 1, "screenshot FILE");
        a.count(1);
        if (a[0].text.empty()) throw ScenarioError("usage: screenshot FILE");
        return command::Screenshot{a[0].text};
    }
    // Tried last, so a name handled above never reaches the input parser.
    if (auto input = parseInputCommand(w)) return std::move(*input);
    throw ScenarioError("unknown command \"" + name + "\"");
}

}  // namespace

std::optional<Action> parseAction(std::string_view line, const SceneLibrary& scenes) {
    const auto first = line.find_first_not_of(" \t");
    // A # opens a comment only as the first character after spaces and tabs; further along it goes
    // to the tokenizer with the rest.
    if (first == std::string_view::npos || line[first] == '#') return std::nullopt;
    return parseCommand(tokenize(line), scenes);
}

// Skipped lines still raise the number, so messages match the line an editor shows. A failure
// discards the lines already read.
std::variant<std::vector<ScenarioLine>, ParseFailure> parseScenario(std::string_view text,
                                                                    const SceneLibrary& scenes) {
    std::vector<ScenarioLine> lines;
    int number = 0;
    std::size_t start = 0;
    // A final newline adds no empty line: "a\nb\n" gives 2 lines. If the last line has no newline,
    // start ends up one past the size and the loop stops.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // With CRLF endings the \r would otherwise stay on the line and in the text kept for
        // messages.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        try {
            if (auto action = parseAction(line, scenes))
                lines.push_back({number, std::string(line), std::move(*action)});
        } catch (const ScenarioError& e) {
            return ParseFailure{number, e.what()};
        }
    }
    return lines;
}

}  // namespace engine::scenario
