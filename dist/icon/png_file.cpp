/*
 * Builds the whole PNG in memory, then writes it to disk in one go. The pixels get a filter byte
 * per row, are compressed with zlib and are wrapped in chunks behind the signature. A wrong image
 * size or a failed compression returns before the file is opened, so an existing file is then left
 * as it was.
 */
#include "png_file.h"

#include <zlib.h>

#include <array>
#include <fstream>

namespace icon {

namespace {

// PNG stores integers with the most significant byte first, so 256 becomes 0, 0, 1, 0 on any
// machine.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk is its length, its four-letter type, its data and a CRC over type and data.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    // Four letters only: the array's fifth char is the terminating zero, which must not reach the
    // file.
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // Starts at the type, so the length field stays out of the sum. The pointer is taken after the
    // inserts, which may move the buffer.
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string writePng(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& rgba) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // A negative width would wrap in `rowBytes`, so the sign is tested before that value is used.
    if (width <= 0 || height <= 0 || rgba.size() != rowBytes * static_cast<std::size_t>(height))
        return file.string() + ": the image is " + std::to_string(rgba.size()) + " bytes, not " +
               std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels";

    // Every row starts with its filter type; 0 leaves the row as it is, which compresses well enough
    // for flat icon colours.
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    // `packedSize` goes in as the buffer's capacity and comes back as the length used, hence the
    // resize afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return file.string() + ": the pixels could not be compressed";
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, no filter set, no interlace

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The format requires IHDR first and IEND last.
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the stream, so the check below also catches errors that appear only then,
    // besides a failed open.
    out.close();
    if (!out) return file.string() + ": cannot be written";
    return "";
}

}  // namespace icon
