// ValueList: list items in their binary encoding, decoded one at a time.
#include <algorithm>
#include <cstring>

#include "vcl/streaming/dfm.h"

namespace vcl::dfm {

// Keeps list items as encoded bytes, a range of a shared buffer given by offset and length, and
// turns them into values only during iteration. An iterator points at its list, which must outlive
// it, and owns the one value decoded at its position; each increment decodes the next. Appending
// encodes the value and first gives the list a buffer of its own when it lacks one.
ValueList::iterator::iterator() = default;
ValueList::iterator::~iterator() = default;

ValueList::iterator::iterator(const ValueList& list, std::size_t pos) : list_(&list), pos_(pos) { decode(); }

ValueList::iterator::iterator(const iterator& o) : list_(o.list_), pos_(o.pos_), next_(o.next_) {
  if (o.current_) current_ = std::make_unique<Value>(*o.current_);
}

ValueList::iterator& ValueList::iterator::operator=(const iterator& o) {
  if (this != &o) {
    list_ = o.list_;
    pos_ = o.pos_;
    next_ = o.next_;
    current_ = o.current_ ? std::make_unique<Value>(*o.current_) : nullptr;
  }
  return *this;
}

void ValueList::iterator::decode() {
  current_.reset();
  if (!list_ || pos_ >= list_->length_) return;
  current_ = std::make_unique<Value>();
  // decodeValue works in absolute buffer positions, while pos_ and next_ count from the start of
  // the list: with offset_ 10, an item that ends at 13 gives next_ 3.
  next_ = decodeValue(list_->bytes_, list_->offset_ + pos_, *current_) - list_->offset_;
}

ValueList::iterator& ValueList::iterator::operator++() {
  pos_ = next_;
  decode();
  return *this;
}

ValueList::iterator ValueList::end() const { return iterator(*this, length_); }

void ValueList::push_back(const Value& v) {
  // Encoding into a separate buffer first means that a refused value leaves the list unchanged.
  std::vector<std::uint8_t> item;
  writeValue(item, v);
  if (v.type == ValueType::Null) throw std::invalid_argument("ValueList: null value in a list");
  // Copy on write: the bytes may be shared with other lists, or be a view into a larger buffer.
  if (!bytes_ || bytes_.use_count() > 1 || offset_ != 0 || bytes_->size() != length_) {
    auto own = std::make_shared<std::vector<std::uint8_t>>();
    if (bytes_) own->assign(bytes_->begin() + std::ptrdiff_t(offset_), bytes_->begin() + std::ptrdiff_t(offset_ + length_));
    bytes_ = std::move(own);
    offset_ = 0;
  }
  auto& bytes = const_cast<std::vector<std::uint8_t>&>(*bytes_);  // owned by this list alone
  bytes.insert(bytes.end(), item.begin(), item.end());
  length_ = bytes.size();
  ++count_;
}

std::span<const std::uint8_t> ValueList::encoded() const {
  if (!bytes_) return {};
  return std::span<const std::uint8_t>(bytes_->data() + offset_, length_);
}

ValueList ValueList::view(std::shared_ptr<const std::vector<std::uint8_t>> buffer, std::size_t offset,
                          std::size_t length, std::size_t count) {
  // Nothing is checked here: the range must lie inside the buffer and hold exactly count whole
  // items.
  ValueList l;
  l.bytes_ = std::move(buffer);
  l.offset_ = offset;
  l.length_ = length;
  l.count_ = count;
  return l;
}

bool operator==(const ValueList& a, const ValueList& b) {
  const auto x = a.encoded(), y = b.encoded();
  return a.count_ == b.count_ && std::equal(x.begin(), x.end(), y.begin(), y.end());
}

}  // namespace vcl::dfm
