/*
 * Checks region arithmetic by doing each operation twice, once on a Region and once on a plain set
 * of pixels, and comparing the results. Small cases use a bitset over a 22 x 22 grid and large
 * batches a 256 x 256 array. Equal pixels are not enough, so a separate check walks the region's
 * rectangle list and confirms it is in the one form that makes equal sets compare equal. The
 * remaining tests cover simplification, rectangle counts and coordinates at the ends of the int
 * range, where a pixel model would be too large.
 */
#include "vcl/gfx/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <climits>
#include <functional>
#include <random>

namespace gfx {
namespace {

// Pixel-set model on a small grid; rects passed in may stick out of it by a couple of pixels.
constexpr int kLo = -3, kHi = 19, kN = kHi - kLo;
using Pixels = std::bitset<kN * kN>;

// Right and bottom are exclusive, and the loops clip to the grid. Empty or inverted rects set
// nothing. Pixel (-3, -3) is bit 0 and (18, 18) is bit 21 * 22 + 21 = 483, the last one.
Pixels pixelsOf(const Rect& r) {
  Pixels p;
  for (int y = std::max(r.top, kLo); y < std::min(r.bottom, kHi); ++y)
    for (int x = std::max(r.left, kLo); x < std::min(r.right, kHi); ++x) p.set((y - kLo) * kN + (x - kLo));
  return p;
}

// Overlapping rects would leave no trace in the union, which is why expectCanonical has to be run
// beside this.
Pixels pixelsOf(const Region& r) {
  Pixels p;
  for (const Rect& q : r.rects()) p |= pixelsOf(q);
  return p;
}

// Disjoint, sorted bands with no two touching bands alike: the form equality relies on.
void expectCanonical(const Region& region) {
  const auto& v = region.rects();
  Rect bounds;
  for (std::size_t i = 0; i < v.size(); ++i) {
    ASSERT_FALSE(v[i].empty());
    bounds = bounds.united(v[i]);
    if (i == 0) continue;
    const Rect& a = v[i - 1];
    const Rect& b = v[i];
    // Equal tops mean the same band, which then needs equal bottoms and a real gap between
    // neighbours: rects ending and starting at x = 4 should have been one.
    if (a.top == b.top) {
      ASSERT_EQ(a.bottom, b.bottom);
      ASSERT_LT(a.right, b.left) << "rects in a band overlap or touch";
    } else {
      ASSERT_LE(a.bottom, b.top) << "bands overlap";
    }
  }
  EXPECT_EQ(region.bounds(), bounds);
  // Touching bands must differ in their columns.
  std::size_t s = 0;
  while (s < v.size()) {
    // s to e is one band and e to e2 the next. When s starts the last band, e is the end of the
    // list and the comparison is skipped.
    std::size_t e = s;
    while (e < v.size() && v[e].top == v[s].top) ++e;
    std::size_t e2 = e;
    while (e2 < v.size() && v[e2].top == v[e].top) ++e2;
    // Only bands that touch and hold equally many rects can be alike. {0, 0, 10, 5} above {0, 5,
    // 10, 10} would be reported, since one rect covers both.
    if (e < v.size() && v[e].top == v[s].bottom && e2 - e == e - s) {
      bool same = true;
      for (std::size_t k = 0; k < e - s; ++k)
        same = same && v[s + k].left == v[e + k].left && v[s + k].right == v[e + k].right;
      EXPECT_FALSE(same) << "touching bands were not merged";
    }
    s = e;
  }
}

Region regionOf(std::initializer_list<Rect> rs) {
  Region r;
  for (const Rect& q : rs) r.add(q);
  return r;
}

// Operands given as rects that may overlap, touch or be empty; the test unites each list into a
// region first.
struct AlgebraCase {
  const char* name;
  std::vector<Rect> a, b;
};

TEST(Region, AlgebraMatchesPixelSets) {
  const std::vector<AlgebraCase> cases = {
      {"disjoint side by side", {{0, 0, 4, 4}}, {{6, 0, 9, 4}}},
      {"touching horizontally", {{0, 0, 4, 4}}, {{4, 0, 8, 4}}},
      {"touching vertically", {{0, 0, 4, 4}}, {{0, 4, 4, 9}}},
      {"cross", {{5, 0, 8, 16}}, {{0, 6, 16, 9}}},
      {"nested", {{0, 0, 16, 16}}, {{4, 4, 8, 8}}},
      {"same rect", {{2, 2, 9, 9}}, {{2, 2, 9, 9}}},
      {"staircase", {{0, 0, 4, 4}, {2, 2, 6, 6}, {4, 4, 8, 8}}, {{1, 1, 7, 3}}},
      {"comb against bar", {{0, 0, 2, 16}, {4, 0, 6, 16}, {8, 0, 10, 16}}, {{0, 5, 16, 7}, {1, 10, 9, 12}}},
      {"frame and centre", {{0, 0, 12, 2}, {0, 10, 12, 12}, {0, 2, 2, 10}, {10, 2, 12, 10}}, {{1, 1, 11, 11}}},
      {"empty operand", {{3, 3, 7, 7}}, {}},
      {"past the grid", {{-3, -3, 19, 2}}, {{-1, -3, 1, 19}}},
      {"empty rect ignored", {{3, 3, 7, 7}, {5, 5, 5, 9}}, {{9, 9, 8, 12}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Region a, b;
    Pixels pa, pb;
    for (const Rect& r : c.a) a.add(r), pa |= pixelsOf(r);
    for (const Rect& r : c.b) b.add(r), pb |= pixelsOf(r);
    // The operations change the region in place, so each one starts from its own copy of a.
    Region u = a, d = a, i = a, dr = a, ir = a;
    u.add(b);
    d.subtract(b);
    i.intersect(b);
    EXPECT_EQ(pixelsOf(u), pa | pb);
    EXPECT_EQ(pixelsOf(d), pa & ~pb);
    EXPECT_EQ(pixelsOf(i), pa & pb);
    for (const Region* r : {&u, &d, &i}) expectCanonical(*r);
    // The single-rect overloads agree with the region ones.
    Region ur = a;
    // Adding or subtracting the rects one by one equals doing so with their union, and the results
    // must be equal as regions, not just as pixels.
    for (const Rect& r : c.b) ur.add(r), dr.subtract(r);
    EXPECT_EQ(ur, u);
    EXPECT_EQ(dr, d);
    // Limited to a single rect because intersecting with several in turn would keep what they all
    // share, not what lies in their union.
    if (c.b.size() == 1) {
      ir.intersect(c.b[0]);
      EXPECT_EQ(ir, i);
    }
  }
}

TEST(Region, RandomOperationsMatchPixelSets) {
  std::mt19937 rng(1234);
  // Everything stays inside the model's grid.
  auto coord = [&] { return static_cast<int>(rng() % kN) + kLo; };
  // Starts run from -3 to 10 and sides from 0 to 8, so no edge passes 18. A side of 0 gives an
  // empty rect, which is wanted here.
  auto start = [&] { return static_cast<int>(rng() % (kN - 8)) + kLo; };
  auto randomRect = [&] {
    const int l = start(), t = start();
    return Rect{l, t, l + static_cast<int>(rng() % 9), t + static_cast<int>(rng() % 9)};
  };
  for (int round = 0; round < 300; ++round) {
    Region r, other;
    Pixels model, otherModel;
    for (int k = 0; k < 3; ++k) {
      const Rect q = randomRect();
      other.add(q);
      otherModel |= pixelsOf(q);
    }
    for (int step = 0; step < 25; ++step) {
      const Rect q = randomRect();
      // Half of the steps add a rect so that the region doesn't shrink to nothing. The last case
      // takes a whole region as operand and picks between adding and subtracting it.
      switch (rng() % 6) {
        case 0:
        case 1:
        case 2:
          r.add(q);
          model |= pixelsOf(q);
          break;
        case 3:
          r.subtract(q);
          model &= ~pixelsOf(q);
          break;
        case 4:
          // The inflated rect may reach past the grid, but r has no pixels there, so clipping it
          // in the model changes nothing.
          r.intersect(q.inflated(4));
          model &= pixelsOf(q.inflated(4));
          break;
        default:
          if (rng() % 2)
            r.add(other), model |= otherModel;
          else
            r.subtract(other), model &= ~otherModel;
      }
      ASSERT_EQ(pixelsOf(r), model) << "round " << round << " step " << step;
      ASSERT_NO_FATAL_FAILURE(expectCanonical(r));
      ASSERT_EQ(r.area(), static_cast<long long>(model.count()));
      // Queries against the model.
      const Rect probe = randomRect();
      const Pixels pp = pixelsOf(probe);
      // An empty probe has no pixels, so it must count as contained and as not intersecting.
      EXPECT_EQ(r.contains(probe), (pp & ~model).none());
      EXPECT_EQ(r.intersects(probe), (pp & model).any());
      // A point is modelled as the 1 x 1 rect that starts at it.
      const Point pt{coord(), coord()};
      EXPECT_EQ(r.contains(pt), (model & pixelsOf(Rect{pt.x, pt.y, pt.x + 1, pt.y + 1})).any());
    }
  }
}

TEST(Region, LargeBatchesOfAddsMatchPixelSets) {
  // Enough rects that additions are queued and merged in batches.
  constexpr int kSide = 256;
  std::mt19937 rng(42);
  auto uni = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // The patterns keep all rects inside 0 to 256, which lets the read-back loop below index without
  // clipping. "grid backwards" leaves one-pixel gaps so that nothing merges, and "repeats" cycles
  // through the same 120 rects.
  const std::vector<std::pair<const char*, std::function<Rect(int)>>> patterns = {
      {"scattered", [&](int) { return Rect::fromXYWH(uni(250), uni(250), 1 + uni(6), 1 + uni(6)); }},
      {"staggered strip", [&](int k) { return Rect::fromXYWH((k * 3) % 250, (k % 7) * 5, 2, 40 + k % 3); }},
      {"column moving right", [&](int k) { return Rect::fromXYWH(k % 2 ? 12 : 10, (k / 2 * 9) % 250, 20, 6); }},
      {"grid backwards", [&](int k) { return Rect::fromXYWH(240 - (k % 60) * 4, 240 - (k / 60 % 60) * 4, 3, 3); }},
      {"repeats", [&](int k) { return Rect::fromXYWH(k % 40 * 6, 100 + k % 5, 5 + k % 3, 9); }},
  };
  for (const auto& [name, next] : patterns) {
    SCOPED_TRACE(name);
    Region r;
    std::vector<char> model(kSide * kSide, 0);
    auto paint = [&](const Rect& q, char v) {
      for (int y = std::max(q.top, 0); y < std::min(q.bottom, kSide); ++y)
        for (int x = std::max(q.left, 0); x < std::min(q.right, kSide); ++x) model[y * kSide + x] = v;
    };
    for (int k = 0; k < 3000; ++k) {
      // Drawn once and used for both sides, since calling next again would advance the random
      // numbers.
      const Rect q = next(k);
      r.add(q);
      paint(q, 1);
      // Happens at k = 0, 997, 1994 and 2991. The query must already see the rect just added, and
      // the subtraction must apply to all earlier adds but to none of the later ones.
      if (k % 997 == 0) {  // reads and subtractions between the batches
        EXPECT_TRUE(r.contains(q));
        const Rect hole = Rect::fromXYWH(uni(200), uni(200), 30, 30);
        r.subtract(hole);
        paint(hole, 0);
      }
    }
    ASSERT_NO_FATAL_FAILURE(expectCanonical(r));
    std::vector<char> got(kSide * kSide, 0);
    for (const Rect& q : r.rects())
      for (int y = q.top; y < q.bottom; ++y)
        for (int x = q.left; x < q.right; ++x) got[y * kSide + x] = 1;
    EXPECT_EQ(got, model);
    EXPECT_EQ(r.area(), std::count(model.begin(), model.end(), 1));
  }
}

TEST(Region, EqualityIsBySetNotByHistory) {
  // The same 10 x 10 square cut into rows here and into columns below; both must end up as one
  // rect.
  const Region a = regionOf({{0, 0, 10, 5}, {0, 5, 10, 10}});
  const Region b = regionOf({{0, 0, 5, 10}, {5, 0, 10, 10}});
  Region c(Rect{0, 0, 10, 10});
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_EQ(a.rects().size(), 1u);
  c.subtract(Rect{4, 4, 6, 6});
  EXPECT_FALSE(a == c);
  c.add(Rect{4, 4, 6, 6});
  EXPECT_EQ(a, c);
  EXPECT_EQ(c.rects().size(), 1u);
  Region self = a;
  // Operand and target are the same object, so the operation must not read rects it has already
  // changed.
  self.subtract(self);
  EXPECT_TRUE(self.empty());
}

TEST(Region, SimplifyCoarsensWithoutLosingPixels) {
  std::mt19937 rng(99);
  for (std::size_t maxRects : {1u, 3u, 8u}) {
    Region r;
    for (int k = 0; k < 40; ++k) {
      const int x = static_cast<int>(rng() % 200), y = static_cast<int>(rng() % 200);
      r.add(Rect{x, y, x + 1 + static_cast<int>(rng() % 20), y + 1 + static_cast<int>(rng() % 20)});
    }
    Region s = r;
    s.simplify(maxRects);
    EXPECT_LE(s.rects().size(), maxRects);
    expectCanonical(s);
    // Nothing left after subtracting the simplified region means it covers all of r. With equal
    // bounds as well, a limit of 1 can only give the bounding rect.
    Region lost = r;
    lost.subtract(s);
    EXPECT_TRUE(lost.empty());
    EXPECT_EQ(s.bounds(), r.bounds());
  }
  Region small = regionOf({{0, 0, 2, 2}, {5, 5, 7, 7}});
  const Region before = small;
  small.simplify(32);
  EXPECT_EQ(small, before);  // under the limit nothing changes
}

TEST(Region, ManySmallRectsStayExact) {
  // A strip of thumbnails with gaps, moved by a few pixels: old and new places are damaged.
  Region damage;
  // Thumbnails are 90 wide and 100 apart, so 10-pixel gaps keep them from merging.
  for (int i = 0; i < 10000; ++i) damage.add(Rect::fromXYWH(i * 100LL, 10, 90, 60));
  EXPECT_EQ(damage.rects().size(), 10000u);
  for (int i = 0; i < 10000; ++i) damage.add(Rect::fromXYWH(i * 100LL + 2, 12, 80, 50));  // already inside
  EXPECT_EQ(damage.rects().size(), 10000u);
  // Moved by 5, each pair covers 95 columns and still leaves a gap of 5, so the count stays at
  // 10000 and nothing is rounded up to larger rects.
  for (int i = 0; i < 10000; ++i) damage.add(Rect::fromXYWH(i * 100LL + 5, 10, 90, 60));
  EXPECT_EQ(damage.rects().size(), 10000u);
  EXPECT_EQ(damage.area(), 10000LL * 95 * 60);
  expectCanonical(damage);
  // A grid filled cell by cell collapses to one rect.
  Region grid;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) grid.add(Rect::fromXYWH(x * 8, y * 8, 8, 8));
  EXPECT_EQ(grid, Region(Rect{0, 0, 400, 400}));
  EXPECT_EQ(grid.rects().size(), 1u);
}

TEST(Region, ExtremeCoordinates) {
  Region r(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_TRUE(r.contains(Point{INT_MIN, INT_MAX - 1}));
  // The sides are 2^32 - 1 long, and their product of about 1.8e19 exceeds the 9.2e18 that a long
  // long can hold.
  EXPECT_EQ(r.area(), LLONG_MAX);  // saturates
  r.subtract(Rect{0, 0, 10, 10});
  EXPECT_FALSE(r.contains(Point{5, 5}));
  expectCanonical(r);
  Region t = regionOf({{INT_MAX - 10, 0, INT_MAX - 5, 5}, {INT_MAX - 3, 0, INT_MAX, 5}});
  // Left and right edges are both limited to INT_MAX, which leaves rects of zero width, and those
  // must be dropped.
  t.translate(INT_MAX, 0);  // everything collapses at the int range's edge
  EXPECT_TRUE(t.empty());
  Region u = regionOf({{-10, 0, -5, 5}, {0, 0, 5, 5}, {10, 0, 15, 5}});
  // 10 moves to INT_MAX - 2, while 15 would be INT_MAX + 3 and stops at INT_MAX, so the last rect
  // keeps two of its five columns.
  u.translate(INT_MAX - 12, 0);  // the last rect is clamped, the others move
  expectCanonical(u);
  EXPECT_EQ(
      u,
      regionOf({{INT_MAX - 22, 0, INT_MAX - 17, 5}, {INT_MAX - 12, 0, INT_MAX - 7, 5}, {INT_MAX - 2, 0, INT_MAX, 5}}));
}

}  // namespace
}  // namespace gfx
