/*
 * Declares by hand the binary contract between the adaptor and UI Automation: abstract COM
 * interfaces, their ids, and the numbers that travel in calls and events. A client reaches a
 * pattern in two steps. It names a pattern number to GetPatternProvider, then queries the object
 * it gets for the matching interface id, and from there calls the virtual methods directly. The
 * system fixes the method order, the signatures and the values, so a change here compiles but
 * breaks callers in other processes.
 */
#pragma once
// The UI Automation provider interfaces of the control patterns, and the numbers (control
// types, events) the system's headers of this compiler leave out. The element interfaces
// (IRawElementProviderSimple, Fragment, FragmentRoot) come from <uiautomationcore.h>.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <ole2.h>
#include <uiautomationcore.h>

namespace vcl::access::uia {

// Clients pass these ids to QueryInterface, and Provider::Pattern compares against them. One
// differing digit makes the pattern silently unavailable, since the query then ends in
// E_NOINTERFACE.
constexpr IID kIidInvoke = {0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};
constexpr IID kIidToggle = {0x56d00bd0, 0xc4f4, 0x433c, {0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e, 0x08, 0x92}};
constexpr IID kIidValue = {0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
constexpr IID kIidRangeValue = {0x36dc7aef, 0x33e6, 0x4691, {0xaf, 0xe1, 0x2b, 0xe7, 0x27, 0x4b, 0x3d, 0x33}};
constexpr IID kIidSelection = {0xfb8b03af, 0x3bdf, 0x48d4, {0xbd, 0x36, 0x1a, 0x65, 0x79, 0x3b, 0xe1, 0x68}};
constexpr IID kIidSelectionItem = {0x2acad808, 0xb2d4, 0x452d, {0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2}};
constexpr IID kIidExpandCollapse = {0xd847d3a5, 0xcab0, 0x4a98, {0x8c, 0x32, 0xec, 0xb4, 0x5c, 0x59, 0xad, 0x24}};
constexpr IID kIidScroll = {0xb38b8077, 0x1fc3, 0x42a5, {0x8c, 0xae, 0xd4, 0x0c, 0x22, 0x15, 0x05, 0x5a}};

// COM interfaces are released through Release, never deleted through a base pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
struct IInvokeProvider : IUnknown {
  // In this and the interfaces below, the order of declaration is the order of the vtable the
  // caller indexes into. Adding, removing or swapping a method shifts those after it, and calls
  // land in the wrong function.
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
struct IToggleProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ToggleState(int* state) = 0;  // 0 off, 1 on, 2 indeterminate
};
struct IValueProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
  // The caller owns the string returned and frees it with SysFreeString, so an implementation
  // hands out a fresh allocation each time.
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
};
struct IRangeValueProvider : IUnknown {
  // Shares its method names with IValueProvider. A class that implements both tells SetValue and
  // get_Value apart by parameter type, while get_IsReadOnly has one signature and a single
  // override fills both vtables.
  virtual HRESULT STDMETHODCALLTYPE SetValue(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Maximum(double* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Minimum(double* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LargeChange(double* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SmallChange(double* v) = 0;
};
struct ISelectionProvider : IUnknown {
  // The array and the element references in it pass to the caller, who destroys the array.
  virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** items) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* v) = 0;
};
struct ISelectionItemProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** v) = 0;
};
struct IExpandCollapseProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Expand() = 0;
  virtual HRESULT STDMETHODCALLTYPE Collapse() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(int* state) = 0;  // 0 collapsed, 1 expanded, 3 leaf
};
// Amounts: 0 a page back, 1 a step back, 2 none, 3 a page on, 4 a step on. Percents: -1 none.
struct IScrollProvider : IUnknown {
  // One call covers both directions, so an axis that should stay put is passed 2, not 0, which
  // would move it a page back.
  virtual HRESULT STDMETHODCALLTYPE Scroll(int horizontal, int vertical) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetScrollPercent(double horizontal, double vertical) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontalScrollPercent(double* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticalScrollPercent(double* v) = 0;
  // View sizes are percentages of the whole content, not pixels; 100 means that everything in that
  // direction is in view.
  virtual HRESULT STDMETHODCALLTYPE get_HorizontalViewSize(double* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticalViewSize(double* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HorizontallyScrollable(BOOL* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VerticallyScrollable(BOOL* v) = 0;
};
#pragma GCC diagnostic pop

// What <uiautomationcoreapi.h> would give (it does not compile as C++ with this compiler).
constexpr LONG kRootObjectId = -25;   // WM_GETOBJECT's object for UI Automation
// It is followed by the parts that tell the node apart within its window. Here these are the two
// 32-bit halves of the node's id, low half first, in GetRuntimeId as well as in the structure
// events.
constexpr int kAppendRuntimeId = 3;   // a runtime id's first part: "append to the window's"
// Unsigned because these values have the top bit set and do not fit a signed 32-bit HRESULT. Code
// that returns them casts them, which makes them negative and so failures to FAILED().
constexpr unsigned long kElementNotEnabled = 0x80040200, kElementNotAvailable = 0x80040201,
                        kInvalidOperation = 0x80131509;
// Pattern numbers.
constexpr int kInvokePattern = 10000, kSelectionPattern = 10001, kValuePattern = 10002, kRangeValuePattern = 10003,
              kScrollPattern = 10004, kExpandCollapsePattern = 10005, kSelectionItemPattern = 10010, kTogglePattern = 10015;
// Property numbers.
constexpr int kBoundingRectangleProperty = 30001, kControlTypeProperty = 30003, kNameProperty = 30005,
              kAcceleratorKeyProperty = 30006, kAccessKeyProperty = 30007, kHasKeyboardFocusProperty = 30008,
              kIsKeyboardFocusableProperty = 30009, kIsEnabledProperty = 30010, kAutomationIdProperty = 30011,
              kClassNameProperty = 30012, kHelpTextProperty = 30013, kLabeledByProperty = 30018,
              kIsOffscreenProperty = 30022, kOrientationProperty = 30023, kFrameworkIdProperty = 30024,
              kValueValueProperty = 30045, kRangeValueValueProperty = 30047, kExpandCollapseStateProperty = 30070,
              kSelectionItemIsSelectedProperty = 30079, kToggleStateProperty = 30086;
// Event numbers.
constexpr int kStructureChangedEvent = 20002, kFocusChangedEvent = 20005, kElementSelectedEvent = 20012;
// Control types.
enum ControlType : int {
  // The enum is unscoped, so a value turns into the int a VARIANT carries without a cast. The
  // numbers have gaps, so each one is written out instead of being counted up.
  kButton = 50000, kCheckBox = 50002, kEdit = 50004, kImage = 50006, kListItem = 50007, kList = 50008, kMenu = 50009,
  kMenuBar = 50010, kMenuItem = 50011, kProgressBar = 50012, kRadioButton = 50013, kScrollBar = 50014,
  kSlider = 50015, kSpinner = 50016, kStatusBar = 50017, kTab = 50018, kTabItem = 50019, kTextControl = 50020,
  kToolBar = 50021, kTree = 50023, kTreeItem = 50024, kCustom = 50025, kGroup = 50026, kDataGrid = 50028,
  kDataItem = 50029, kWindow = 50032, kPane = 50033, kHeader = 50034, kHeaderItem = 50035, kSeparator = 50038,
};

}  // namespace vcl::access::uia
