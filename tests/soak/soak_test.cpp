// A long seeded random walk of user input on the demo form, through the real message loop:
// clicks on thumbnails and between them, divider drags with each mouse button (also out of
// the window and released elsewhere), every toolbar button, window sizes from 1 x 1 to
// 1600 x 1200, wheel turns over the strip and the page area. After every step the page list,
// a model of what the demo must hold (strip size, page count, current page, arrangement,
// drag in progress), every incrementally kept layout value against its recomputation, the
// red frame, the content panel in front and, at a cadence, the incremental paint against a full repaint (and the layout that repaint leaves) are checked.
//
// CI runs 10 000 steps with seed 1. The full run, on demand (about three minutes here):
//   OUTBOX_SOAK_STEPS=100000 OUTBOX_SOAK_SEED=1 build/bin/test_soak --gtest_filter='Soak.*'
// The full repaint is compared at every one of the first 500 steps and then at every other
// step; OUTBOX_SOAK_PAINT_EVERY=1 compares it at every step. A failure names the seed, the
// step and the last 20 steps: the same seed and step count replay it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Unit1/Unit1.h"
#include "headless.h"
#include "layout_rules.h"
#include "outbox_support.h"
#include "vcl/cachecheck.h"
#include "vcl/automation/script.h"

using namespace vcl;
using testing_support::DamageCheck;
using testing_support::HeadlessSession;
using Btn = vcl::backend::Button;

namespace {

// splitmix64: the same sequence on every platform and standard library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi].
  int In(int lo, int hi) {
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<long long>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<long long>(Next() % span));
  }
  bool Chance(int percent) { return In(0, 99) < percent; }

 private:
  std::uint64_t s_;
};

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(v, &end, 10);
  return end && *end == '\0' ? n : fallback;
}

std::string Pt(TPoint p) { return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")"; }
const char* ButtonName(Btn b) { return b == Btn::Left ? "left" : b == Btn::Right ? "right" : "middle"; }
std::string What(const TControl* c) {
  if (!c) return "nothing";
  return c->Name().empty() ? std::string(c->ClassName()) : c->Name();
}

// What the demo must show after each step, kept by the test from the events it sends.
struct Model {
  int dim = 100;
  int count = 2;
  int current = 1;
  PDisposizione arrangement = Verticale;
  bool dragging = false;
};

class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    // OUTBOX_SOAK_SCALE runs it all at a device scale (1 to 4): input at device positions, the
    // paint check on device pixels.
    const int scale = static_cast<int>(std::clamp<std::uint64_t>(EnvNumber("OUTBOX_SOAK_SCALE", 1), 1, 4));
    s.backend().setDefaultScale(scale);
    s.setEventScale(scale);
    Application->CreateForm(Form1);
    Form1->Show();
    s.pump();
    box = Form1->OutBox1;
    // The demo's own handler runs first; the test only listens.
    TProcedureChangePage demo = box->OnChangePage;
    box->OnChangePage = [this, demo](TObject* sender, int page) {
      demo(sender, page);
      lastReported = page;
      if (box->Disposizione() != Nessuna) frameMayBeHidden = false;
    };
    buttons = {script::FindByCaption(Form1, "+"), script::FindByCaption(Form1, "-"),
               script::FindByCaption(Form1, "Aggiunge pagina"), script::FindByCaption(Form1, "Rimuove pagina"),
               script::FindByCaption(Form1, "Dispone")};
    for (TControl* c : buttons) ASSERT_NE(c, nullptr);
  }
  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
  }

  TScrollBox* strip() const { return TOutBoxTestAccess::Strip(box); }
  TPanel* divider() const { return TOutBoxTestAccess::Divider(box); }
  TShape* frame() const { return TOutBoxTestAccess::Frame(box); }
  PPageNode NodeAt(int index) const {
    PPageNode p = TOutBoxTestAccess::First(box);
    while (p && index-- > 0) p = p->Next;
    return p;
  }
  PPageNode NodeOf(const TControl* image) const {
    for (PPageNode p = TOutBoxTestAccess::First(box); p; p = p->Next)
      if (p->Image == image) return p;
    return nullptr;
  }
  int ButtonIndex(const TControl* c) const {
    for (int i = 0; i < 5; ++i)
      if (buttons[i] == c) return i;
    return -1;
  }
  int Width() const { return Form1->Framebuffer().width() / Form1->Scale(); }
  int Height() const { return Form1->Framebuffer().height() / Form1->Scale(); }
  // A point of a control's client area, in the form's client area.
  static TPoint InForm(const TControl* c, int x, int y) { return c->ClientToForm(TPoint{x, y}); }
  // A point anywhere around the window: mostly inside, often just outside, now and then far out.
  TPoint Anywhere() {
    const int r = rng.In(0, 99);
    if (r < 70) return TPoint{rng.In(0, std::max(0, Width() - 1)), rng.In(0, std::max(0, Height() - 1))};
    if (r < 97) return TPoint{rng.In(-300, Width() + 300), rng.In(-300, Height() + 300)};
    return TPoint{rng.In(-20000, 20000), rng.In(-20000, 20000)};
  }
  TControl* Target(TPoint p) const {
    TControl* cap = Application->CaptureControl();
    return cap ? cap : Form1->ControlAtPos(p);
  }

  // ---- Pointer events, each with what it must do to the model --------------------------------
  void Press(TPoint p, Btn b) {
    TControl* t = Target(p);
    if (t == divider()) model.dragging = true;
    if (PPageNode hit = NodeOf(t)) {
      // Every page whose thumbnail stands where the clicked one stands is made current in
      // turn; the last of them stays current.
      for (PPageNode q = TOutBoxTestAccess::First(box); q; q = q->Next)
        if (q->Image->Left() == hit->Image->Left() && q->Image->Top() == hit->Image->Top()) model.current = q->Number;
    }
    if (b == Btn::Left) leftPressed = t;
    if (!quiet) line << " press " << ButtonName(b) << " " << Pt(p) << " on " << What(t) << ";";
    s.press(Form1, p.X, p.Y, b);
  }
  void Move(TPoint p) {
    TControl* t = Target(p);
    if (t == divider() && model.dragging) model.dim = Along(p);
    s.move(Form1, p.X, p.Y);
  }
  void Release(TPoint p, Btn b) {
    TControl* t = Target(p);
    if (t == divider()) {
      model.dragging = false;
      if (model.arrangement != Nessuna) model.dim = Along(p);
    }
    if (b == Btn::Left && t == leftPressed) {
      const TPoint l = t->FormToClient(p);
      if (l.X >= 0 && l.Y >= 0 && l.X < t->Width() && l.Y < t->Height()) Clicked(ButtonIndex(t));
    }
    if (b == Btn::Left) leftPressed = nullptr;
    if (!quiet) line << " release " << ButtonName(b) << " " << Pt(p) << " on " << What(t) << ";";
    s.release(Form1, p.X, p.Y, b);
  }
  void Click(TPoint p, Btn b = Btn::Left) {
    Move(p);
    Press(p, b);
    Release(p, b);
  }
  // The pointer's position in the component's client area across the divider.
  int Along(TPoint p) const {
    const TPoint o = box->ClientToForm(TPoint{0, 0});
    return model.arrangement == Verticale ? WrapSub(p.X, o.X) : WrapSub(p.Y, o.Y);
  }
  void Clicked(int button) {
    switch (button) {
      case 0:
        model.dim = WrapAdd(model.dim, 10);
        break;
      case 1:
        model.dim = WrapSub(model.dim, 10);
        break;
      case 2:
        if (++model.count == 1) model.current = 1;
        break;
      case 3:
        if (model.current > 0 && model.current <= model.count) model.current = --model.count;
        break;
      case 4:
        model.arrangement = model.arrangement == Verticale     ? Orizzontale
                            : model.arrangement == Orizzontale ? Nessuna
                                                               : Verticale;
        break;
      default:
        break;
    }
    if (button >= 0) ++effective[std::string("button ") + buttons[button]->Caption()];
  }

  // ---- The steps ------------------------------------------------------------------------------
  void ClickThumbnail() {
    const int n = TOutBoxTestAccess::PageCount(box);
    if (n == 0) return ClickBetween();
    auto middle = [](const TImage* t) { return InForm(t, t->Width() / 2, t->Height() / 2); };
    // Mostly one that shows, so that the click reaches it; now and then any, scrolled away,
    // covered or in a hidden strip.
    std::vector<PPageNode> shown;
    for (PPageNode q = TOutBoxTestAccess::First(box); q; q = q->Next)
      if (Form1->ControlAtPos(middle(q->Image)) == q->Image) shown.push_back(q);
    PPageNode node = !shown.empty() && rng.Chance(80) ? shown[rng.In(0, static_cast<int>(shown.size()) - 1)]
                                                      : NodeAt(rng.In(0, n - 1));
    const TPoint p = middle(node->Image);
    line << "thumbnail " << node->Number << ":";
    if (Form1->ControlAtPos(p) == node->Image) ++effective["thumbnail hit"];
    Click(p);
  }
  void ClickBetween() {
    TPoint p;
    const int n = TOutBoxTestAccess::PageCount(box);
    PPageNode node = n ? NodeAt(rng.In(0, n - 1)) : nullptr;
    const int r = rng.In(0, 2);
    if (node && r == 0)
      p = InForm(strip(), WrapAdd(WrapAdd(node->Image->Left(), node->Image->Width()), 5),
                 WrapAdd(node->Image->Top(), node->Image->Height() / 2));
    else if (node && r == 1)
      p = InForm(strip(), WrapAdd(node->Image->Left(), node->Image->Width() / 2),
                 WrapAdd(WrapAdd(node->Image->Top(), node->Image->Height()), 5));
    else
      p = InForm(strip(), rng.In(0, std::clamp(strip()->Width(), 1, 4000) - 1),
                 rng.In(0, std::clamp(strip()->Height(), 1, 4000) - 1));
    const Btn b = static_cast<Btn>(rng.In(0, 2));
    line << "between:";
    Click(p, b);
  }
  void DragDivider() {
    const bool stuck = model.dragging;
    const int pick = rng.In(0, 3);
    const Btn b = pick < 2 ? Btn::Left : pick == 2 ? Btn::Right : Btn::Middle;
    TPanel* d = divider();
    const TPoint at =
        InForm(d, rng.In(0, std::clamp(d->Width(), 1, 4000) - 1), rng.In(0, std::clamp(d->Height(), 1, 4000) - 1));
    line << "drag:";
    if (Target(at) == d) ++effective[std::string("divider press ") + ButtonName(b)];
    Move(at);
    Press(at, b);
    for (int i = rng.In(1, 4); i > 0; --i) {
      const TPoint p = Anywhere();
      line << " move " << Pt(p) << ";";
      Move(p);
    }
    // Released elsewhere, or back on the divider (which ends a drag that a button other than
    // the left one left in progress).
    const TPoint on =
        InForm(d, rng.In(0, std::clamp(d->Width(), 1, 4000) - 1), rng.In(0, std::clamp(d->Height(), 1, 4000) - 1));
    Release(rng.Chance(stuck ? 30 : 60) ? Anywhere() : on, b);
  }
  void Toolbar() {
    TControl* c = buttons[rng.In(0, 4)];
    int times = 1;
    if (rng.Chance(10)) {
      // A user who lost the divider presses "+" or "-" many times to bring it back.
      const int extent = model.arrangement == Verticale ? box->Width() : box->Height();
      const long long away =
          model.dim < 0 ? -static_cast<long long>(model.dim) : static_cast<long long>(model.dim) - extent;
      c = buttons[model.dim < 0 ? 0 : away > 0 ? 1 : rng.In(0, 1)];
      times = static_cast<int>(std::clamp<long long>(away / 10 + rng.In(0, 5), 2, 100));
    }
    const TPoint p = c->Parent()->ClientToForm(TPoint{c->Left() + c->Width() / 2, c->Top() + c->Height() / 2});
    line << "\"" << c->Caption() << "\"";
    if (times > 1) line << " " << times << " times";
    line << ":";
    for (int i = 0; i < times; ++i) {
      Click(p);
      quiet = true;  // one line for the whole burst
    }
    quiet = false;
  }
  void Resize() {
    const int r = rng.In(0, 99);
    int w, h;
    if (r < 8) {
      w = h = 1;
    } else if (r < 20) {
      w = rng.In(1, 40);
      h = rng.In(1, 40);
    } else if (r < 25) {
      w = 1600;
      h = 1200;
    } else {
      w = rng.In(40, 1600);
      h = rng.In(40, 1200);
    }
    line << "resize " << w << " x " << h;
    s.resize(Form1, w, h);
  }
  void Wheel() {
    TWinControl* over = rng.Chance(50) ? static_cast<TWinControl*>(strip()) : box->PageBox();
    const TPoint p = InForm(over, rng.In(0, std::clamp(over->Width(), 1, 4000) - 1),
                            rng.In(0, std::clamp(over->Height(), 1, 4000) - 1));
    int notches = rng.In(-6, 5);
    if (notches >= 0) ++notches;
    const bool horizontal = rng.Chance(25);
    line << "wheel " << notches << (horizontal ? " across" : "") << " at " << Pt(p) << " over "
         << What(Form1->ControlAtPos(p));
    s.wheel(Form1, p.X, p.Y, notches, horizontal);
  }
  void Hover() {
    const TPoint p = Anywhere();
    line << "move " << Pt(p) << " over " << What(Target(p));
    Move(p);
  }

  void RandomStep() {
    struct Kind {
      const char* name;
      int weight;  // out of 100
      void (Soak::*run)();
    };
    static constexpr Kind kKinds[] = {{"thumbnail", 22, &Soak::ClickThumbnail},
                                      {"between", 8, &Soak::ClickBetween},
                                      {"drag", 16, &Soak::DragDivider},
                                      {"toolbar", 30, &Soak::Toolbar},
                                      {"resize", 8, &Soak::Resize},
                                      {"wheel", 11, &Soak::Wheel},
                                      {"move", 5, &Soak::Hover}};
    int r = rng.In(0, 99);
    for (const Kind& k : kKinds) {
      if (r < k.weight) {
        ++steps[k.name];
        return (this->*k.run)();
      }
      r -= k.weight;
    }
  }

  // ---- The checks -----------------------------------------------------------------------------
  std::string Check() {
    std::ostringstream e;
    if (auto sound = outbox_test::ListIsSound(box); !sound) e << "page list: " << sound.message() << "\n";
    const int n = TOutBoxTestAccess::PageCount(box);
    // Nothing left behind: the strip holds the frame and the thumbnails, the component owns
    // its four parts and the thumbnails.
    if (strip()->ControlCount() != n + 1)
      e << "the strip holds " << strip()->ControlCount() << " controls for " << n << " pages\n";
    // Every incrementally kept range, bar, client size and count equals its recomputation.
    for (const std::string& d : CheckCaches(*Form1)) e << "kept value: " << d << "\n";
    if (box->ComponentCount() != n + 4)
      e << "the component owns " << box->ComponentCount() << " for " << n << " pages\n";
    const Model got{box->Dimensione_Sx(), n, box->CurrentPage(), box->Disposizione(), TOutBoxTestAccess::Dragging(box)};
    if (got.dim != model.dim) e << "Dimensione_Sx " << got.dim << ", expected " << model.dim << "\n";
    if (got.count != model.count) e << model.count << " pages expected, " << got.count << " there\n";
    if (got.current != model.current) e << "CurrentPage " << got.current << ", expected " << model.current << "\n";
    if (got.arrangement != model.arrangement)
      e << "Disposizione " << int(got.arrangement) << ", expected " << int(model.arrangement) << "\n";
    if (got.dragging != model.dragging)
      e << "drag in progress: " << got.dragging << ", expected " << model.dragging << "\n";
    if (Application->CaptureControl())
      e << "the mouse is still captured by " << What(Application->CaptureControl()) << "\n";

    // The frame stands around the current page's thumbnail after a paint. Back from Nessuna it
    // may still be hidden until a paint of the component finds the page (a window too small
    // to show the component paints none of it).
    if (got.arrangement == Nessuna) frameMayBeHidden = true;
    if (got.arrangement != Nessuna && !got.dragging && got.current >= 1 && got.current <= n) {
      const TImage* t = NodeAt(got.current - 1)->Image;
      const outbox_test::Bounds want{WrapSub(t->Left(), 2), WrapSub(t->Top(), 2), WrapAdd(t->Width(), 4),
                                     WrapAdd(t->Height(), 4)};
      if (!frame()->Visible() && !frameMayBeHidden) e << "the frame is hidden\n";
      if (frame()->Visible() && outbox_test::BoundsOf(frame()) != want)
        e << "frame at " << outbox_test::BoundsOf(frame()) << ", thumbnail " << got.current << " wants " << want
          << "\n";
      if (frame()->Visible()) ++effective["frame checked"];
    }
    // The content panel of the page last reported is in front.
    if (lastReported) {
      TScrollBox* area = box->PageBox();
      const TControl* front = area->Controls(area->ControlCount() - 1);
      const TControl* want = *lastReported == 1 ? Form1->Panel3 : Form1->Panel4;
      if (front != want) e << What(front) << " in front after page " << *lastReported << " was reported\n";
    }
    return e.str();
  }

  // ---- Incremental paint against a full repaint ------------------------------------------------
  // Where every control of the form stands, in z-order, with the scroll positions and bars.
  struct Place {
    const TControl* c;
    int left, top, width, height;
    bool visible;
    int hpos = 0, vpos = 0;
    bool hbar = false, vbar = false;
    friend bool operator==(const Place&, const Place&) = default;
  };
  static void Collect(const TWinControl* w, std::vector<Place>& out) {
    w->ForEachChild([&](TControl* c) {
      Place p{c, c->Left(), c->Top(), c->Width(), c->Height(), c->Visible()};
      if (auto* s = dynamic_cast<const TScrollingWinControl*>(c)) {
        p.hpos = s->HorzScrollBar()->Position();
        p.vpos = s->VertScrollBar()->Position();
        p.hbar = s->HorzScrollBar()->IsScrollBarVisible();
        p.vbar = s->VertScrollBar()->IsScrollBarVisible();
      }
      out.push_back(p);
      if (c->IsWindowed()) Collect(static_cast<TWinControl*>(c), out);
    });
  }
  static std::vector<Place> FormPlaces() {
    std::vector<Place> out;
    Collect(Form1, out);
    return out;
  }
  static std::string FirstMoved(const std::vector<Place>& a, const std::vector<Place>& b) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      if (!(a[i] == b[i])) {
        std::ostringstream o;
        o << What(a[i].c) << " from " << outbox_test::Bounds{a[i].left, a[i].top, a[i].width, a[i].height} << " to "
          << outbox_test::Bounds{b[i].left, b[i].top, b[i].width, b[i].height};
        if (a[i].hpos != b[i].hpos || a[i].vpos != b[i].vpos || a[i].hbar != b[i].hbar || a[i].vbar != b[i].vbar)
          o << ", scrolled from " << Pt({a[i].hpos, a[i].vpos}) << " to " << Pt({b[i].hpos, b[i].vpos});
        return o.str();
      }
    return "a control came or went";
  }
  // The component lays the strip out only when it paints, so a full repaint may move
  // thumbnails that the incremental paint had left where they were, without any repaint
  // request having been missed:
  // - the layout places thumbnails from 10 across the strip's axis whatever the strip's scroll
  //   position on that axis, so they stand shifted after such a scroll until the component
  //   paints again;
  // - each thumbnail the walk moves may change the strip's scroll range, and a scroll position
  //   then clamped shifts every thumbnail already placed: the next layout places them anew;
  // - in Verticale the walk reads ClientWidth before each thumbnail, so when the strip's scroll
  //   bar comes or goes during the walk the later rows wrap at another width than the next
  //   layout's: the thumbnails then still stand in layout rows.
  // Such moves stay inside the strip; the full repaints are repeated until nothing moves, and
  // the last one must equal the incremental paint before it (a strip that has not settled
  // after a few is compared at a later step).
  TPoint StripScroll() const { return {strip()->HorzScrollBar()->Position(), strip()->VertScrollBar()->Position()}; }
  void NoteStripScroll() {
    if (StripScroll() != lastScroll) stripScrolled = true;
    lastScroll = StripScroll();
  }
  // Whether the thumbnails stand in rows as the vertical layout makes them, whatever width the
  // rows were wrapped at: from (10, 10 - scroll position), L + 10 apart, each new row A + 10
  // lower and from 10 again.
  bool InLayoutRows(const std::vector<TPoint>& at) const {
    const long long L = box->PaginaLarghezza(), A = box->PaginaAltezza();
    int x = 10, y = WrapSub(10, strip()->VertScrollBar()->Position());
    for (std::size_t i = 0; i < at.size(); ++i) {
      if (i > 0 && at[i] != TPoint{x, y}) {
        x = 10;
        y = soak_rules::Wrap(y + A + 10);
      }
      if (at[i] != TPoint{x, y}) return false;
      x = soak_rules::Wrap(x + L + 10);
    }
    return true;
  }
  // Empty when what a full repaint moved is one of the cases above; else what moved.
  std::string UnexplainedMove(const std::vector<Place>& before, const std::vector<Place>& after,
                              const std::vector<TPoint>& thumbs, TPoint scroll) const {
    bool inStrip = before.size() == after.size();
    for (std::size_t i = 0; inStrip && i < before.size(); ++i) {
      if (before[i] == after[i]) continue;
      const Place& b = before[i];
      const Place& a = after[i];
      // The strip itself may scroll and show or hide its bars, not move.
      const bool stripScrollOnly = b.c == strip() && b.left == a.left && b.top == a.top && b.width == a.width &&
                                   b.height == a.height && b.visible == a.visible;
      if (!stripScrollOnly && b.c->Parent() != strip()) inStrip = false;
    }
    if (inStrip) {
      const int across = model.arrangement == Verticale ? scroll.X : model.arrangement == Orizzontale ? scroll.Y : 0;
      if (stripScrolled || across != 0) return {};
      if (model.arrangement == Verticale && InLayoutRows(thumbs)) return {};
    }
    return FirstMoved(before, after);
  }
  // After a full repaint that moved nothing, the component's last layout stands as the
  // layout rules give it for the strip's present size and scroll positions.
  std::string LayoutCheck() {
    if (model.arrangement == Nessuna || model.dragging) return {};
    // A window of no size has nothing to repaint, so it gets no paint and no layout.
    if (box->Width() <= 0 || box->Height() <= 0) return {};
    std::ostringstream e;
    const int D = model.dim, W = box->Width(), H = box->Height(), n = TOutBoxTestAccess::PageCount(box);
    const long long L = box->PaginaLarghezza(), A = box->PaginaAltezza();
    const TPoint scroll = StripScroll();
    std::vector<TPoint> want;
    if (model.arrangement == Verticale) {
      if (strip()->Width() != soak_rules::Wrap(D - 1LL) || box->PageBox()->Width() != soak_rules::Wrap(W - 1LL - D))
        e << "panes " << strip()->Width() << " and " << box->PageBox()->Width() << " wide for a strip size of " << D;
      if (outbox_test::BoundsOf(divider()) != outbox_test::Bounds{D, 0, 4, H})
        e << "divider at " << outbox_test::BoundsOf(divider());
      want = soak_rules::VerticalPlaces(n, L, A, strip()->ClientWidth(), scroll.Y);
    } else {
      if (strip()->Height() != soak_rules::Wrap(D - 1LL) || box->PageBox()->Height() != soak_rules::Wrap(H - 1LL - D))
        e << "panes " << strip()->Height() << " and " << box->PageBox()->Height() << " high for a strip size of " << D;
      if (outbox_test::BoundsOf(divider()) != outbox_test::Bounds{0, D, W, 4})
        e << "divider at " << outbox_test::BoundsOf(divider());
      want = soak_rules::HorizontalPlaces(n, L, scroll.X);
    }
    const std::vector<TPoint> got = outbox_test::Places(box);
    ++effective["layout checked"];
    for (int i = 0; i < n; ++i)
      if (got[i] != want[i]) {
        e << "thumbnail " << i + 1 << " at " << Pt(got[i]) << ", laid out at " << Pt(want[i]);
        break;
      }
    return e.str().empty() ? "" : "after a full repaint: " + e.str() + "\n";
  }
  std::string CheckPaint() {
    bool settled = true;
    std::string d;
    for (int pass = 0;; ++pass) {
      const std::vector<Place> before = FormPlaces();
      const std::vector<TPoint> thumbs = outbox_test::Places(box);
      const TPoint scroll = StripScroll();
      d = DamageCheck(Form1, "soak");
      const std::vector<Place> after = FormPlaces();
      if (before == after) break;
      if (std::string what = UnexplainedMove(before, after, thumbs, scroll); !what.empty()) {
        int moved = 0;
        for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) moved += !(before[i] == after[i]);
        return "a full repaint moved " + what + " (" + std::to_string(moved) + " controls moved; the strip scrolled " +
               Pt(scroll) + " before, " + Pt(StripScroll()) + " after): a repaint was not requested\n";
      }
      ++effective["full repaint laid the strip out anew"];
      if (pass == 8) {
        // A strip scrolled far across settles a few pixels a layout: compare a later step.
        ++effective["strip still settling after 8 full repaints"];
        d.clear();
        settled = false;
        break;
      }
      // A scroll in this repaint explains what the next one moves.
      if (StripScroll() != scroll) stripScrolled = true;
    }
    stripScrolled = !settled;  // a strip still settling goes on moving at the next check
    lastScroll = StripScroll();
    if (d.empty()) return settled ? LayoutCheck() : std::string();
    // Name the control under the first pixel that differs.
    TPoint at;
    const std::size_t pos = d.find("first at (");
    if (pos != std::string::npos && std::sscanf(d.c_str() + pos, "first at (%d, %d)", &at.X, &at.Y) == 2)
      d += ", over " + What(Form1->ControlAtPos(at));
    return "incremental paint differs from a full repaint: " + d + "\n";
  }

  HeadlessSession s;
  TOutBox* box = nullptr;
  bool stripScrolled = false;
  TPoint lastScroll{0, 0};
  std::array<TControl*, 5> buttons{};
  Rng rng{1};
  Model model;
  std::optional<int> lastReported;
  bool frameMayBeHidden = false;
  TControl* leftPressed = nullptr;
  bool quiet = false;
  std::ostringstream line;
  std::map<std::string, int> steps, effective, states;
};

TEST_F(Soak, RandomInputKeepsTheDemoSound) {
  const std::uint64_t seed = EnvNumber("OUTBOX_SOAK_SEED", 1);
  const std::uint64_t count = EnvNumber("OUTBOX_SOAK_STEPS", 10000);
  // A full repaint per step is the slow part: every step at first, then every other one.
  constexpr std::uint64_t kEveryStepUntil = 500;
  const std::uint64_t thenEvery = std::max<std::uint64_t>(1, EnvNumber("OUTBOX_SOAK_PAINT_EVERY", 2));
  rng = Rng(seed);
  std::deque<std::string> recent;
  int maxPages = 0;
  ASSERT_EQ(Check(), "") << "at start";
  for (std::uint64_t step = 1; step <= count; ++step) {
    line.str("");
    std::string failure;
    try {
      RandomStep();
      failure = Check();
      NoteStripScroll();
      if (failure.empty() && (step <= kEveryStepUntil || step % thenEvery == 0)) failure = CheckPaint();
    } catch (const std::exception& ex) {
      failure = std::string("exception: ") + ex.what() + "\n";
    }
    recent.push_back("step " + std::to_string(step) + ": " + line.str());
    if (recent.size() > 20) recent.pop_front();
    maxPages = std::max(maxPages, TOutBoxTestAccess::PageCount(box));
    {
      TPanel* d = divider();
      const bool reach = Form1->ControlAtPos(InForm(d, d->Width() / 2, d->Height() / 2)) == d;
      ++states[reach                             ? "divider under the pointer's reach"
               : Width() <= 40 || Height() <= 80 ? "window too small for the strip"
                                                 : "divider hidden or out of the window"];
    }
    ++states[std::string(model.dragging ? "dragging, " : "") + (model.arrangement == Verticale     ? "Verticale"
                                                                : model.arrangement == Orizzontale ? "Orizzontale"
                                                                                                   : "Nessuna")];
    if (!failure.empty()) {
      std::string last;
      for (const std::string& r : recent) last += "  " + r + "\n";
      FAIL() << "seed " << seed << ", step " << step << " of " << count << ":\n"
             << failure << "the last steps:\n"
             << last << "replay: OUTBOX_SOAK_SEED=" << seed << " OUTBOX_SOAK_STEPS=" << step;
    }
  }
  std::printf("soak: seed %llu, %llu steps, at most %d pages\n", static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(count), maxPages);
  for (const auto& [k, v] : steps) std::printf("  %-8s %d\n", k.c_str(), v);
  for (const auto& [k, v] : effective) std::printf("  %-24s %d\n", k.c_str(), v);
  for (const auto& [k, v] : states) std::printf("  after the step: %-24s %d\n", k.c_str(), v);
}

}  // namespace
