#pragma once

// The folders of the files named on the command line (--store, --log): a missing one is made, and the
// run says so, so that a mistyped path shows at once instead of leaving progress in a folder nobody
// looks in.

#include <filesystem>
#include <optional>
#include <ostream>

namespace app {

// Makes the missing folders above `file` and tells `err` which it made. False, with the cause on
// `err`, when they cannot be made. `option` names the file's option in the messages.
bool makeFoldersFor(const std::optional<std::filesystem::path>& file, const char* option, std::ostream& err);

}  // namespace app
