/*
 * Checks how the default path of the store file is derived from XDG_DATA_HOME and HOME. A table
 * pairs values of the two variables with the expected path, and a guard object per variable
 * applies them for one pass of the loop and then restores the environment.
 */
#include "platform/store/store_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class EnvironmentVariable {
  public:
    // The old value is copied before the change, since setenv may invalidate the pointer getenv
    // returned. Only the pointer to the name is kept, so the name must outlive the object, as a
    // string literal does.
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~EnvironmentVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct LocationCase {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;  // empty: no location can be found
};

TEST(DefaultStorePath, FollowsXdgThenHome) {
    // An absolute XDG_DATA_HOME wins, even without HOME. When it is unset, empty or relative, HOME
    // decides, and that has to be absolute as well.
    const LocationCase cases[] = {
        {"/data/me", "/home/me", "/data/me/truckgame/progress.db"},
        {std::nullopt, "/home/me", "/home/me/.local/share/truckgame/progress.db"},
        {"", "/home/me", "/home/me/.local/share/truckgame/progress.db"},
        {"relative/data", "/home/me", "/home/me/.local/share/truckgame/progress.db"},
        {"/data/me", std::nullopt, "/data/me/truckgame/progress.db"},
        {std::nullopt, std::nullopt, ""},
        {"relative/data", "", ""},
        {std::nullopt, "relative/home", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.xdgDataHome.value_or("(unset)") +
                     " HOME=" + c.home.value_or("(unset)"));
        EnvironmentVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvironmentVariable home("HOME", c.home);
        if (c.expected.empty()) {
            try {
                engine::defaultStorePath();
                ADD_FAILURE() << "expected an error";
            } catch (const std::runtime_error& e) {
                // The message has to name the --store option.
                EXPECT_NE(std::string(e.what()).find("--store"), std::string::npos) << e.what();
            }
        } else {
            EXPECT_EQ(engine::defaultStorePath(), std::filesystem::path(c.expected));
        }
    }
}

}  // namespace
