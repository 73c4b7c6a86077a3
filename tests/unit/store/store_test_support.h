#pragma once

// Shared by the store tests: throwaway folders on the real disk, file bytes, and running a piece of a
// test in a child process (for crashes, locks held by another process, and resource limits).

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace store_test {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "truckgame-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

    // Names of the files in the folder, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    fs::path path_;
};

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Equality of file contents that reports sizes and the first difference instead of printing binary.
inline testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return testing::AssertionFailure() << "contents differ: " << actual.size() << " bytes vs "
                                       << expected.size() << " expected, first difference at byte " << at;
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads everything from a pipe until its writer is gone.
inline std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    return text;
}

struct ChildOutcome {
    int status = 0;           // as from waitpid
    std::string report;       // what the body returned: empty means every check in the child held
    std::string errorOutput;  // the child's stderr
};

// Runs `body` in a forked child and waits for it. The body returns a description of what went wrong, or
// an empty string. The child leaves with _exit so it never runs the parent's test teardown.
inline ChildOutcome runInChild(const std::function<std::string()>& body) {
    int report[2];
    int errors[2];
    if (::pipe(report) != 0 || ::pipe(errors) != 0) std::abort();
    pid_t child = ::fork();
    if (child < 0) std::abort();
    if (child == 0) {
        ::close(report[0]);
        ::close(errors[0]);
        ::dup2(errors[1], STDERR_FILENO);
        std::string text;
        try {
            text = body();
        } catch (const std::exception& e) {
            text = std::string("exception: ") + e.what();
        }
        ssize_t ignored = ::write(report[1], text.data(), text.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(report[1]);
    ::close(errors[1]);
    ChildOutcome outcome;
    outcome.report = drain(report[0]);
    outcome.errorOutput = drain(errors[0]);
    ::close(report[0]);
    ::close(errors[0]);
    ::waitpid(child, &outcome.status, 0);
    return outcome;
}

}  // namespace store_test
