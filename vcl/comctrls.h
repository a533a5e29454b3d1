#pragma once
// The common controls: page controls, status bars, tool bars, progress and track bars, up-down
// buttons. One file a class under vcl/comctrls/.
//   TCustomTabControl  a row (or rows) of tabs above a page area; the tab strip, its keys and mouse
//   TTabControl        tabs from a list of strings over one area the program fills itself
//   TPageControl       tabs that show one of its TTabSheet children at a time
//   TTabSheet          a page of a page control
//   TStatusPanel(s)    the panels of a status bar (a collection)
//   TStatusBar         a bar of panels at the bottom of a form, with a size grip
//   TToolBar           a bar of tool buttons laid out in a row (or wrapped rows)
//   TToolButton        a button, check button, drop-down button, separator or divider of a tool bar
//   TProgressBar       a bar that fills as a position goes from Min to Max
//   TTrackBar          a thumb that slides along a channel with tick marks
//   TUpDown            two arrow buttons that step a position, and the control they are bound to
//   THeaderControl     header buttons that resize by dragging (vcl/comctrls/listview.h)
//   TListView          items as icons, a list or a report with columns (vcl/comctrls/listview.h)
//   TComboBoxEx        a combo box of items with images and indents (comctrls/comboboxex.h)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/controls.h"
#include "vcl/controls/autorepeat.h"
#include "vcl/extctrls.h"
#include "vcl/imglist.h"

namespace vcl {

// A reference to a component that is kept but not used yet (image lists, menus): held by name
// and looked up in the holder's owner when asked for, so that a component freed meanwhile is
// never reached through it.
class TComponentRef {
 public:
  TComponent* Get(const TComponent* holder) const;
  void Set(TComponent* c) { FName = c ? c->Name() : std::string(); }

 private:
  std::string FName;
};

enum TTabPosition : std::uint8_t { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle : std::uint8_t { tsTabs, tsButtons, tsFlatButtons };
// AllowChange starts true; a handler that sets it false keeps the current tab.
using TTabChangingEvent = TEvent<TObject*, bool&>;

// The tab strip: tabs of their captions' width (or TabWidth) and TabHeight, in one row that
// is cut at the control's edge or, with MultiLine, in rows, the selected tab's row next to the
// page area. Pages fill DisplayRect. A click on a tab, the arrow keys while the control has the
// focus, and Ctrl+Tab / Ctrl+Shift+Tab anywhere inside it change the tab, after OnChanging.
class TCustomTabControl : public TCustomControl {
  VCL_CLASS(TCustomTabControl)
 public:
  explicit TCustomTabControl(TComponent* AOwner);
  ~TCustomTabControl() override;

  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition v);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool v);
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int v);
  int TabHeight() const { return FTabHeight; }
  void SetTabHeight(int v);
  TTabStyle Style() const { return FStyle; }
  void SetStyle(TTabStyle v);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool v) { FHotTrack = v; }
  // A tab whose image index is one of the list's shows that image before its caption, and is
  // wider by it; an image taller than the caption makes the rows taller.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* v);

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

  // The area the pages take, in client coordinates.
  TRect DisplayRect() const;
  TRect AlignRect() const override { return DisplayRect(); }
  // Tab i's rectangle (an index among the shown tabs), empty when it is cut off.
  TRect TabRect(int i) const;
  int IndexOfTabAt(int X, int Y) const;  // -1: none
  int RowCount() const;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  bool DialogKeyFromFocus(std::uint16_t Key, TShiftState Shift) override;
  bool TakesFocusOnClick() const override { return true; }
  void FocusChanged() override { Invalidate(); }
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;

  // One row: the tabs' rectangles and rows, as laid out from scratch for a width.
  struct Layout {
    std::vector<TRect> rects;  // per shown tab
    int rows = 1;
    int rowHeight = 0;         // one row of tabs, without the two pixels of the selected tab
    friend bool operator==(const Layout&, const Layout&) = default;
  };
  Layout ComputeLayout() const;

 protected:
  // The shown tabs: how many, their captions, the selected one (-1 none).
  virtual int TabCount() const = 0;
  virtual std::string TabCaption(int i) const = 0;
  virtual int SelectedTab() const = 0;
  virtual void SelectTab(int i) = 0;  // OnChanging has allowed it
  // The image of shown tab i in Images; -1 none. A tab control's tab shows the image of its index.
  virtual int TabImageIndex(int i) const { return i; }
  // The user's change to tab i: asks OnChanging, selects, reports OnChange. False when refused.
  bool ChangeTabTo(int i);
  virtual bool CanChange();
  virtual void Change();
  // The tabs or their sizes changed: laid out again, repainted.
  void TabsChanged();
  // After the tabs were laid out anew (the display rectangle may have moved).
  virtual void TabsLaidOut() {}
  void Paint() override;
  void Resize() override;
  void FontChanged() override;

 private:
  const Layout& Tabs() const;
  int TabExtent(int i) const;  // along the strip
  void PaintTab(TCanvas& c, TRect r, int tab, bool selected);
  void PaintTabFace(TCanvas& c, const TRect& text, int tab, bool selected);
  void PaintPageFrame(TCanvas& c);
  bool HasImage(int tab) const;
  mutable Layout FLayout;
  mutable bool FLayoutValid = false;
  TCustomImageList* FImages = nullptr;  // watched
  int FTabWidth = 0;
  int FTabHeight = 0;
  TTabPosition FTabPosition = tpTop;
  TTabStyle FStyle = tsTabs;
  bool FMultiLine = false;
  bool FHotTrack = false;
};

// Tabs from a list of strings; the area below them is the program's (its own children).
class TTabControl : public TCustomTabControl {
  VCL_CLASS(TTabControl)
 public:
  explicit TTabControl(TComponent* AOwner);
  ~TTabControl() override;
  TStrings* Tabs() { return FTabs.get(); }
  int TabIndex() const { return FTabIndex; }
  void SetTabIndex(int v);  // -1: none; out of range: kept and shown as none
  void Loaded() override;

 protected:
  int TabCount() const override { return FTabs->Count(); }
  std::string TabCaption(int i) const override { return FTabs->Get(i); }
  int SelectedTab() const override { return FTabIndex >= 0 && FTabIndex < FTabs->Count() ? FTabIndex : -1; }
  void SelectTab(int i) override { SetTabIndex(i); }

 private:
  std::unique_ptr<TStringList> FTabs;
  int FTabIndex = -1;
};

class TPageControl;

// A page of a page control: shown while it is the active page, its tab shown while TabVisible.
class TTabSheet : public TCustomControl {
  VCL_CLASS(TTabSheet)
 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;
  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* v);
  void SetParent(TWinControl* AParent) override;
  // The place among the page control's pages (tab visible or not); -1 without one.
  int PageIndex() const;
  void SetPageIndex(int v);
  // The place among the visible tabs; -1 when its tab is hidden.
  int TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool v);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool v) { FHighlighted = v; }
  TNotifyEvent OnShow, OnHide;

 protected:
  void TextChanged() override;
  void VisibleChanged() override;

 private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  int FImageIndex = -1;
  bool FTabVisible = true;
  bool FHighlighted = false;
};

// Tabs for its TTabSheet children, in their order; only ActivePage is visible, so only its
// controls show and take the focus.
class TPageControl : public TCustomTabControl {
  VCL_CLASS(TPageControl)
 public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;
  int PageCount() const { return static_cast<int>(FPages.size()); }
  TTabSheet* Pages(int Index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int v);
  // The next visible tab's page after cur (before it, backwards), wrapping; null when none.
  TTabSheet* FindNextPage(TTabSheet* cur, bool forward, bool checkTabVisible) const;
  void SelectNextPage(bool forward);
  void Loaded() override;
  void CheckCaches(std::vector<std::string>& out) const override;

 protected:
  int TabCount() const override;
  std::string TabCaption(int i) const override;
  int SelectedTab() const override;
  void SelectTab(int i) override;
  int TabImageIndex(int i) const override;
  void TabsLaidOut() override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void MovePage(TTabSheet* page, int index);
  TTabSheet* ShownPage(int tab) const;  // the page of visible tab i
  void ShowActivePage();
  void PlacePages();
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};

// ---- Status bars ------------------------------------------------------------------------------
enum TStatusPanelStyle : std::uint8_t { psText, psOwnerDraw };
enum TStatusPanelBevel : std::uint8_t { pbNone, pbLowered, pbRaised };

class TStatusPanel : public TCollectionItem {
  VCL_CLASS(TStatusPanel)
 public:
  explicit TStatusPanel(TCollection* Collection);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { FAlignment = v; Changed(false); }
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel v) { FBevel = v; Changed(false); }
  TStatusPanelStyle Style() const { return FStyle; }
  void SetStyle(TStatusPanelStyle v) { FStyle = v; Changed(false); }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& v) { FText = v; Changed(false); }
  int Width() const { return FWidth; }
  void SetWidth(int v) { FWidth = v; Changed(false); }
  void Assign(const TPersistent* Source) override;

 private:
  std::string FText;
  int FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  TStatusPanelBevel FBevel = pbLowered;
  TStatusPanelStyle FStyle = psText;
};

class TStatusBar;
using TDrawPanelEvent = TEvent<TStatusBar*, TStatusPanel*, const TRect&>;

// Panels from the left, each its Width wide, the last one to the right edge; or, with
// SimplePanel, one panel of SimpleText. A size grip in the bottom-right corner with SizeGrip.
class TStatusBar : public TCustomControl {
  VCL_CLASS(TStatusBar)
 public:
  explicit TStatusBar(TComponent* AOwner);
  ~TStatusBar() override;
  TCollectionOf<TStatusPanel>* Panels() { return FPanels.get(); }
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool v);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& v);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool v);
  bool AutoHint() const { return FAutoHint; }
  void SetAutoHint(bool v) { FAutoHint = v; }
  bool UseSystemFont() const { return FUseSystemFont; }
  void SetUseSystemFont(bool v) { FUseSystemFont = v; }
  // What an application's hint shows with AutoHint: the simple text, or the first panel's.
  void ShowHintText(const std::string& hint);
  // Panel i's rectangle in client coordinates (bevel included).
  TRect PanelRect(int i) const;
  TDrawPanelEvent OnDrawPanel;
  void DescribeAccessible(access::Description& d) const override;
  TNotifyEvent OnHint;

 protected:
  void Paint() override;
  void Resize() override { Invalidate(); TCustomControl::Resize(); }
  bool GripShown() const;

 private:
  void PaintPanel(TCanvas& c, const TRect& r, const std::string& text, TAlignment a, TStatusPanelBevel b);
  void PaintText(TCanvas& c, const TRect& r, const std::string& text, TAlignment a, TStatusPanelBevel b);
  std::unique_ptr<TCollectionOf<TStatusPanel>> FPanels;
  std::string FSimpleText;
  bool FSimplePanel = false;
  bool FSizeGrip = true;
  bool FAutoHint = false;
  bool FUseSystemFont = true;
};

// ---- Tool bars --------------------------------------------------------------------------------
// tbsTextButton: a button that shows its caption whatever ShowCaptions says.
enum TToolButtonStyle : std::uint8_t { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider, tbsTextButton };
enum TEdgeBorder : std::uint8_t { ebLeft, ebTop, ebRight, ebBottom };
using TEdgeBorders = std::uint8_t;  // bit k: TEdgeBorder k

class TToolBar;

// A button of a tool bar, placed by it. A check button stays down when clicked (a group of
// adjacent Grouped check buttons keeps one down, or none with AllowAllUp); a drop-down button
// has an arrow part beside its face; separators and dividers are gaps, a divider with a line.
// Flat buttons show their edge only while the pointer is over them (hot) or they are down.
class TToolButton : public TGraphicControl {
  VCL_CLASS(TToolButton)
 public:
  explicit TToolButton(TComponent* AOwner);
  ~TToolButton() override;
  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle v);
  bool Down() const { return FDown; }
  void SetDown(bool v);
  bool Grouped() const { return FGrouped; }
  void SetGrouped(bool v) { FGrouped = v; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool v) { FAllowAllUp = v; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v) {
    if (v == FImageIndex) return;
    FImageIndex = v;
    Invalidate();
  }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool v);
  bool Indeterminate() const { return FIndeterminate; }
  void SetIndeterminate(bool v) { FIndeterminate = v; Invalidate(); }
  bool Marked() const { return FMarked; }
  void SetMarked(bool v) { FMarked = v; Invalidate(); }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  // Kept as references until menus and actions exist.
  TComponent* DropdownMenu() const { return FDropdownMenu.Get(this); }
  void SetDropdownMenu(TComponent* v) { FDropdownMenu.Set(v); }
  TComponent* MenuItem() const { return FMenuItem.Get(this); }
  void SetMenuItem(TComponent* v) { FMenuItem.Set(v); }
  // With an Action the button also takes its image index, and a check button its Checked.
  void ActionChanged() override;
  bool PropertyFollowsAction(std::string_view name) const override;
  TToolBar* ToolBar() const;
  void SetParent(TWinControl* AParent) override;
  bool Hot() const { return FHot; }
  bool Pressed() const { return FPress.Pressed(); }
  // Called when the arrow part of a drop-down button is pressed (menus come later).
  TNotifyEvent OnDropDown;

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Click() override;
  void DescribeAccessible(access::Description& d) const override;
  // Whether a description writes Width: separators and dividers keep their own.
  bool WidthStored() const { return FStyle == tbsSeparator || FStyle == tbsDivider; }

 protected:
  void Paint() override;
  void TextChanged() override;
  void VisibleChanged() override;

 private:
  friend class TToolBar;
  void PaintFace(TCanvas& c, const TRect& r, bool down, bool pressed);
  void PaintImageAndCaption(TCanvas& c, const TToolBar& bar, const TRect& face, int push);
  TComponentRef FDropdownMenu, FMenuItem;
  TButtonPress FPress;
  int FImageIndex = -1;
  TToolButtonStyle FStyle = tbsButton;
  bool FDown = false;
  bool FGrouped = false;
  bool FAllowAllUp = false;
  bool FWrap = false;
  bool FIndeterminate = false;
  bool FMarked = false;
  bool FAutoSize = false;
  bool FHot = false;
  bool FArrowPressed = false;
  bool FPlacing = false;  // the tool bar is placing it
};

// A bar of tool buttons at the top of its parent: in a row from Indent, ButtonWidth by
// ButtonHeight each (wider with ShowCaptions when the caption needs it, a drop-down button
// with its arrow, a separator its own Width), broken into rows where a button has Wrap or,
// with Wrapable, where the next one would pass the right edge.
class TToolBar : public TCustomControl {
  VCL_CLASS(TToolBar)
 public:
  explicit TToolBar(TComponent* AOwner);
  ~TToolBar() override;
  int ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int v);
  int ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int v);
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool v);
  bool List() const { return FList; }
  void SetList(bool v);
  bool Wrapable() const { return FWrapable; }
  void SetWrapable(bool v);
  int Indent() const { return FIndent; }
  void SetIndent(int v);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
  void SetEdgeBorders(TEdgeBorders v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v) { FTransparent = v; Invalidate(); }
  // The buttons' images by their ImageIndex: from HotImages for the hot button, from
  // DisabledImages for disabled ones (else Images greyed), from Images otherwise. Buttons are
  // at least as large as an image of Images and their edges; with ShowCaptions the caption
  // goes below the image, or with List beside it.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* v);
  TCustomImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TCustomImageList* v);
  TCustomImageList* HotImages() const { return FHotImages; }
  void SetHotImages(TCustomImageList* v);
  // The size every button gets (separators keep their width; captions may widen a button).
  int EffectiveButtonWidth() const;
  int EffectiveButtonHeight() const;

  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TToolButton* Buttons(int Index) const;
  int RowCount() const { return FRows; }
  // Places every button; what the bar does after any change that moves them.
  void ArrangeButtons();
  void Loaded() override;
  // A bar's caption follows its name while the two are the same.
  void SetName(const std::string& NewName) override;
  TRect AlignRect() const override;
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void Resize() override;
  void FontChanged() override;

 private:
  friend class TToolButton;
  void InsertButton(TToolButton* b);
  void RemoveButton(TToolButton* b);
  int ButtonExtent(const TToolButton* b) const;
  // The buttons' places as laid out from scratch: one rectangle a button, and the rows.
  std::vector<TRect> ComputePlaces(int* rows) const;
  // Makes the other buttons of b's group go up.
  void GroupDown(TToolButton* b);
  std::vector<TToolButton*> FButtons;
  TCustomImageList *FImages = nullptr, *FDisabledImages = nullptr, *FHotImages = nullptr;  // watched
  int FButtonWidth = 23, FButtonHeight = 22, FIndent = 0, FRows = 1;
  TEdgeBorders FEdgeBorders = 1u << ebTop;
  bool FFlat = false, FShowCaptions = false, FList = false, FWrapable = true, FAutoSize = false;
  bool FTransparent = false;
  bool FArranging = false;
};

// ---- Progress and track bars --------------------------------------------------------------------
enum TProgressBarOrientation : std::uint8_t { pbHorizontal, pbVertical };
enum TTrackBarOrientation : std::uint8_t { trHorizontal, trVertical };
enum TTickMark : std::uint8_t { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle : std::uint8_t { tsNone, tsAuto, tsManual };

// A sunken trough that fills from the left (or the bottom) with blocks of the highlight colour,
// or one solid bar with Smooth, as Position goes from Min to Max. Position stays within them.
class TProgressBar : public TCustomControl {
  VCL_CLASS(TProgressBar)
 public:
  explicit TProgressBar(TComponent* AOwner);
  int Min() const { return FMin; }
  void SetMin(int v);
  int Max() const { return FMax; }
  void SetMax(int v);
  int Position() const { return FPosition; }
  void SetPosition(int v);
  int Step() const { return FStep; }
  void SetStep(int v) { FStep = v; }
  void StepIt() { SetPosition(WrapAdd(FPosition, FStep)); }
  void StepBy(int delta) { SetPosition(WrapAdd(FPosition, delta)); }
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool v);
  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation v);
  // How many pixels of the inside are filled.
  int FilledExtent() const;
  void DescribeAccessible(access::Description& d) const override;
  void Loaded() override;

 protected:
  void Paint() override;

 private:
  int Clamped(int v) const;
  int FMin = 0, FMax = 100, FPosition = 0, FStep = 10;
  TProgressBarOrientation FOrientation = pbHorizontal;
  bool FSmooth = false;
};

// A thumb on a sunken channel, ticks beside it. Arrows move by LineSize, Page Up/Down by
// PageSize, Home/End to Min/Max; the mouse drags the thumb or pages towards the pointer.
class TTrackBar : public TCustomControl {
  VCL_CLASS(TTrackBar)
 public:
  explicit TTrackBar(TComponent* AOwner);
  TTrackBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation v);
  int Min() const { return FMin; }
  void SetMin(int v);
  int Max() const { return FMax; }
  void SetMax(int v);
  int Position() const { return FPosition; }
  void SetPosition(int v);
  int Frequency() const { return FFrequency; }
  void SetFrequency(int v);
  int LineSize() const { return FLineSize; }
  void SetLineSize(int v) { FLineSize = v; }
  int PageSize() const { return FPageSize; }
  void SetPageSize(int v) { FPageSize = v; }
  int SelStart() const { return FSelStart; }
  void SetSelStart(int v);
  int SelEnd() const { return FSelEnd; }
  void SetSelEnd(int v);
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark v);
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle v);
  bool SliderVisible() const { return FSliderVisible; }
  void SetSliderVisible(bool v);
  bool ThumbTracking() const { return true; }
  TNotifyEvent OnChange;

  // The thumb's rectangle and the channel's, in client coordinates.
  TRect ThumbRect() const;
  TRect ChannelRect() const;
  // The position at a point along the channel.
  int PositionAt(int X, int Y) const;
  void DescribeAccessible(access::Description& d) const override;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void FocusChanged() override { Invalidate(); }
  bool TakesFocusOnClick() const override { return true; }
  void Loaded() override;

 protected:
  void Paint() override;

 private:
  int Clamped(int v) const;
  void MoveTo(int v);  // a change by the user: OnChange when it moved
  long long Span() const;  // pixels the thumb's centre travels
  int FMin = 0, FMax = 10, FPosition = 0, FFrequency = 1, FLineSize = 1, FPageSize = 2;
  int FSelStart = 0, FSelEnd = 0;
  int FDragOffset = 0;
  TTrackBarOrientation FOrientation = trHorizontal;
  TTickMark FTickMarks = tmBottomRight;
  TTickStyle FTickStyle = tsAuto;
  bool FSliderVisible = true;
  bool FDragging = false;
};

// ---- Up-down buttons ----------------------------------------------------------------------------
enum TUDAlignButton : std::uint8_t { udLeft, udRight };
enum TUDOrientation : std::uint8_t { udHorizontal, udVertical };
enum TUDBtnType : std::uint8_t { btNext, btPrev };
using TUDClickEvent = TEvent<TObject*, TUDBtnType>;
using TUDChangingEvent = TEvent<TObject*, bool&>;

// Two arrow buttons that step Position by Increment between Min and Max (round with Wrap).
// Bound to an Associate, it sits at that control's right (or left) edge and writes the
// position into its caption. ArrowKeys is kept for the edit controls to come, whose Up and
// Down keys will step it. A button held repeats its step while the pointer stays over it.
class TUpDown : public TCustomControl {
  VCL_CLASS(TUpDown)
 public:
  explicit TUpDown(TComponent* AOwner);
  ~TUpDown() override;
  TWinControl* Associate() const { return FAssociate; }
  void SetAssociate(TWinControl* v);
  TUDAlignButton AlignButton() const { return FAlignButton; }
  void SetAlignButton(TUDAlignButton v);
  bool ArrowKeys() const { return FArrowKeys; }
  void SetArrowKeys(bool v) { FArrowKeys = v; }
  int Min() const { return FMin; }
  void SetMin(int v);
  int Max() const { return FMax; }
  void SetMax(int v);
  int Position() const { return FPosition; }
  void SetPosition(int v);
  int Increment() const { return FIncrement; }
  void SetIncrement(int v) { FIncrement = v; }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool v) { FWrap = v; }
  bool Thousands() const { return FThousands; }
  void SetThousands(bool v);
  TUDOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TUDOrientation v);
  TUDClickEvent OnClick;
  TUDChangingEvent OnChanging;

  // A step as a press of one button gives it: OnChanging, the new position, OnClick.
  void Step(TUDBtnType which);
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Loaded() override;
  // The button under a point (-1 none): 0 the up (right) one, 1 the down (left) one.
  int ButtonAt(int X, int Y) const;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  void Attach();       // moves beside the associate and shows the position in it
  void UpdateText();
  int FMin = 0, FMax = 100, FPosition = 0, FIncrement = 1;
  int FHeld = -1;      // the button held down
  int FOver = -1;      // the button under the pointer while one is held
  TAutoRepeat FRepeat{kSpinRepeat};
  TWinControl* FAssociate = nullptr;  // watched
  TUDAlignButton FAlignButton = udRight;
  TUDOrientation FOrientation = udVertical;
  bool FArrowKeys = true;
  bool FWrap = false;
  bool FThousands = true;
};

}  // namespace vcl
#include "vcl/comctrls/treeview.h"
#include "vcl/comctrls/datetimepicker.h"
#include "vcl/comctrls/listview.h"
// Extended combo boxes.
#include "vcl/comctrls/comboboxex.h"
