/*
 * Keeps a line before passing it to the sinks in the order they were added; counting matches whole
 * lines.
 */
#include "platform/services/debug_log.h"

#include <algorithm>

namespace engine {

void DebugLog::write(const std::string& line) {
    lines_.push_back(line);
    for (auto& sink : sinks_) sink(line);
}

long long DebugLog::count(const std::string& line) const {
    return std::count(lines_.begin(), lines_.end(), line);
}

}  // namespace engine
