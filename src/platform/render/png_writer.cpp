/*
 * Streams a picture into a PNG file without holding a filtered or compressed copy of it. The
 * texture overload only flips the row order and hands over to the row-source overload, which
 * writes the signature and header, then filters and deflates row by row. Compressed bytes gather
 * in one fixed buffer that goes out as an IDAT chunk whenever it fills. All rows share a single
 * deflate stream, so they must arrive in order, and the stream is finished before the end chunk is
 * written.
 */
#include "platform/render/png_writer.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/texture.h"

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kChunkBytes = 1 << 16;  // compressed bytes gathered before an IDAT chunk is written

// PNG stores its integers most significant byte first, whatever the machine's order: 768 becomes
// 00 00 03 00.
void PutBigEndian(unsigned char* at, uint32_t v) {
    at[0] = static_cast<unsigned char>(v >> 24);
    at[1] = static_cast<unsigned char>(v >> 16);
    at[2] = static_cast<unsigned char>(v >> 8);
    at[3] = static_cast<unsigned char>(v);
}

// Frames data as length, type, data and checksum. The length counts the data alone, while the
// checksum covers type and data but not the length.
void WriteChunk(std::ofstream& out, const char type[4], const unsigned char* data, size_t size) {
    unsigned char head[8];
    PutBigEndian(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    unsigned char tail[4];
    PutBigEndian(tail, static_cast<uint32_t>(crc));
    out.write(reinterpret_cast<const char*>(head), 8);
    if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.write(reinterpret_cast<const char*>(tail), 4);
}

// The row's filter of the three that leaves the smallest sum of bytes read
// as signed (the usual guess at what deflates best): none, sub or up.
void FilterRow(const unsigned char* row, const unsigned char* above, size_t bytes, std::vector<unsigned char>& out) {
    std::array<long, 3> cost{};
    for (size_t i = 0; i < bytes; ++i) {
        // Sub compares with the same channel of the pixel to the left, four bytes back in RGBA;
        // the first pixel has none and uses 0.
        const unsigned char left = i >= 4 ? row[i - 4] : 0;
        const unsigned char up = above ? above[i] : 0;
        cost[0] += std::abs(static_cast<signed char>(row[i]));
        // The cast wraps the difference to a byte, as the stored value does: 2 after 250 gives
        // -248, which wraps to 8 and costs 8.
        cost[1] += std::abs(static_cast<signed char>(row[i] - left));
        cost[2] += std::abs(static_cast<signed char>(row[i] - up));
    }
    // The strict comparison below keeps the lower filter number on a tie.
    int filter = 0;
    for (int f = 1; f < 3; ++f)
        if (cost[f] < cost[filter]) filter = f;
    // The filter number leads the row, so `out` must hold bytes + 1.
    out[0] = static_cast<unsigned char>(filter);
    for (size_t i = 0; i < bytes; ++i) {
        const unsigned char left = i >= 4 ? row[i - 4] : 0;
        const unsigned char up = above ? above[i] : 0;
        out[i + 1] = static_cast<unsigned char>(filter == 0 ? row[i] : filter == 1 ? row[i] - left : row[i] - up);
    }
}

}  // namespace

bool WritePng(const Texture& texture, const std::string& path) {
    // The file reads top-down and the texture counts from the bottom.
    const int h = texture.height();
    const Rgba8* pixels = texture.pixels().data();
    return WritePng(texture.width(), h,
                    [&](int y) { return pixels + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(texture.width()); },
                    path);
}

bool WritePng(int w, int h, const PngRowSource& rowAt, const std::string& path) {
    if (w <= 0 || h <= 0) {
        Log::Error("Cannot write picture '" + path + "': the texture is empty");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("Cannot write picture '" + path + "'");
        return false;
    }
    out.write(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    unsigned char header[13] = {};
    PutBigEndian(header, static_cast<uint32_t>(w));
    PutBigEndian(header + 4, static_cast<uint32_t>(h));
    header[8] = 8;  // bits a channel
    header[9] = 6;  // RGBA
    WriteChunk(out, "IHDR", header, sizeof header);

    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) {
        Log::Error("Cannot write picture '" + path + "': the compressor did not start");
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    // The row above, kept: the source may reuse its buffer for the next row.
    std::vector<unsigned char> filtered(rowBytes + 1), above(rowBytes), chunk(kChunkBytes);
    z.next_out = chunk.data();
    z.avail_out = static_cast<uInt>(chunk.size());
    // Deflates what is in next_in; a full chunk buffer becomes an IDAT chunk,
    // and finishing writes what is left.
    auto drain = [&](int flush) {
        for (;;) {
            const int status = deflate(&z, flush);
            // Only a stream error ends the work. Z_BUF_ERROR just means no progress was possible,
            // as when the previous round used up the input and exactly filled the buffer.
            if (status == Z_STREAM_ERROR) return false;
            const bool full = z.avail_out == 0;
            // Room left in the output means deflate has taken all its input, so the caller may
            // overwrite the row buffer. Finishing must instead go on until the stream reports its
            // end.
            const bool done = flush == Z_FINISH ? status == Z_STREAM_END : !full;
            if (full || (done && flush == Z_FINISH)) {
                const size_t bytes = chunk.size() - z.avail_out;
                if (bytes > 0) WriteChunk(out, "IDAT", chunk.data(), bytes);
                z.next_out = chunk.data();
                z.avail_out = static_cast<uInt>(chunk.size());
            }
            if (done) return true;
        }
    };
    bool ok = true;
    for (int y = 0; y < h && ok; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(rowAt(y));
        if (!row) {
            ok = false;
            break;
        }
        FilterRow(row, y > 0 ? above.data() : nullptr, rowBytes, filtered);
        // Keeps the raw bytes, not the filtered ones, because the up filter is defined against the
        // unfiltered row above.
        std::memcpy(above.data(), row, rowBytes);
        z.next_in = filtered.data();
        z.avail_in = static_cast<uInt>(filtered.size());
        ok = drain(Z_NO_FLUSH);
    }
    ok = ok && drain(Z_FINISH);
    deflateEnd(&z);
    WriteChunk(out, "IEND", nullptr, 0);
    // Closing flushes the file's buffer, so the check of `out` below also catches a write that
    // fails only at this point.
    out.close();
    if (!ok || !out) {
        Log::Error("Cannot write picture '" + path + "'");
        return false;
    }
    return true;
}
