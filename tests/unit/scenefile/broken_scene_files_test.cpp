// Every way a scene file can be wrong fails the whole load with one message that names the file and line,
// the object path and the field.

#include <gtest/gtest.h>

#include "scene_file_support.h"

namespace scenefile_test {
namespace {

// Feeds broken scene texts to the loader and checks that no scene comes back and that the error
// says what it should. A row of the table pairs a JSON text with a fragment of the message it must
// cause, and two helpers wrap a small faulty piece in an otherwise sound scene of three objects. A
// parameterised test runs once per row through the fixture's load(), which labels the text
// "test.json" and builds the scene without starting it. Three tests after it cover inputs that
// need generated text or several checks: control characters in messages, too deep a tree, and
// templates that multiply.
struct BrokenFile {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands of parameter names.
    const char* name;
    // A std::string rather than a C string, because the NulByte row holds a zero byte in the
    // middle and everything after it would be lost.
    std::string json;
    // Matched with find(), so wording and punctuation must agree exactly, while whatever the
    // loader writes before or after the fragment is left open. It must not be empty: an empty
    // fragment is found in any message, and the row would then check nothing about the error.
    std::string message;  // a fragment of the one error message
};

// A scene whose object /A carries a SceneFileProbe with these fields (written on line 3), beside an object
// /B with a Text and /C with nothing.
std::string probeWith(const std::string& fields) {
    return "{\"objects\": [\n"
           "  {\"name\": \"A\", \"components\": {\"SceneFileProbe\":\n"
           "    " +
           fields +
           "}},\n"
           "  {\"name\": \"B\", \"components\": {\"Text\": {}}},\n"
           "  {\"name\": \"C\"}\n"
           "]}";
}

// A scene whose object /Play carries a Button with this click binding (on line 3), beside /A with a probe.
std::string buttonWith(const std::string& binding) {
    return "{\"objects\": [\n"
           "  {\"name\": \"Play\", \"components\": {\"Button\":\n"
           "    {\"onClick\": " +
           binding +
           "}}},\n"
           "  {\"name\": \"A\", \"components\": {\"SceneFileProbe\": {}}},\n"
           "  {\"name\": \"C\"}\n"
           "]}";
}

// Rows from the JSON parser expect a line and a column; later stages expect a line and mostly an
// object path. Some limits need their numbers kept. NulByte passes the length 16 because the
// constructor would otherwise stop at the zero byte, the 14th character. In TooDeep the root
// object is level 1 and the first '[' stands at column 13, so the 96th '[' at column 108 opens
// level 97, one past the limit of 96. In the integer rows, 40000 exceeds a 16-bit short,
// 3000000000 a 32-bit int, and 4294967296 is 2^32, which would become 0 if cut to 32 bits.
const BrokenFile kBrokenFiles[] = {
    // The JSON itself.
    {"Truncated", "{\"objects\": [\n  {\"name\": \"A\"", "test.json: line 2, column 15: syntax error"},
    {"TrailingComma", "{\"objects\": [\n  {\"name\": \"A\"},\n]}",
     "test.json: line 3, column 1: syntax error"},
    {"NotJsonAtAll", "objects: A", "test.json: line 1, column 1: syntax error"},
    {"EmptyFile", "", "test.json: line 1, column 1: syntax error"},
    {"DuplicateKey", "{\"objects\": [\n  {\"name\": \"A\",\n   \"name\": \"B\"}]}",
     "test.json: line 3, column 4: the key \"name\" appears twice in one object"},
    {"TrailingText", "{\"objects\": []}\n}",
     "test.json: line 2, column 1: syntax error: unexpected '}' after the end"},
    {"SingleQuotes", "{'objects': []}",
     "test.json: line 1, column 2: syntax error: expected a key in quotes, found '''"},
    {"Comment", "{\"objects\": [] // none\n}",
     "test.json: line 1, column 16: syntax error: expected ',' or '}'"},
    {"UnclosedText", "{\"objects\": [{\"name\": \"A}]}",
     "test.json: line 1, column 28: syntax error: a text is not closed"},
    {"RawLineBreakInText", "{\"objects\": [{\"name\": \"A\nB\"}]}",
     "test.json: line 1, column 25: syntax error: a control character inside a text"},
    {"UnknownEscape", "{\"objects\": [{\"name\": \"A\\qB\"}]}",
     "test.json: line 1, column 26: syntax error: an unknown escape"},
    {"ShortUnicodeEscape", "{\"objects\": [{\"name\": \"\\u12\"}]}",
     "test.json: line 1, column 28: syntax error: expected four hex digits"},
    {"LoneLowSurrogate", "{\"objects\": [{\"name\": \"\\uDC00\"}]}", "syntax error: a lone low surrogate"},
    {"HighSurrogateAlone", "{\"objects\": [{\"name\": \"\\uD800x\"}]}", "syntax error: a high surrogate"},
    {"InvalidUtf8", "{\"objects\": [{\"name\": \"\xC3\x28\"}]}",
     "test.json: line 1, column 24: syntax error: a text that is not valid UTF-8"},
    {"OverlongUtf8", "{\"objects\": [{\"name\": \"\xC0\xAF\"}]}",
     "syntax error: a text that is not valid UTF-8"},
    {"EncodedSurrogateUtf8", "{\"objects\": [{\"name\": \"\xED\xA0\x80\"}]}",
     "syntax error: a text that is not valid UTF-8"},
    {"LeadingZero", probeWith("{\"count\": 01}"),
     "test.json: line 3, column 16: syntax error: expected ',' or '}'"},
    {"BareMinus", probeWith("{\"count\": -}"),
     "test.json: line 3, column 16: syntax error: expected a digit"},
    {"FractionWithoutDigits", probeWith("{\"speed\": 1.}"),
     "test.json: line 3, column 17: syntax error: expected a digit after '.'"},
    {"ExponentWithoutDigits", probeWith("{\"speed\": 1e+}"),
     "syntax error: expected a digit in the exponent"},
    {"PlusSign", probeWith("{\"count\": +1}"),
     "test.json: line 3, column 15: syntax error: expected a value, found '+'"},
    {"MisspeltLiteral", probeWith("{\"flag\": ture}"),
     "test.json: line 3, column 14: syntax error: expected a value, found 't'"},
    {"NulByte", std::string("{\"objects\": [\0]}", 16),
     "test.json: line 1, column 14: syntax error: expected a value, found byte 0x00"},
    {"TooDeep", "{\"objects\": " + std::string(200, '[') + std::string(200, ']') + "}",
     "test.json: line 1, column 108: lists and objects nested deeper than 96 levels"},

    // The file's shape.
    {"RootIsAList", "[]", "test.json: line 1: a scene file holds one JSON object with \"objects\""},
    {"NoObjects", "{}", "test.json: line 1: a scene file needs \"objects\""},
    {"UnknownTopKey", "{\"objects\": [],\n \"object\": []}", "test.json: line 2: unknown key \"object\""},
    {"ObjectsNotAList", "{\"objects\": {}}", "test.json: line 1: \"objects\" expects a list"},

    // Objects.
    {"NoName", "{\"objects\": [\n  {\"tag\": \"Player\"}]}",
     "test.json: line 2: /?: an object needs a \"name\""},
    {"NameWithSlash", "{\"objects\": [\n  {\"name\": \"A/B\"}]}",
     "test.json: line 2: /?: the object name \"A/B\""},
    {"NameNotText", "{\"objects\": [\n  {\"name\": 3}]}", "test.json: line 2: /?: \"name\" expects a text"},
    {"UnknownObjectKey", "{\"objects\": [\n  {\"name\": \"A\",\n   \"childs\": []}]}",
     "test.json: line 3: /A: unknown key \"childs\""},
    {"ActiveNotBool",
     "{\"objects\": [{\"name\": \"R\", \"children\": [\n  {\"name\": \"A\", \"active\": 1}]}]}",
     "test.json: line 2: /R/A: \"active\" expects true or false"},
    {"EmptyTag", "{\"objects\": [\n  {\"name\": \"A\", \"tag\": \"\"}]}",
     "test.json: line 2: /A: \"tag\" expects a text"},
    {"ShortPosition", "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1, 2]}]}",
     "test.json: line 2: /A: \"position\" expects three numbers [x, y, z]"},
    {"TextRotation", "{\"objects\": [\n  {\"name\": \"A\", \"rotation\": [0, \"90\", 0]}]}",
     "test.json: line 2: /A: \"rotation\" expects three numbers"},
    {"ChildrenNotAList", "{\"objects\": [\n  {\"name\": \"A\", \"children\": {}}]}",
     "test.json: line 2: /A: \"children\" expects a list"},

    // Components and their fields.
    {"UnknownClass", "{\"objects\": [\n  {\"name\": \"A\", \"components\": {\n    \"GameManagr\": {}}}]}",
     "test.json: line 3: /A: unknown class \"GameManagr\""},
    {"ComponentsNotAnObject", "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\"Text\"]}]}",
     "test.json: line 2: /A: \"components\" expects an object"},
    {"FieldsNotAnObject", probeWith("[]"),
     "test.json: line 3: /A: \"SceneFileProbe\" expects an object of fields"},
    {"UnknownField", probeWith("{\"cuont\": 1}"),
     "test.json: line 3: /A: SceneFileProbe.cuont: unknown field"},
    {"IntegerGivenText", probeWith("{\"count\": \"three\"}"),
     "test.json: line 3: /A: SceneFileProbe.count: expects an integer, not a text"},
    {"IntegerGivenFraction", probeWith("{\"count\": 2.5}"),
     "test.json: line 3: /A: SceneFileProbe.count: expects an integer, not a number"},
    {"IntegerOutOfRange", probeWith("{\"small\": 40000}"),
     "test.json: line 3: /A: SceneFileProbe.small: integer 40000 is out of range"},
    {"IntegerBeyondAnyRange", probeWith("{\"count\": 99999999999999999999}"),
     "test.json: line 3: /A: SceneFileProbe.count: integer 99999999999999999999 is out of range"},
    {"IntOverflowsInt", probeWith("{\"count\": 3000000000}"),
     "test.json: line 3: /A: SceneFileProbe.count: integer 3000000000 is out of range"},
    {"NumberGivenBool", probeWith("{\"speed\": true}"),
     "test.json: line 3: /A: SceneFileProbe.speed: expects a number, not true/false"},
    {"InfiniteNumber", probeWith("{\"speed\": 1e999}"),
     "test.json: line 3, column 15: number overflow in 1e999"},
    {"BoolGivenNumber", probeWith("{\"flag\": 1}"),
     "test.json: line 3: /A: SceneFileProbe.flag: expects true or false, not an integer"},
    {"TextGivenNull", probeWith("{\"label\": null}"),
     "test.json: line 3: /A: SceneFileProbe.label: expects a text, not null"},
    {"VectorTooLong", probeWith("{\"offset\": [1, 2, 3, 4]}"),
     "test.json: line 3: /A: SceneFileProbe.offset: expects three numbers [x, y, z]"},
    {"ListGivenOneText", probeWith("{\"names\": \"DOOROPEN\"}"),
     "test.json: line 3: /A: SceneFileProbe.names: expects a list of texts"},
    {"ListEntryWrong", probeWith("{\"names\": [\"a\", 3]}"),
     "test.json: line 3: /A: SceneFileProbe.names[1]: expects a text, not an integer"},
    {"ListOfIntegersOutOfRange", probeWith("{\"numbers\": [1, 2, 4294967296]}"),
     "test.json: line 3: /A: SceneFileProbe.numbers[2]: integer 4294967296 is out of range"},
    {"ListOfVectorsWrong", probeWith("{\"points\": [[0, 0, 0], [1]]}"),
     "test.json: line 3: /A: SceneFileProbe.points[1]: expects three numbers"},
    {"ReferenceGivenNumber", probeWith("{\"target\": 7}"),
     "test.json: line 3: /A: SceneFileProbe.target: expects a path to an object, or null"},
    {"ListOfReferencesGivenNumber", probeWith("{\"objects\": [\"/C\", 7]}"),
     "test.json: line 3: /A: SceneFileProbe.objects[1]: expects a path to an object, or null"},

    // References, resolved once the tree is built.
    {"ReferenceToNothing", probeWith("{\"target\": \"/Missing\"}"),
     "test.json: line 3: /A: SceneFileProbe.target: no object \"/Missing\": the scene has no root named "
     "\"Missing\""},
    {"ReferenceToMissingChild", probeWith("{\"target\": \"/C/Wheel\"}"),
     "test.json: line 3: /A: SceneFileProbe.target: no object \"/C/Wheel\": /C has no child named \"Wheel\""},
    {"ReferenceIsAName", probeWith("{\"target\": \"C\"}"),
     "test.json: line 3: /A: SceneFileProbe.target: \"C\" is not a path"},
    {"ReferenceEmptyText", probeWith("{\"target\": \"\"}"),
     "test.json: line 3: /A: SceneFileProbe.target: an empty path (use null for no object)"},
    {"ReferenceWithEmptyStep", probeWith("{\"target\": \"/C//D\"}"),
     "test.json: line 3: /A: SceneFileProbe.target: the path \"/C//D\" has an empty step"},
    {"RelativeOutsideTemplate", probeWith("{\"target\": \"./C\"}"),
     "test.json: line 3: /A: SceneFileProbe.target: the path \"./C\" is relative, which works only inside a "
     "template"},
    {"ComponentReferenceToBareObject", probeWith("{\"caption\": \"/C\"}"),
     "test.json: line 3: /A: SceneFileProbe.caption: /C carries no Text"},
    {"ListOfComponentsEntryToBareObject", probeWith("{\"captions\": [\"/B\", null, \"/C\"]}"),
     "test.json: line 3: /A: SceneFileProbe.captions[2]: /C carries no Text"},
    {"ScriptReferenceToWrongScript", probeWith("{\"peer\": \"/B\"}"),
     "test.json: line 3: /A: SceneFileProbe.peer: /B carries no SceneFileProbe"},
    {"AmbiguousPath",
     "{\"objects\": [\n  {\"name\": \"R\", \"children\": [{\"name\": \"Gate\"}, {\"name\": \"Gate\"}]},\n"
     "  {\"name\": \"A\", \"components\": {\"SceneFileProbe\": {\"target\": \"/R/Gate\"}}}]}",
     "test.json: line 3: /A: SceneFileProbe.target: the path \"/R/Gate\" is ambiguous: /R has 2 children "
     "named \"Gate\""},

    // Click bindings of buttons.
    {"BindingToUnknownOp",
     buttonWith("{\"target\": \"/A\", \"class\": \"SceneFileProbe\", \"op\": \"Jump\"}"),
     "test.json: line 3: /Play: Button.onClick: SceneFileProbe has no operation \"Jump\" (it has Press, "
     "Choose, Say)"},
    {"BindingToUnknownClass", buttonWith("{\"target\": \"/A\", \"class\": \"Nope\", \"op\": \"Press\"}"),
     "test.json: line 3: /Play: Button.onClick: unknown class \"Nope\""},
    {"BindingTextToIntegerOp",
     buttonWith("{\"target\": \"/A\", \"class\": \"SceneFileProbe\", \"op\": \"Choose\", \"arg\": \"2\"}"),
     "test.json: line 3: /Play: Button.onClick: SceneFileProbe.Choose takes an integer, but the binding "
     "gives a text"},
    {"BindingWithoutTheText",
     buttonWith("{\"target\": \"/A\", \"class\": \"SceneFileProbe\", \"op\": \"Say\"}"),
     "test.json: line 3: /Play: Button.onClick: SceneFileProbe.Say takes a text, but the binding gives no "
     "argument"},
    {"BindingArgumentToPlainOp",
     buttonWith("{\"target\": \"/A\", \"class\": \"SceneFileProbe\", \"op\": \"Press\", \"arg\": 1}"),
     "SceneFileProbe.Press takes no argument, but the binding gives an integer"},
    {"BindingArgumentOutOfRange",
     buttonWith(
         "{\"target\": \"/A\", \"class\": \"SceneFileProbe\", \"op\": \"Choose\", \"arg\": 4294967296}"),
     "test.json: line 3: /Play: Button.onClick: \"arg\": integer 4294967296 is out of range"},
    {"BindingArgumentIsAList",
     buttonWith("{\"target\": \"/A\", \"class\": \"SceneFileProbe\", \"op\": \"Say\", \"arg\": [\"Pause\"]}"),
     "Button.onClick: \"arg\" expects an integer, a number, a text or null, not a list"},
    {"BindingTargetLacksClass",
     buttonWith("{\"target\": \"/C\", \"class\": \"SceneFileProbe\", \"op\": \"Press\"}"),
     "test.json: line 3: /Play: Button.onClick: /C carries no SceneFileProbe"},
    {"BindingTargetMissing",
     buttonWith("{\"target\": \"/GameManager\", \"class\": \"SceneFileProbe\", \"op\": \"Press\"}"),
     "test.json: line 3: /Play: Button.onClick: no object \"/GameManager\""},
    {"BindingWithoutTarget", buttonWith("{\"class\": \"SceneFileProbe\", \"op\": \"Press\"}"),
     "test.json: line 3: /Play: Button.onClick: \"target\" expects the path"},
    {"BindingUnknownKey",
     buttonWith("{\"target\": \"/A\", \"class\": \"SceneFileProbe\", \"op\": \"Press\", \"args\": 1}"),
     "test.json: line 3: /Play: Button.onClick: unknown key \"args\""},
    {"BindingNotAnObject", buttonWith("\"SceneFileProbe.Press\""),
     "test.json: line 3: /Play: Button.onClick: expects {"},

    // Templates.
    {"UnknownTemplate", "{\"objects\": [\n  {\"template\": \"Gate\", \"name\": \"Gate3\"}]}",
     "test.json: line 2: /Gate3: unknown template \"Gate\""},
    {"TemplateNameIsAPath", "{\"objects\": [\n  {\"template\": \"../build\"}]}",
     "test.json: line 2: /../build: the template name \"../build\" may hold only letters"},
    {"TemplatePlacesItself",
     "{\"templates\": {\"A\": {\"name\": \"A\", \"children\": [{\"template\": \"B\"}]},\n"
     "               \"B\": {\"name\": \"B\", \"children\": [{\"template\": \"A\"}]}},\n"
     " \"objects\": [{\"template\": \"A\"}]}",
     "test.json: line 2: /A/B/A: the template \"A\" places itself (A -> B -> A)"},
    {"PlacementUnknownKey",
     "{\"templates\": {\"G\": {\"name\": \"G\"}},\n \"objects\": [\n  {\"template\": \"G\", \"children\": "
     "[]}]}",
     "test.json: line 3: /G: unknown key \"children\" (a placement of a template takes"},
    {"TemplateNotAnObject", "{\"templates\": {\n  \"G\": 3}, \"objects\": []}",
     "test.json: line 2: the template \"G\" expects an object definition"},
    {"OverrideOfMissingChild",
     "{\"templates\": {\"G\": {\"name\": \"G\", \"children\": [{\"name\": \"Rod\"}]}},\n \"objects\": [\n"
     "  {\"template\": \"G\", \"name\": \"G1\", \"overrides\": {\"./Bar\": {\"active\": false}}}]}",
     "test.json: line 3: /G1: override of \"./Bar\": /G1 has no child named \"Bar\""},
    {"OverrideByAbsolutePath",
     "{\"templates\": {\"G\": {\"name\": \"G\", \"children\": [{\"name\": \"Rod\"}]}},\n \"objects\": [\n"
     "  {\"template\": \"G\", \"name\": \"G1\", \"overrides\": {\"/G1/Rod\": {\"active\": false}}}]}",
     "test.json: line 3: /G1: an override names an object of the placed copy by a relative path"},
    {"OverrideRenamesAChild",
     "{\"templates\": {\"G\": {\"name\": \"G\", \"children\": [{\"name\": \"Rod\"}]}},\n \"objects\": [\n"
     "  {\"template\": \"G\", \"name\": \"G1\", \"overrides\": {\"./Rod\": {\"name\": \"Bar\"}}}]}",
     "test.json: line 3: /G1/Rod: unknown key \"name\""},
    {"OverrideOfAbsentComponent",
     "{\"templates\": {\"G\": {\"name\": \"G\"}},\n \"objects\": [\n"
     "  {\"template\": \"G\", \"name\": \"G1\", \"components\": {\"Text\": {\"text\": \"hi\"}}}]}",
     "test.json: line 3: /G1: the template puts no Text on this object"},
    {"OverrideFieldWrongType",
     "{\"templates\": {\"G\": {\"name\": \"G\", \"components\": {\"SceneFileProbe\": {}}}},\n \"objects\": "
     "[\n"
     "  {\"template\": \"G\", \"name\": \"G1\", \"components\": {\"SceneFileProbe\": {\"count\": \"x\"}}}]}",
     "test.json: line 3: /G1: SceneFileProbe.count: expects an integer, not a text"},
    {"TemplateRelativePathToNothing",
     "{\"templates\": {\"G\": {\"name\": \"G\", \"components\": {\n"
     "    \"SceneFileProbe\": {\"target\": \"./Rod\"}}}},\n \"objects\": [{\"template\": \"G\", \"name\": "
     "\"G7\"}]}",
     "test.json: line 2: /G7: SceneFileProbe.target: no object \"./Rod\": /G7 has no child named \"Rod\""},
};

// SceneFileTest already derives from ::testing::Test, so only the parameter interface is added.
// Deriving from ::testing::TestWithParam instead would bring in a second Test base. GetParam()
// comes from the interface, load() and the engine it builds into from the fixture.
class BrokenSceneFile : public SceneFileTest, public ::testing::WithParamInterface<BrokenFile> {};

// Runs once for each row, with a fresh fixture and so a fresh engine and store each time; a row
// cannot depend on what an earlier one left in them.
TEST_P(BrokenSceneFile, FailsWithOneMessageNamingFileLineObjectAndField) {
    const BrokenFile& file = GetParam();
    // No scenes folder is passed, so the source has an empty folder path and a row that needs a
    // template defines it under "templates" in its own text. UnknownTemplate relies on this:
    // nothing supplies a template named "Gate".
    auto built = load(file.json);
    // An expectation, not an assertion: if a broken text loads after all, the checks below still
    // run and print which message was expected.
    EXPECT_FALSE(built.scene);
    // Both texts are printed on a mismatch, since the comparison itself would show no more than
    // two positions in a string.
    EXPECT_NE(built.error.find(file.message), std::string::npos)
        << "message: " << built.error << "\nexpected to contain: " << file.message;
    // Guards the promise of one message per load: a list of several errors, or a quoted piece of
    // the file with a raw line break in it, would put a newline here.
    EXPECT_EQ(built.error.find('\n'), std::string::npos) << "one line: " << built.error;
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenSceneFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& param) { return std::string(param.param.name); });

// Names and texts of a file are quoted in its messages; their control characters come back escaped, so
// a message can neither drive the terminal nor be cut short at a NUL.
TEST_F(SceneFileTest, ControlCharactersInMessagesAreEscaped) {
    // The doubled backslashes put JSON escapes into the text, not raw bytes. A raw control
    // character would be refused by the parser, as in RawLineBreakInText, and the load would never
    // reach the point of quoting the name. Decoded, the name holds an ESC byte and a NUL. The
    // target is made to fail too, since it does not start as a path, so one message quotes both a
    // name and a field's value.
    auto built = load(
        "{\"objects\": [\n"
        "  {\"name\": \"Red\\u001b[31m\\u0000Cut\", \"components\": {\"SceneFileProbe\":\n"
        "    {\"target\": \"No\\u001b[2JThing\"}}}]}");
    // Stops here if the scene loads, because the checks below are about the text of an error.
    ASSERT_FALSE(built.scene);
    EXPECT_NE(built.error.find("test.json: line 3: /Red\\x1b[31m\\0Cut: SceneFileProbe.target: "),
              std::string::npos)
        << built.error;
    // The rejected value goes through escaping as well as the object path; the two reach the
    // message from different places in the file.
    EXPECT_NE(built.error.find("No\\x1b[2JThing"), std::string::npos) << built.error;
    // Searches for the raw bytes as single characters. As a C string, the NUL would be an empty
    // text, which find() reports at position 0 in any message.
    for (const char raw : {'\x1b', '\0'}) EXPECT_EQ(built.error.find(raw), std::string::npos) << built.error;
}

// Objects nested past the ceiling are refused rather than built (and rather than recursing without end).
TEST_F(SceneFileTest, TreeDeeperThanTheCeilingIsRefused) {
    // Two ceilings are near each other here: 40 levels of objects and 96 levels of JSON nesting.
    // 45 wrappers and the leaf make 46 objects deep. In JSON that is 2 levels for the root and its
    // list, 2 for each wrapper and 1 for the leaf, 2 + 90 + 1 = 93, which the parser still
    // accepts. With 47 wrappers it would be 97, and the parser's own message would come instead of
    // the one tested.
    std::string json = "{\"objects\": [";
    for (int i = 0; i < 45; ++i) json += "{\"name\": \"N\", \"children\": [";
    json += "{\"name\": \"Leaf\"}";
    // Has to run as often as the loop that opens the wrappers; each step closes one "children"
    // list and its object. Unequal counts would turn the text into a syntax error and hide the
    // depth check.
    for (int i = 0; i < 45; ++i) json += "]}";
    json += "]}";
    auto built = load(json);
    EXPECT_FALSE(built.scene);
    // The ceiling is part of the expected text, so raising it means changing this line and also
    // checking that the 45 wrappers still exceed it while staying within the JSON nesting limit.
    EXPECT_NE(built.error.find("objects nested deeper than 40 levels"), std::string::npos) << built.error;
}

// Templates that multiply each other cannot make a small file expand without bound.
TEST_F(SceneFileTest, TemplatesThatMultiplyPastTheCeilingAreRefused) {
    // T0 is a single object and T1 to T8 each place ten copies of the template one level below. T5
    // comes to 111,111 objects, still under the ceiling of 200000, and T6 to 1,111,111, well over
    // it. T8 would be 111,111,111, so a loader that counted only after building everything would
    // exhaust time or memory before it could refuse.
    std::string json = "{\"templates\": {\"T0\": {\"name\": \"Leaf\"}";
    for (int level = 1; level <= 8; ++level) {
        // The comma comes first because T0 is already in the list, which also leaves none after
        // T8. A template refers only to the level below it, so the check for templates that place
        // themselves is not what stops this load.
        json += ", \"T" + std::to_string(level) + "\": {\"name\": \"N\", \"children\": [";
        // The first copy gets no comma, as JSON allows none at the start of a list. The
        // std::string around the choice is needed because two C strings cannot be joined with +.
        for (int copy = 0; copy < 10; ++copy)
            json += std::string(copy ? ", " : "") + "{\"template\": \"T" + std::to_string(level - 1) + "\"}";
        json += "]}";
    }
    // Only T8 is placed, once. The tree would be nine objects deep, far below the 40-level
    // ceiling, so the refusal can come only from the number of objects.
    json += "}, \"objects\": [{\"template\": \"T8\"}]}";
    auto built = load(json);
    EXPECT_FALSE(built.scene);
    EXPECT_NE(built.error.find("more than 200000 objects once its templates are placed"), std::string::npos)
        << built.error;
}

}  // namespace
}  // namespace scenefile_test
