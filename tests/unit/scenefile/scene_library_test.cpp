// The build list and the library over a scenes folder: a broken list is refused naming its entry, every
// scene can be checked without running it, and a scene that fails to load leaves the running one alone.

#include <gtest/gtest.h>

#include "platform/scenefile/json_scene_library.h"
#include "platform/services/debug_log.h"
#include "scene_file_probe.h"
#include "scene_file_support.h"

namespace scenefile_test {
namespace {

using engine::JsonSceneLibrary;

// The smallest scene with a probe in it. The library tests look up "/Root" in it, so the object's
// name must stay in step with them.
const std::string kGoodScene = R"({"objects": [{"name": "Root", "components": {"SceneFileProbe": {}}}]})";

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only characters that GoogleTest accepts there. The message is a fragment to be found in the
// error, not the whole text.
struct BrokenList {
    const char* name;
    std::string buildJson;
    std::string message;
};

const BrokenList kBrokenLists[] = {
    {"NotJson", "{\"scenes\": [", "build.json: line 1, column 13: syntax error"},
    {"NotAnObject", "[]", "build.json: line 1: the build list is an object"},
    {"NoScenes", "{}", "build.json: line 1: \"scenes\" expects a list of entries"},
    {"EmptyList", "{\"scenes\": []}", "build.json: line 1: the build list names no scene"},
    {"UnknownKey", "{\"scenes\": [],\n \"extra\": 1}", "build.json: line 2: unknown key \"extra\""},
    {"EntryNotAnObject", "{\"scenes\": [\n  \"a.json\"]}", "build.json: line 2: entry 0: expects {"},
    {"EntryUnknownKey",
     "{\"scenes\": [\n  {\"index\": 0, \"name\": \"A\", \"file\": \"a.json\", \"path\": 1}]}",
     "build.json: line 2: entry 0: unknown key \"path\""},
    {"IndexMissing", "{\"scenes\": [\n  {\"name\": \"A\", \"file\": \"a.json\"}]}",
     "build.json: line 2: entry 0: \"index\" expects a build index"},
    {"IndexNegative", "{\"scenes\": [\n  {\"index\": -1, \"name\": \"A\", \"file\": \"a.json\"}]}",
     "build.json: line 2: entry 0: \"index\" expects a build index"},
    {"IndexText", "{\"scenes\": [\n  {\"index\": \"0\", \"name\": \"A\", \"file\": \"a.json\"}]}",
     "entry 0: \"index\" expects a build index"},
    {"NameEmpty", "{\"scenes\": [\n  {\"index\": 0, \"name\": \"\", \"file\": \"a.json\"}]}",
     "build.json: line 2: entry 0: \"name\" expects the scene's name"},
    {"FileMissing",
     "{\"scenes\": [\n  {\"index\": 0, \"name\": \"A\", \"file\": \"a.json\"},\n"
     "  {\"index\": 1, \"name\": \"Menu\", \"file\": \"menu.json\"}]}",
     "build.json: line 3: entry 1 (\"Menu\"): the scene file "},
    {"FileOutsideTheFolder", "{\"scenes\": [\n  {\"index\": 0, \"name\": \"A\", \"file\": \"../a.json\"}]}",
     "build.json: line 2: entry 0 (\"A\"): \"file\" expects a path inside the scenes folder"},
    {"FileAbsolute", "{\"scenes\": [\n  {\"index\": 0, \"name\": \"A\", \"file\": \"/etc/passwd\"}]}",
     "entry 0 (\"A\"): \"file\" expects a path inside the scenes folder"},
    {"DuplicateIndex",
     "{\"scenes\": [\n  {\"index\": 0, \"name\": \"A\", \"file\": \"a.json\"},\n"
     "  {\"index\": 0, \"name\": \"B\", \"file\": \"b.json\"}]}",
     "build.json: line 3: entry 1 (\"B\"): build index 0 is already given to \"A\""},
    {"DuplicateName",
     "{\"scenes\": [\n  {\"index\": 0, \"name\": \"A\", \"file\": \"a.json\"},\n"
     "  {\"index\": 1, \"name\": \"A\", \"file\": \"b.json\"}]}",
     "build.json: line 3: entry 1: the name \"A\" is already given to build index 0"},
    {"GapInIndices",
     "{\"scenes\": [\n  {\"index\": 0, \"name\": \"A\", \"file\": \"a.json\"},\n"
     "  {\"index\": 2, \"name\": \"B\", \"file\": \"b.json\"}]}",
     "build.json: no scene has build index 1 (indices run from 0 without gaps; the next one given is 2, "
     "\"B\")"},
    {"NoIndexZero", "{\"scenes\": [\n  {\"index\": 1, \"name\": \"A\", \"file\": \"a.json\"}]}",
     "build.json: no scene has build index 0"},
};

// Adds nothing to its base; it exists to tie the parameterized test to the table.
class BrokenBuildList : public ::testing::TestWithParam<BrokenList> {};

TEST_P(BrokenBuildList, IsRefusedNamingTheEntry) {
    ScenesFolder folder;
    // Both scene files exist, so a row that names them can fail only for the fault it is about.
    // "menu.json" is deliberately absent for the "FileMissing" row.
    folder.write("a.json", kGoodScene);
    folder.write("b.json", kGoodScene);
    folder.write("build.json", GetParam().buildJson);
    // Yields either an error text or the opened library. The test must make sure which one it
    // holds, as std::get throws on the wrong alternative.
    auto opened = JsonSceneLibrary::open(folder.path());
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    const std::string& error = std::get<std::string>(opened);
    EXPECT_NE(error.find(GetParam().message), std::string::npos)
        << "message: " << error << "\nexpected to contain: " << GetParam().message;
    // The generic form has forward slashes on every platform, so the error has to give the path in
    // that form.
    EXPECT_NE(error.find(folder.path().generic_string()), std::string::npos) << "names the file: " << error;
}

// Names each case after its row, as in "Table/BrokenBuildList.IsRefusedNamingTheEntry/NotJson";
// without the lambda the cases would be numbered. The inner "param" is the row held by
// GoogleTest's info object.
INSTANTIATE_TEST_SUITE_P(Table, BrokenBuildList, ::testing::ValuesIn(kBrokenLists),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BuildList, ControlCharactersInItsMessagesAreEscaped) {
    ScenesFolder folder;
    // The entry is well formed, but "gone.json" is never written. That makes the list fail with a
    // message that quotes the scene's name, which carries an escape character and a zero byte.
    folder.write("build.json",
                 "{\"scenes\": [{\"index\": 0, \"name\": \"A\\u001b[2J\\u0000\", \"file\": \"gone.json\"}]}");
    auto opened = JsonSceneLibrary::open(folder.path());
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    const std::string& error = std::get<std::string>(opened);
    // The escape character must appear as the four visible characters \x1b and the zero byte as
    // \0, while the printable "[2J" between them stays as it is.
    EXPECT_NE(error.find("entry 0 (\"A\\x1b[2J\\0\")"), std::string::npos) << error;
    // Searching for a single char also works for the zero byte; a search for a C string would see
    // an empty text there.
    for (const char raw : {'\x1b', '\0'}) EXPECT_EQ(error.find(raw), std::string::npos) << error;
}

TEST(BuildList, AMissingListIsRefused) {
    ScenesFolder folder;
    auto opened = JsonSceneLibrary::open(folder.path());
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_NE(std::get<std::string>(opened).find("build.json: no such file"), std::string::npos);
}

// Each test gets its own folder, library and engine, so it may rewrite or delete scene files
// without affecting the others.
class SceneLibrary : public ::testing::Test {
  protected:
    // A folder with a good scene at 0, a broken one at 1 and another good one at 2, listed out of order.
    void SetUp() override {
        folder.write("build.json", R"({"scenes": [
          {"index": 2, "name": "Other", "file": "levels/other.json"},
          {"index": 0, "name": "Good", "file": "good.json"},
          {"index": 1, "name": "Broken", "file": "broken.json"}]})");
        folder.write("good.json", kGoodScene);
        folder.write("broken.json",
                     "{\"objects\": [\n  {\"name\": \"Root\", \"components\": {\"Nope\": {}}}]}");
        folder.write("levels/other.json", R"({"objects": [{"name": "Other"}]})");
        // Opening succeeds although "broken.json" names an unknown class: a scene's contents are
        // judged when it is loaded or checked, not when the list is read.
        auto opened = JsonSceneLibrary::open(folder.path());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null library or engine.
        if (auto* error = std::get_if<std::string>(&opened)) FAIL() << *error;
        library = std::move(std::get<std::unique_ptr<JsonSceneLibrary>>(opened));
        engine = std::make_unique<engine::Engine>(store, *library);
    }

    ScenesFolder folder;
    std::unique_ptr<JsonSceneLibrary> library;
    engine::MemoryStore store;
    // Declared last and therefore destroyed first, while the store and the library it was built
    // with still exist.
    std::unique_ptr<engine::Engine> engine;
};

// The file lists the indices as 2, 0, 1, so these lookups must go by the index given and not by
// position in the list. Names are matched with case, and an unknown index gives an empty name or a
// result without a scene.
TEST_F(SceneLibrary, ListsScenesByIndexAndName) {
    ASSERT_EQ(library->count(), 3);
    EXPECT_EQ(library->nameOf(0), "Good");
    EXPECT_EQ(library->nameOf(2), "Other");
    EXPECT_EQ(library->nameOf(3), "");
    EXPECT_EQ(library->nameOf(-1), "");
    EXPECT_EQ(library->indexOf("Broken"), 1);
    EXPECT_EQ(library->indexOf("broken"), std::nullopt);
    EXPECT_EQ(library->fileOf(2), "levels/other.json");
    EXPECT_FALSE(library->build(7, *engine).scene);
}

TEST_F(SceneLibrary, CheckAllReportsEveryBrokenSceneAndStartsNone) {
    // Breaks a second scene after the library was opened, so the check has to read the file's
    // present contents.
    folder.write("levels/other.json", "{\"objects\": [{\"name\": \"Other\", \"active\": \"yes\"}]}");
    auto errors = library->checkAll(*engine);
    // Scene 0 adds no entry. The two errors come in index order, 1 before 2, although the list
    // names scene 2 first, and the first broken scene does not end the check.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("broken.json: line 2: /Root: unknown class \"Nope\""), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("levels/other.json: line 1: /Other: \"active\" expects true or false"),
              std::string::npos)
        << errors[1];
    EXPECT_EQ(engine->activeScene(), nullptr);
}

TEST_F(SceneLibrary, AFailedLoadLeavesTheRunningSceneAsItWas) {
    // No value means success; a failed load returns its error text.
    ASSERT_EQ(engine->loadSceneNow(0), std::nullopt);
    engine::Scene* running = engine->activeScene();
    auto& probe = componentAt<SceneFileProbe>(*running, "/Root");
    // Taken after the start, so it already includes the steps run then. An equal count after the
    // failed load shows that no further counted step ran on the old scene.
    const int steps = probe.steps;

    auto error = engine->loadSceneNow(1);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("broken.json: line 2: /Root: unknown class \"Nope\""), std::string::npos) << *error;
    EXPECT_EQ(engine->activeScene(), running);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    EXPECT_TRUE(running->findPath("/Root")->activeInHierarchy());
    EXPECT_EQ(probe.steps, steps);

    // Asked for by a script: the load is refused at the end of the frame, logged, and the game goes on.
    engine->LoadScene("Broken");
    engine->runFrame();
    EXPECT_EQ(engine->activeScene(), running);
    // The logged text is the same error that the direct load returned, behind a prefix naming the
    // call, and it must appear exactly once.
    EXPECT_EQ(engine->log().count("data fault in LoadScene: " + *error), 1);
}

TEST_F(SceneLibrary, ASceneFileIsReadAgainOnEveryLoad) {
    ASSERT_EQ(engine->loadSceneNow(2), std::nullopt);
    // Changes the file between two loads of the same index without reopening the library. A cached
    // scene or text would still hold "Other", and the lookup of "/Edited" would find nothing.
    folder.write("levels/other.json", R"({"objects": [{"name": "Edited"}]})");
    ASSERT_EQ(engine->loadSceneNow(2), std::nullopt);
    EXPECT_TRUE(engine->activeScene()->findPath("/Edited"));
}

TEST_F(SceneLibrary, ASceneFileThatVanishedIsAnErrorNotACrash) {
    // Removed only after SetUp has opened the library, since opening refuses a list whose scene
    // file is missing. The loss can then surface only at the load, as a returned error.
    fs::remove(folder.path() / "good.json");
    auto error = engine->loadSceneNow(0);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("good.json: no such file"), std::string::npos) << *error;
}

}  // namespace
}  // namespace scenefile_test
