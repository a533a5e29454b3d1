// String lists and collections read from binary descriptions: time per item and the heap
// each item holds once read, against the bytes it takes in the description.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "live_heap.h"
#include "vcl/forms.h"
#include "vcl/streaming/loader.h"

using namespace vcl;

namespace {

class TBenchItem : public TCollectionItem {
  VCL_CLASS(TBenchItem)
 public:
  explicit TBenchItem(TCollection* c) : TCollectionItem(c) {}
  int Width() const { return FWidth; }
  void SetWidth(int v) { FWidth = v; }

 private:
  int FWidth = 0;
};

class TBenchHolder : public TComponent {
  VCL_CLASS(TBenchHolder)
 public:
  explicit TBenchHolder(TComponent* AOwner) : TComponent(AOwner), FItems(this) {}
  TStringList* Lines() { return &FLines; }
  TCollectionOf<TBenchItem>* Items() { return &FItems; }

 private:
  TStringList FLines;
  TCollectionOf<TBenchItem> FItems;
};

// Load calls this for every benchmark run, and the flag keeps the classes from being registered
// twice.
void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterVclClasses();
  RegisterClass<TBenchItem, TCollectionItem>().Integer("Width", &TBenchItem::Width, &TBenchItem::SetWidth, 0);
  RegisterClass<TBenchHolder, TComponent>()
      .Strings("Lines", &TBenchHolder::Lines)
      .Collection("Items", &TBenchHolder::Items);
}

// A string is one length byte and then its characters, so "H" becomes 1, 'H'. The length must stay
// below 256, or the cast cuts it short.
void Short(std::vector<std::uint8_t>& b, std::string_view s) {
  b.push_back(static_cast<std::uint8_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

// A form holding one TBenchHolder with n lines of 8 characters, or n items of one integer.
std::vector<std::uint8_t> Description(int n, bool collection) {
  std::vector<std::uint8_t> b = {'T', 'P', 'F', '0'};
  Short(b, "TForm");
  Short(b, "");
  // Ends the form's own property list; what follows is read as its child components.
  b.push_back(0);
  Short(b, "TBenchHolder");
  Short(b, "H");
  if (collection) {
    Short(b, "Items");
    b.push_back(14);
    for (int i = 0; i < n; ++i) {
      // One item is 10 bytes: 1 opens it, "Width" takes 6 with its length, 2 and 7 give an 8-bit
      // integer of 7, and 0 ends its properties.
      b.push_back(1);
      Short(b, "Width");
      b.insert(b.end(), {2, 7, 0});
    }
  } else {
    Short(b, "Lines.Strings");
    b.push_back(1);
    for (int i = 0; i < n; ++i) {
      b.push_back(6);
      // The number runs from 100 to 999, so the text always has 8 characters and a line also takes
      // 10 bytes with its type and length.
      Short(b, "line " + std::to_string(100 + i % 900));
    }
  }
  // The zeros close, in order, the list or collection, the holder's properties, the holder's
  // children and the form's children.
  b.insert(b.end(), {0, 0, 0, 0});
  return b;
}

void Load(benchmark::State& state, bool collection) {
  Register();
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::uint8_t> desc = Description(n, collection);
  double held = 0;
  for (auto _ : state) {
    // Read after the previous pass's form is gone, so the difference covers this form alone. It
    // includes the form and holder themselves, a fixed share that fades as n grows.
    const long long before = LiveHeapBytes();
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponentFromBytes(form.get(), desc);
    held = static_cast<double>(LiveHeapBytes() - before);
    benchmark::DoNotOptimize(form.get());
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["bytes_in"] = static_cast<double>(desc.size()) / n;
  state.counters["heap_per_item"] = held / n;
}

void LoadStrings(benchmark::State& state) { Load(state, false); }
void LoadCollection(benchmark::State& state) { Load(state, true); }

}  // namespace

BENCHMARK(LoadStrings)->Name("LoadStrings")->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadCollection)->Name("LoadCollection")->Arg(1000)->Arg(65536)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
