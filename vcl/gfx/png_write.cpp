// The PNG encoder of both builds: RGB rows with no row filter in one IDAT chunk. Screenshots
// are written far more often than they are kept and are mostly runs of one colour and rows
// that repeat the row above, so the image data is first coded the quick way: one deflate block
// of fixed codes whose matches copy the pixel to the left or the byte one row up, found by
// comparing eight bytes at a time. Where that leaves the data large (pictures without runs),
// zlib's fastest level codes it instead.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include <zlib.h>

#include "vcl/gfx/codecs.h"
#include "vcl/gfx/png_internal.h"

namespace gfx {

namespace {

[[noreturn]] void fail(const std::string& what) { throw CodecError("PNG: " + what); }

// A code of the fixed deflate codes with its extra bits, ready for the LSB-first bit stream.
struct Code {
  std::uint32_t bits = 0;
  int count = 0;
};

std::uint32_t Reversed(std::uint32_t v, int n) {
  std::uint32_t r = 0;
  for (int i = 0; i < n; ++i, v >>= 1) r = (r << 1) | (v & 1);
  return r;
}

// The fixed literal/length code of a symbol (0..287).
Code FixedSymbol(int s) {
  if (s < 144) return {Reversed(0x30u + static_cast<std::uint32_t>(s), 8), 8};
  if (s < 256) return {Reversed(0x190u + static_cast<std::uint32_t>(s - 144), 9), 9};
  if (s < 280) return {Reversed(static_cast<std::uint32_t>(s - 256), 7), 7};
  return {Reversed(0xC0u + static_cast<std::uint32_t>(s - 280), 8), 8};
}

constexpr int kMinMatch = 3, kMaxMatch = 258, kMaxDistance = 32768;

struct Tables {
  std::array<Code, 256> literal;
  std::array<Code, kMaxMatch + 1> length;  // symbol and extra bits of each match length
  Tables() {
    for (int v = 0; v < 256; ++v) literal[static_cast<std::size_t>(v)] = FixedSymbol(v);
    static constexpr int kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (int i = 0; i < 29; ++i) {
      const int end = i + 1 < 29 ? kBase[i + 1] : kMaxMatch + 1;
      for (int len = kBase[i]; len < end && len <= kMaxMatch; ++len) {
        Code c = FixedSymbol(257 + i);
        c.bits |= static_cast<std::uint32_t>(len - kBase[i]) << c.count;
        c.count += kExtra[i];
        length[static_cast<std::size_t>(len)] = c;
      }
    }
  }
};

const Tables& FixedTables() {
  static const Tables t;
  return t;
}

// The distance code (five bits, reversed) and its extra bits, for 1..32768.
Code DistanceCode(int d) {
  int sym = 0, base = 1, extra = 0;
  while (sym < 29) {
    const int size = 1 << extra;
    if (d < base + size) break;
    base += size;
    ++sym;
    if (sym >= 4 && sym % 2 == 0) ++extra;
  }
  return {Reversed(static_cast<std::uint32_t>(sym), 5) | (static_cast<std::uint32_t>(d - base) << 5), 5 + extra};
}

// The LSB-first bit stream of a deflate block, appended to a byte vector. Room is made a row at
// a time (reserve), so that put() only stores.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out), used_(out.size()) {}
  void reserve(std::size_t bytes) {
    if (out_.size() < used_ + bytes) out_.resize(std::max(used_ + bytes, out_.size() * 2));
    at_ = out_.data() + used_;
  }
  void put(Code c) {
    acc_ |= static_cast<std::uint64_t>(c.bits) << n_;
    n_ += c.count;
    if (n_ >= 32) {
      for (int i = 0; i < 4; ++i) *at_++ = static_cast<std::uint8_t>(acc_ >> (8 * i));
      used_ += 4;
      acc_ >>= 32;
      n_ -= 32;
    }
  }
  // Pads the last byte with zero bits and cuts the vector to what was written.
  void finish() {
    reserve(8);
    for (; n_ > 0; n_ -= 8, acc_ >>= 8) *at_++ = static_cast<std::uint8_t>(acc_), ++used_;
    out_.resize(used_);
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::size_t used_;
  std::uint8_t* at_ = nullptr;
  std::uint64_t acc_ = 0;
  int n_ = 0;
};

// How many bytes from p on equal the ones `back` bytes before them, at most `limit`.
int RunLength(const std::uint8_t* p, std::size_t back, int limit) {
  int n = 0;
  while (n + 8 <= limit) {
    std::uint64_t a, b;
    std::memcpy(&a, p + n, 8);
    std::memcpy(&b, p + n - back, 8);
    if (a != b) {
      const std::uint64_t diff = a ^ b;  // the first differing byte, in memory order
      if constexpr (std::endian::native == std::endian::little) return n + std::countr_zero(diff) / 8;
      else return n + std::countl_zero(diff) / 8;
    }
    n += 8;
  }
  while (n < limit && p[n] == p[n - static_cast<std::ptrdiff_t>(back)]) ++n;
  return n;
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

// The raw image (each row a filter byte, 0 for none, and its RGB triples) made a row at a time
// in a buffer that holds the row before it too, so that matches can reach one row up.
class RawRows {
 public:
  RawRows(int w, int h, const detail::RowSource& source)
      : rowBytes_(static_cast<std::size_t>(w) * 3 + 1), h_(h), source_(source), buf_(2 * rowBytes_) {}
  std::size_t rowBytes() const { return rowBytes_; }
  int height() const { return h_; }
  // Row y (0, 1, ... in turn); the row before it stands just before it in memory.
  const std::uint8_t* row(int y) {
    std::uint8_t* cur = buf_.data() + rowBytes_;
    if (y > 0) std::memcpy(buf_.data(), cur, rowBytes_);
    cur[0] = 0;
    source_(y, cur + 1);
    return cur;
  }

 private:
  std::size_t rowBytes_;
  int h_;
  const detail::RowSource& source_;
  std::vector<std::uint8_t> buf_;
};

// Codes the raw image as one final deflate block of fixed codes, appended to z; returns the
// Adler-32 of the raw image.
std::uint32_t DeflateRuns(RawRows& rows, std::vector<std::uint8_t>& z) {
  const Tables& t = FixedTables();
  const std::size_t rowBytes = rows.rowBytes();
  BitWriter w(z);
  w.reserve(8);
  w.put({0b011, 3});  // the final block, fixed codes
  // The candidates: the pixel to the left and the byte one row up.
  const Code left = DistanceCode(3);
  const bool upFits = rowBytes <= static_cast<std::size_t>(kMaxDistance);
  const Code up = upFits ? DistanceCode(static_cast<int>(rowBytes)) : Code{};
  uLong adler = adler32_z(0, nullptr, 0);
  for (int y = 0; y < rows.height(); ++y) {
    const std::uint8_t* r = rows.row(y);
    adler = adler32_z(adler, r, rowBytes);
    w.reserve(rowBytes / 8 * 9 + 16);  // every byte a 9-bit literal at worst
    // Matches stay inside the row; the first pixel's bytes may copy the row before's last.
    const std::size_t before = y > 0 ? rowBytes : 0;
    std::size_t i = 0;
    while (i < rowBytes) {
      const int limit = static_cast<int>(std::min<std::size_t>(kMaxMatch, rowBytes - i));
      int best = 0;
      const Code* with = nullptr;
      if (i + before >= 3) best = RunLength(r + i, 3, limit), with = &left;
      if (upFits && before) {
        const int len = RunLength(r + i, rowBytes, limit);
        if (len > best) best = len, with = &up;
      }
      if (best >= kMinMatch) {
        w.put(t.length[static_cast<std::size_t>(best)]);
        w.put(*with);
        i += static_cast<std::size_t>(best);
      } else {
        w.put(t.literal[r[i]]);
        ++i;
      }
    }
  }
  w.reserve(8);
  w.put(FixedSymbol(256));  // end of block
  w.finish();
  return static_cast<std::uint32_t>(adler);
}

// zlib's own deflate at its fastest level, for pictures that the quick coding leaves large.
void DeflateZlib(RawRows& rows, std::vector<std::uint8_t>& z) {
  z_stream s{};
  if (deflateInit(&s, Z_BEST_SPEED) != Z_OK) fail("cannot start compressing");
  const std::size_t rowBytes = rows.rowBytes();
  int status = Z_OK;
  for (int y = 0; y < rows.height() && status == Z_OK; ++y) {
    s.next_in = const_cast<Bytef*>(rows.row(y));
    s.avail_in = static_cast<uInt>(rowBytes);
    const int flush = y + 1 == rows.height() ? Z_FINISH : Z_NO_FLUSH;
    do {
      if (z.size() - s.total_out < 65536) z.resize(z.size() + std::max<std::size_t>(65536, z.size() / 2));
      s.next_out = z.data() + s.total_out;
      s.avail_out = static_cast<uInt>(std::min<std::size_t>(z.size() - s.total_out, 1u << 30));
      status = deflate(&s, flush);
    } while (status == Z_OK && (s.avail_in > 0 || s.avail_out == 0));
  }
  const uLong total = s.total_out;
  deflateEnd(&s);
  if (status != Z_STREAM_END) fail("cannot compress the image data");
  z.resize(total);
}

// The zlib stream of the image: the quick coding, or zlib's level 1 where that comes to more
// than a quarter of the raw size.
std::vector<std::uint8_t> ZlibStream(int w, int h, const detail::RowSource& source) {
  RawRows rows(w, h, source);
  std::vector<std::uint8_t> z{0x78, 0x01};  // deflate, 32 KiB window, the fastest level
  const std::uint32_t adler = DeflateRuns(rows, z);
  const std::size_t raw = rows.rowBytes() * static_cast<std::size_t>(h);
  if (z.size() <= raw / 4) {
    std::uint8_t tail[4];
    Put32(tail, adler);
    z.insert(z.end(), tail, tail + 4);
    return z;
  }
  z.clear();
  DeflateZlib(rows, z);
  return z;
}

void Chunk(std::vector<std::uint8_t>& out, const char type[5], const std::uint8_t* data, std::size_t size) {
  std::uint8_t head[8];
  Put32(head, static_cast<std::uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  out.insert(out.end(), head, head + 8);
  out.insert(out.end(), data, data + size);
  uLong crc = crc32_z(crc32_z(0, nullptr, 0), head + 4, 4);
  if (size) crc = crc32_z(crc, data, size);  // a null buffer would restart the CRC
  std::uint8_t tail[4];
  Put32(tail, static_cast<std::uint32_t>(crc));
  out.insert(out.end(), tail, tail + 4);
}

}  // namespace

std::vector<std::uint8_t> detail::encodePngRgb(int w, int h, const RowSource& rows) {
  const std::vector<std::uint8_t> z = ZlibStream(w, h, rows);
  if (z.size() > 0x7FFFFFFFu) fail("the image data is too large for one chunk");

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.reserve(out.size() + 3 * 12 + 13 + z.size());
  std::uint8_t ihdr[13];
  Put32(ihdr, static_cast<std::uint32_t>(w));
  Put32(ihdr + 4, static_cast<std::uint32_t>(h));
  const std::uint8_t rest[5] = {8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, adaptive filters, no interlace
  std::memcpy(ihdr + 8, rest, 5);
  Chunk(out, "IHDR", ihdr, sizeof ihdr);
  Chunk(out, "IDAT", z.data(), z.size());
  Chunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace gfx
