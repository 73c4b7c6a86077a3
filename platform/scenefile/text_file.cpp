#include "platform/scenefile/text_file.h"

#include <fstream>
#include <system_error>

#include "platform/scenefile/scene_file_limits.h"

namespace engine::scenefile {

TextFile readTextFile(const std::filesystem::path& file, const std::string& displayName) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return {{}, displayName + ": no such file"};
    if (!std::filesystem::is_regular_file(status)) return {{}, displayName + ": not a regular file"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, displayName + ": cannot be opened"};
    TextFile result;
    // Room for the whole file at once: a large scene grown by doubling was copied and its pages touched
    // several times over. The size is only a hint; the read below decides.
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size <= kMaxFileBytes)
        result.bytes.reserve(static_cast<std::size_t>(size) + 1);
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        result.bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (result.bytes.size() > kMaxFileBytes)
            return {{}, displayName + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB"};
    }
    if (in.bad()) return {{}, displayName + ": read error"};
    return result;
}

}  // namespace engine::scenefile
