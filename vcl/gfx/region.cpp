/*
 * Computes unions, differences and intersections of pixel sets stored as horizontal bands of
 * rectangles, and answers queries on them. One sweep, regionOp, does the set work: it cuts both
 * inputs into strips inside which neither changes, an operation tag writes the columns of each
 * strip, and finishBand joins equal neighbours so that the result is canonical again. The Region
 * methods choose between sweeping everything, sweeping just the bands near one rect, and editing a
 * single band in place. Costly single adds wait in pending_, so methods that need the exact set
 * call flush() first, while bounds_ already counts queued rects and settles quick tests without
 * it.
 */
#include "vcl/gfx/region.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <queue>
#include <tuple>

namespace gfx {

namespace {

// Stands for "no band" or "no neighbour": the largest index, which no real element can have.
constexpr std::size_t kNoBand = static_cast<std::size_t>(-1);

// One past the last rect of the band that starts at p (tops never decrease along the list).
const Rect* bandEnd(const Rect* p, const Rect* end) {
  // p must point at a real rect, since its top is read at once; callers compare it with end first.
  const int top = p->top;
  if (p + 1 == end || p[1].top != top) return p + 1;  // the common one-rect band
  return std::partition_point(p, end, [top](const Rect& c) { return c.top == top; });
}

// Works in indexes because coalesceBand keeps positions across an erase, where pointers could go
// stale.
std::size_t bandEndIndex(const std::vector<Rect>& v, std::size_t i) {
  return static_cast<std::size_t>(bandEnd(v.data() + i, v.data() + v.size()) - v.data());
}

// Searches only the rects before i; when i itself opens its band, the search runs to the end and
// gives i. With tops 0, 0, 5, 5, 5 and i = 4 the result is 2.
std::size_t bandStartIndex(const std::vector<Rect>& v, std::size_t i) {
  const int top = v[i].top;
  return static_cast<std::size_t>(std::partition_point(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i),
                                                       [top](const Rect& c) { return c.top < top; }) -
                                  v.begin());
}

// Compares left and right edges only. Callers make sure first that both bands hold n rects.
bool sameColumns(const Rect* a, const Rect* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (a[i].left != b[i].left || a[i].right != b[i].right) return false;
  return true;
}

// Appends [l, r) to the band being built from bandStart on, joining it to the previous
// interval when the two overlap or touch.
inline void pushInterval(std::vector<Rect>& out, std::size_t bandStart, int l, int r, int top, int bottom) {
  // Intervals must arrive by rising left edge, so only the last one can meet the new one. Edges
  // are half-open: [0, 5) and [5, 9) become [0, 9), while [0, 5) and [6, 9) stay apart. The size
  // test keeps the join from reaching into the band above.
  if (out.size() > bandStart && out.back().right >= l) {
    out.back().right = std::max(out.back().right, r);
    return;
  }
  out.push_back(Rect{l, top, r, bottom});
}

// Closes the band out[bandStart..]: an empty band vanishes; a band equal in its columns to the
// band just above it, which ends where it starts, is merged into that one.
void finishBand(std::vector<Rect>& out, std::size_t& prevStart, std::size_t bandStart) {
  const std::size_t n = out.size() - bandStart;
  // prevStart stays as it is here; the bottom and top comparison below then prevents a later band
  // from being joined across the gap.
  if (n == 0) return;
  // The previous band ends where this one begins in the vector, so bandStart - prevStart is its
  // rect count. This holds only while bands are closed one after another, in order.
  if (prevStart != kNoBand && bandStart - prevStart == n && out[prevStart].bottom == out[bandStart].top &&
      sameColumns(&out[prevStart], &out[bandStart], n)) {
    const int bottom = out[bandStart].bottom;
    // Rows 0..5 followed by 5..8 with the same columns become 0..8. prevStart is left alone, so
    // the next band can be joined to the lengthened one too.
    for (std::size_t i = prevStart; i < bandStart; ++i) out[i].bottom = bottom;
    out.resize(bandStart);
    return;
  }
  prevStart = bandStart;
}

// Keeps the columns but takes the strip's rows, because a strip is often just a part of the source
// band.
void copyBand(std::vector<Rect>& out, const Rect* a, const Rect* aEnd, int top, int bottom) {
  for (; a != aEnd; ++a) out.push_back(Rect{a->left, top, a->right, bottom});
}

// Merges two lists sorted by left edge, which gives pushInterval the order it needs. [0, 4), [10,
// 12) united with [3, 6) gives [0, 6), [10, 12).
void unionBands(std::vector<Rect>& out, const Rect* a, const Rect* aEnd, const Rect* b, const Rect* bEnd, int top,
                int bottom) {
  const std::size_t start = out.size();
  while (a != aEnd || b != bEnd) {
    const Rect* next;
    if (b == bEnd || (a != aEnd && a->left <= b->left))
      next = a++;
    else
      next = b++;
    pushInterval(out, start, next->left, next->right, top, bottom);
  }
}

// Steps past whichever interval ends first, since it cannot meet anything further right in the
// other list. [0, 10) with [2, 4), [6, 12) gives [2, 4), [6, 10).
void intersectBands(std::vector<Rect>& out, const Rect* a, const Rect* aEnd, const Rect* b, const Rect* bEnd, int top,
                    int bottom) {
  const std::size_t start = out.size();
  while (a != aEnd && b != bEnd) {
    const int l = std::max(a->left, b->left);
    const int r = std::min(a->right, b->right);
    if (l < r) pushInterval(out, start, l, r, top, bottom);
    if (a->right < b->right)
      ++a;
    else
      ++b;
  }
}

// b moves only past intervals that end at or before l; a separate cursor c scans ahead, because
// one wide interval may cut several of a. Taking [8, 14) from [0, 10), [12, 20) leaves [0, 8),
// [14, 20).
void subtractBands(std::vector<Rect>& out, const Rect* a, const Rect* aEnd, const Rect* b, const Rect* bEnd, int top,
                   int bottom) {
  for (; a != aEnd; ++a) {
    int l = a->left;
    while (b != bEnd && b->right <= l) ++b;
    const Rect* c = b;
    for (; c != bEnd && c->left < a->right; ++c) {
      // The pieces need no joining: a cut interval or an existing gap always lies between them.
      if (c->left > l) out.push_back(Rect{l, top, c->left, bottom});
      l = std::max(l, c->right);
      if (l >= a->right) break;
    }
    if (l < a->right) out.push_back(Rect{l, top, a->right, bottom});
  }
}

// Sweeps both band lists from top to bottom and appends the combined bands, in canonical form,
// to out (which must not alias either input).
template <class OpTag>
void regionOp(const Rect* a, const Rect* aEnd, const Rect* b, const Rect* bEnd, OpTag op, std::vector<Rect>& out) {
  std::size_t prev = kNoBand;
  const Rect* aNext = a != aEnd ? bandEnd(a, aEnd) : aEnd;
  const Rect* bNext = b != bEnd ? bandEnd(b, bEnd) : bEnd;
  // y is wider than int so that "before everything" and "list used up" are values no coordinate
  // can equal.
  constexpr long long kInf = LLONG_MAX;
  long long y = LLONG_MIN;
  while (a != aEnd || b != bEnd) {
    // An intersection is complete once either list runs out, a subtraction once a does; a union
    // goes on through what remains.
    if (op.needBoth && (a == aEnd || b == bEnd)) break;
    if (op.needA && a == aEnd) break;
    const long long aTop = a != aEnd ? a->top : kInf;
    const long long bTop = b != bEnd ? b->top : kInf;
    // Jumps over rows that neither list covers. Afterwards at least one list is inside the strip,
    // which also keeps y and yEnd within int.
    if (y < aTop && y < bTop) y = std::min(aTop, bTop);
    const bool aIn = aTop <= y;
    const bool bIn = bTop <= y;
    // A strip ends at the nearest edge where a band closes or opens. With a on rows 0..10 and b on
    // 4..6 the strips are 0..4 (a), 4..6 (both) and 6..10 (a).
    const long long yEnd = std::min(aIn ? a->bottom : aTop, bIn ? b->bottom : bTop);
    const int top = static_cast<int>(y);
    const int bottom = static_cast<int>(yEnd);
    const std::size_t start = out.size();
    // A null start pointer tells the operation that this list has no band in the strip.
    op(out, aIn ? a : nullptr, aNext, bIn ? b : nullptr, bNext, top, bottom);
    finishBand(out, prev, start);
    y = yEnd;
    // A band is left only when its last row is used up, so a tall one serves several strips. Both
    // lists may move on in the same round.
    if (aIn && a->bottom == yEnd) {
      a = aNext;
      aNext = a != aEnd ? bandEnd(a, aEnd) : aEnd;
    }
    if (bIn && b->bottom == yEnd) {
      b = bNext;
      bNext = b != bEnd ? bandEnd(b, bEnd) : bEnd;
    }
  }
}

// The two flags tell regionOp when it may stop early. The last branch needs no test of b, because
// every strip lies in at least one list.
struct UnionOp {
  static constexpr bool needBoth = false, needA = false;
  void operator()(std::vector<Rect>& out, const Rect* a, const Rect* aEnd, const Rect* b, const Rect* bEnd, int top,
                  int bottom) const {
    if (a && b)
      unionBands(out, a, aEnd, b, bEnd, top, bottom);
    else if (a)
      copyBand(out, a, aEnd, top, bottom);
    else
      copyBand(out, b, bEnd, top, bottom);
  }
};
// Strips covered by one list write nothing, and finishBand drops the empty band.
struct IntersectOp {
  static constexpr bool needBoth = true, needA = true;
  void operator()(std::vector<Rect>& out, const Rect* a, const Rect* aEnd, const Rect* b, const Rect* bEnd, int top,
                  int bottom) const {
    if (a && b) intersectBands(out, a, aEnd, b, bEnd, top, bottom);
  }
};
// Strips that only b covers write nothing; rows that only a covers pass through unchanged.
struct SubtractOp {
  static constexpr bool needBoth = false, needA = true;
  void operator()(std::vector<Rect>& out, const Rect* a, const Rect* aEnd, const Rect* b, const Rect* bEnd, int top,
                  int bottom) const {
    if (a && b)
      subtractBands(out, a, aEnd, b, bEnd, top, bottom);
    else if (a)
      copyBand(out, a, aEnd, top, bottom);
  }
};

// Builds into a new vector because the sweep reads its inputs to the end. The reserved size is a
// first guess and no limit: a short rect beside the middle of a tall one already gives three
// bands.
template <class OpTag>
std::vector<Rect> combine(const std::vector<Rect>& a, const std::vector<Rect>& b, OpTag op) {
  std::vector<Rect> out;
  out.reserve(a.size() + b.size());
  regionOp(a.data(), a.data() + a.size(), b.data(), b.data() + b.size(), op, out);
  return out;
}

// First rect whose bottom is below y (bottoms never decrease along the list).
std::vector<Rect>::const_iterator firstBelow(const std::vector<Rect>& v, int y) {
  // A bottom equal to y counts as above, since bottoms are exclusive. The rect found may start
  // below y or be the end, so callers still check both.
  return std::partition_point(v.begin(), v.end(), [y](const Rect& c) { return c.bottom <= y; });
}

// Whether the canonical bands v cover every pixel of the non-empty rect r.
bool bandsContain(const std::vector<Rect>& v, const Rect& r) {
  if (v.empty() || r.top < v.front().top || r.bottom > v.back().bottom) return false;
  const Rect* p = v.data() + (firstBelow(v, r.top) - v.begin());
  const Rect* end = v.data() + v.size();
  long long y = r.top;
  while (y < r.bottom) {
    // A gap in the rows, or the end of the list, leaves part of r uncovered.
    if (p == end || p->top > y) return false;
    const Rect* be = bandEnd(p, end);
    // Rects of one band never touch, so a single one must span all of r's columns. The first that
    // reaches r.right is the only candidate: for [2, 8) against [0, 5), [6, 9) it is [6, 9), whose
    // left edge is too far right.
    const Rect* c = std::partition_point(p, be, [&](const Rect& q) { return q.right < r.right; });
    if (c == be || c->left > r.left) return false;
    y = p->bottom;
    p = be;
  }
  return true;
}

// Rects queued before they are merged in one batch; also the least batch worth merging.
constexpr std::size_t kMinBatch = 256;

}  // namespace

// An empty rect is dropped, which leaves a valid empty region and keeps empty rects out of the
// list.
Region::Region(const Rect& r) {
  if (!r.empty()) {
    rects_.push_back(r);
    bounds_ = r;
  }
}

// Needs no flush, because add() widens bounds_ before it queues a rect.
Rect Region::bounds() const { return bounds_; }

long long Region::area() const {
  flush();
  // Saturates instead of overflowing for regions near the int range.
  unsigned long long sum = 0;
  for (const Rect& r : rects_) {
    const auto w = static_cast<unsigned long long>(r.width());
    const auto h = static_cast<unsigned long long>(r.height());
    // The division tests the product before it is formed. Product and earlier sum are then each at
    // most LLONG_MAX, so adding them cannot wrap an unsigned 64-bit value.
    if (h != 0 && w > static_cast<unsigned long long>(LLONG_MAX) / h) return LLONG_MAX;
    sum += w * h;
    if (sum > static_cast<unsigned long long>(LLONG_MAX)) return LLONG_MAX;
  }
  return static_cast<long long>(sum);
}

// Looks at rects_ alone, so queued rects must be merged before the call or their area would drop
// out of bounds_.
void Region::recomputeBounds() {
  if (rects_.empty()) {
    bounds_ = Rect{};
    return;
  }
  // Top and bottom come from the first and last band thanks to the order; left and right may lie
  // in any band and need the scan.
  Rect b{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
  for (const Rect& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.right = std::max(b.right, r.right);
  }
  bounds_ = b;
}

// Unites the queued rects: sorted, they fall into runs that already form canonical bands (a
// strip of rects side by side, a column of rects one below the other); the runs are then
// united pairwise, level by level, and last with the stored bands.
void Region::mergePending() const {
  std::vector<Rect> in = std::move(pending_);
  // A moved-from vector has no promised content, so it is emptied explicitly; flush() would
  // otherwise be able to merge again.
  pending_.clear();
  std::sort(in.begin(), in.end(),
            [](const Rect& a, const Rect& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
  std::vector<Rect> cur;
  cur.reserve(in.size());
  // Run i is cur[off[i]..off[i + 1]). Same-width rects on rows 0..5 and 5..8 plus one on rows 6..9
  // give two runs, 0..8 and 6..9, and off ends as 0, 1, 2.
  std::vector<std::size_t> off{0};
  std::size_t prevBand = kNoBand, band = 0;
  for (const Rect& q : in) {
    if (cur.size() > off.back()) {
      Rect& last = cur.back();
      if (q.top == last.top && q.bottom == last.bottom) {  // same band, sorted by left
        if (q.left <= last.right)
          last.right = std::max(last.right, q.right);
        else
          cur.push_back(q);
        continue;
      }
      // Closing the band may join it to the one above, so the bottom of the run is read from
      // cur.back() only after this.
      finishBand(cur, prevBand, band);
      if (q.top >= cur.back().bottom) {  // a new band below the run
        band = cur.size();
        cur.push_back(q);
        continue;
      }
      off.push_back(cur.size());  // overlaps the run: start another one
    }
    // Forgets the previous band, since finishBand must not join the first band of this run to the
    // last of the run before.
    prevBand = kNoBand;
    band = cur.size();
    cur.push_back(q);
  }
  finishBand(cur, prevBand, band);
  off.push_back(cur.size());

  std::vector<Rect> next;
  std::vector<std::size_t> nextOff;
  // More than two offsets mean more than one run. Each level halves the number, rounding up: 5, 3,
  // 2, 1.
  while (off.size() > 2) {
    next.clear();
    next.reserve(cur.size());
    nextOff.assign(1, 0);
    const std::size_t runs = off.size() - 1;
    for (std::size_t i = 0; i < runs; i += 2) {
      const Rect* a = cur.data() + off[i];
      const Rect* aEnd = cur.data() + off[i + 1];
      // Run b begins where run a ends, hence aEnd is passed twice. An odd run at the end is copied
      // up to the next level.
      if (i + 1 < runs)
        regionOp(a, aEnd, aEnd, cur.data() + off[i + 2], UnionOp{}, next);
      else
        next.insert(next.end(), a, aEnd);
      nextOff.push_back(next.size());
    }
    // The old buffers become the scratch space of the next level.
    cur.swap(next);
    off.swap(nextOff);
  }
  if (rects_.empty()) {
    rects_ = std::move(cur);
  } else {
    std::vector<Rect> out;
    out.reserve(rects_.size() + cur.size());
    regionOp(rects_.data(), rects_.data() + rects_.size(), cur.data(), cur.data() + cur.size(), UnionOp{}, out);
    rects_ = std::move(out);
  }
}

// Merges the band at bandStart with an identical neighbour that touches it vertically.
void Region::coalesceBand(std::size_t s) {
  std::size_t e = bandEndIndex(rects_, s);
  // The lower neighbour goes first: erasing behind s leaves s and e valid for the check above. If
  // the middle of rows 0..2, 2..4, 4..6 now matches both others, the result is one band 0..6.
  if (e < rects_.size() && rects_[e].top == rects_[s].bottom) {
    const std::size_t e2 = bandEndIndex(rects_, e);
    if (e2 - e == e - s && sameColumns(&rects_[s], &rects_[e], e - s)) {
      const int bottom = rects_[e].bottom;
      for (std::size_t i = s; i < e; ++i) rects_[i].bottom = bottom;
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(e), rects_.begin() + static_cast<std::ptrdiff_t>(e2));
    }
  }
  if (s > 0) {
    const std::size_t p = bandStartIndex(rects_, s - 1);
    if (rects_[p].bottom == rects_[s].top && s - p == e - s && sameColumns(&rects_[p], &rects_[s], e - s)) {
      const int bottom = rects_[s].bottom;
      for (std::size_t i = p; i < s; ++i) rects_[i].bottom = bottom;
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(s), rects_.begin() + static_cast<std::ptrdiff_t>(e));
    }
  }
}

// r spans exactly the rows of the band at bandStart: merge its columns in place.
void Region::insertInBand(std::size_t s, const Rect& r) {
  const std::size_t e = bandEndIndex(rects_, s);
  const auto first = rects_.begin() + static_cast<std::ptrdiff_t>(s);
  const auto last = rects_.begin() + static_cast<std::ptrdiff_t>(e);
  // [i, j) are the rects that overlap or touch r's columns. With [0, 2), [4, 6), [8, 9) and r =
  // [2, 5) these are the first two, and the band becomes [0, 6), [8, 9).
  const auto i = std::partition_point(first, last, [&](const Rect& c) { return c.right < r.left; });
  const auto j = std::partition_point(i, last, [&](const Rect& c) { return c.left <= r.right; });
  if (i == j) {
    rects_.insert(i, r);
  } else {
    i->left = std::min(i->left, r.left);
    i->right = std::max((j - 1)->right, r.right);
    rects_.erase(i + 1, j);
  }
  // The new columns may now equal those of a neighbouring band, which the canonical form does not
  // allow.
  coalesceBand(s);
}

// Applies op with r to the bands that overlap or touch r's rows; the bands outside keep their
// form, so the result stays canonical after splicing.
void Region::spliceOp(const Rect& r, Op op) {
  // Bands that merely touch r's rows are included, because the change may make them joinable with
  // their new neighbour.
  const auto lo = std::partition_point(rects_.begin(), rects_.end(), [&](const Rect& c) { return c.bottom < r.top; });
  const auto hi = std::partition_point(lo, rects_.end(), [&](const Rect& c) { return c.top <= r.bottom; });
  // The result is built aside, since a and aEnd point into rects_ until the sweep is done.
  std::vector<Rect> mid;
  mid.reserve(static_cast<std::size_t>(hi - lo) + 2);
  const Rect* a = rects_.data() + (lo - rects_.begin());
  const Rect* aEnd = rects_.data() + (hi - rects_.begin());
  if (op == Op::Union)
    regionOp(a, aEnd, &r, &r + 1, UnionOp{}, mid);
  else
    regionOp(a, aEnd, &r, &r + 1, SubtractOp{}, mid);
  const auto n = static_cast<std::ptrdiff_t>(hi - lo);
  const auto m = static_cast<std::ptrdiff_t>(mid.size());
  const auto at = lo - rects_.begin();
  // Overwrites the old slots first, then erases the surplus or inserts the rest, so the tail of
  // the list moves once at most.
  if (m <= n) {
    std::copy(mid.begin(), mid.end(), rects_.begin() + at);
    rects_.erase(rects_.begin() + at + m, rects_.begin() + at + n);
  } else {
    std::copy(mid.begin(), mid.begin() + n, rects_.begin() + at);
    rects_.insert(rects_.begin() + at + n, mid.begin() + n, mid.end());
  }
}

void Region::add(const Rect& r) {
  if (r.empty()) return;
  // Widened before any early return or queueing, so bounds_ is right even while r waits in
  // pending_.
  bounds_ = bounds_.united(r);
  if (rects_.empty()) {
    rects_.push_back(r);
    return;
  }
  if (bandsContain(rects_, r)) return;
  Rect& last = rects_.back();
  if (r.top >= last.bottom) {  // below every stored band: a new last band
    // Lengthening the last rect is allowed only if it is alone in its band, because rects of a
    // band share their bottom.
    const bool single = rects_.size() == 1 || rects_[rects_.size() - 2].top != last.top;
    if (single && last.bottom == r.top && last.left == r.left && last.right == r.right)
      last.bottom = r.bottom;
    else
      rects_.push_back(r);
    return;
  }
  // r spans exactly the rows of the last band: merged in place, only that band's tail moves.
  const auto it = firstBelow(rects_, r.top);
  // firstBelow finds the band at r's first row; equal top and bottom make it an exact row match,
  // and the test of last.top makes it the last band.
  if (it != rects_.end() && it->top == r.top && it->bottom == r.bottom && last.top == r.top) {
    insertInBand(static_cast<std::size_t>(it - rects_.cbegin()), r);
    return;
  }
  if (rects_.size() < 64) {  // small: the local rebuild is cheap
    spliceOp(r, Op::Union);
    return;
  }
  pending_.push_back(r);
  // The batch must reach the size of the stored list, so the cost of a full sweep is spread over
  // many adds. With 1000 stored rects it waits for 1000 queued ones unless a read comes first.
  if (pending_.size() >= kMinBatch && pending_.size() >= rects_.size()) mergePending();
}

void Region::add(const Region& o) {
  // Adding a region to itself changes nothing, and the loop below would otherwise walk the very
  // list it edits.
  if (&o == this || o.empty()) return;
  o.flush();
  if (empty()) {
    *this = o;
    return;
  }
  if (o.rects_.size() * 8 < rects_.size() + pending_.size()) {  // a few rects into a big region
    for (const Rect& r : o.rects_) add(r);
    return;
  }
  flush();
  // If the stored bands cover the whole bounding box of o, they cover o, and the full sweep is
  // spared.
  if (bounds_.contains(o.bounds_) && bandsContain(rects_, o.bounds_)) return;
  rects_ = combine(rects_, o.rects_, UnionOp{});
  bounds_ = bounds_.united(o.bounds_);
}

void Region::subtract(const Rect& r) {
  if (!bounds_.intersects(r)) return;
  if (r.contains(bounds_)) {
    clear();
    return;
  }
  flush();
  spliceOp(r, Op::Subtract);
  // A removal can pull in any side, so the bounds are measured afresh.
  recomputeBounds();
}

void Region::subtract(const Region& o) {
  if (&o == this) {
    clear();
    return;
  }
  if (!bounds_.intersects(o.bounds_)) return;
  flush();
  o.flush();
  if (o.rects_.size() * 8 < rects_.size()) {
    for (const Rect& r : o.rects_) {
      // bounds_ is not updated inside this loop. It may be too large by now but never too small,
      // so a skipped rect really has nothing to remove.
      if (!bounds_.intersects(r)) continue;
      spliceOp(r, Op::Subtract);
    }
  } else {
    rects_ = combine(rects_, o.rects_, SubtractOp{});
  }
  recomputeBounds();
}

void Region::intersect(const Rect& r) {
  if (empty() || r.contains(bounds_)) return;
  if (!bounds_.intersects(r)) {
    clear();
    return;
  }
  flush();
  // Only bands sharing rows with r are swept; the others fall away because the result replaces the
  // whole list.
  const auto lo = firstBelow(rects_, r.top);
  const auto hi = std::partition_point(lo, rects_.cend(), [&](const Rect& c) { return c.top < r.bottom; });
  std::vector<Rect> out;
  out.reserve(static_cast<std::size_t>(hi - lo));
  regionOp(rects_.data() + (lo - rects_.cbegin()), rects_.data() + (hi - rects_.cbegin()), &r, &r + 1, IntersectOp{},
           out);
  rects_ = std::move(out);
  recomputeBounds();
}

void Region::intersect(const Region& o) {
  if (&o == this) return;
  if (!bounds_.intersects(o.bounds_)) {
    clear();
    return;
  }
  o.flush();
  // A one-rect region, a common clip, takes the shorter path that visits only the bands in its
  // rows.
  if (o.rects_.size() == 1) {
    intersect(o.rects_.front());
    return;
  }
  flush();
  rects_ = combine(rects_, o.rects_, IntersectOp{});
  recomputeBounds();
}

Region Region::scaled(int factor) const {
  if (factor <= 1) return *this;
  Region out;
  for (const Rect& r : rects()) {
    const long long f = factor;
    // Products are formed in long long and clamped to int. Rects clamped to nothing are dropped by
    // add(), and otherwise the bands arrive from top to bottom, so add() extends or appends the
    // last one.
    out.add(Rect{clampToInt(r.left * f), clampToInt(r.top * f), clampToInt(r.right * f), clampToInt(r.bottom * f)});
  }
  return out;
}

void Region::translate(int dx, int dy) {
  if (empty() || (dx == 0 && dy == 0)) return;
  const bool fits =
      static_cast<long long>(bounds_.left) + dx >= INT_MIN && static_cast<long long>(bounds_.right) + dx <= INT_MAX &&
      static_cast<long long>(bounds_.top) + dy >= INT_MIN && static_cast<long long>(bounds_.bottom) + dy <= INT_MAX;
  // Shifting everything by one offset keeps order, gaps and columns, so both lists stay valid in
  // place and the queue need not be merged.
  if (fits) {
    for (auto* v : {&rects_, &pending_})
      for (Rect& r : *v) r = Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    bounds_ = Rect{bounds_.left + dx, bounds_.top + dy, bounds_.right + dx, bounds_.bottom + dy};
    return;
  }
  // Some edges hit the int range: clamp them and rebuild (rects may collapse or meet).
  flush();
  // The old rects are taken out before clear() resets the list and the bounds; add() then rebuilds
  // both.
  std::vector<Rect> old = std::move(rects_);
  clear();
  for (const Rect& r : old) add(r.translated(dx, dy));
}

bool Region::intersects(const Rect& r) const {
  if (!bounds_.intersects(r)) return false;
  flush();
  // Starts at the first band reaching below r.top and stops at the first starting at or below
  // r.bottom.
  for (auto it = firstBelow(rects_, r.top); it != rects_.end() && it->top < r.bottom; ++it)
    if (it->left < r.right && r.left < it->right) return true;
  return false;
}

bool Region::contains(const Rect& r) const {
  // An empty rect has no pixels to miss, so even an empty region contains it.
  if (r.empty()) return true;
  if (!bounds_.contains(r)) return false;
  flush();
  return bandsContain(rects_, r);
}

bool Region::contains(Point pt) const {
  if (!bounds_.contains(pt)) return false;
  flush();
  const Rect* p = rects_.data() + (firstBelow(rects_, pt.y) - rects_.begin());
  const Rect* end = rects_.data() + rects_.size();
  if (p == end || p->top > pt.y) return false;
  const Rect* be = bandEnd(p, end);
  // Finds the first rect ending to the right of the point; right edges are exclusive, so right ==
  // pt.x is passed over.
  const Rect* c = std::partition_point(p, be, [&](const Rect& q) { return q.right <= pt.x; });
  return c != be && c->left <= pt.x;
}

void Region::simplify(std::size_t maxRects) {
  flush();
  if (rects_.size() <= maxRects) return;
  // A limit of 0 counts as 1, since the covered area may not be lost.
  maxRects = std::max<std::size_t>(maxRects, 1);

  // Each band becomes its bounding box; then neighbouring boxes merge, cheapest first.
  std::vector<Rect> g;
  const Rect* p = rects_.data();
  const Rect* end = p + rects_.size();
  while (p != end) {
    const Rect* be = bandEnd(p, end);
    // The band is sorted by left edge, so its first left and last right span it.
    g.push_back(Rect{p->left, p->top, (be - 1)->right, p->bottom});
    p = be;
  }
  const std::size_t n = g.size();
  if (n > maxRects) {
    // The boxes form a linked list. ver counts the changes to a box, which lets older heap entries
    // be recognised.
    std::vector<std::size_t> prev(n), next(n);
    std::vector<unsigned> ver(n, 0);
    std::vector<char> alive(n, 1);
    for (std::size_t i = 0; i < n; ++i) {
      prev[i] = i == 0 ? kNoBand : i - 1;
      next[i] = i + 1 == n ? kNoBand : i + 1;
    }
    auto areaOf = [](const Rect& r) { return static_cast<double>(r.width()) * static_cast<double>(r.height()); };
    using Entry = std::tuple<double, std::size_t, std::size_t, unsigned, unsigned>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
    auto push = [&](std::size_t i) {
      if (i == kNoBand || next[i] == kNoBand) return;
      const std::size_t j = next[i];
      // The cost is the number of pixels the merge adds. Two boxes of 10 by 2 with two empty rows
      // between them cost 60 - 20 - 20 = 20. Doubles keep huge areas from overflowing.
      const double cost = areaOf(g[i].united(g[j])) - areaOf(g[i]) - areaOf(g[j]);
      heap.emplace(cost, i, j, ver[i], ver[j]);
    };
    for (std::size_t i = 0; i + 1 < n; ++i) push(i);
    std::size_t count = n;
    while (count > maxRects && !heap.empty()) {
      const auto [cost, i, j, vi, vj] = heap.top();
      heap.pop();
      // Outdated entries are not searched for in the heap; they are discarded here once a box is
      // gone, has grown or has another neighbour.
      if (!alive[i] || !alive[j] || next[i] != j || ver[i] != vi || ver[j] != vj) continue;
      g[i] = g[i].united(g[j]);
      alive[j] = 0;
      next[i] = next[j];
      if (next[j] != kNoBand) prev[next[j]] = i;
      ++ver[i];
      --count;
      // Box i has changed, so the pairs on both of its sides get new prices.
      push(prev[i]);
      push(i);
    }
    std::vector<Rect> kept;
    kept.reserve(count);
    for (std::size_t i = 0; i < n; ++i)
      if (alive[i]) kept.push_back(g[i]);
    g = std::move(kept);
  }
  // The boxes are disjoint in rows; join the ones that stack exactly.
  rects_.clear();
  // This adds no pixels; it restores the rule that touching bands differ in their columns.
  for (const Rect& r : g) {
    if (!rects_.empty() && rects_.back().bottom == r.top && rects_.back().left == r.left &&
        rects_.back().right == r.right)
      rects_.back().bottom = r.bottom;
    else
      rects_.push_back(r);
  }
  recomputeBounds();
}

bool operator==(const Region& a, const Region& b) {
  // Different bounds settle the answer without merging either queue.
  if (a.bounds_ != b.bounds_) return false;
  a.flush();
  b.flush();
  return a.rects_ == b.rects_;
}

}  // namespace gfx
