// A UI Automation client of our own, for the Wine test: it finds the window of
// outbox-access-controls.exe, takes its element through the system's client interfaces
// (IUIAutomation: element from handle, tree walker, properties, patterns), checks the tree's
// control types, names, ids and rectangles, and drives the check box (Toggle), a radio button
// (SelectionItem), the scroll bar (RangeValue) and the button (Invoke), reading the effect in
// the status text the program's handlers write.
//   outbox-uia-client.exe       exit 0: every check the system could run passed
// Prints "ok: ..." for a check passed, "FAIL: ..." for one failed and "unsupported: ..." for
// what the system's UI Automation does not carry (Wine's, for one).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <cstdio>
#include <functional>
#include <type_traits>
#include <string>
#include <vector>

namespace {

// The client interfaces, as far as this program calls them: the slots before a method it
// calls are kept in their order; none is implemented here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
struct IElement;
struct IWalker;
// COM finds a method by its position in the table, so what counts here is the order and number of
// the declarations. The three IUnknown methods take slots 0 to 2, CompareElements slot 3, and
// ElementFromHandle lands in slot 6. Dropping or moving a line above a called method would send
// that call to a different function with mismatched arguments. Parameters of methods not called
// here are loosened to void*.
struct IAutomation : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CompareElements(IElement*, IElement*, BOOL*) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY*, SAFEARRAY*, BOOL*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRootElement(IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache(void*, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache(HWND, void*, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(POINT, void*, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache(void*, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(void*, IWalker**) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker(IWalker**) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ContentViewWalker(IWalker**) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RawViewWalker(IWalker**) = 0;
};
// The same slot rule holds here: GetCurrentPropertyValue is slot 10 and GetCurrentPattern slot 16,
// counted with IUnknown's three. The methods in between are placeholders that keep those two in
// position.
struct IElement : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY**) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirst(int, void*, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAll(int, void*, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(int, void*, void*, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(int, void*, void*, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(void*, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int, VARIANT*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(int, BOOL, VARIANT*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue(int, VARIANT*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx(int, BOOL, VARIANT*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs(int, REFIID, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPatternAs(int, REFIID, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPattern(int, IUnknown**) = 0;
};
struct IWalker : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetParentElement(IElement*, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFirstChildElement(IElement*, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLastChildElement(IElement*, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextSiblingElement(IElement*, IElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPreviousSiblingElement(IElement*, IElement**) = 0;
};
// The pattern interfaces stop after the last method declared here. Cutting the tail of an
// interface is harmless to a caller, since the slots before it keep their numbers.
struct IInvokePattern : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
struct ITogglePattern : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
};
struct IRangeValuePattern : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(double) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentValue(double*) = 0;
};
struct ISelectionItemPattern : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
};
#pragma GCC diagnostic pop

constexpr CLSID kClsidAutomation = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr IID kIidAutomation = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
// Each pattern id below belongs to the struct of the same name above. PatternOf casts whatever
// QueryInterface returns to its template argument, so a wrong pairing would compile and then call
// through the wrong table.
constexpr IID kIidInvokePattern = {0xfb377fbe, 0x8ea6, 0x46d5, {0x9c, 0x73, 0x64, 0x99, 0x64, 0x2d, 0x30, 0x59}};
constexpr IID kIidTogglePattern = {0x94cf8058, 0x9b8d, 0x4ab9, {0x8b, 0xfd, 0x4c, 0xd0, 0xa3, 0x3c, 0x8c, 0x70}};
constexpr IID kIidRangeValuePattern = {0x59213f4f, 0x7346, 0x49e5, {0xb1, 0x20, 0x80, 0x55, 0x59, 0x87, 0xa1, 0x48}};
constexpr IID kIidSelectionItemPattern = {0xa8efa66a, 0x0fda, 0x421a, {0x91, 0x94, 0x38, 0x02, 0x1f, 0x35, 0x78, 0xea}};
// Property ids; both ways of reading, GetCurrentPropertyValue and UiaGetPropertyValue, take the
// same numbers.
constexpr int kBoundingRectangle = 30001, kControlType = 30003, kName = 30005, kAutomationId = 30011;
// Pattern ids for GetCurrentPattern. They choose the pattern, while the IIDs above choose the
// interface it is reached through.
constexpr int kInvoke = 10000, kRangeValue = 10003, kSelectionItem = 10010, kToggle = 10015;
constexpr int kWindowType = 50032, kGroupType = 50026, kCheckBoxType = 50002, kRadioType = 50013,
              kScrollBarType = 50014, kTextType = 50020, kButtonType = 50000;

int failures = 0;
// Written by Rect and FlatRect and read once the tree is complete. A later success does not reset
// it, so one failed query anywhere in the tree makes CheckTree report the rectangles as
// unsupported instead of comparing them.
HRESULT rectError = S_OK;  // what the system said when asked for a rectangle
// Flushed line by line, so that results reached before a hang or a crash in a later call still
// appear when the output goes to a file or pipe.
void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
  std::fflush(stdout);
  if (!ok) ++failures;
}
// Leaves failures alone: a feature the system lacks is printed but does not turn the exit status
// to 1.
void Unsupported(const std::string& what, HRESULT hr) {
  std::printf("unsupported: %s (0x%08lx)\n", what.c_str(), static_cast<unsigned long>(hr));
  std::fflush(stdout);
}

// With length -1 the converter counts the terminator too: for "Zoom" n is 5, the string gets 4
// characters, and the second call writes its zero onto the string's own terminator. An n of 1
// (empty text) or 0 (conversion failed) gives an empty string, as does a null pointer.
std::string Utf8(const wchar_t* w) {
  if (!w) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 1 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
  return s;
}

// A snapshot of one element, with its children held by value. Type, name, id and rectangle are as
// they were during the walk; a current value has to be asked from e again, as StatusSays does. In
// a tree built by FlatWalk e stays null, so such a tree serves the checks but not the patterns.
struct Node {
  IElement* e = nullptr;
  int type = 0;
  std::string name, id;
  RECT r{};
  std::vector<Node> kids;
};

// A failed query and a value that is not a string both come back as "", so a caller cannot tell
// them from an empty property.
std::string Text(IElement* e, int property) {
  VARIANT v;
  VariantInit(&v);
  std::string s;
  if (SUCCEEDED(e->GetCurrentPropertyValue(property, &v)) && v.vt == VT_BSTR) s = Utf8(v.bstrVal);
  VariantClear(&v);
  return s;
}

// Yields 0 on failure or another variant type; none of the control types checked here is 0, so a
// missing type shows up as a mismatch.
int Int(IElement* e, int property) {
  VARIANT v;
  VariantInit(&v);
  int n = 0;
  if (SUCCEEDED(e->GetCurrentPropertyValue(property, &v)) && v.vt == VT_I4) n = static_cast<int>(v.lVal);
  VariantClear(&v);
  return n;
}

// The property arrives as four doubles: left, top, width, height. They are turned into edges, so
// 8, 8, 200, 110 becomes left 8, top 8, right 208, bottom 118, fractions cut off. A query that
// succeeds with another type leaves a zero rectangle and does not set rectError.
RECT Rect(IElement* e) {
  VARIANT v;
  VariantInit(&v);
  RECT r{};
  const HRESULT hr = e->GetCurrentPropertyValue(kBoundingRectangle, &v);
  if (FAILED(hr)) rectError = hr;
  if (SUCCEEDED(hr) && v.vt == (VT_ARRAY | VT_R8) && v.parray) {
    double* d = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(v.parray, reinterpret_cast<void**>(&d)))) {
      // Reading d[3] needs four elements, so a shorter array leaves the rectangle at zero.
      if (v.parray->rgsabound[0].cElements >= 4)
        r = RECT{static_cast<LONG>(d[0]), static_cast<LONG>(d[1]), static_cast<LONG>(d[0] + d[2]),
                 static_cast<LONG>(d[1] + d[3])};
      // The access lock has to be given back before VariantClear, which cannot destroy an array
      // that is still locked.
      SafeArrayUnaccessData(v.parray);
    }
  }
  VariantClear(&v);
  return r;
}

// The element and everything below it through the walker, at most depth levels deep.
Node Walk(IWalker* w, IElement* e, int depth) {
  Node n;
  // The node keeps the element pointer and the walk does not release it, because main calls
  // patterns and reads the status through these pointers after the walk is over.
  n.e = e;
  n.type = Int(e, kControlType);
  n.name = Text(e, kName);
  n.id = Text(e, kAutomationId);
  n.r = Rect(e);
  if (depth <= 0) return n;
  IElement* k = nullptr;
  if (FAILED(w->GetFirstChildElement(e, &k))) return n;
  // The guard ends a sibling chain that never reaches null; at most 256 children are taken per
  // element.
  for (int guard = 0; k && guard < 256; ++guard) {
    n.kids.push_back(Walk(w, k, depth - 1));
    IElement* next = nullptr;
    // A failure here keeps the children gathered so far.
    if (FAILED(w->GetNextSiblingElement(k, &next))) break;
    k = next;
  }
  return n;
}

// Depth first, a parent before its children, and the first match wins if an id occurs twice. The
// pointer leads into the tree passed in, so that tree must stay alive and unchanged while the
// result is used.
const Node* ById(const Node& n, const std::string& id) {
  if (n.id == id) return &n;
  for (const Node& k : n.kids)
    if (const Node* hit = ById(k, id)) return hit;
  return nullptr;
}

// Shared edges count as inside. The last test rejects a rectangle without width, so the zero
// rectangle left by a failed read does not pass.
bool Inside(const RECT& a, const RECT& b) {
  return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom && a.right > a.left;
}

// Waits up to two seconds for the status text to hold what.
bool StatusSays(IElement* status, const std::string& what) {
  // 40 rounds of 50 ms make the two seconds. The text is read before the first sleep, so an effect
  // already visible costs no wait.
  for (int i = 0; i < 40; ++i) {
    if (Text(status, kName).find(what) != std::string::npos) return true;
    // This thread is a single-threaded COM apartment, where calls coming in from other threads
    // arrive as window messages; they would stall if the wait did not dispatch them.
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    Sleep(50);
  }
  return false;
}

// Works in two steps: the element hands out the pattern as IUnknown, which is then asked for the
// interface P. The caller owns the result and must release it. Null means the reason has already
// been printed as unsupported, so callers simply skip their check.
template <class P> P* PatternOf(IElement* e, int id, REFIID iid, const char* what) {
  IUnknown* u = nullptr;
  const HRESULT hr = e->GetCurrentPattern(id, &u);
  if (FAILED(hr) || !u) {
    // A call may succeed and still give no object, which means the element lacks the pattern;
    // E_NOINTERFACE then stands in for the success code.
    Unsupported(std::string("the ") + what + " pattern", FAILED(hr) ? hr : E_NOINTERFACE);
    return nullptr;
  }
  P* p = nullptr;
  const HRESULT q = u->QueryInterface(iid, reinterpret_cast<void**>(&p));
  // Released on both paths: p, if obtained, holds a reference of its own.
  u->Release();
  if (FAILED(q) || !p) {
    Unsupported(std::string("the ") + what + " pattern's interface", q);
    return nullptr;
  }
  return p;
}


// ---- The flat client functions of uiautomationcore.dll ------------------------------------
// Where the client interfaces are missing (Wine's library has no CUIAutomation class), the
// same tree is read through the library's C functions: node from handle, navigation,
// properties. Patterns are out of their reach.
struct UiaCondition {
  int type;  // 0: true
};
// Passed to the library by address, so the order and types of the fields are part of the call and
// must stay as they are.
struct UiaCacheRequest {
  UiaCondition* viewCondition;
  int scope;  // 1: the element alone
  int* properties;
  int propertyCount;
  int* patterns;
  int patternCount;
  int mode;  // 1: full
};
// Entry points looked up at run time, so the program still starts where the library or one of its
// functions is absent. All stay null until FlatChecks fills them, and the Flat helpers call them
// without testing.
struct Flat {
  using FromHandle = HRESULT(WINAPI*)(HWND, void**);
  using Property = HRESULT(WINAPI*)(void*, int, VARIANT*);
  using Navigate = HRESULT(WINAPI*)(void*, int, UiaCondition*, UiaCacheRequest*, SAFEARRAY**, BSTR*);
  using FromVariant = HRESULT(WINAPI*)(VARIANT*, void**);
  using Release = BOOL(WINAPI*)(void*);
  FromHandle fromHandle = nullptr;
  Property property = nullptr;
  Navigate navigate = nullptr;
  FromVariant fromVariant = nullptr;
  Release release = nullptr;
};

std::string FlatText(const Flat& f, void* n, int property) {
  VARIANT v;
  VariantInit(&v);
  std::string s;
  if (SUCCEEDED(f.property(n, property, &v)) && v.vt == VT_BSTR) s = Utf8(v.bstrVal);
  VariantClear(&v);
  return s;
}

int FlatInt(const Flat& f, void* n, int property) {
  VARIANT v;
  VariantInit(&v);
  int i = 0;
  if (SUCCEEDED(f.property(n, property, &v)) && v.vt == VT_I4) i = static_cast<int>(v.lVal);
  VariantClear(&v);
  return i;
}

// Same conversion and same use of rectError as Rect, with the value taken from a node instead of
// an element.
RECT FlatRect(const Flat& f, void* n) {
  VARIANT v;
  VariantInit(&v);
  RECT r{};
  const HRESULT hr = f.property(n, kBoundingRectangle, &v);
  if (FAILED(hr)) rectError = hr;
  if (SUCCEEDED(hr) && v.vt == (VT_ARRAY | VT_R8) && v.parray) {
    double* d = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(v.parray, reinterpret_cast<void**>(&d)))) {
      if (v.parray->rgsabound[0].cElements >= 4)
        r = RECT{static_cast<LONG>(d[0]), static_cast<LONG>(d[1]), static_cast<LONG>(d[0] + d[2]),
                 static_cast<LONG>(d[1] + d[3])};
      SafeArrayUnaccessData(v.parray);
    }
  }
  VariantClear(&v);
  return r;
}

// The node dir of n (3 first child, 1 next sibling), or null.
void* FlatStep(const Flat& f, void* n, int dir) {
  UiaCondition all{0};
  // No properties or patterns are requested along with the step, which is why FlatWalk queries
  // each value separately.
  UiaCacheRequest request{&all, 1, nullptr, 0, nullptr, 0, 1};
  SAFEARRAY* data = nullptr;
  BSTR shape = nullptr;
  void* out = nullptr;
  if (SUCCEEDED(f.navigate(n, dir, &all, &request, &data, &shape)) && data) {
    // The result is a two-dimensional array, hence two indices; the node sits in a VARIANT at
    // [0][0]. SafeArrayGetElement copies it, so v is cleared here and the array destroyed
    // separately below.
    LONG at[2] = {0, 0};
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(SafeArrayGetElement(data, at, &v))) f.fromVariant(&v, &out);
    VariantClear(&v);
  }
  if (data) SafeArrayDestroy(data);
  if (shape) SysFreeString(shape);
  // The caller owns the node returned and gives it back with f.release.
  return out;
}

// Does not release n, which stays the caller's; the children are fetched and released here. The
// result holds plain copies, so it outlives the nodes it was read from.
Node FlatWalk(const Flat& f, void* n, int depth) {
  Node out;
  out.type = FlatInt(f, n, kControlType);
  out.name = FlatText(f, n, kName);
  out.id = FlatText(f, n, kAutomationId);
  out.r = FlatRect(f, n);
  if (depth > 0) {
    void* k = FlatStep(f, n, 3);
    for (int guard = 0; k && guard < 256; ++guard) {
      out.kids.push_back(FlatWalk(f, k, depth - 1));
      // The next sibling is found starting from k, so k can be released no earlier than this.
      void* next = FlatStep(f, k, 1);
      f.release(k);
      k = next;
    }
    // Reached with a node in hand when the guard stopped the loop at 256 children.
    if (k) f.release(k);
  }
  return out;
}

void CheckTree(HWND hwnd, const Node& tree);

// Returns the program's exit status. Where the functions are missing or give no root node it
// returns 0, since nothing could be checked.
int FlatChecks(HWND hwnd) {
  HMODULE m = LoadLibraryW(L"uiautomationcore.dll");
  Flat f;
  auto find = [m](auto& fn, const char* name) {
    // The detour through void* avoids the compiler's warning about casting between unrelated
    // function types. A name not found stores null, which the test after the lookups catches for
    // all five at once.
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(reinterpret_cast<void*>(GetProcAddress(m, name)));
  };
  if (m) {
    find(f.fromHandle, "UiaNodeFromHandle");
    find(f.property, "UiaGetPropertyValue");
    find(f.navigate, "UiaNavigate");
    find(f.fromVariant, "UiaHUiaNodeFromVariant");
    find(f.release, "UiaNodeRelease");
  }
  if (!f.fromHandle || !f.property || !f.navigate || !f.fromVariant || !f.release) {
    Unsupported("the flat client functions of uiautomationcore.dll", E_NOTIMPL);
    return 0;
  }
  std::printf("note: reading the tree through UiaNodeFromHandle, UiaNavigate and UiaGetPropertyValue\n");
  void* root = nullptr;
  const HRESULT hr = f.fromHandle(hwnd, &root);
  if (FAILED(hr) || !root) {
    Unsupported("UiaNodeFromHandle", hr);
    return 0;
  }
  const Node tree = FlatWalk(f, root, 4);
  f.release(root);
  CheckTree(hwnd, tree);
  Unsupported("the patterns (Invoke, Toggle, SelectionItem, RangeValue) through the flat functions", E_NOTIMPL);
  std::printf("%s\n", failures ? "some checks failed" : "all checks the system ran passed");
  return failures ? 1 : 0;
}

// What both ways of reading check: the window's element, the controls' types, names and ids,
// the radio group's children, and rectangles on the screen.
void CheckTree(HWND hwnd, const Node& tree) {
  // The expected value is in the text and the found one is appended, so a failing line shows both.
  Check(tree.name == "Controls", "the window's element is named Controls: " + tree.name);
  Check(tree.type == kWindowType, "it is a window: " + std::to_string(tree.type));
  struct Want { const char* id; int type; const char* name; };
  // The status row expects every counter at 0, so this must run before any pattern is driven, and
  // against a freshly started program.
  for (const Want& w : {Want{"Options", kGroupType, "Options"}, Want{"Grid", kCheckBoxType, "Show grid"},
                        Want{"Zoom", kScrollBarType, "Zoom"}, Want{"ZoomLabel", kTextType, "Zoom"},
                        Want{"Size", kGroupType, "Size"}, Want{"Apply", kButtonType, "Apply"},
                        Want{"Status", kTextType, "clicks 0 size 0 zoom 0 scrolls 0 presses 0"}}) {
    // An id not found gives null; the test on n comes first in the condition and in the message,
    // so a missing control is reported rather than dereferenced.
    const Node* n = ById(tree, w.id);
    Check(n && n->type == w.type && n->name == w.name,
          std::string(w.id) + ": " + (n ? std::to_string(n->type) + " \"" + n->name + "\"" : "not in the tree"));
  }
  const Node* size = ById(tree, "Size");
  // Collects names in tree order, with "?" before a child that is not a radio button: if Medium
  // had another type the text would be "Small ?Medium Large ". One comparison thus covers count,
  // order and type, and a missing group leaves "" and fails.
  std::string radios;
  if (size)
    for (const Node& k : size->kids) radios += (k.type == kRadioType ? "" : "?") + k.name + " ";
  Check(radios == "Small Medium Large ", "the radio group's children are its three buttons: " + radios);
  // The group box where the program put it in the client area, the check box inside it.
  POINT origin{0, 0};
  // Element rectangles are in screen coordinates, so the expected one is moved by the client
  // area's origin: with the origin at 100,130 the group box must span 108,138 to 308,248.
  ClientToScreen(hwnd, &origin);
  const Node* options = ById(tree, "Options");
  const Node* grid = ById(tree, "Grid");
  if (FAILED(rectError)) {
    Unsupported("the BoundingRectangle property", rectError);
  } else if (options && grid) {
    const RECT want{origin.x + 8, origin.y + 8, origin.x + 208, origin.y + 118};
    Check(EqualRect(&options->r, &want) != 0,
          "the group box's rectangle is at 8,8 in the client area, 200 x 110: " + std::to_string(options->r.left) + "," +
              std::to_string(options->r.top) + " " + std::to_string(options->r.right - options->r.left) + " x " +
              std::to_string(options->r.bottom - options->r.top));
    Check(Inside(grid->r, options->r), "the check box lies inside it");
  }
}

}  // namespace

int main() {
  // COM has to be initialised on this thread before CoCreateInstance.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWND hwnd = nullptr;
  // Polls for about ten seconds at most. A window found but still hidden is looked up again, so
  // the loop goes on until it is visible.
  for (int i = 0; i < 200 && !(hwnd && IsWindowVisible(hwnd)); ++i) {
    hwnd = FindWindowW(L"OutboxForm", L"Controls");
    Sleep(50);
  }
  // Shown, and its loop running: it answers a message sent to it.
  DWORD_PTR answer = 0;
  // WM_NULL asks for nothing; the reply itself shows that the window's thread handles messages.
  // The wait ends after ten seconds, and its outcome is not examined.
  if (hwnd) SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
  Sleep(500);
  Check(hwnd != nullptr, "the window of outbox-access-controls.exe");
  if (!hwnd) return 1;
  IAutomation* uia = nullptr;
  HRESULT hr = CoCreateInstance(kClsidAutomation, nullptr, CLSCTX_INPROC_SERVER, kIidAutomation,
                                reinterpret_cast<void**>(&uia));
  if (FAILED(hr) || !uia) {
    Unsupported("the UI Automation client interfaces (CUIAutomation)", hr);
    return FlatChecks(hwnd);
  }
  IElement* root = nullptr;
  hr = uia->ElementFromHandle(hwnd, &root);
  if (FAILED(hr) || !root) {
    Unsupported("IUIAutomation::ElementFromHandle", hr);
    return 0;
  }
  IWalker* walker = nullptr;
  hr = uia->get_ControlViewWalker(&walker);
  // The raw view serves as a substitute when the control view walker cannot be had; it may hold
  // more elements, which the lookups by id tolerate.
  if (FAILED(hr) || !walker) hr = uia->get_RawViewWalker(&walker);
  if (FAILED(hr) || !walker) {
    Unsupported("a tree walker", hr);
    return failures ? 1 : 0;
  }
  const Node tree = Walk(walker, root, 4);
  // Before the patterns, whose effects change the status text this expects.
  CheckTree(hwnd, tree);
  const Node* size = ById(tree, "Size");
  const Node* grid = ById(tree, "Grid");
  // The element, not the snapshot's name, is what StatusSays needs to see later changes.
  IElement* status = ById(tree, "Status") ? ById(tree, "Status")->e : nullptr;
  Check(status != nullptr, "the status label is in the tree");
  // Without the status label no pattern's effect could be observed.
  if (!status) return 1;

  // The patterns, as far as the system carries them.
  if (auto* apply = ById(tree, "Apply"); apply)
    if (auto* p = PatternOf<IInvokePattern>(apply->e, kInvoke, kIidInvokePattern, "Invoke")) {
      // StatusSays runs after a successful Invoke, so a refused call fails at once instead of
      // waiting two seconds. The count of presses ends the status text, hence no space after the
      // 1.
      Check(SUCCEEDED(p->Invoke()) && StatusSays(status, " presses 1"), "Invoke on Apply runs its OnClick");
      p->Release();
    }
  if (grid)
    if (auto* p = PatternOf<ITogglePattern>(grid->e, kToggle, kIidTogglePattern, "Toggle")) {
      // The space after the number keeps "clicks 1 " from matching "clicks 10 ".
      Check(SUCCEEDED(p->Toggle()) && StatusSays(status, "clicks 1 "), "Toggle on the check box runs its OnClick");
      p->Release();
    }
  // The size test guards the index: Large is the third child, at index 2, in the order CheckTree
  // expects, and the status then shows that same index.
  if (size && size->kids.size() == 3)
    if (auto* p = PatternOf<ISelectionItemPattern>(size->kids[2].e, kSelectionItem, kIidSelectionItemPattern,
                                                    "SelectionItem")) {
      Check(SUCCEEDED(p->Select()) && StatusSays(status, " size 2 "), "Select on Large sets the group's ItemIndex");
      p->Release();
    }
  if (auto* zoom = ById(tree, "Zoom"); zoom)
    if (auto* p = PatternOf<IRangeValuePattern>(zoom->e, kRangeValue, kIidRangeValuePattern, "RangeValue")) {
      // The status must show the value that was set: " zoom 40 " would match neither 4 nor 400.
      Check(SUCCEEDED(p->SetValue(40)) && StatusSays(status, " zoom 40 "), "RangeValue 40 on the scroll bar moves it");
      p->Release();
    }
  std::printf("%s\n", failures ? "some checks failed" : "all checks the system ran passed");
  return failures ? 1 : 0;
}
