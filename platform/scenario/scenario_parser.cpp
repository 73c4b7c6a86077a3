#include "platform/scenario/scenario_parser.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/scenario/scenario_error.h"
#include "platform/scenario/tokenizer.h"
#include "platform/scenario/words.h"

namespace engine::scenario {

namespace {

using Words = std::vector<Token>;

// Words after the command (and after "expect X"), checked against the usage line.
class Arguments {
  public:
    Arguments(const Words& words, std::size_t first, std::string usage)
        : words_(words), first_(first), usage_(std::move(usage)) {}

    void count(std::size_t min, std::size_t max) const {
        const std::size_t n = size();
        if (n < min || n > max)
            throw ScenarioError((n < min ? "too few" : "too many") + std::string(" words; usage: ") + usage_);
    }
    void count(std::size_t exact) const { count(exact, exact); }
    std::size_t size() const { return words_.size() - first_; }
    bool has(std::size_t i) const { return i < size(); }
    const Token& operator[](std::size_t i) const { return words_[first_ + i]; }

  private:
    const Words& words_;
    std::size_t first_;
    std::string usage_;
};

double nonNegative(const Token& word, const std::string& what) {
    const double v = parseNumber(word, what);
    if (v < 0) throw ScenarioError(what + " must not be negative, not " + word.text);
    return v;
}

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

int sceneIndex(const Token& word, const SceneLibrary& scenes) {
    const bool looksNumeric = !word.quoted && !word.text.empty() &&
                              word.text.find_first_not_of("+-0123456789") == std::string::npos;
    if (looksNumeric) {
        const long long index = parseInteger(word, "the build index");
        if (index < 0 || index >= scenes.count())
            throw ScenarioError("there is no scene with build index " + word.text + " (" +
                                sceneNames(scenes) + ")");
        return static_cast<int>(index);
    }
    if (auto index = scenes.indexOf(word.text)) return *index;
    throw ScenarioError("there is no scene named \"" + word.text + "\" (" + sceneNames(scenes) + ")");
}

// The value of `set` and `expect field`, read as the field's own kind.
Scalar fieldValue(const FieldPath& field, const Token& word, bool expecting) {
    const std::string what = "the value of " + field.spelled;
    switch (field.type().kind) {
        case ValueKind::Int:
            if (expecting) return parseNumber(word, what);  // compared within 1e-4, like every number
            return parseInteger(word, what);
        case ValueKind::Float:
            return parseNumber(word, what);
        case ValueKind::Bool:
            return parseYesNo(word, what);
        case ValueKind::Text:
            return word.text;
        default:
            break;
    }
    throw ScenarioError(field.spelled + " holds no number, yes/no or text");
}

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
            } catch (const ScenarioError&) {
                throw ScenarioError("the argument must be a whole number or a \"quoted text\", not " +
                                    word.text);
            }
            arg.kind = ArgKind::Int;
        }
    }
    if (arg.kind != path.op->arg)
        throw ScenarioError(path.cls->name() + "." + path.op->name + " takes " + describe(path.op->arg) +
                            ", given " + describe(arg.kind));
    return arg;
}

BannerPosition bannerPosition(const Token& word, bool rectangle) {
    BannerPosition p;
    if (!parseBannerPosition(word.text, p))
        throw ScenarioError("no banner position " + word.text +
                            " (Top, TopLeft, TopRight, BottomLeft or BottomRight)");
    if (rectangle && p != BannerPosition::BottomLeft && p != BannerPosition::BottomRight)
        throw ScenarioError("rectangle banners sit at BottomLeft or BottomRight, not " + word.text);
    return p;
}

bool shownHidden(const Token& word) {
    if (!word.quoted && word.text == "shown") return true;
    if (!word.quoted && word.text == "hidden") return false;
    throw ScenarioError("a banner is shown or hidden, not " + word.text);
}

ControlScheme scheme(const Token& word) {
    if (word.text == "SteeringWheel") return ControlScheme::SteeringWheel;
    if (word.text == "TouchScreen") return ControlScheme::TouchScreen;
    if (word.text == "none") return ControlScheme::None;
    throw ScenarioError("the control scheme is SteeringWheel, TouchScreen or none, not " + word.text);
}

Vec3 vector(const Arguments& a, std::size_t first) {
    return {parseNumber(a[first], "X"), parseNumber(a[first + 1], "Y"), parseNumber(a[first + 2], "Z")};
}

Action parseExpectation(const Words& w) {
    if (w.size() < 2) throw ScenarioError("expect what? (active, visible, key, log, field, ...)");
    const std::string& what = w[1].text;
    using Flag = expect::Flag;
    auto objectFlag = [&](Flag::What kind) {
        Arguments a(w, 2, "expect " + what + " REF yes|no");
        a.count(2);
        Flag f;
        f.what = kind;
        f.object = parseObjectRef(a[0]);
        f.want = parseYesNo(a[1], "the expected value");
        return Action(f);
    };
    auto gameFlag = [&](Flag::What kind) {
        Arguments a(w, 2, "expect " + what + " yes|no");
        a.count(1);
        Flag f;
        f.what = kind;
        f.want = parseYesNo(a[0], "the expected value");
        return Action(f);
    };
    if (what == "active") return objectFlag(Flag::What::Active);
    if (what == "visible") return objectFlag(Flag::What::Visible);
    if (what == "interactable") return objectFlag(Flag::What::Interactable);
    if (what == "drawn") return objectFlag(Flag::What::Drawn);
    if (what == "kinematic") return objectFlag(Flag::What::Kinematic);
    if (what == "audiopause") return gameFlag(Flag::What::AudioPause);
    if (what == "quit") return gameFlag(Flag::What::Quit);
    if (what == "anim") {
        Arguments a(w, 2, "expect anim REF PARAM yes|no");
        a.count(3);
        Flag f;
        f.what = Flag::What::Anim;
        f.object = parseObjectRef(a[0]);
        f.parameter = a[1].text;
        f.want = parseYesNo(a[2], "the expected value");
        return f;
    }
    if (what == "key") {
        Arguments a(w, 2, "expect key KEY INT|absent");
        a.count(2);
        expect::Key k;
        k.key = parseKey(a[0]);
        if (a[1].quoted || a[1].text != "absent") k.want = parseInt32(a[1], "the expected value");
        return k;
    }
    if (what == "log") {
        Arguments a(w, 2, "expect log \"LINE\" N");
        a.count(2);
        expect::Log l;
        l.line = a[0].text;
        l.count = parseInteger(a[1], "the expected count");
        if (l.count < 0) throw ScenarioError("the expected count must not be negative");
        return l;
    }
    if (what == "timescale") {
        Arguments a(w, 2, "expect timescale X");
        a.count(1);
        return expect::TimeScale{{}, parseNumber(a[0], "the expected time scale")};
    }
    if (what == "text") {
        Arguments a(w, 2, "expect text REF \"TEXT\"");
        a.count(2);
        return expect::Text{{}, parseObjectRef(a[0]), a[1].text};
    }
    if (what == "banner" || what == "rectbanner") {
        const bool rectangle = what == "rectbanner";
        Arguments a(w, 2, "expect " + what + " POS shown|hidden");
        a.count(2);
        return expect::Banner{{}, rectangle, bannerPosition(a[0], rectangle), shownHidden(a[1])};
    }
    if (what == "interstitials") {
        Arguments a(w, 2, "expect interstitials N");
        a.count(1);
        return expect::Interstitials{{}, parseInteger(a[0], "the expected count")};
    }
    if (what == "adcalls") {
        Arguments a(w, 2, "expect adcalls \"CALL; CALL; ...\"");
        a.count(1);
        return expect::AdCalls{{}, a[0].text};
    }
    if (what == "scene") {
        Arguments a(w, 2, "expect scene I");
        a.count(1);
        return expect::SceneIndex{{}, parseInt32(a[0], "the expected build index")};
    }
    if (what == "field") {
        Arguments a(w, 2, "expect field Class.field VALUE");
        a.count(2);
        expect::Field f;
        f.field = parseValueField(a[0]);
        f.want = fieldValue(f.field, a[1], true);
        return f;
    }
    if (what == "position") {
        Arguments a(w, 2, "expect position REF X Y Z [TOL]");
        a.count(4, 5);
        expect::Position p;
        p.object = parseObjectRef(a[0]);
        p.want = vector(a, 1);
        if (a.has(4)) p.tolerance = nonNegative(a[4], "the tolerance");
        return p;
    }
    if (what == "near") {
        Arguments a(w, 2, "expect near REF OTHER D");
        a.count(3);
        return expect::Near{{}, parseObjectRef(a[0]), parseObjectRef(a[1]), nonNegative(a[2], "D")};
    }
    if (what == "same") {
        Arguments a(w, 2, "expect same REF OTHER");
        a.count(2);
        return expect::Same{{}, parseObjectRef(a[0]), parseObjectRef(a[1])};
    }
    if (what == "scheme") {
        Arguments a(w, 2, "expect scheme SteeringWheel|TouchScreen|none");
        a.count(1);
        return expect::Scheme{{}, scheme(a[0])};
    }
    if (what == "camera") {
        Arguments a(w, 2, "expect camera DIST HEIGHT PITCH MINFOV MAXFOV");
        a.count(5);
        expect::Camera c;
        const char* names[] = {"DIST", "HEIGHT", "PITCH", "MINFOV", "MAXFOV"};
        for (std::size_t i = 0; i < 5; ++i) c.want[i] = parseNumber(a[i], names[i]);
        return c;
    }
    if (what == "opened") {
        Arguments a(w, 2, "expect opened \"URL\"");
        a.count(1);
        return expect::Opened{{}, a[0].text};
    }
    throw ScenarioError("unknown expectation \"" + what + "\"");
}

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
        if (a.has(0)) r.frames = parseInteger(a[0], "the frame count");
        if (r.frames < 0) throw ScenarioError("the frame count must not be negative");
        return r;
    }
    if (name == "wait") {
        Arguments a(w, 1, "wait S");
        a.count(1);
        const double seconds = nonNegative(a[0], "the seconds");
        if (seconds > 1e9) throw ScenarioError("wait " + a[0].text + " is beyond any run");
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
        return command::Drive{unitRange(a[0], "THROTTLE"), unitRange(a[1], "STEER"), nonNegative(a[2], "S")};
    }
    if (name == "autodrive") {
        Arguments a(w, 1, "autodrive REF [S]");
        a.count(1, 2);
        command::Autodrive d;
        d.target = parseObjectRef(a[0]);
        if (a.has(1)) d.seconds = nonNegative(a[1], "S");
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
        if (a[0].quoted || a[0].text != "clear") throw ScenarioError("usage: " + name + " clear");
        if (name == "log") return command::ClearLog{};
        return command::ClearAds{};
    }
    throw ScenarioError("unknown command \"" + name + "\"");
}

}  // namespace

std::optional<Action> parseAction(std::string_view line, const SceneLibrary& scenes) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') return std::nullopt;
    return parseCommand(tokenize(line), scenes);
}

std::variant<std::vector<ScenarioLine>, ParseFailure> parseScenario(std::string_view text,
                                                                    const SceneLibrary& scenes) {
    std::vector<ScenarioLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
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
