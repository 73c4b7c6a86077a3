// Command strings and operation arguments as the registry, the scene check and callers see them: a
// handler's own strings pass, any other string is named by the scene check, and an operation that takes
// a number takes a fractional one as well as a whole one.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/registry.h"
#include "unit/app/command_line_run.h"

namespace {

// Looks the operation up in the process-wide registry, class first and then name. A miss at either
// step throws, so a misspelt name in a test fails that test with a message instead of
// dereferencing a null pointer. The reference returned is to the found entry itself, not a copy.
const engine::OpInfo& op(const char* className, const char* name) {
    const engine::ClassInfo* info = engine::Registry::instance().find(className);
    if (!info) throw std::runtime_error(std::string("no class ") + className);
    const engine::OpInfo* found = info->op(name);
    if (!found) throw std::runtime_error(std::string(className) + " has no operation " + name);
    return *found;
}

TEST(CommandStrings, EveryCommandHandlerKnowsItsOwnStringsAndNoOthers) {
    struct Case {
        const char* className;
        const char* op;
        const char* known;
        const char* unknown;
    };
    // Most unknown strings are near misses, so matching has to be exact: "pause" differs from
    // "Pause" only in case, "Skip " only by a trailing space. "MOOORe" is accepted by
    // MenuManager.MenuFunction and refused by menumanager2.MenuFunction2, which shows that each
    // handler is held to its own list.
    const Case cases[] = {
        {"GameManager", "GamePlayFunc", "Pause", "pause"},
        {"GameManager2", "GamePlayFunc2", "Skip", "Skip "},
        {"MenuManager", "MenuFunction", "MOOORe", "Paly"},
        {"menumanager2", "MenuFunction2", "backmode3", "MOOORe"},
        {"MenuManager", "ArrowFunction", "Left", "Left2"},
        {"menumanager2", "ArrowFunction2", "Right2", "Right"},
        {"MenuManager", "Selection1", "Buy", "Buy2"},
        {"menumanager2", "Selection12", "select2", "select"},
        {"FreeDrive", "CityFunction", "Resume", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.op);
        const engine::OpInfo& handler = op(c.className, c.op);
        EXPECT_FALSE(handler.commands.empty());
        EXPECT_TRUE(handler.knows(c.known));
        EXPECT_FALSE(handler.knows(c.unknown));
    }
}

TEST(CommandStrings, ANumberOperationTakesWholeAndFractionalNumbersAndNothingElse) {
    const engine::OpInfo& speed = op("PowerUpRotation", "SetRotationSpeed");
    EXPECT_EQ(speed.arg, engine::ArgKind::Number);

    // The initializer runs kind, whole number, text, real. What fit returns tests false when the
    // argument is accepted and otherwise holds the error text.
    engine::OpArg fractional{engine::ArgKind::Number, 0, {}, 90.5};
    EXPECT_FALSE(speed.fit("PowerUpRotation", fractional));
    EXPECT_EQ(fractional.real, 90.5);

    // fit takes its argument by reference and may rewrite it: the Int 90 comes back as a Number
    // whose real is 90.0, although real went in as 0.
    engine::OpArg whole{engine::ArgKind::Int, 90, {}, 0};
    EXPECT_FALSE(speed.fit("PowerUpRotation", whole));
    EXPECT_EQ(whole.kind, engine::ArgKind::Number);
    EXPECT_EQ(whole.real, 90.0);

    struct Misfit {
        engine::OpArg given;
        const char* error;
    };
    // The last row has the right kind and still fails, so fit checks the value as well as the
    // kind.
    const Misfit misfits[] = {
        {{engine::ArgKind::Text, 0, "90.5", 0},
         "PowerUpRotation.SetRotationSpeed takes a number, given a text"},
        {{engine::ArgKind::None, 0, {}, 0},
         "PowerUpRotation.SetRotationSpeed takes a number, given no argument"},
        {{engine::ArgKind::Number, 0, {}, std::numeric_limits<double>::infinity()},
         "PowerUpRotation.SetRotationSpeed takes a finite number"},
    };
    for (const Misfit& m : misfits) {
        // A working copy, because fit needs an argument it can modify and the table is const.
        engine::OpArg given = m.given;
        auto error = speed.fit("PowerUpRotation", given);
        ASSERT_TRUE(error) << m.error;
        EXPECT_EQ(*error, m.error);
    }

    // A whole-number operation stays whole: a fraction is refused, not rounded.
    engine::OpArg half{engine::ArgKind::Number, 0, {}, 0.5};
    // Conversion does not run the other way: a Number offered to an integer operation is an error,
    // while an Int offered to a number operation is widened.
    auto error = op("MenuManager", "Levels").fit("MenuManager", half);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "MenuManager.Levels takes an integer, given a number");
}

TEST(CommandStrings, TheSceneCheckNamesTheFileTheButtonAndTheStringNoHandlerKnows) {
    const std::string scenes = std::string(TRUCKGAME_TEST_DATA) + "/scenes/commands";
    const app_test::CliResult r = app_test::runTruckgame({"--check-scenes", "--scenes", scenes});
    // Exit code 1 means the check ran and found problems; its findings are looked for in the
    // standard output, not the error stream.
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(
        r.out.find("misspelt.json: line 8: /Canvas/Pause: Button.onClick: FreeDrive.CityFunction knows no "
                   "command \"Paly\" (it knows \"Pause\", \"Resume\")"),
        std::string::npos)
        << r.out;
    // The other scene, with its fractional, whole and sequence bindings, is sound.
    EXPECT_NE(r.out.find("scene check failed: 1 problem"), std::string::npos) << r.out;
}

}  // namespace
