#pragma once

// The debug log: plain lines without levels. Kept in memory (the scenario runner counts lines) and
// copied to any sinks attached (a --log file, the console of the demo).

#include <functional>
#include <string>
#include <vector>

namespace engine {

class DebugLog {
  public:
    using Sink = std::function<void(const std::string&)>;

    void write(const std::string& line);
    // Lines since the start or the last clear.
    const std::vector<std::string>& lines() const { return lines_; }
    long long count(const std::string& line) const;
    void clear() { lines_.clear(); }
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

  private:
    std::vector<std::string> lines_;
    std::vector<Sink> sinks_;
};

}  // namespace engine
