// One UI Automation element: a node of the accessible tree (a control, or a part of one) with
// the patterns its description calls for. Every call describes the node afresh; a node that
// is gone, or an adaptor that ended, answers kElementNotAvailable. Calls come on the
// thread of the window's message loop; actions and values run later from the loop.
#include <string>
#include <vector>

#include "vcl/access/uia/uia.h"

#include <oleauto.h>

namespace vcl::access::uia {
namespace {

// Converts UTF-8 in two passes, the first only measuring. The length is passed explicitly, so no
// terminator is counted: the two bytes of "é" give one wide character. Empty input returns early
// because the API treats a length of 0 as an error.
std::wstring Wide(const std::string& s) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// Here the length is -1, so the count includes the terminator: "ab" measures 3 and the string is
// made 2 long. The second call writes its final zero over the string's own terminator. Null and
// empty input both give an empty string.
std::string Narrow(LPCWSTR w) {
  if (!w || !*w) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 1 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
  return s;
}

// Several roles share one control type, so the mapping cannot be reversed; code that must tell a
// toggle button from a push button looks at the role instead.
int ControlTypeOf(Role r) {
  switch (r) {
    case Role::Frame: case Role::Dialog: case Role::Window: return kWindow;
    case Role::Panel: case Role::ScrollPane: case Role::Filler: return kPane;
    case Role::ScrollBar: return kScrollBar;
    case Role::Label: return kTextControl;
    case Role::PushButton: case Role::ToggleButton: return kButton;
    case Role::CheckBox: return kCheckBox;
    case Role::RadioButton: return kRadioButton;
    case Role::Text: return kEdit;
    case Role::List: return kList;
    case Role::ListItem: return kListItem;
    case Role::PageTabList: return kTab;
    case Role::PageTab: return kTabItem;
    case Role::MenuBar: return kMenuBar;
    case Role::Menu: return kMenu;
    case Role::MenuItem: return kMenuItem;
    case Role::ToolBar: return kToolBar;
    case Role::StatusBar: return kStatusBar;
    case Role::Image: return kImage;
    case Role::Separator: case Role::Splitter: return kSeparator;
    case Role::ProgressBar: return kProgressBar;
    case Role::Slider: return kSlider;
    case Role::SpinButton: return kSpinner;
    case Role::Tree: return kTree;
    case Role::TreeItem: return kTreeItem;
    case Role::Table: return kDataGrid;
    case Role::TableCell: return kDataItem;
    case Role::Grouping: return kGroup;
    case Role::Header: return kHeader;
    case Role::ColumnHeader: return kHeaderItem;
    // A role without a case still gets a valid control type, so a newly added role shows up as a
    // custom control until it is mapped here.
    default: return kCustom;
  }
}

// Returns the index of the first match, or -1. The outer loop runs over the names, so their order
// is the preference, whatever the order of the actions: with {"toggle", "click"} and the actions
// click, toggle the answer is 1.
int ActionNamed(const Description& d, std::initializer_list<const char*> names) {
  for (const char* n : names)
    for (std::size_t i = 0; i < d.actions.size(); ++i)
      if (d.actions[i].name == n) return static_cast<int>(i);
  return -1;
}

bool IsRadio(const Description& d) { return d.role == Role::RadioButton; }
// A radio button expresses its choice as Checked, while UI Automation treats it as a selection
// item, so for that role Checked counts as selected too. A check box that is checked does not.
bool Selected(const Description& d) {
  return d.states.Has(State::Selected) || (IsRadio(d) && d.states.Has(State::Checked));
}
// Grouping is among these so that a group of radio buttons can report the one that is chosen.
bool IsContainer(const Description& d) {
  return d.role == Role::List || d.role == Role::PageTabList || d.role == Role::Tree || d.role == Role::Table ||
         d.role == Role::Grouping;
}
// A scrolling control's bar, among its parts: its slot, or 0.
int BarPart(const Description& d, State direction) {
  // A bar without a value is passed over, as there would be nothing to read or move. Since 0 means
  // "no bar", a part's slot has to be nonzero to be found.
  for (const Description& p : d.parts)
    if (p.role == Role::ScrollBar && p.states.Has(direction) && p.value) return p.part;
  return 0;
}

// The one place that decides which patterns a node has. GetPatternProvider and QueryInterface both
// ask it, which keeps the two steps of a client's request in agreement; a new pattern needs a case
// here and a line in Pattern().
bool Has(const Description& d, int pattern) {
  switch (pattern) {
    case kInvokePattern:
      // Check boxes, radio buttons and selectable items are kept out even when they have a click
      // action, because that click is offered to clients as Toggle or Select. A toggle button with
      // a click action has both Invoke and Toggle.
      return d.role != Role::CheckBox && !IsRadio(d) && !d.states.Has(State::Selectable) &&
             ActionNamed(d, {"click", "press"}) >= 0;
    case kTogglePattern: return d.role == Role::CheckBox || d.role == Role::ToggleButton;
    case kValuePattern: return d.text.has_value() && d.role != Role::Label;
    case kRangeValuePattern: return d.value.has_value();
    case kSelectionPattern: return IsContainer(d);
    case kSelectionItemPattern: return IsRadio(d) || d.states.Has(State::Selectable);
    case kExpandCollapsePattern: return d.states.Has(State::Expandable);
    case kScrollPattern: return BarPart(d, State::Horizontal) || BarPart(d, State::Vertical);
    default: return false;
  }
}

// VARIANT_TRUE is -1, with all bits set, so a plain C++ true must not be stored in boolVal
// directly.
VARIANT Bool(bool b) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// The BSTR belongs to whoever receives the VARIANT and goes with VariantClear. An empty string
// gives an allocated empty BSTR, so callers that want "no value" test for empty first.
VARIANT String(const std::string& s) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(Wide(s).c_str());
  return v;
}

// The casts turn the unsigned constants into the signed type that the methods return.
constexpr HRESULT kGone = static_cast<HRESULT>(kElementNotAvailable);
constexpr HRESULT kInvalid = static_cast<HRESULT>(kInvalidOperation);

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"  // released through Release, never deleted by base
// One object carries all the pattern interfaces, and Has() decides which of them a client may see.
// It keeps only ids and a window handle, no pointer to the control, so a client may hold it longer
// than the control lives. Several providers may stand for the same node at once; clients recognise
// them as one element by runtime id, not by address.
class Provider final : public IRawElementProviderSimple,
                       public IRawElementProviderFragment,
                       public IRawElementProviderFragmentRoot,
                       public IInvokeProvider,
                       public IToggleProvider,
                       public IValueProvider,
                       public IRangeValueProvider,
                       public ISelectionProvider,
                       public ISelectionItemProvider,
                       public IExpandCollapseProvider,
                       public IScrollProvider {
 public:
  Provider(NodeId id, NodeId root, HWND hwnd) : id_(id), root_(root), hwnd_(hwnd) {}

  // ---- IUnknown ----
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Only the patterns depend on the description. The element interfaces below are granted even
    // when the node is gone, so a client that still holds the object can query it and learn that
    // from the calls themselves.
    Description d;
    const bool live = Describe(d);
    // Each base has its own vtable pointer, so the cast chooses the address handed out. IUnknown
    // has to come out the same every time, because COM compares that pointer for identity; it goes
    // through the Simple interface for this reason.
    if (iid == IID_IUnknown || iid == IID_IRawElementProviderSimple)
      *out = static_cast<IRawElementProviderSimple*>(this);
    else if (iid == IID_IRawElementProviderFragment)
      *out = static_cast<IRawElementProviderFragment*>(this);
    else if (iid == IID_IRawElementProviderFragmentRoot && id_ == root_)
      *out = static_cast<IRawElementProviderFragmentRoot*>(this);
    else if (live)
      *out = Pattern(d, iid);
    if (!*out) return E_NOINTERFACE;
    // The reference is counted only after a match; a refused query leaves the count as it was.
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local because refs_ no longer exists once the object has deleted
    // itself.
    const LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

  // ---- IRawElementProviderSimple ----
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* o) override {
    if (!o) return E_POINTER;
    *o = ProviderOptions_ServerSideProvider;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    Description d;
    if (!Describe(d)) return kGone;
    // A pattern the node lacks is not an error: UI Automation expects success with a null pointer.
    if (!Has(d, pattern)) return S_OK;
    *out = static_cast<IRawElementProviderSimple*>(this);
    // The pointer returned is the plain element, not yet the pattern's interface. The caller
    // queries it for that, and Pattern() then picks the right base.
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* v) override {
    if (!v) return E_POINTER;
    // The VARIANT starts as VT_EMPTY and stays so for properties not handled below and for empty
    // texts, which tells UI Automation that the provider has no value of its own to give.
    VariantInit(v);
    Description d;
    if (!Describe(d)) return kGone;
    switch (property) {
      case kControlTypeProperty: v->vt = VT_I4; v->lVal = ControlTypeOf(d.role); break;
      case kNameProperty: *v = String(d.name); break;
      case kAutomationIdProperty: if (!d.id.empty()) *v = String(d.id); break;
      case kHelpTextProperty: if (!d.description.empty()) *v = String(d.description); break;
      case kAcceleratorKeyProperty: case kAccessKeyProperty: if (!d.accelerator.empty()) *v = String(d.accelerator); break;
      case kIsEnabledProperty: *v = Bool(d.states.Has(State::Enabled)); break;
      case kHasKeyboardFocusProperty: *v = Bool(d.states.Has(State::Focused)); break;
      case kIsKeyboardFocusableProperty: *v = Bool(d.states.Has(State::Focusable)); break;
      case kIsOffscreenProperty: *v = Bool(!d.states.Has(State::Showing)); break;
      case kFrameworkIdProperty: *v = String("outbox"); break;
      case kOrientationProperty:
        v->vt = VT_I4;
        // 1 is horizontal, 2 vertical and 0 none; a node that has both states answers 1.
        v->lVal = d.states.Has(State::Horizontal) ? 1 : d.states.Has(State::Vertical) ? 2 : 0;
        break;
      case kLabeledByProperty:
        if (d.labelledBy && CurrentHost()) {
          v->vt = VT_UNKNOWN;
          // The new provider's first reference moves into the VARIANT, so there is no Release
          // here; the receiver's VariantClear drops it.
          v->punkVal = MakeProvider(CurrentHost()->NodeOf(d.labelledBy), root_, hwnd_);
        }
        break;
      default: break;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    const Api* api = LoadApi();
    // Only the form's own element is tied to a window. This lets the system merge in what it knows
    // about the window itself; the nodes inside answer null with success.
    if (id_ == root_ && api && api->hostFromHwnd && IsWindow(hwnd_)) return api->hostFromHwnd(hwnd_, out);
    return S_OK;
  }

  // ---- IRawElementProviderFragment ----
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection dir, IRawElementProviderFragment** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // May be null at this point. Describe() fails in that case, so the pointer is used only after
    // the check below.
    Host* host = CurrentHost();
    Description d;
    if (!Describe(d)) return kGone;
    NodeId to = 0;
    if (dir == NavigateDirection_Parent) {
      // The root gives no parent and, further down, no siblings: its place among other windows is
      // the system's to answer through the host provider.
      if (id_ != root_) to = host->Parent(id_);
    } else if (dir == NavigateDirection_FirstChild || dir == NavigateDirection_LastChild) {
      const std::vector<NodeId> kids = host->Children(id_);
      if (!kids.empty()) to = dir == NavigateDirection_FirstChild ? kids.front() : kids.back();
    } else if (id_ != root_) {
      const std::vector<NodeId> sibs = host->Children(host->Parent(id_));
      const int i = host->Index(id_);
      const int j = dir == NavigateDirection_NextSibling ? i + 1 : i - 1;
      // Running off either end leaves the result null with S_OK, meaning no such neighbour. The
      // first child has i = 0, so its previous is j = -1; the last of three has i = 2, and j = 3
      // fails the size test. A negative i is ruled out separately, as its next would otherwise be
      // child 0.
      if (i >= 0 && j >= 0 && static_cast<std::size_t>(j) < sibs.size()) to = sibs[static_cast<std::size_t>(j)];
    }
    if (to) *out = Fragment(to);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!Alive()) return kGone;
    // A null array with success makes the system use the window's own id for the root.
    if (id_ == root_) return S_OK;  // the window's own
    *out = SafeArrayCreateVector(VT_I4, 0, 3);
    if (!*out) return E_OUTOFMEMORY;
    // The 64-bit id is split into low and high halves: 0x0000000500000007 gives {3, 7, 5}. The
    // structure events in the adaptor build the same three parts, and the two must stay alike for
    // clients to match an event to its element.
    const LONG parts[3] = {kAppendRuntimeId, static_cast<LONG>(id_ & 0xFFFFFFFFu), static_cast<LONG>(id_ >> 32)};
    for (LONG i = 0; i < 3; ++i) SafeArrayPutElement(*out, &i, const_cast<LONG*>(&parts[i]));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* r) override {
    if (!r) return E_POINTER;
    *r = UiaRect{0, 0, 0, 0};
    Description d;
    if (!Describe(d)) return kGone;
    // A node that is not showing keeps the empty rectangle. UiaRect wants a width and height, not
    // edges: left 10 and right 110 become left 10, width 100.
    if (d.states.Has(State::Showing))
      *r = UiaRect{static_cast<double>(d.bounds.left), static_cast<double>(d.bounds.top),
                   static_cast<double>(d.bounds.right - d.bounds.left), static_cast<double>(d.bounds.bottom - d.bounds.top)};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetFocus() override {
    if (!Alive()) return kGone;
    return CurrentHost()->GrabFocus(id_) ? S_OK : kInvalid;
  }
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The test is for this node, not for the root; the object returned comes with a reference that
    // the caller owns.
    if (!Alive()) return kGone;
    *out = new Provider(root_, root_, hwnd_);
    return S_OK;
  }

  // ---- IRawElementProviderFragmentRoot ----
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!Alive()) return kGone;
    // x == x fails only for NaN. The limits stay inside the range of int, because converting a
    // double outside it is undefined behaviour.
    if (!(x == x) || !(y == y) || x < -2e9 || x > 2e9 || y < -2e9 || y > 2e9) return E_INVALIDARG;
    if (const NodeId hit = CurrentHost()->AtPoint(root_, static_cast<int>(x), static_cast<int>(y))) *out = Fragment(hit);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!Alive()) return kGone;
    // When the form itself has the focus, or nothing in it does, the answer is null, which leaves
    // the focus with the root.
    if (const NodeId f = FindFocused(root_, 0); f && f != root_) *out = Fragment(f);
    return S_OK;
  }

  // ---- Patterns ----
  HRESULT STDMETHODCALLTYPE Invoke() override { return Run({"click", "press"}); }
  HRESULT STDMETHODCALLTYPE Toggle() override { return Run({"toggle", "click"}); }
  // Indeterminate is tested first, so a node that is also Checked still answers 2. Pressed counts
  // as on for toggle buttons, which have this pattern as well.
  HRESULT STDMETHODCALLTYPE get_ToggleState(int* s) override {
    if (!s) return E_POINTER;
    Description d;
    if (!Describe(d)) return kGone;
    *s = d.states.Has(State::Indeterminate) ? 2 : d.states.Has(State::Checked) || d.states.Has(State::Pressed) ? 1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override {
    if (!value) return E_INVALIDARG;
    if (!Alive()) return kGone;
    // Text of more than 1048576 characters is refused before it is converted and copied.
    if (wcslen(value) > (1u << 20)) return E_INVALIDARG;
    return CurrentHost()->SetText(id_, Narrow(value)) ? S_OK : kInvalid;
  }
  // A node without text gives an empty string, not a null one.
  HRESULT STDMETHODCALLTYPE get_Value(BSTR* out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    Description d;
    if (!Describe(d)) return kGone;
    *out = SysAllocString(Wide(d.text ? d.text->text : std::string()).c_str());
    return S_OK;
  }
  // Answers for both the text and the range pattern, which share this signature. If the node has a
  // numeric value, that alone decides; its text is looked at only when there is none.
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* out) override {
    if (!out) return E_POINTER;
    Description d;
    if (!Describe(d)) return kGone;
    *out = d.value ? !d.value->set : !(d.text && d.text->setText);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetValue(double v) override {
    if (!Alive()) return kGone;
    return CurrentHost()->SetValue(id_, v) ? S_OK : kInvalid;
  }
  HRESULT STDMETHODCALLTYPE get_Value(double* v) override { return Number(v, [](const Value& x) { return x.current; }); }
  HRESULT STDMETHODCALLTYPE get_Maximum(double* v) override { return Number(v, [](const Value& x) { return x.maximum; }); }
  HRESULT STDMETHODCALLTYPE get_Minimum(double* v) override { return Number(v, [](const Value& x) { return x.minimum; }); }
  // Without a page size the large change falls back to the small one: page 0 and step 1 give 1.
  HRESULT STDMETHODCALLTYPE get_LargeChange(double* v) override {
    return Number(v, [](const Value& x) { return x.page > 0 ? x.page : x.step; });
  }
  HRESULT STDMETHODCALLTYPE get_SmallChange(double* v) override { return Number(v, [](const Value& x) { return x.step; }); }
  HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!Alive()) return kGone;
    std::vector<NodeId> chosen;
    for (NodeId k : CurrentHost()->Children(id_)) {
      Description kd;
      // Only direct children are examined, and one that can no longer be described is skipped.
      // With nothing selected the client gets an array of length 0, not null.
      if (CurrentHost()->Describe(k, kd) && Selected(kd)) chosen.push_back(k);
    }
    *out = SafeArrayCreateVector(VT_UNKNOWN, 0, static_cast<ULONG>(chosen.size()));
    if (!*out) return E_OUTOFMEMORY;
    for (LONG i = 0; i < static_cast<LONG>(chosen.size()); ++i) {
      IRawElementProviderSimple* p = MakeProvider(chosen[static_cast<std::size_t>(i)], root_, hwnd_);
      SafeArrayPutElement(*out, &i, p);  // takes its own reference
      p->Release();
    }
    return S_OK;
  }
  // Selection is reported as single and optional. In keeping with this, AddToSelection acts as a
  // plain Select, and RemoveFromSelection is refused for a live node.
  HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* out) override { return Flag(out, false); }
  HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* out) override { return Flag(out, false); }
  HRESULT STDMETHODCALLTYPE Select() override { return Run({"select", "click"}); }
  HRESULT STDMETHODCALLTYPE AddToSelection() override { return Select(); }
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override { return Alive() ? kInvalid : kGone; }
  HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* out) override {
    if (!out) return E_POINTER;
    Description d;
    if (!Describe(d)) return kGone;
    *out = Selected(d);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!Alive()) return kGone;
    if (id_ != root_)
      if (const NodeId p = CurrentHost()->Parent(id_)) *out = MakeProvider(p, root_, hwnd_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Expand() override { return Run({"expand"}); }
  // Falls back to "expand" when the node has no action named "collapse".
  HRESULT STDMETHODCALLTYPE Collapse() override { return Run({"collapse", "expand"}); }
  HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(int* s) override {
    if (!s) return E_POINTER;
    Description d;
    if (!Describe(d)) return kGone;
    *s = !d.states.Has(State::Expandable) ? 3 : d.states.Has(State::Expanded) ? 1 : 0;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Scroll(int horizontal, int vertical) override {
    // Both amounts are checked before either bar moves, so a bad vertical amount cannot leave the
    // horizontal half done.
    if (horizontal < 0 || horizontal > 4 || vertical < 0 || vertical > 4) return E_INVALIDARG;
    HRESULT hr = Move(State::Horizontal, [horizontal](const Value& v) { return Stepped(v, horizontal); });
    // A missing bar counts as success in Move(), so a list with only a vertical bar still gets
    // here and scrolls.
    if (SUCCEEDED(hr)) hr = Move(State::Vertical, [vertical](const Value& v) { return Stepped(v, vertical); });
    return hr;
  }
  HRESULT STDMETHODCALLTYPE SetScrollPercent(double horizontal, double vertical) override {
    for (double p : {horizontal, vertical})
      if (!(p == p) || (p != -1 && (p < 0 || p > 100))) return E_INVALIDARG;
    // Turns a percentage into a position on the bar: with a range of 0 to 200, 25 gives 50. For -1
    // it returns the current position, which Move() takes as nothing to do.
    auto at = [](double p) {
      return [p](const Value& v) { return p == -1 ? v.current : v.minimum + p / 100 * (v.maximum - v.minimum); };
    };
    HRESULT hr = Move(State::Horizontal, at(horizontal));
    if (SUCCEEDED(hr)) hr = Move(State::Vertical, at(vertical));
    return hr;
  }
  // The inverse of SetScrollPercent: 50 in a range of 0 to 200 reads as 25. A missing bar gives
  // -1, while a bar with an empty range gives 0, which also avoids dividing by zero.
  HRESULT STDMETHODCALLTYPE get_HorizontalScrollPercent(double* out) override {
    return Bar(out, State::Horizontal, -1, [](const Value& v) {
      return v.maximum > v.minimum ? (v.current - v.minimum) * 100 / (v.maximum - v.minimum) : 0;
    });
  }
  HRESULT STDMETHODCALLTYPE get_VerticalScrollPercent(double* out) override {
    return Bar(out, State::Vertical, -1, [](const Value& v) {
      return v.maximum > v.minimum ? (v.current - v.minimum) * 100 / (v.maximum - v.minimum) : 0;
    });
  }
  HRESULT STDMETHODCALLTYPE get_HorizontalViewSize(double* out) override {
    return Bar(out, State::Horizontal, 100, ViewSize);
  }
  HRESULT STDMETHODCALLTYPE get_VerticalViewSize(double* out) override { return Bar(out, State::Vertical, 100, ViewSize); }
  HRESULT STDMETHODCALLTYPE get_HorizontallyScrollable(BOOL* out) override { return Scrollable(out, State::Horizontal); }
  HRESULT STDMETHODCALLTYPE get_VerticallyScrollable(BOOL* out) override { return Scrollable(out, State::Vertical); }

 private:
  ~Provider() = default;

  // A bar without a page size is paged by ten steps: at 50 with step 3, amount 0 gives 20 and
  // amount 1 gives 47. The result is not clamped to the range here. Amount 2 falls to the default
  // and stays put.
  static double Stepped(const Value& v, int amount) {
    const double page = v.page > 0 ? v.page : v.step * 10;
    switch (amount) {
      case 0: return v.current - page;
      case 1: return v.current - v.step;
      case 3: return v.current + page;
      case 4: return v.current + v.step;
      default: return v.current;
    }
  }
  static double ViewSize(const Value& v) {
    // The maximum is taken as the furthest position of the view's start, so the content is one
    // page longer than the range: 0 to 300 with a page of 100 spans 400, and the view is 25
    // percent. Without a page the answer is 100.
    const double span = v.maximum - v.minimum + v.page;
    return v.page > 0 && span > 0 ? v.page * 100 / span : 100;
  }
  // The bar of a direction among the node's parts, as a node, with its value.
  NodeId BarNode(State direction, Value& value) const {
    Description d;
    if (!Describe(d)) return 0;
    const int part = BarPart(d, direction);
    if (!part) return 0;
    // The description lists parts by slot, not by node id, so the children are searched for the
    // one with the same slot. The value is written only when a node is returned; after 0 the
    // caller must not rely on it.
    for (NodeId k : CurrentHost()->Children(id_)) {
      Description kd;
      if (CurrentHost()->Describe(k, kd) && kd.part == part && kd.value) {
        value = *kd.value;
        return k;
      }
    }
    return 0;
  }
  template <class F> HRESULT Move(State direction, F to) {
    if (!Alive()) return kGone;
    Value v;
    const NodeId bar = BarNode(direction, v);
    if (!bar) return S_OK;
    const double target = to(v);
    // Setting is skipped when the target equals the current position, so an axis told to stay put
    // succeeds without calling the host.
    return target == v.current || CurrentHost()->SetValue(bar, target) ? S_OK : kInvalid;
  }
  template <class F> HRESULT Bar(double* out, State direction, double none, F pick) {
    if (!out) return E_POINTER;
    if (!Alive()) return kGone;
    Value v;
    *out = BarNode(direction, v) ? pick(v) : none;
    return S_OK;
  }
  HRESULT Scrollable(BOOL* out, State direction) {
    if (!out) return E_POINTER;
    if (!Alive()) return kGone;
    // The range is compared only after BarNode() has found a bar and filled in the value; the
    // order of the && matters.
    Value v;
    *out = BarNode(direction, v) != 0 && v.maximum > v.minimum;
    return S_OK;
  }

  // The gate for the other methods: it fails when the adaptor has ended as well as when the node
  // is gone. After it or Alive() succeeds, a method may use CurrentHost() without a null test of
  // its own.
  bool Describe(Description& d) const {
    Host* host = CurrentHost();
    return host && host->Describe(id_, d);
  }
  bool Alive() const {
    Description d;
    return Describe(d);
  }
  // Each call makes a new object whose first reference goes to the caller, so no AddRef follows.
  IRawElementProviderFragment* Fragment(NodeId to) const {
    return static_cast<IRawElementProviderFragment*>(new Provider(to, root_, hwnd_));
  }
  // The result is a void pointer, so the cast to the exact interface must happen here, where the
  // compiler still can adjust the address. No reference is added; QueryInterface does that for
  // what it returns.
  void* Pattern(const Description& d, REFIID iid) {
    if (iid == kIidInvoke && Has(d, kInvokePattern)) return static_cast<IInvokeProvider*>(this);
    if (iid == kIidToggle && Has(d, kTogglePattern)) return static_cast<IToggleProvider*>(this);
    if (iid == kIidValue && Has(d, kValuePattern)) return static_cast<IValueProvider*>(this);
    if (iid == kIidRangeValue && Has(d, kRangeValuePattern)) return static_cast<IRangeValueProvider*>(this);
    if (iid == kIidSelection && Has(d, kSelectionPattern)) return static_cast<ISelectionProvider*>(this);
    if (iid == kIidSelectionItem && Has(d, kSelectionItemPattern)) return static_cast<ISelectionItemProvider*>(this);
    if (iid == kIidExpandCollapse && Has(d, kExpandCollapsePattern)) return static_cast<IExpandCollapseProvider*>(this);
    if (iid == kIidScroll && Has(d, kScrollPattern)) return static_cast<IScrollProvider*>(this);
    return nullptr;
  }
  // A disabled control is reported as such before its actions are searched. The index found holds
  // for the description just made, so it is used at once and never stored. No matching action, or
  // a refusal by the host, gives kInvalid.
  HRESULT Run(std::initializer_list<const char*> names) {
    Description d;
    if (!Describe(d)) return kGone;
    if (!d.states.Has(State::Enabled)) return static_cast<HRESULT>(kElementNotEnabled);
    const int i = ActionNamed(d, names);
    return i >= 0 && CurrentHost()->RunAction(id_, i) ? S_OK : kInvalid;
  }
  // A node without a value answers 0 with success; only a node that is gone fails.
  template <class F> HRESULT Number(double* out, F pick) {
    if (!out) return E_POINTER;
    Description d;
    if (!Describe(d)) return kGone;
    *out = d.value ? pick(*d.value) : 0;
    return S_OK;
  }
  HRESULT Flag(BOOL* out, bool v) {
    if (!out) return E_POINTER;
    *out = v;
    return Alive() ? S_OK : kGone;
  }
  // The focused node at or below id, depth first; bounded by the tree's depth.
  NodeId FindFocused(NodeId id, int depth) const {
    Description d;
    // A node that cannot be described ends the search in its branch only; the caller's loop goes
    // on with the next sibling.
    if (depth > 64 || !CurrentHost()->Describe(id, d)) return 0;
    if (d.states.Has(State::Focused)) return id;
    for (NodeId k : CurrentHost()->Children(id))
      if (const NodeId f = FindFocused(k, depth + 1)) return f;
    return 0;
  }

  // Starts at 1, so whoever creates a provider already owns a reference and must release it or
  // pass it on.
  LONG refs_ = 1;
  // The two are equal for the form's own element, and that comparison is how the methods recognise
  // the root.
  NodeId id_, root_;
  HWND hwnd_;
};
#pragma GCC diagnostic pop

}  // namespace

// The id is not checked here: for a node that does not exist the caller still gets an object,
// whose calls then answer kGone. The caller owns the one reference, as Raise() in the adaptor
// shows by releasing it after the event.
IRawElementProviderSimple* MakeProvider(NodeId id, NodeId root, HWND hwnd) {
  return static_cast<IRawElementProviderSimple*>(new Provider(id, root, hwnd));
}

}  // namespace vcl::access::uia
