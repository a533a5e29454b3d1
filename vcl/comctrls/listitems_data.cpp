// TListItems: the stored form of a list view's items, as bytes (Items.Data) or as UTF-16
// (Items.ItemData).
#include <algorithm>

#include "vcl/base/text.h"
#include "vcl/comctrls.h"

namespace vcl {

namespace {

// Turns the items into a byte block and back, with strings either as bytes or as UTF-16. Write
// appends the items through PutInt and PutString, then fills in the head once the size is known.
// Read goes through a Cursor that checks the bytes left before it takes a value, and builds a
// separate vector that replaces FItems after the whole block has passed. FWide and
// FSubImagesStored remember the form that was read. Both directions must keep the same field
// order.
constexpr std::size_t kFixed = 5 * 4;  // image, state, overlay, sub-item count, data word

// Writes the low byte first whatever the machine's byte order; Cursor::Int reads it back the same
// way. The value 21 becomes 15 00 00 00 in hex.
void PutInt(std::vector<std::uint8_t>& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// A string as a count byte and its units: bytes, or UTF-16 units (at most 255, a surrogate
// pair never split).
void PutString(std::vector<std::uint8_t>& out, const std::string& s, bool wide) {
  if (!wide) {
    // The count must fit one byte, so a longer string is cut at 255 bytes.
    const std::size_t n = std::min<std::size_t>(s.size(), 255);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    return;
  }
  std::vector<std::uint16_t> units;
  base::forEachCodepoint(s, [&](char32_t cp) {
    if (cp < 0x10000) {
      if (units.size() < 255) units.push_back(static_cast<std::uint16_t>(cp));
    } else if (units.size() < 254) {
      cp -= 0x10000;
      // A code point above FFFF is split into two units of ten bits each: 1F600 less 10000 is
      // F600, which gives D83D and DE00.
      units.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.resize(255, 0);  // no room for the pair: the count is full anyway
    }
  });
  units.resize(std::min<std::size_t>(units.size(), 255));
  out.push_back(static_cast<std::uint8_t>(units.size()));
  for (std::uint16_t u : units) {
    out.push_back(static_cast<std::uint8_t>(u));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
}

// A reading position over the block. The position never passes the end, because each read checks
// Left first, so the subtraction in Left cannot wrap around. Failures throw with the property's
// name in front.
struct Cursor {
  std::span<const std::uint8_t> data;
  const char* what;
  std::size_t at = 0;
  [[noreturn]] void Fail(const std::string& why) const { throw Exception(std::string(what) + ": " + why); }
  std::size_t Left() const { return data.size() - at; }
  std::int32_t Int() {
    if (Left() < 4) Fail("the item data ends in the middle of an item");
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(data[at + i]) << (8 * i);
    at += 4;
    return static_cast<std::int32_t>(u);
  }
  std::string String(bool wide) {
    if (Left() < 1) Fail("the item data ends in the middle of an item");
    const std::size_t n = data[at++];
    // The count is in units, so a wide string takes two bytes for each: a count of 3 means 6
    // bytes.
    const std::size_t bytes = wide ? 2 * n : n;
    if (Left() < bytes) Fail("a string runs past the end of the item data");
    std::string s;
    if (!wide) {
      s.assign(reinterpret_cast<const char*>(data.data() + at), n);
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        char32_t u = data[at + 2 * i] | (data[at + 2 * i + 1] << 8);
        // The test on i + 1 keeps the second half of a pair inside this string, not in the bytes
        // that follow it.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
          const char32_t lo = data[at + 2 * i + 2] | (data[at + 2 * i + 3] << 8);
          if (lo >= 0xDC00 && lo < 0xE000) {
            u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
            ++i;
          }
        }
        // Half of a pair standing alone has no valid UTF-8 form, so it becomes the replacement
        // character.
        base::appendUtf8(s, u >= 0xD800 && u < 0xE000 ? char32_t{0xFFFD} : u);
      }
    }
    at += bytes;
    return s;
  }
};

}  // namespace

std::vector<std::uint8_t> TListItems::Write(bool wide) const {
  std::vector<std::uint8_t> out(8, 0);  // the size and count, filled in below
  std::int32_t subs = 0;
  for (const auto& item : FItems) {
    PutInt(out, item->FImageIndex);
    PutInt(out, item->FStateIndex);
    PutInt(out, item->FOverlayIndex);
    PutInt(out, item->FSubItems->Count());
    PutInt(out, static_cast<std::int32_t>(item->FData));
    PutString(out, item->FCaption, wide);
    for (int j = 0; j < item->FSubItems->Count(); ++j) PutString(out, item->FSubItems->Get(j), wide);
    subs += item->FSubItems->Count();
  }
  // A block read without sub-item images is written without them again.
  if (subs > 0 && FSubImagesStored)
    for (const auto& item : FItems)
      for (int j = 0; j < item->FSubItems->Count(); ++j) PutInt(out, item->SubItemImages(j));
  std::vector<std::uint8_t> head;
  // The size counts the eight bytes of the head itself: one item with the caption abc and no
  // sub-items gives 8 + 20 + 4 = 32.
  PutInt(head, static_cast<std::int32_t>(out.size()));
  PutInt(head, static_cast<std::int32_t>(FItems.size()));
  std::copy(head.begin(), head.end(), out.begin());
  return out;
}

std::vector<std::uint8_t> TListItems::WriteData() const { return Write(false); }
std::vector<std::uint8_t> TListItems::WriteItemData() const { return Write(true); }

void TListItems::Read(std::span<const std::uint8_t> data, bool wide) {
  // The old items go first, so a block that fails a check leaves the list empty.
  Clear();
  Cursor c{data, wide ? "Items.ItemData" : "Items.Data"};
  std::vector<std::unique_ptr<TListItem>> items;
  const std::int32_t size = c.Int();
  const std::int32_t count = c.Int();
  if (size < 8 || static_cast<std::size_t>(size) != data.size())
    c.Fail("the data says it holds " + std::to_string(size) + " bytes, it holds " + std::to_string(data.size()));
  // Every item takes at least 21 bytes: a count the bytes cannot hold is refused before
  // anything is made for it.
  if (count < 0) c.Fail("a negative item count");
  // Dividing avoids a product that could overflow. With 50 bytes left, 50 / 21 allows 2 items.
  if (static_cast<std::size_t>(count) > c.Left() / (kFixed + 1))
    c.Fail(std::to_string(count) + " items declared, more than the data holds");
  if (count > kMaxItems) c.Fail("more than " + std::to_string(kMaxItems) + " items");
  items.reserve(static_cast<std::size_t>(count));
  std::size_t subs = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    auto item = std::make_unique<TListItem>(this);
    item->FImageIndex = c.Int();
    item->FStateIndex = c.Int();
    item->FOverlayIndex = c.Int();
    const std::int32_t n = c.Int();
    // Going through the unsigned type fills the upper half with zeros where intptr_t has 64 bits:
    // a stored FFFFFFFF reads as 4294967295, not -1.
    item->FData = static_cast<std::intptr_t>(static_cast<std::uint32_t>(c.Int()));
    item->FCaption = c.String(wide);
    // Each sub-item takes at least its count byte, so a count above the bytes left cannot be true.
    if (n < 0 || n > kMaxSubItems || static_cast<std::size_t>(n) > c.Left())
      c.Fail("an item with " + std::to_string(n) + " sub-items");
    // The strings are added with no handler, so loading does not report changes for an item that
    // is not in the list yet.
    item->FSubItems->OnChange = nullptr;
    for (std::int32_t j = 0; j < n; ++j) item->FSubItems->Add(c.String(wide));
    TListItem* raw = item.get();
    // The raw pointer stays good when the unique_ptr moves into the vector, since the item itself
    // does not move.
    item->FSubItems->OnChange = [raw](TObject*) { raw->Changed(ctText); };
    subs += static_cast<std::size_t>(n);
    items.push_back(std::move(item));
  }
  // The sub-items' images follow the last item, or are left out (an older writer).
  bool images = false;
  // The tail must be exactly four bytes for each sub-item, so 3 sub-items need 12. An empty tail
  // is accepted as the form without images, and another length is refused.
  if (c.Left() == 4 * subs && subs > 0) {
    images = true;
    for (auto& item : items) {
      item->FSubItemImages.resize(static_cast<std::size_t>(item->FSubItems->Count()));
      for (int& v : item->FSubItemImages) v = c.Int();
    }
  } else if (c.Left() != 0) {
    c.Fail(std::to_string(c.Left()) + " bytes after the last item");
  }
  FItems = std::move(items);
  FWide = wide;
  // A block with no sub-items cannot show which form it has, so images will be written once
  // sub-items are added.
  FSubImagesStored = images || subs == 0;
  Changed();
}

void TListItems::ReadData(std::span<const std::uint8_t> data) { Read(data, false); }
void TListItems::ReadItemData(std::span<const std::uint8_t> data) { Read(data, true); }

}  // namespace vcl
