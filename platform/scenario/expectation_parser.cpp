// Reading "expect ..." lines.

#include <utility>

#include "platform/scenario/line_arguments.h"
#include "platform/scenario/scenario_error.h"
#include "platform/scenario/words.h"

namespace engine::scenario {

namespace {

BannerPosition bannerPosition(const Token& word, bool rectangle) {
    BannerPosition p = BannerPosition::Top;
    if (!parseBannerPosition(word.text, p))
        throw ScenarioError("no banner position " + word.text +
                            " (Top, TopLeft, TopRight, BottomLeft or BottomRight)");
    // Checked after the name is known to be a position, so a misspelled word gets the message that
    // lists the positions instead of this one.
    if (rectangle && p != BannerPosition::BottomLeft && p != BannerPosition::BottomRight)
        throw ScenarioError("rectangle banners sit at BottomLeft or BottomRight, not " + word.text);
    return p;
}

// Only bare words count: a quoted "shown" is refused like an unknown word.
bool shownHidden(const Token& word) {
    if (!word.quoted && word.text == "shown") return true;
    if (!word.quoted && word.text == "hidden") return false;
    throw ScenarioError("a banner is shown or hidden, not " + word.text);
}

// Letter case matters, but unlike shownHidden() this looks at the text alone, so a quoted scheme
// name is accepted.
ControlScheme scheme(const Token& word) {
    if (word.text == "SteeringWheel") return ControlScheme::SteeringWheel;
    if (word.text == "TouchScreen") return ControlScheme::TouchScreen;
    if (word.text == "none") return ControlScheme::None;
    throw ScenarioError("the control scheme is SteeringWheel, TouchScreen or none, not " + word.text);
}

// `(X, Y, Z)`, written with or without blanks, so over one to three words from `first`. Returns the
// vector and the number of words it took.
std::pair<Vec3, std::size_t> vectorLiteral(const Arguments& a, std::size_t first, const std::string& usage) {
    std::string text;
    std::size_t used = 0;
    // Words are glued together without blanks until the text ends in a closing bracket: the words
    // (1, and 2, and 3) become (1,2,3) with used at 3. Words after the bracket are left for the
    // caller, which may find a tolerance there.
    while (a.has(first + used)) {
        const Token& word = a[first + used++];
        if (word.quoted)
            throw ScenarioError("a vector is written (X, Y, Z), not as a quoted text; usage: " + usage);
        text += word.text;
        if (text.back() == ')') break;
    }
    // The size is tested first because text is empty when there was no word at all, and front()
    // and back() need a character. It also turns away a lone bracket.
    if (text.size() < 2 || text.front() != '(' || text.back() != ')')
        throw ScenarioError("a vector is written (X, Y, Z), not " + text + "; usage: " + usage);
    std::vector<Token> parts;
    std::string part;
    // Runs from 1 to the last but one character, which leaves out both brackets. An empty piece,
    // as in (1,,3), still counts as a part, so it gets past the count of three and is left to
    // parseNumber.
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == ',') {
            parts.push_back(Token{part, false});
            part.clear();
        } else {
            part += text[i];
        }
    }
    // The last number has no comma after it, so it is still waiting in part when the loop ends.
    parts.push_back(Token{part, false});
    if (parts.size() != 3) throw ScenarioError("a vector has three numbers (X, Y, Z), not " + text);
    const char* names[] = {"X", "Y", "Z"};
    Vec3 v;
    // Pairs each part with its member in the order of names, so an error names the coordinate that
    // was wrong.
    double* into[] = {&v.x, &v.y, &v.z};
    for (std::size_t i = 0; i < 3; ++i) *into[i] = parseNumber(parts[i], names[i]);
    return {v, used};
}

Action vectorFieldExpectation(const Arguments& a) {
    const std::string usage = "expect field Class.field (X, Y, Z) [TOL]";
    expect::VectorField f;
    f.field = parseVectorField(a[0]);
    const auto [want, used] = vectorLiteral(a, 1, usage);
    f.want = want;
    // The field is word 0 and the vector starts at word 1, so the tolerance comes right after the
    // words the vector took. With the vector written as three words it is word 4, written as one
    // it is word 2.
    const std::size_t tolerance = 1 + used;
    if (a.has(tolerance)) f.tolerance = nonNegative(a[tolerance], "the tolerance");
    // The caller allowed up to 16 words because the vector's length was not known yet; the exact
    // limit can only be kept here.
    if (a.has(tolerance + 1)) throw ScenarioError("too many words; usage: " + usage);
    return f;
}

}  // namespace

// The second word picks the kind, and each branch reads the words from the third on, so a[0] is
// w[2]. A branch settles the number of words before it reads them, and its usage text is handed to
// Arguments along with the line. Words that do not fit end in a ScenarioError, not in a
// half-filled Action.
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
        // The parameter's name is taken as written; nothing here checks that the object has it.
        f.parameter = a[1].text;
        f.want = parseYesNo(a[2], "the expected value");
        return f;
    }
    if (what == "key") {
        Arguments a(w, 2, "expect key KEY INT|absent");
        a.count(2);
        expect::Key k;
        k.key = parseKey(a[0]);
        // For a bare absent, want keeps its initial state, which is how the absence of the key is
        // expressed. A quoted "absent" is read as a number instead.
        if (a[1].quoted || a[1].text != "absent") k.want = parseInt32(a[1], "the expected value");
        return k;
    }
    if (what == "log") {
        Arguments a(w, 2, "expect log \"LINE\" N");
        a.count(2);
        expect::Log l;
        l.line = a[0].text;
        l.count = parseInteger(a[1], "the expected count");
        // parseInteger takes a sign, so the lower bound has to be kept here.
        if (l.count < 0) throw ScenarioError("the expected count must not be negative");
        return l;
    }
    if (what == "timescale") {
        Arguments a(w, 2, "expect timescale X");
        a.count(1);
        // The leading {} gives the aggregate's first part its defaults, so the parsed value lands
        // in the place after it. The other braced returns below do the same.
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
        // Braces evaluate from left to right, so of two wrong words the position is reported
        // first.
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
        // The list stays one text, semicolons included; it is not split here.
        return expect::AdCalls{{}, a[0].text};
    }
    if (what == "scene") {
        Arguments a(w, 2, "expect scene I");
        a.count(1);
        return expect::SceneIndex{{}, parseInt32(a[0], "the expected build index")};
    }
    if (what == "field") {
        Arguments a(w, 2, "expect field Class.field VALUE");
        a.count(2, 16);  // a vector may be written with blanks inside: ( 1 , 2 , 3 )
        // The look of the value decides, not the type of the field: a bare word starting with a
        // bracket goes to the vector reader, while a quoted one stays a plain value.
        if (!a[1].quoted && a[1].text.starts_with("(")) return vectorFieldExpectation(a);
        // Narrows the wide limit above once the value is known not to be a vector, so stray words
        // are not passed over.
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
        // Words 1 to 3 are the coordinates, so the optional tolerance is word 4; without it the
        // default of the expectation stays.
        if (a.has(4)) p.tolerance = nonNegative(a[4], "the tolerance");
        return p;
    }
    if (what == "rotation") {
        Arguments a(w, 2, "expect rotation REF X Y Z [TOL]");
        a.count(4, 5);
        expect::Rotation r;
        r.object = parseObjectRef(a[0]);
        r.want = vector(a, 1);
        if (a.has(4)) r.tolerance = nonNegative(a[4], "the tolerance");
        return r;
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
        // want is filled in the order of the usage line, so names and want must keep the same
        // order.
        for (std::size_t i = 0; i < 5; ++i) c.want[i] = parseNumber(a[i], names[i]);
        return c;
    }
    if (what == "opened") {
        Arguments a(w, 2, "expect opened \"URL\"");
        a.count(1);
        return expect::Opened{{}, a[0].text};
    }
    // A misspelled kind stops with an error, so it cannot pass for a check that held.
    throw ScenarioError("unknown expectation \"" + what + "\"");
}

}  // namespace engine::scenario
