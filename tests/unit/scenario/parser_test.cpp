// Reading scenario lines: every command and expectation of the format, and the causes given for lines
// that cannot be read. Names of classes, fields, operations and scenes are checked while reading.

#include "platform/scenario/scenario_parser.h"

#include <gtest/gtest.h>

#include "platform/scenario/scenario_error.h"
#include "unit/scenario/line_reading.h"

namespace {

using namespace engine::scenario;

using scenario_test::failureOf;
using scenario_test::labScenes;
using scenario_test::parse;

// Nothing here means an empty result, not an error. "#expect nonsense" passes although the same
// words without the # would be refused as an unknown expectation. parseAction is called directly
// because the parse helper turns an empty result into an exception.
TEST(ScenarioParser, BlankLinesAndCommentsAreNothing) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "#expect nonsense"})
        EXPECT_FALSE(parseAction(line, labScenes())) << line;
}

// Where T sits in the Action variant.
template <class T, std::size_t I = 0>
constexpr std::size_t alt() {
    // The recursion walks the variant from index 0 at compile time until the type matches. Because
    // of if constexpr only the chosen branch is instantiated, so the walk ends at the match. A
    // type that is not among the alternatives runs past the end of the variant and fails to
    // compile, instead of giving a wrong index.
    if constexpr (std::is_same_v<std::variant_alternative_t<I, Action>, T>)
        return I;
    else
        return alt<T, I + 1>();
}

// Each line of the format reads as the action it names.
TEST(ScenarioParser, EveryCommandAndExpectationReads) {
    struct Case {
        const char* line;
        // Comparing indices lets actions of different types share one table. It proves only the
        // kind of action: a wrong frame count or target in one of these lines would still pass
        // here, and the tests further down look at such values.
        std::size_t alternative;
    };
    // Some rows look alike but read differently. "step 30" and "wait 0.5" both become RunFrames,
    // since 0.5 seconds at 60 a second is 30 frames. A value in parentheses turns "expect field"
    // into a VectorField instead of a Field, and the blanks inside the parentheses do not split it
    // into separate arguments.
    const Case cases[] = {
        {"load 0", alt<command::Load>()},
        {"load \"Menu\"", alt<command::Load>()},
        {"load Menu", alt<command::Load>()},
        {"step", alt<command::RunFrames>()},
        {"step 30", alt<command::RunFrames>()},
        {"wait 0.5", alt<command::RunFrames>()},
        {"restart", alt<command::Restart>()},
        {"store score 10", alt<command::StoreWrite>()},
        {"store {Truck}isunlock 1", alt<command::StoreWrite>()},
        {"set RunnerProbe.count 3", alt<command::SetField>()},
        {"set RunnerProbe.speed 1e-3", alt<command::SetField>()},
        {"set RunnerProbe.flag on", alt<command::SetField>()},
        {"set RunnerProbe.label \"two words\"", alt<command::SetField>()},
        {"set RunnerProbe.numbers[1] -2", alt<command::SetField>()},
        {"set RunnerProbe.Calls 7", alt<command::SetField>()},
        {"set /Lab#RunnerProbe.count 3", alt<command::SetField>()},
        {"press /Canvas/Play", alt<command::Press>()},
        {"call RunnerProbe.Bump", alt<command::Call>()},
        {"call RunnerProbe.Add -4", alt<command::Call>()},
        {"call RunnerProbe.Say \"hi there\"", alt<command::Call>()},
        {"call /Menu#RunnerProbe.Bump", alt<command::Call>()},
        {"enter Truck tag:Player", alt<command::Contact>()},
        {"exit /Truck Camera", alt<command::Contact>()},
        {"collide script:RunnerProbe RunnerProbe.target", alt<command::Contact>()},
        {"activate Twin", alt<command::SetActive>()},
        {"deactivate /Other/Twin", alt<command::SetActive>()},
        {"place tag:Player 1 2 3", alt<command::Place>()},
        {"place Truck 1 2 3 90", alt<command::Place>()},
        {"drag Lab 10 -20.5", alt<command::Drag>()},
        {"drive 1 -0.5 2", alt<command::Drive>()},
        {"autodrive RunnerMark.next", alt<command::Autodrive>()},
        {"autodrive Camera 10", alt<command::Autodrive>()},
        {"print RunnerProbe.targets[1]", alt<command::Print>()},
        {"log clear", alt<command::ClearLog>()},
        {"ads clear", alt<command::ClearAds>()},
        {"expect active Lab yes", alt<expect::Flag>()},
        {"expect visible Lab FALSE", alt<expect::Flag>()},
        {"expect interactable /Canvas/Play on", alt<expect::Flag>()},
        {"expect drawn /Canvas/Play off", alt<expect::Flag>()},
        {"expect kinematic Truck no", alt<expect::Flag>()},
        {"expect anim Truck DOOROPEN yes", alt<expect::Flag>()},
        {"expect audiopause true", alt<expect::Flag>()},
        {"expect quit no", alt<expect::Flag>()},
        {"expect key score 10", alt<expect::Key>()},
        {"expect key {RunnerProbe.target}isunlock absent", alt<expect::Key>()},
        {"expect log \"Win\" 2", alt<expect::Log>()},
        {"expect timescale 0.002", alt<expect::TimeScale>()},
        {"expect text /Canvas/Label \"hello\"", alt<expect::Text>()},
        {"expect banner Top shown", alt<expect::Banner>()},
        {"expect rectbanner BottomRight hidden", alt<expect::Banner>()},
        {"expect interstitials 1", alt<expect::Interstitials>()},
        {"expect adcalls \"HideBanner(Top); ShowBanner(TopLeft)\"", alt<expect::AdCalls>()},
        {"expect adcalls \"\"", alt<expect::AdCalls>()},
        {"expect scene 1", alt<expect::SceneIndex>()},
        {"expect field RunnerProbe.speed 2.5", alt<expect::Field>()},
        {"expect field RunnerProbe.counts[0] 4", alt<expect::Field>()},
        {"expect field RunnerProbe.Calls 0", alt<expect::Field>()},
        {"expect field /Menu#RunnerProbe.label menu", alt<expect::Field>()},
        {"expect position Truck 1 0 2", alt<expect::Position>()},
        {"expect position Truck 1 0 2 0.5", alt<expect::Position>()},
        {"expect rotation Truck 0 90 0", alt<expect::Rotation>()},
        {"expect rotation Truck 0 -90 0 1.5", alt<expect::Rotation>()},
        {"expect field MeshRenderer.textureOffset (0.5, 0, 0)", alt<expect::VectorField>()},
        {"expect field MeshRenderer.textureOffset (0.5,0,-1) 0.01", alt<expect::VectorField>()},
        {"expect field /Pond#MeshRenderer.textureOffset ( 1 , 2 , 3 ) 0", alt<expect::VectorField>()},
        {"expect near Truck Camera 3", alt<expect::Near>()},
        {"expect same RunnerProbe.target Truck", alt<expect::Same>()},
        {"expect scheme SteeringWheel", alt<expect::Scheme>()},
        {"expect scheme none", alt<expect::Scheme>()},
        {"expect camera 8 3 10 55 70", alt<expect::Camera>()},
        {"expect opened \"https://example.org/a b\"", alt<expect::Opened>()},
    };
    for (const Case& c : cases) {
        // parse throws when a line is refused or holds no action. Catching that here turns it into
        // one failure that shows the line, and the remaining rows still run; an escaping exception
        // would end the test at the first bad row.
        try {
            EXPECT_EQ(parse(c.line).index(), c.alternative) << c.line;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.line << ": " << e.what();
        }
    }
}

// tokenize splits at blanks and tabs outside quotes and drops the quote marks. A word counts as
// quoted only when a single pair of quotes spans all of it: "two words" does, while x"y z" gives
// xy z and "a""b" gives ab, both unquoted. The flag matters later, when a quoted tag:Player is
// taken as a name and an unquoted one as a tag.
TEST(ScenarioParser, QuotesHoldBlanksAndMarkWholeTexts) {
    struct Case {
        const char* line;
        std::vector<std::pair<std::string, bool>> words;  // text, quoted as a whole
    };
    const Case cases[] = {
        {"a  b\tc", {{"a", false}, {"b", false}, {"c", false}}},
        {"say \"two words\"", {{"say", false}, {"two words", true}}},
        {"say \"\"", {{"say", false}, {"", true}}},
        {"say \"a \\\"q\\\" \\\\ b\"", {{"say", false}, {"a \"q\" \\ b", true}}},
        {"\"/Main Camera\"#ChaseCamera.distance", {{"/Main Camera#ChaseCamera.distance", false}}},
        {"x\"y z\"", {{"xy z", false}}},
        {"\"a\"\"b\"", {{"ab", false}}},
    };
    for (const Case& c : cases) {
        const auto tokens = tokenize(c.line);
        // The loop indexes c.words by the number of tokens, so the sizes must agree first. ASSERT
        // leaves the test on a mismatch, where EXPECT would go on and could read past the end of
        // the shorter list.
        ASSERT_EQ(tokens.size(), c.words.size()) << c.line;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(tokens[i].text, c.words[i].first) << c.line;
            EXPECT_EQ(tokens[i].quoted, c.words[i].second) << c.line;
        }
    }
    // Input that ends inside quotes throws; the open part is not returned as a word.
    EXPECT_THROW(tokenize("say \"open"), ScenarioError);
}

// Each line is parsed, unpacked with std::get and compared field by field. std::get throws when
// the variant holds another alternative, so a line that reads as the wrong action fails before its
// fields are looked at.
TEST(ScenarioParser, ArgumentsAreReadAsTheirKinds) {
    auto wait = std::get<command::RunFrames>(parse("wait 0.51"));
    EXPECT_EQ(wait.frames, 31);  // round(0.51 * 60) = round(30.6)
    // Without a number, step runs one frame.
    EXPECT_EQ(std::get<command::RunFrames>(parse("step")).frames, 1);
    // A scene given by name is stored as its build index, so the name is looked up while reading:
    // Menu is registered second in the library, hence 1.
    EXPECT_EQ(std::get<command::Load>(parse("load \"Menu\"")).buildIndex, 1);

    auto set = std::get<command::SetField>(parse("set RunnerProbe.flag off"));
    // The type of the field decides how its value is read. For flag, off becomes false; for label,
    // the text loses its outer quotes and keeps the escaped inner ones; for count, -3 becomes a
    // whole number.
    EXPECT_EQ(set.value, engine::Scalar(false));
    auto text = std::get<command::SetField>(parse("set RunnerProbe.label \"say \\\"hi\\\"\""));
    EXPECT_EQ(text.value, engine::Scalar(std::string("say \"hi\"")));
    auto count = std::get<command::SetField>(parse("set RunnerProbe.count -3"));
    EXPECT_EQ(count.value, engine::Scalar(-3LL));
    auto element = std::get<command::SetField>(parse("set RunnerProbe.numbers[1] 7"));
    // Only the index itself is read at this point. Whether the list has such an entry depends on
    // the running scene, so a line with an index that is too large still parses and fails when it
    // is resolved.
    EXPECT_EQ(element.field.index, 1);

    auto call = std::get<command::Call>(parse("call RunnerProbe.Say \"a b\""));
    EXPECT_EQ(call.arg.kind, engine::ArgKind::Text);
    EXPECT_EQ(call.arg.text, "a b");

    auto place = std::get<command::Place>(parse("place Truck 1 2 3 90"));
    EXPECT_EQ(place.position, (engine::Vec3{1, 2, 3}));
    // The fourth number may be left out, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(place.yaw);
    EXPECT_EQ(*place.yaw, 90);

    auto autodrive = std::get<command::Autodrive>(parse("autodrive Truck"));
    // Without a number of seconds, autodrive takes 60.
    EXPECT_EQ(autodrive.seconds, 60);

    auto key = std::get<expect::Key>(parse("expect key {MenuTag}isunlock absent"));
    EXPECT_FALSE(key.want);
    // A key is split at its braces into parts, kept in order: {MenuTag}isunlock becomes an object
    // reference followed by plain text. The object is not looked up while reading, so MenuTag
    // parses although no lab scene has an object of that name. The resolver later replaces the
    // reference with the name of the object it finds.
    ASSERT_EQ(key.key.parts.size(), 2u);
    EXPECT_EQ(std::get<ObjectRef>(key.key.parts[0]).text, "MenuTag");
    EXPECT_EQ(std::get<std::string>(key.key.parts[1]), "isunlock");
}

// The shape of the word and its quoted flag decide the kind, with no scene running. A leading /
// means a path even in quotes, while tag: and script: count only outside them. Class.name is a
// field when the class is registered, and otherwise falls back to an object name.
TEST(ScenarioParser, RefFormsReadAsTheirKinds) {
    using Kind = ObjectRef::Kind;
    struct Case {
        const char* word;
        bool quoted;
        Kind kind;
    };
    const Case cases[] = {
        {"/Canvas/Play", false, Kind::Path},
        {"Truck", false, Kind::Name},
        {"Odd.Name", false, Kind::Name},  // no class Odd: an object whose name has a dot
        {"Main Camera", true, Kind::Name},
        {"tag:Player", true, Kind::Name},  // quoted: taken literally
        {"/Canvas/Play", true, Kind::Path},
        {"tag:Player", false, Kind::Tag},
        {"script:RunnerMark", false, Kind::Script},
        {"RunnerProbe.target", false, Kind::Field},
        {"RunnerProbe.targets[2]", false, Kind::Field},
        {"RunnerProbe.caption", false, Kind::Field},
        {"/Marks/B#RunnerMark.next", false, Kind::Field},
        {"RunnerProbe.target#RunnerMark.next", false, Kind::Field},
    };
    for (const Case& c : cases) {
        try {
            // The Token is built by hand instead of by tokenize, so a row can set the quoted flag
            // for its word directly.
            EXPECT_EQ(parseObjectRef(Token{c.word, c.quoted}).kind, c.kind) << c.word;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.word << ": " << e.what();
        }
    }
    // A chain nests from the right: the outer reference is RunnerMark.next, and its owner is
    // RunnerProbe.target. Resolving it therefore finds the owner first, and the object found there
    // must carry a RunnerMark. Both pointers are asserted before the checks that follow them.
    auto chained = parseObjectRef(Token{"RunnerProbe.target#RunnerMark.next", false});
    ASSERT_TRUE(chained.field && chained.field->owner);
    EXPECT_EQ(chained.field->owner->kind, Kind::Field);
    EXPECT_EQ(chained.field->cls->name(), "RunnerMark");
}

// Each bad line is refused with a cause that names what is wrong.
TEST(ScenarioParser, BadLinesNameTheirFault) {
    struct Case {
        const char* line;
        // A fragment of the message, searched for anywhere in it, so the wording around it can
        // change without breaking the row.
        const char* cause;
    };
    // Some limits are easy to lose when the parser changes. Command names are case sensitive, so
    // Step is unknown, and a quoted "load" is not a command. nan is refused although common number
    // readers accept it. 3000000000 is refused because the largest signed 32-bit integer is
    // 2147483647. A vector's words are joined without blanks before they are read, which is why
    // "(1, 2)" comes back as (1,2) in the cause.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"Step 3", "unknown command \"Step\""},
        {"\"load\" 0", "starts with a command"},
        {"step x", "the frame count must be a whole number, not \"x\""},
        {"step 1.5", "the frame count must be a whole number"},
        {"step -2", "must not be negative"},
        {"step 1 2", "too many words; usage: step [N]"},
        {"wait", "too few words; usage: wait S"},
        {"wait -1", "must not be negative"},
        {"wait nan", "must be a number"},
        {"load 3", "there is no scene with build index 3"},
        {"load -1", "there is no scene with build index -1"},
        {"load \"Menus\"", "there is no scene named \"Menus\""},
        {"restart now", "too many words"},
        {"store score", "too few words; usage: store KEY INT"},
        {"store score ten", "the value must be a whole number, not \"ten\""},
        {"store score 3000000000", "does not fit a 32-bit integer"},
        {"store {Truckisunlock 1", "has a { without its }"},
        {"store Truck}isunlock 1", "has a } without its {"},
        {"set Nobody.count 1", "there is no script class Nobody"},
        {"set RunnerProbe.cout 1", "RunnerProbe has no field cout"},
        {"set RunnerProbe.count 1.5", "must be a whole number"},
        {"set RunnerProbe.flag maybe", "must be yes or no, not \"maybe\""},
        {"set RunnerProbe.numbers 1", "RunnerProbe.numbers is a list: name one entry"},
        {"set RunnerProbe.count[0] 1", "RunnerProbe.count is not a list"},
        {"set RunnerProbe.target 1", "not a number, yes/no or text"},
        {"set RunnerProbe.numbers[x] 1", "the index must be a whole number"},
        {"set /Lab#RunnerProbe.Calls 1", "is static: name it by its class alone"},
        {"set RunnerProbe 1", "is not of the form Class.name"},
        {"call RunnerProbe.Fly", "RunnerProbe has no operation Fly"},
        {"call RunnerProbe.Add", "RunnerProbe.Add takes an integer, given no argument"},
        {"call RunnerProbe.Add \"3\"", "takes an integer, given a text"},
        {"call RunnerProbe.Bump 3", "takes no argument, given an integer"},
        {"call RunnerProbe.Say hello", "a whole number or a \"quoted text\""},
        {"call RunnerProbe.Add[0] 1", "an operation takes no [index]"},
        {"press", "too few words; usage: press REF"},
        {"press RunnerProbe.count", "holds integer, not a reference to an object"},
        {"press RunnerProbe.targets", "RunnerProbe.targets is a list"},
        {"press RunnerProbe.Calls", "static value, not a reference"},
        {"press tag:", "tag: needs a tag"},
        {"press script:Nobody", "there is no script class Nobody"},
        {"press /Canvas//Play", "is not a path of names"},
        {"press #RunnerProbe.target", "nothing before the #"},
        {"enter Truck", "too few words; usage: enter REF OTHER"},
        {"place Truck 1 2", "usage: place REF X Y Z [YAW]"},
        {"place Truck 1 2 z", "Z must be a number"},
        {"drag Lab 1", "usage: drag REF PRESSX POINTERX"},
        {"drive 2 0 1", "THROTTLE must lie between -1 and 1"},
        {"drive 1 0 -1", "S must not be negative"},
        {"autodrive Truck -1", "S must not be negative"},
        {"log", "too few words; usage: log clear"},
        {"log flush", "usage: log clear"},
        {"expect", "expect what?"},
        {"expect colour Truck red", "unknown expectation \"colour\""},
        {"expect active Truck", "usage: expect active REF yes|no"},
        {"expect active Truck maybe", "must be yes or no"},
        {"expect key score", "usage: expect key KEY INT|absent"},
        {"expect key score gone", "must be a whole number"},
        {"expect log Win", "usage: expect log \"LINE\" N"},
        {"expect log \"Win\" -1", "must not be negative"},
        {"expect banner Middle shown", "no banner position Middle"},
        {"expect banner Top visible", "shown or hidden"},
        {"expect rectbanner Top shown", "rectangle banners sit at BottomLeft or BottomRight"},
        {"expect scheme Keyboard", "SteeringWheel, TouchScreen or none"},
        {"expect camera 1 2 3 4", "usage: expect camera"},
        {"expect field RunnerProbe.flag 2", "must be yes or no"},
        {"expect field RunnerProbe.speed fast", "must be a number"},
        {"expect position Truck 1 2 3 -1", "the tolerance must not be negative"},
        {"expect near Truck", "usage: expect near REF OTHER D"},
        {"expect rotation Truck 0 90", "usage: expect rotation REF X Y Z [TOL]"},
        {"expect rotation Truck 0 y 0", "Y must be a number"},
        {"expect rotation Truck 0 90 0 -1", "the tolerance must not be negative"},
        {"expect field MeshRenderer.textureOffset 0.5", "holds a vector: it is expected as (X, Y, Z)"},
        {"set MeshRenderer.textureOffset 0.5", "cannot be set"},
        {"expect field RunnerProbe.speed (1, 2, 3)", "RunnerProbe.speed holds number, not a vector"},
        {"expect field MeshRenderer.textureOffset (1, 2)", "three numbers (X, Y, Z), not (1,2)"},
        {"expect field MeshRenderer.textureOffset (1, 2, 3", "a vector is written (X, Y, Z)"},
        {"expect field MeshRenderer.textureOffset (1, x, 3)", "Y must be a number"},
        {"expect field MeshRenderer.textureOffset (1, 2, 3) -1", "the tolerance must not be negative"},
        {"expect field MeshRenderer.textureOffset (1, 2, 3) 1 2", "too many words; usage: expect field"},
        {"expect anim Truck DOOROPEN", "usage: expect anim REF PARAM yes|no"},
        {"expect text Label \"unterminated", "unterminated quoted text"},
        {"expect text Label \"two\" \"words\"", "too many words"},
    };
    // A line that is wrongly accepted gives "<read without error>", which contains none of the
    // causes, so it fails here and the output shows why. failureOf catches only ScenarioError; an
    // exception of another type escapes and ends the test.
    for (const Case& c : cases)
        EXPECT_NE(failureOf(c.line).find(c.cause), std::string::npos)
            << c.line << "\n  got: " << failureOf(c.line);
}

// Every time or frame count of a line is bounded by a day, so no line can keep a run going for days
// with no output; the cause names the limit.
TEST(ScenarioParser, TimesAndFrameCountsStopAtADay) {
    // The limit itself is allowed: each of these lines sits exactly on it, and the first refused
    // row below is a single frame beyond.
    for (const char* line : {"step 5184000", "wait 86400", "drive 1 0 86400", "autodrive Truck 86400"})
        EXPECT_EQ(failureOf(line), "<read without error>") << line;
    // wait is stored in frames, so its longest time has to meet the bound of step: 86400 * 60 =
    // 5184000.
    EXPECT_EQ(std::get<command::RunFrames>(parse("wait 86400")).frames, 5184000);

    struct Case {
        const char* line;
        const char* cause;
    };
    // The causes repeat the number as it was written, so 1e9 stays 1e9. 9223372036854775807 is the
    // largest signed 64-bit integer and still fits one, while the row of 23 nines does not; it
    // must be reported as beyond the limit, with or without a plus sign, and not as something
    // other than a number. 1e300 seconds would overflow an integer frame count, so the seconds
    // have to be checked before they are converted.
    const Case cases[] = {
        {"step 5184001",
         "the frame count 5184001 is beyond the limit of 5184000 frames (a day at 60 a second) for one line"},
        {"step 9223372036854775807", "the frame count 9223372036854775807 is beyond the limit of 5184000"},
        {"step 99999999999999999999999", "beyond the limit of 5184000 frames"},
        {"step +99999999999999999999999", "beyond the limit of 5184000 frames"},
        {"wait 86400.5", "the seconds 86400.5 is beyond the limit of 86400 seconds (a day) for one line"},
        {"wait 1000000000", "the seconds 1000000000 is beyond the limit of 86400 seconds"},
        {"wait 1e300", "beyond the limit of 86400 seconds"},
        {"drive 1 0 1e9", "S 1e9 is beyond the limit of 86400 seconds"},
        {"autodrive Truck 1e9", "S 1e9 is beyond the limit of 86400 seconds"},
    };
    for (const Case& c : cases)
        EXPECT_NE(failureOf(c.line).find(c.cause), std::string::npos)
            << c.line << "\n  got: " << failureOf(c.line);
    // A number too long to repeat is shown cut short.
    const std::string huge = failureOf("step " + std::string(100000, '9'));
    EXPECT_NE(huge.find("beyond the limit"), std::string::npos);
    // 100000 digits cannot fit into fewer than 200 characters, so the size alone proves that the
    // number was cut. The check before it makes sure that the shortened message still names the
    // limit.
    EXPECT_LT(huge.size(), 200u) << huge;
}

// A reference may chain at most 8 parts with #, and a longer one has to be refused before it is
// followed: a parser that recursed once for each part would go 100000 calls deep on the long chain
// and could run out of stack. The checks go through several commands because a reference can stand
// alone, own a field or an operation, or sit inside a key.
TEST(ScenarioParser, LongChainsAndHugeLinesAreRefusedNotFollowed) {
    std::string chain = "Lab";
    // Eight parts after Lab are the most that is accepted, and the ninth, added in the second
    // check, is refused. The chain reads although Lab carries no RunnerMark, since that comes out
    // only when the reference is resolved in a running scene.
    for (int i = 0; i < 8; ++i) chain += "#RunnerMark.next";
    EXPECT_EQ(failureOf("press " + chain), "<read without error>");
    EXPECT_NE(failureOf("press " + chain + "#RunnerMark.next").find("chains more than 8"), std::string::npos);
    std::string deep = "Lab";
    // Each part adds 16 characters, so the word grows to about 1.6 million.
    for (int i = 0; i < 100000; ++i) deep += "#RunnerMark.next";
    EXPECT_NE(failureOf("expect field " + deep + "#RunnerMark.value 1").find("chains more than 8"),
              std::string::npos);
    EXPECT_NE(failureOf("call " + deep + "#RunnerProbe.Bump").find("chains more than 8"), std::string::npos);
    // Here the chain stands between the braces of a key, so the limit must also hold for
    // references read as part of a key.
    EXPECT_NE(failureOf("store {" + deep + "}x 1").find("chains more than 8"), std::string::npos);
    // 1 << 20 gives 1048576 digits. The line must end in an ordinary refusal that speaks of the
    // frame count, however long the number is.
    EXPECT_NE(failureOf("step " + std::string(1 << 20, '9')).find("the frame count"), std::string::npos);
}

// The result holds either a failure or the list of lines, never both. The good lines before a bad
// one are not handed out, so a script with an error cannot be run in part.
TEST(ScenarioParser, AWholeScriptStopsAtItsFirstBadLineWithItsNumber) {
    auto parsed =
        parseScenario("load 0\r\n# fine\n\nstep 2\nexpect active Lab yes\nfly away\nstep x\n", labScenes());
    ASSERT_TRUE(std::holds_alternative<ParseFailure>(parsed));
    // Counting starts at 1 and includes comments and blank lines: "load 0" is 1, the comment 2,
    // the blank 3, "step 2" 4, the expectation 5 and "fly away" 6. "step x" is bad as well, but
    // reading has stopped before it.
    EXPECT_EQ(std::get<ParseFailure>(parsed).line, 6);
    EXPECT_EQ(std::get<ParseFailure>(parsed).cause, "unknown command \"fly\"");

    // The same script without its two bad lines. The last line has no newline after it and must
    // still be read.
    auto good = parseScenario("load 0\r\n# fine\n\nstep 2\nexpect active Lab yes", labScenes());
    ASSERT_TRUE(std::holds_alternative<std::vector<ScenarioLine>>(good));
    const auto& lines = std::get<std::vector<ScenarioLine>>(good);
    // Of the five lines only three carry an action. The comment and the blank are left out of the
    // list but still counted, which is why the entry at index 2 has number 5. The size is asserted
    // first because the checks below index the list.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[0].text, "load 0");  // the \r is not part of the line
    EXPECT_EQ(lines[2].number, 5);
    // An expect line answers true, while the step at index 1 is a command and answers false.
    EXPECT_TRUE(lines[2].isExpectation());
    EXPECT_FALSE(lines[1].isExpectation());
}

}  // namespace
