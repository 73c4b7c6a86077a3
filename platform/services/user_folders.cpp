/*
 * Reads the environment on each call and answers with an empty path for the values it rejects.
 */
#include "platform/services/user_folders.h"

#include <cstdlib>

namespace engine {

std::filesystem::path absoluteFolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return {};
    std::filesystem::path folder(value);
    return folder.is_absolute() ? folder : std::filesystem::path();
}

}  // namespace engine
