// Owners, parents and lifetimes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/extctrls.h"
#include "vcl/forms.h"

using namespace vcl;

namespace {

// Checks which objects die when an owner, a parent or a half-finished constructor goes away, and
// that component lists, capture, hover and name lookup let go of what was freed. Counted and
// CountedControl raise gAlive when built and lower it when destroyed, so a test reads the number
// of survivors after a delete. The counters are globals, so the Ownership fixture zeroes them
// before a test body runs. The Names tests use plain components and no counters.
int gAlive = 0;
int gDestroyed = 0;

struct Counted : TComponent {
  explicit Counted(TComponent* owner) : TComponent(owner) { ++gAlive; }
  ~Counted() override {
    --gAlive;
    ++gDestroyed;
  }
};

struct CountedControl : TPanel {
  explicit CountedControl(TComponent* owner) : TPanel(owner) { ++gAlive; }
  ~CountedControl() override { --gAlive; }
};

// Builds two owned parts, then fails: the parts must still be freed.
struct HalfBuilt : TComponent {
  // When the body throws, C++ destroys the finished TComponent base but never runs ~HalfBuilt, so
  // the raw pointers free nothing. The parts go only because they were created with this as owner.
  // failAt 1 leaves one part behind to free, 2 leaves two.
  explicit HalfBuilt(TComponent* owner, int failAt) : TComponent(owner) {
    a = new Counted(this);
    if (failAt == 1) throw EOutOfMemory("out of memory");
    b = new Counted(this);
    if (failAt == 2) throw EOutOfMemory("out of memory");
  }
  Counted* a = nullptr;
  Counted* b = nullptr;
};

class Ownership : public ::testing::Test {
 protected:
  void SetUp() override { gAlive = gDestroyed = 0; }
};

}  // namespace

TEST_F(Ownership, OwnerDestroysWhatItStillOwnsAndEarlyFreesLeaveTheList) {
  auto* owner = new Counted(nullptr);
  auto* a = new Counted(owner);
  auto* b = new Counted(owner);
  auto* c = new Counted(owner);
  a->SetName("Alpha");
  c->SetName("Gamma");
  EXPECT_EQ(owner->ComponentCount(), 3);
  // The destructor must take b out of the owner's list, or deleting the owner would free it twice.
  // The order of the rest is kept: c slides from index 2 to 1.
  delete b;
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->Components(0), a);
  EXPECT_EQ(owner->Components(1), c);
  // Lookup ignores case, so "gamma" finds the component named "Gamma".
  EXPECT_EQ(owner->FindComponent("gamma"), c);
  EXPECT_EQ(owner->FindComponent("Beta"), nullptr);
  EXPECT_EQ(gAlive, 3);
  delete owner;
  EXPECT_EQ(gAlive, 0);
}

TEST_F(Ownership, ManyComponentsFreedInCreationOrderKeepTheListConsistent) {
  Counted owner(nullptr);
  std::vector<Counted*> parts;
  for (int i = 0; i < 1000; ++i) parts.push_back(new Counted(&owner));
  // Frees the even positions, so index i of the list must then hold parts[2 * i + 1]:
  // Components(2) is parts[5].
  for (int i = 0; i < 1000; i += 2) delete parts[i];
  ASSERT_EQ(owner.ComponentCount(), 500);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(owner.Components(i), parts[2 * i + 1]);
  // No pointer is kept here; the owner on the stack frees this one when the test ends.
  new Counted(&owner);
  EXPECT_EQ(owner.ComponentCount(), 501);
}

TEST_F(Ownership, FreeingNullDoesNothing) {
  TComponent* none = nullptr;
  Free(none);
  FreeAndNil(none);
  Counted* c = new Counted(nullptr);
  FreeAndNil(c);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(gAlive, 0);
}

TEST_F(Ownership, AConstructorThatThrowsLeavesNothingBehind) {
  for (int failAt : {1, 2}) {
    Counted owner(nullptr);
    EXPECT_THROW(new HalfBuilt(&owner, failAt), EOutOfMemory);
    // HalfBuilt joined the owner's list in its base constructor. It must be gone again, or the
    // owner would delete a dead object at the end of the loop pass.
    EXPECT_EQ(owner.ComponentCount(), 0) << failAt;
    EXPECT_EQ(gAlive, 1) << failAt;  // only the owner
  }
}

TEST_F(Ownership, AContainerDestroysTheControlsInsideItEvenWhenOwnedElsewhere) {
  Counted owner(nullptr);
  auto* outer = new CountedControl(&owner);
  auto* inner = new CountedControl(&owner);
  auto* deepest = new CountedControl(&owner);
  inner->SetParent(outer);
  deepest->SetParent(inner);
  EXPECT_EQ(gAlive, 4);
  // Destruction follows the parent chain from outer through inner to deepest, taking gAlive from 4
  // to 1. The owner's list must lose the three as well, since the owner is still to be destroyed.
  delete outer;
  EXPECT_EQ(gAlive, 1);
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST_F(Ownership, AControlFreedEarlyLeavesItsParentAndTheCaptureForgetsIt) {
  TForm form(nullptr);
  auto* p = new TPanel(&form);
  auto* q = new TPanel(&form);
  p->SetParent(&form);
  q->SetParent(&form);
  // Application outlives p, so a capture or hover pointer not cleared by p's destruction would
  // dangle.
  Application->SetCaptureControl(p);
  Application->SetHoverControl(p);
  delete p;
  EXPECT_EQ(form.ControlCount(), 1);
  EXPECT_EQ(form.Controls(0), q);
  EXPECT_EQ(Application->CaptureControl(), nullptr);
  EXPECT_EQ(Application->HoverControl(), nullptr);
}

TEST_F(Ownership, EventsBindMethodsOrCallablesAndReportAssigned) {
  struct Host : TComponent {
    using TComponent::TComponent;
    void Handler(TObject*) { ++calls; }
    int calls = 0;
  } host(nullptr);
  TNotifyEvent e;
  EXPECT_FALSE(e.Assigned());
  e(nullptr);  // unassigned: nothing happens
  e = MakeEvent(&host, &Host::Handler);
  EXPECT_TRUE(e.Assigned());
  EXPECT_EQ(e.Data(), &host);
  e(nullptr);
  int lambdaCalls = 0;
  TNotifyEvent f = [&](TObject*) { ++lambdaCalls; };
  // The copy shares the captured reference, so calling g counts in the same lambdaCalls.
  TNotifyEvent g = f;
  g(nullptr);
  EXPECT_EQ(host.calls, 1);
  EXPECT_EQ(lambdaCalls, 1);
  // A handler may replace its own event while it runs.
  TNotifyEvent self;
  // The assignment drops the callable that is still running, and the lambda then uses a capture.
  // That holds only if the call keeps the callable alive until it returns.
  self = [&](TObject*) { self = nullptr; ++lambdaCalls; };
  self(nullptr);
  EXPECT_FALSE(self.Assigned());
  EXPECT_EQ(lambdaCalls, 2);
}

TEST(Names, AComponentNameMustBeAnIdentifier) {
  TComponent c(nullptr);
  for (const char* good : {"Panel3", "_x", "a1_b2", ""}) EXPECT_NO_THROW(c.SetName(good)) << good;
  for (const char* bad : {"3Panel", "P\x15nel3", "a b", "a-b", "\xc3\xa9"}) {
    // The name is set anew before each bad one, so the check after the throw shows that a refused
    // name leaves the old one in place.
    c.SetName("Kept");
    EXPECT_THROW(c.SetName(bad), EComponentError) << bad;
    EXPECT_EQ(c.Name(), "Kept");
  }
}

// FindComponent looks names up in an index once an owner holds many components; after
// every change it must find what a walk over Components() in order finds first.
TEST(Names, FindComponentAgreesWithAWalkInOrderThroughRenamesDuplicatesAndFrees) {
  TComponent owner(nullptr);
  std::vector<TComponent*> made;
  for (int i = 0; i < 40; ++i) {
    made.push_back(new TComponent(&owner));
    made.back()->SetName("C" + std::to_string(i % 30));  // C0..C9 twice
  }
  // The reference answer: the first match in list order, ignoring case, or null when there is
  // none.
  const auto walk = [&](const std::string& name) -> TComponent* {
    for (int i = 0; i < owner.ComponentCount(); ++i)
      if (SameText(owner.Components(i)->Name(), name)) return owner.Components(i);
    return nullptr;
  };
  const auto agree = [&](const char* step) {
    // Running to 44 also asks for names nobody has, such as C44, where both searches must give
    // null.
    for (int i = 0; i < 45; ++i)
      for (const std::string& name : {"C" + std::to_string(i), "c" + std::to_string(i), "N" + std::to_string(i)})
        EXPECT_EQ(owner.FindComponent(name), walk(name)) << step << ": " << name;
  };
  agree("made");
  made[3]->SetName("N3");      // the first C3 is renamed: the second one is found now
  agree("renamed");
  delete made[34];             // the second C4 goes: the first stays
  delete made[5];              // the first C5 goes: the second is found
  agree("freed");
  made[0]->SetName("");        // unnamed
  (new TComponent(&owner))->SetName("c0");  // a late one of another case
  // Position 36 held the second C6, as 36 % 30 is 6, so C6 still finds made[6].
  made[36]->SetName("C36");
  agree("renamed again");
  TComponent other(nullptr);
  // With made[7] gone from this owner, C7 must now find made[37] here.
  other.InsertComponent(made[7]);  // moves to another owner
  agree("moved");
  EXPECT_EQ(other.FindComponent("C7"), made[7]);
}
