#include "vellumark/PngEncoder.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vellumark {
namespace {

std::uint32_t crc32(const std::string& bytes, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out += type;
    out += data;
    putBigEndian(out, crc32(out, start));
}

// Deflate's bits, least significant first; Huffman codes go most significant
// bit first.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}

    void put(std::uint32_t value, int count) {
        bits_ |= value << count_;
        count_ += count;
        for (; count_ >= 8; count_ -= 8, bits_ >>= 8) out_ += static_cast<char>(bits_ & 0xFF);
    }

    void putCode(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
        put(reversed, length);
    }

    void flush() {
        if (count_ > 0) out_ += static_cast<char>(bits_ & 0xFF);
        bits_ = 0;
        count_ = 0;
    }

private:
    std::string& out_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

// A literal byte (0 to 255), the block's end (256) or a length symbol, in
// deflate's fixed code.
void putSymbol(BitWriter& bits, int symbol) {
    if (symbol < 144)
        bits.putCode(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.putCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.putCode(symbol - 256, 7);
    else
        bits.putCode(0xC0 + symbol - 280, 8);
}

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr std::size_t kMaxDistance = 32768;

// A match of length 3 to 258 at distance 1 to 32,768: its length symbol and
// distance code, each with its extra bits.
void putMatch(BitWriter& bits, int length, std::size_t distance) {
    static constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11, 13,
                                                       15, 17, 19, 23, 27, 31, 35, 43, 51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr std::array<int, 30> distanceBase = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr std::array<int, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    int l = 28;
    while (lengthBase[l] > length) --l;
    putSymbol(bits, 257 + l);
    bits.put(static_cast<std::uint32_t>(length - lengthBase[l]), lengthExtra[l]);
    int d = 29;
    while (distanceBase[d] > static_cast<int>(distance)) --d;
    bits.putCode(static_cast<std::uint32_t>(d), 5);
    bits.put(static_cast<std::uint32_t>(distance - distanceBase[d]), distanceExtra[d]);
}

// How many bytes from at on repeat those distance bytes before, at most 258.
int matchLength(const std::string& raw, std::size_t at, std::size_t distance) {
    if (distance == 0 || distance > at || distance > kMaxDistance) return 0;
    const std::size_t limit = std::min<std::size_t>(raw.size() - at, kMaxMatch);
    std::size_t length = 0;
    while (length < limit && raw[at + length] == raw[at + length - distance]) ++length;
    return static_cast<int>(length);
}

// A zlib stream of one deflate block in the fixed code. A picture's rows are
// long runs of one colour, and often repeat the row above; so the only
// matches sought are of the byte before, the pixel before and the row above,
// which keeps this small and its time linear.
std::string compressedZlib(const std::string& raw, std::size_t pixelBytes, std::size_t rowBytes) {
    std::string out("\x78\x01", 2);
    BitWriter bits(out);
    bits.put(1, 1);  // the last block
    bits.put(1, 2);  // fixed code
    for (std::size_t at = 0; at < raw.size();) {
        int best = 0;
        std::size_t bestDistance = 0;
        for (const std::size_t distance : {std::size_t{1}, pixelBytes, rowBytes}) {
            const int length = matchLength(raw, at, distance);
            if (length > best) {
                best = length;
                bestDistance = distance;
            }
        }
        if (best >= kMinMatch) {
            putMatch(bits, best, bestDistance);
            at += static_cast<std::size_t>(best);
        } else {
            putSymbol(bits, static_cast<unsigned char>(raw[at]));
            ++at;
        }
    }
    putSymbol(bits, 256);
    bits.flush();
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

std::string encodePng(const PixelView& picture) {
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(picture.width));
    putBigEndian(header, static_cast<std::uint32_t>(picture.height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace

    std::string rows;
    rows.reserve(static_cast<std::size_t>(picture.height) * (1 + 3 * picture.width));
    for (int y = 0; y < picture.height; ++y) {
        rows += '\0';  // filter: none
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.at(x, y);
            rows += static_cast<char>((pixel >> 16) & 0xFF);
            rows += static_cast<char>((pixel >> 8) & 0xFF);
            rows += static_cast<char>(pixel & 0xFF);
        }
    }

    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", compressedZlib(rows, 3, 1 + 3 * static_cast<std::size_t>(picture.width)));
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace vellumark
