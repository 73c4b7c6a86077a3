// The outbound links: which addresses may leave the game, how they reach the browser, and what the menu
// does when one cannot.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "frontend/outbound_links.h"
#include "platform/services/app_services.h"
#include "platform/services/debug_log.h"
#include "platform/services/system_browser.h"
#include "support/code_scene_library.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using scenario_test::readFile;
using scenario_test::ScratchFolder;

// Follows an address from the check that admits it to the program that shows it. OpenURL refuses
// what is no web address, and otherwise records it and hands it to the browser function that was
// set. The menu's open() finds the address by link name, in the settings or else among the shipped
// links, and logs what goes wrong. The last tests run the real system browser function against a
// PATH of their own. In OpenURL and the browser functions an empty optional means success, and a
// string tells the problem.
TEST(OutboundLinks, OnlyWebAddressesMayBeOpened) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://truckgame.example/store", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c&d", true},
        {"https://example.org/a b", true},  // one argument to the browser: a space cannot split it
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"xdg-open", false},
        {"--help", false},
        {"", false},
        {" https://example.org", false},
        {"https://example.org/\nsecond line", false},
        {"httpx://example.org", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine::isWebAddress(c.url), c.allowed);
    }
}

TEST(OutboundLinks, ARefusedAddressIsNeitherRecordedNorHandedOn) {
    engine::AppServices app;
    int handed = 0;
    // Counts its calls and reports success, so a count of 0 shows that the refusal came before the
    // browser.
    app.setBrowser([&](const std::string&) -> std::optional<std::string> {
        ++handed;
        return std::nullopt;
    });
    auto problem = app.OpenURL("file:///etc/passwd");
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "link refused, not an http or https address: \"file:///etc/passwd\"");
    EXPECT_TRUE(app.openedLinks().empty());
    EXPECT_EQ(handed, 0);

    EXPECT_FALSE(app.OpenURL("https://example.org"));
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(app.openedLinks(), std::vector<std::string>{"https://example.org"});
}

// The menu's links come from the settings; a refused or failing one is a line of the debug log.
TEST(OutboundLinks, TheMenuLogsWhatGoesWrongAndGoesOn) {
    testing_support::CodeSceneLibrary library;
    engine::MemoryStore store;
    engine::Engine engine(store, library);
    engine.app().setLinks({{"storePage", "https://shop.example/truck"}, {"privacyPolicy", "ftp://x"}});
    // Fails only for addresses that contain "fail", so the first half of the test meets a working
    // browser and the second a broken one.
    engine.app().setBrowser([](const std::string& url) -> std::optional<std::string> {
        if (url.find("fail") != std::string::npos) return "no browser";
        return std::nullopt;
    });

    game::links::open(engine, game::links::storePage);
    game::links::open(engine, game::links::privacyPolicy);
    // Not in the settings: the shipped address stands in.
    game::links::open(engine, game::links::truckGame);
    game::links::open(engine, "noSuchLink");
    // Four links were asked for, but the ftp address and the unknown name leave no entry here,
    // only a log line each.
    EXPECT_EQ(engine.app().openedLinks(),
              (std::vector<std::string>{"https://shop.example/truck",
                                        "https://truckgame.example/games/truck-cargo"}));
    EXPECT_EQ(engine.log().lines(), (std::vector<std::string>{
                                        "link refused, not an http or https address: \"ftp://x\"",
                                        "no address for the link \"noSuchLink\"",
                                    }));

    engine.app().setLinks({{"storePage", "https://fail.example"}});
    engine.log().clear();
    game::links::open(engine, game::links::storePage);
    EXPECT_EQ(engine.log().lines(),
              std::vector<std::string>{"link not opened: \"https://fail.example\": no browser"});
}

TEST(OutboundLinks, EveryShippedLinkIsAWebAddress) {
    // The first-run test of the settings file expects the same number of links, so the two counts
    // change together.
    ASSERT_EQ(game::links::shipped().size(), 5u);
    for (const auto& link : game::links::shipped()) {
        SCOPED_TRACE(std::string(link.name));
        EXPECT_TRUE(engine::isWebAddress(link.address));
    }
}

// PATH pointed at a folder of our own for one test.
class PathOverride {
  public:
    explicit PathOverride(const std::string& path) {
        const char* old = std::getenv("PATH");
        // Copied into a string before setenv runs, since the pointer from getenv may not outlive a
        // change to the variable.
        if (old) saved_ = old;
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathOverride() {
        if (saved_)
            ::setenv("PATH", saved_->c_str(), 1);
        else
            ::unsetenv("PATH");
    }

  private:
    // Empty when PATH was not set at all; the destructor then removes the variable instead of
    // leaving it blank.
    std::optional<std::string> saved_;
};

// The desktop's browser gets the address as exactly one argument, through no shell: spaces, quotes and
// semicolons arrive as they are and run nothing.
TEST(SystemBrowser, XdgOpenGetsTheAddressAsOneArgument) {
    ScratchFolder dir;
    const auto record = dir / "args.txt";
    // The script writes the argument count and each argument, with a bar after each, to a .part
    // file and then renames it. The record therefore appears only when complete, and the wait
    // below cannot read half of it.
    const auto fake =
        dir.write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record.string() + ".part'\nmv '" +
                                  record.string() + ".part' '" + record.string() + "'\n");
    ::chmod(fake.c_str(), 0755);
    // Were this passed through a shell, the semicolon would end the command and touch would create
    // the file "pwned".
    const std::string url = "https://example.org/a b;touch " + (dir / "pwned").string() + ";'\"";

    // The scratch folder comes first so that the fake is found before an installed xdg-open; the
    // system folders stay because the script needs mv.
    PathOverride path(dir.path().string() + ":/usr/bin:/bin");
    auto browser = engine::systemBrowser();
    EXPECT_FALSE(browser(url));
    // The script may still be running when browser() returns, so this waits up to 200 times 10 ms,
    // about two seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readFile(record), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(SystemBrowser, AMissingXdgOpenIsReportedNotFatal) {
    ScratchFolder dir;
    // The folder is empty and is the whole PATH, so no xdg-open can be found even where one is
    // installed.
    PathOverride path(dir.path().string());
    auto browser = engine::systemBrowser();
    auto problem = browser("https://example.org");
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->rfind("xdg-open cannot be started: ", 0), 0u) << *problem;
}

}  // namespace
