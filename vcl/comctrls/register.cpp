// The classes of this unit's folder in the registry, in the order descriptions write their
// properties, with the stored defaults the writer compares with.
#include "vcl/comctrls.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

namespace {

// These lists tie an enumeration's values to the names in descriptions by position alone: entry n
// is the text for value n, so tpTop, first here, stands for 0. Keep each list in its enumeration's
// order and extend both together; a swapped pair would still compile but would name the wrong
// value. The lists are built during static initialization, so RegisterComCtrlsUnit must not run
// from another file's static initializer, where they may not exist yet.
const std::vector<std::string> kTabPosition = {"tpTop", "tpBottom", "tpLeft", "tpRight"};
const std::vector<std::string> kTabStyle = {"tsTabs", "tsButtons", "tsFlatButtons"};
const std::vector<std::string> kPanelStyle = {"psText", "psOwnerDraw"};
// pbLowered, entry 1, is the default a panel's Bevel is registered with, so the first name,
// pbNone, does get written. The pb prefix is shared with kProgressOrientation, whose entries are
// counted separately.
const std::vector<std::string> kPanelBevel = {"pbNone", "pbLowered", "pbRaised"};
const std::vector<std::string> kProgressOrientation = {"pbHorizontal", "pbVertical"};
const std::vector<std::string> kTrackOrientation = {"trHorizontal", "trVertical"};
const std::vector<std::string> kTickMark = {"tmBottomRight", "tmTopLeft", "tmBoth"};
const std::vector<std::string> kTickStyle = {"tsNone", "tsAuto", "tsManual"};
const std::vector<std::string> kAlignButton = {"udLeft", "udRight"};
// The up-down's defaults are the second names of its two lists, udRight and udVertical, so it is a
// horizontal one that a description has to mention.
const std::vector<std::string> kUDOrientation = {"udHorizontal", "udVertical"};
const std::vector<std::string> kToolButtonStyle = {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider",
                                                     "tbsTextButton"};
// Used for a set, not a single value: entry n names bit n of the mask. Left and top together are 1
// + 2 = 3, and all four edges make 15.
const std::vector<std::string> kEdgeBorders = {"ebLeft", "ebTop", "ebRight", "ebBottom"};

// The return turns the image list into a plain TComponent*. Taking TCustomTabControl lets one
// function serve the tab control and the page control alike.
TComponent* TabImages(const TCustomTabControl& t) { return t.Images(); }

// What the tab control and the page control share, from Align to the events; `between` adds
// the entries that stand between TabHeight and TabPosition (TabIndex and TabOrder, or TabOrder).
template <class B, class F> void TabEntries(B& b, F between) {
  // Each call appends one entry, and the order of calls is the order of writing. With hands the
  // builder to a function that adds its own entries at that point. StoredIf qualifies the entry
  // just before it, so OwnFont belongs to Font and OwnShowHint to ShowHint; an entry slipped in
  // between would take over the condition. A Reserved entry has a name but no getter or setter, so
  // no value passes through it; when such a property is implemented, replace the entry where it
  // stands to keep the order.
  b.Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Reserved("BiDiMode")
      .With(ConstraintsEntry)
      .Reserved("DockSite")
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("HotTrack", &TCustomTabControl::HotTrack, &TCustomTabControl::SetHotTrack, false)
      .Component("Images", &TabImages, &TCustomTabControl::SetImages)
      .Boolean("MultiLine", &TCustomTabControl::MultiLine, &TCustomTabControl::SetMultiLine, false)
      .Reserved("OwnerDraw")
      .Reserved("ParentBiDiMode")
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Reserved("RaggedRight")
      .Reserved("ScrollOpposite")
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Enum("Style", &TCustomTabControl::Style, &TCustomTabControl::SetStyle, kTabStyle, tsTabs)
      .Integer("TabHeight", &TCustomTabControl::TabHeight, &TCustomTabControl::SetTabHeight, 0);
  // The chain stops here so that the caller can add entries in the middle. This works because the
  // builder is passed by reference: what between adds goes into the same b that the next statement
  // carries on with.
  between(b);
  // The last argument is the value that goes without saying: a control with TabStop true or
  // TabWidth 0 is written without that property. The constructor must therefore leave the same
  // values, or a control read back would differ from the one written.
  b.Enum("TabPosition", &TCustomTabControl::TabPosition, &TCustomTabControl::SetTabPosition, kTabPosition, tpTop)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Integer("TabWidth", &TCustomTabControl::TabWidth, &TCustomTabControl::SetTabWidth, 0)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnChange", &TCustomTabControl::OnChange)
      .Event("OnChanging", &TCustomTabControl::OnChanging)
      .Reserved("OnContextPopup")
      .Reserved("OnDockDrop")
      .Reserved("OnDockOver")
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Reserved("OnDrawTab")
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Reserved("OnGetImageIndex")
      .Reserved("OnGetSiteInfo")
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnResize", &TControl::OnResize)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .Reserved("OnUnDock")
      .With(DesignSizeEntry);
}

// Registers the two tabbed controls and the page class. The controls get most of their entries
// from TabEntries and differ in what they pass as between. A page is not a tabbed control itself,
// so its entries are listed in full. Its PageIndex is kept out of descriptions just as its bounds
// are. TabVisible is the visibility that is stored, with true as the default, so it is a page with
// a hidden tab that mentions it.
void RegisterTabs() {
  // The lambda is needed because With passes the builder alone, while TabEntries wants a second
  // argument.
  RegisterClass<TTabControl, TControl>()
      .With(ControlEntries)
      .With([](auto& b) {
        // Tabs stands before TabIndex, so a description read in this order fills the tabs before
        // one of them is chosen. TabIndex defaults to -1, so a control showing its first tab does
        // write TabIndex 0; TabOrder works the same way, with 0 written and -1 left out.
        TabEntries(b, [](auto& m) {
          m.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
              .Strings("Tabs", &TTabControl::Tabs)
              .Integer("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex, -1);
        });
      });

  // ActivePage first: the page shown; TabIndex follows it and is not stored.
  RegisterClass<TPageControl, TControl>()
      .With(ControlEntries)
      .Component("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
      .With([](auto& b) {
        // TabIndex goes through ActivePageIndex and SetActivePageIndex, so it is a second view of
        // what ActivePage records, and storing both could let them disagree. It comes ahead of
        // TabOrder, the reverse of the tab control's order, which is why TabEntries takes this
        // part from its caller.
        TabEntries(b, [](auto& m) {
          m.Integer("TabIndex", &TPageControl::ActivePageIndex, &TPageControl::SetActivePageIndex).NotStored()
              .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1);
        });
      });

  // A page's bounds follow its page control: they are read but never written, nor is its
  // Visible, which the page control sets.
  RegisterClass<TTabSheet, TControl>()
      .Integer("Left", &TControl::Left, &TControl::SetLeft).NotStored()
      .Integer("Top", &TControl::Top, &TControl::SetTop).NotStored()
      .Integer("Width", &TControl::Width, &TControl::SetWidth).NotStored()
      .Integer("Height", &TControl::Height, &TControl::SetHeight).NotStored()
      .With(ControlEntries)
      .Reserved("BorderWidth")
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Reserved("DoubleBuffered")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("Highlighted", &TTabSheet::Highlighted, &TTabSheet::SetHighlighted, false)
      .Integer("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex, -1)
      .Reserved("ImageName")
      .With(ConstraintsEntry)
      .With(PaddingEntry)
      .Integer("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).NotStored()
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Reserved("StyleElements")
      .Boolean("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, true)
      .Reserved("Visible")
      .Reserved("ExplicitLeft")
      .Reserved("ExplicitTop")
      .Reserved("ExplicitWidth")
      .Reserved("ExplicitHeight")
      .Reserved("OnContextPopup")
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnHide", &TTabSheet::OnHide)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnResize", &TControl::OnResize)
      .Event("OnShow", &TTabSheet::OnShow)
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .With(DesignSizeEntry);
}

// Stands in for OwnFont because the bar has a second source for its font. The font is stored only
// when both flags are off. With the registered defaults, ParentFont false and UseSystemFont true,
// the result is false; clearing UseSystemFont makes it true, and setting ParentFont makes it false
// again.
bool StatusFontStored(const TStatusBar& s) { return !s.ParentFont() && !s.UseSystemFont(); }

void RegisterStatusBar() {
  // Panels are the items of the bar's Panels collection and need entries of their own. A panel is
  // a collection item, not a control, so it takes none of the control entries. Text and Width have
  // no default to compare with; for Alignment, Bevel and Style the usual case is a left-aligned,
  // lowered text panel, which adds nothing to the description.
  RegisterClass<TStatusPanel, TCollectionItem>()
      .Enum("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment, kAlignment, taLeftJustify)
      .Enum("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel, kPanelBevel, pbLowered)
      .Reserved("BiDiMode")
      .Reserved("ParentBiDiMode")
      .Enum("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle, kPanelStyle, psText)
      .String("Text", &TStatusPanel::Text, &TStatusPanel::SetText)
      .Integer("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);

  // The defaults are those of a status bar, not of a plain control: Align is compared with
  // alBottom, so a bar at the bottom writes no Align and one with alNone does. ParentColor and
  // ParentFont default to false, so a bar that takes either from its parent says so. Font goes by
  // StatusFontStored, and UseSystemFont, stored further down, is the other half of that choice.
  // Panels does not depend on SimplePanel, so switching to the simple text does not drop the
  // panels from the description.
  RegisterClass<TStatusBar, TControl>()
      .With(ControlEntries)
      .Component("Action", &TControl::Action, &TControl::SetAction)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alBottom)
      .With(AnchorsEntry)
      .Boolean("AutoHint", &TStatusBar::AutoHint, &TStatusBar::SetAutoHint, false)
      .Reserved("BiDiMode")
      .Reserved("BorderWidth")
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(StatusFontStored)
      .Collection("Panels", &TStatusBar::Panels)
      .Reserved("ParentBiDiMode")
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, false)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false)
      .String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
      .Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true)
      .Boolean("UseSystemFont", &TStatusBar::UseSystemFont, &TStatusBar::SetUseSystemFont, true)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnContextPopup")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnHint", &TStatusBar::OnHint)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Reserved("OnMouseEnter")
      .Reserved("OnMouseLeave")
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnResize", &TControl::OnResize)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .Event("OnDrawPanel", &TStatusBar::OnDrawPanel);
}

// The entries most bars share after their own, from ParentShowHint on.
template <class B> void BarTail(B& b, bool tabStop) {
  // The caller says which TabStop is usual for its control: given false, a bar with TabStop true
  // is written; given true, it is the bar with TabStop false. TToolBar and TUpDown list these
  // entries themselves because they have others inside the run, such as ShowCaptions before
  // ShowHint in the one and Thousands before Visible in the other.
  b.Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, tabStop)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true);
}

// Registers the progress bar, the track bar and the up-down. The first two end their properties
// with BarTail, called from a lambda that supplies the TabStop default, and then add their events.
void RegisterBars() {
  // Max and Min come before Position, so a description in this order gives the range before the
  // value it limits. Loading does not depend on that: SetPosition keeps the raw number while
  // Loading() is true, and Loaded() clamps it at the end. Position 300 read ahead of Max 500
  // therefore stays 300, where clamping to a range of 0 to 100 would have cut it to 100.
  RegisterClass<TProgressBar, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Reserved("BorderWidth")
      .With(ConstraintsEntry)
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
      .Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
      .Enum("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation, kProgressOrientation,
            pbHorizontal)
      .Reserved("ParentDoubleBuffered")
      .Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0)
      .Boolean("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth, false)
      .Reserved("Style")
      .Reserved("MarqueeInterval")
      .Reserved("BarColor")
      .Reserved("BackgroundColor")
      .Reserved("SmoothReverse")
      .Reserved("State")
      .Integer("Step", &TProgressBar::Step, &TProgressBar::SetStep, 10)
      .With([](auto& b) { BarTail(b, false); })
      .Reserved("OnContextPopup")
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnStartDrag", &TControl::OnStartDrag);

  // Unlike the progress bar, this control has entries for OnEnter, OnExit and the three key
  // events, and its TabStop default is true. The numeric defaults describe a range of 0 to 10 with
  // LineSize 1 and PageSize 2. A bar with Max 100, Min 0 and Position 0 writes just the Max of
  // those three. Ctl3D is subject to OwnCtl3D, while ParentCtl3D is compared with true like any
  // plain flag.
  RegisterClass<TTrackBar, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Reserved("BorderWidth")
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Reserved("DragCursor")
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Integer("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency, 1)
      .Integer("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize, 1)
      .Integer("Max", &TTrackBar::Max, &TTrackBar::SetMax, 10)
      .Integer("Min", &TTrackBar::Min, &TTrackBar::SetMin, 0)
      .Enum("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation, kTrackOrientation, trHorizontal)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Integer("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize, 2)
      .Integer("Position", &TTrackBar::Position, &TTrackBar::SetPosition, 0)
      .Integer("SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd, 0)
      .Integer("SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart, 0)
      .Boolean("SliderVisible", &TTrackBar::SliderVisible, &TTrackBar::SetSliderVisible, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Reserved("ShowSelRange")
      .Reserved("ThumbLength")
      .Enum("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks, kTickMark, tmBottomRight)
      .Enum("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle, kTickStyle, tsAuto)
      .With([](auto& b) { BarTail(b, true); })
      .Event("OnChange", &TTrackBar::OnChange)
      .Reserved("OnContextPopup")
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnStartDrag", &TControl::OnStartDrag);

  // Min comes before Max here, the other way round from the two bars above, and Position follows
  // both. Associate is a component reference, so a description names the other control rather than
  // containing it. OnClick is looked up from TUpDown, where other classes here name
  // TControl::OnClick, so an event that the up-down declares for itself is the one registered;
  // keep the qualifier when copying entries between classes.
  RegisterClass<TUpDown, TControl>()
      .With(ControlEntries)
      .Enum("AlignButton", &TUpDown::AlignButton, &TUpDown::SetAlignButton, kAlignButton, udRight)
      .With(AnchorsEntry)
      .Component("Associate", &TUpDown::Associate, &TUpDown::SetAssociate)
      .Boolean("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys, true)
      .Reserved("DoubleBuffered")
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Integer("Min", &TUpDown::Min, &TUpDown::SetMin, 0)
      .Integer("Max", &TUpDown::Max, &TUpDown::SetMax, 100)
      .Integer("Increment", &TUpDown::Increment, &TUpDown::SetIncrement, 1)
      .With(ConstraintsEntry)
      .Enum("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation, kUDOrientation, udVertical)
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Integer("Position", &TUpDown::Position, &TUpDown::SetPosition, 0)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
      .Boolean("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands, true)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Boolean("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap, false)
      .Event("OnChanging", &TUpDown::OnChanging)
      .Reserved("OnChangingEx")
      .Event("OnClick", &TUpDown::OnClick)
      .Reserved("OnContextPopup")
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp);
}

// These helpers return each list, action or menu as a plain TComponent*. Converting from a derived
// class needs that class's full definition, not just a declaration, so the headers that supply the
// definitions must stay included above. The const reference keeps a read from calling any member
// that could change the control.
TComponent* BarImages(const TToolBar& t) { return t.Images(); }
TComponent* BarDisabledImages(const TToolBar& t) { return t.DisabledImages(); }
TComponent* BarHotImages(const TToolBar& t) { return t.HotImages(); }
// Goes through TToolButton to pair with TToolButton::SetAction, while the status bar's entry uses
// TControl's Action and SetAction directly.
TComponent* ButtonAction(const TToolButton& b) { return b.Action(); }
TComponent* ButtonDropdownMenu(const TToolButton& b) { return b.DropdownMenu(); }
TComponent* ButtonMenuItem(const TToolButton& b) { return b.MenuItem(); }

// Registers the bar and then its buttons. In a button's description Action comes ahead of Caption,
// Enabled and ImageIndex, so values given for the button itself arrive after the action is named.
// Down comes before Grouped and Style, so SetDown cannot count on either being set yet while a
// description is read in this order. Whether a width is stored is left to the button's own
// WidthStored.
void RegisterToolBar() {
  // EdgeBorders is compared with a mask holding the top edge alone: ebTop is the second name in
  // kEdgeBorders, bit 1, so the default is 2. A bar with no edges has 0, which differs and so is
  // written. Buttons of 23 by 22 and Align alTop are the usual case and go unmentioned. Images,
  // DisabledImages and HotImages are separate references, each read by its own helper above.
  RegisterClass<TToolBar, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alTop)
      .With(AnchorsEntry)
      .Boolean("AutoSize", &TToolBar::AutoSize, &TToolBar::SetAutoSize, false)
      .Reserved("BorderWidth")
      .Integer("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight, 22)
      .Integer("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth, 23)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
      .StoredIf(OwnColor)
      .With(ConstraintsEntry)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .Reserved("Customizable")
      .Component("DisabledImages", &BarDisabledImages, &TToolBar::SetDisabledImages)
      .Reserved("DockSite")
      .Reserved("DoubleBuffered")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Reserved("DrawingStyle")
      .Set("EdgeBorders", &TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders, kEdgeBorders, 1u << ebTop)
      .Reserved("EdgeInner")
      .Reserved("EdgeOuter")
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Boolean("Flat", &TToolBar::Flat, &TToolBar::SetFlat, false)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Reserved("GradientEndColor")
      .Reserved("GradientStartColor")
      .Component("HotImages", &BarHotImages, &TToolBar::SetHotImages)
      .Component("Images", &BarImages, &TToolBar::SetImages)
      .Integer("Indent", &TToolBar::Indent, &TToolBar::SetIndent, 0)
      .Boolean("List", &TToolBar::List, &TToolBar::SetList, false)
      .Reserved("Menu")
      .Reserved("ParentDoubleBuffered")
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions, false)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
      .Boolean("Transparent", &TToolBar::Transparent, &TToolBar::SetTransparent, false)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Boolean("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable, true)
      .Reserved("OnAdvancedCustomDraw")
      .Reserved("OnAdvancedCustomDrawButton")
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnContextPopup")
      .Reserved("OnCustomDraw")
      .Reserved("OnCustomDrawButton")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Reserved("OnDockDrop")
      .Reserved("OnDockOver")
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Reserved("OnGetSiteInfo")
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnResize", &TControl::OnResize)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .Reserved("OnUnDock");

  // The bar places its buttons: Left and Top are written (they give the order), Width only
  // for separators and dividers, Height never.
  RegisterClass<TToolButton, TControl>()
      .Integer("Width", &TControl::Width, &TControl::SetWidth)
      .StoredIf([](const TToolButton& b) { return b.WidthStored(); })
      .Integer("Height", &TControl::Height, &TControl::SetHeight)
      .NotStored()
      .With(ControlEntries)
      .Component("Action", &ButtonAction, &TToolButton::SetAction)
      .Boolean("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp, false)
      .Boolean("AutoSize", &TToolButton::AutoSize, &TToolButton::SetAutoSize, false)
      .String("Caption", &TControl::Caption, &TControl::SetCaption)
      .Boolean("Down", &TToolButton::Down, &TToolButton::SetDown, false)
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Reserved("DragKind")
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Component("DropdownMenu", &ButtonDropdownMenu, &TToolButton::SetDropdownMenu)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Boolean("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped, false)
      .Integer("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex, -1)
      .Reserved("ImageName")
      .Boolean("Indeterminate", &TToolButton::Indeterminate, &TToolButton::SetIndeterminate, false)
      .Boolean("Marked", &TToolButton::Marked, &TToolButton::SetMarked, false)
      .Component("MenuItem", &ButtonMenuItem, &TToolButton::SetMenuItem)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap, false)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Enum("Style", &TToolButton::Style, &TToolButton::SetStyle, kToolButtonStyle, tbsButton)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnContextPopup")
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag);
}

// These serve the tree as the helpers above serve the toolbar. Images and StateImages are stored
// under separate names, so changing one entry leaves the other alone.
TComponent* TreeImages(const TTreeView& t) { return t.Images(); }
TComponent* TreeStateImages(const TTreeView& t) { return t.StateImages(); }

// Registers the node collection on its own, then the tree that nests it as Items. WriteData and
// ReadData handle the nodes as one block, so the two must agree on its layout: a change to one
// needs the matching change to the other. A tree without nodes fails the Count() > 0 test and
// writes no Data, so an empty tree read back gives ReadData nothing to do.
void RegisterTreeView() {
  // The nodes' stored form is their own binary data; no nodes, nothing written.
  RegisterClass<TTreeNodes>()
      .Binary("Data", &TTreeNodes::WriteData, &TTreeNodes::ReadData)
      .StoredIf([](const TTreeNodes& n) { return n.Count() > 0; })
      .Reserved("NodeData");

  // Items comes last, even after the events, so in a description the nodes follow the tree's other
  // properties, among them the image lists and Indent. Color defaults to clWindow and ParentColor
  // to false, so a tree with the window colour need not mention either. OnExpanding and
  // OnCollapsing are full entries, while OnExpanded and OnCollapsed are reserved names with no
  // event behind them.
  RegisterClass<TTreeView, TControl>()
      .With(ControlEntries)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, kAlign, alNone)
      .With(AnchorsEntry)
      .Reserved("AutoExpand")
      .Reserved("BevelEdges")
      .Reserved("BevelInner")
      .Reserved("BevelOuter")
      .Reserved("BevelKind")
      .Reserved("BevelWidth")
      .Reserved("BiDiMode")
      .Enum("BorderStyle", &TTreeView::BorderStyle, &TTreeView::SetBorderStyle, kBorderStyle, bsSingle)
      .Reserved("BorderWidth")
      .Reserved("ChangeDelay")
      .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
      .StoredIf(OwnColor)
      .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
      .StoredIf(OwnCtl3D)
      .With(ConstraintsEntry)
      .Reserved("DragKind")
      .Cursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
      .Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode, kDragMode, dmManual)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Nested("Font", &TControl::Font)
      .StoredIf(OwnFont)
      .Boolean("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection, true)
      .Reserved("HotTrack")
      .Component("Images", &TreeImages, &TTreeView::SetImages)
      .Integer("Indent", &TTreeView::Indent, &TTreeView::SetIndent, 19)
      .Reserved("MultiSelect")
      .Reserved("MultiSelectStyle")
      .Reserved("ParentBiDiMode")
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
      .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly, false)
      .Reserved("RightClickSelect")
      .Boolean("RowSelect", &TTreeView::RowSelect, &TTreeView::SetRowSelect, false)
      .Boolean("ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons, true)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .StoredIf(OwnShowHint)
      .Boolean("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines, true)
      .Boolean("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot, true)
      .Reserved("SortType")
      .Component("StateImages", &TreeStateImages, &TTreeView::SetStateImages)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
      .Reserved("ToolTips")
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Reserved("OnAddition")
      .Reserved("OnAdvancedCustomDraw")
      .Reserved("OnAdvancedCustomDrawItem")
      .Event("OnChange", &TTreeView::OnChange)
      .Event("OnChanging", &TTreeView::OnChanging)
      .Event("OnClick", &TControl::OnClick)
      .Reserved("OnCollapsed")
      .Event("OnCollapsing", &TTreeView::OnCollapsing)
      .Reserved("OnCompare")
      .Reserved("OnContextPopup")
      .Reserved("OnCreateNodeClass")
      .Reserved("OnCustomDraw")
      .Reserved("OnCustomDrawItem")
      .Event("OnDblClick", &TControl::OnDblClick)
      .Reserved("OnDeletion")
      .Event("OnDragDrop", &TControl::OnDragDrop)
      .Event("OnDragOver", &TControl::OnDragOver)
      .Event("OnEdited", &TTreeView::OnEdited)
      .Event("OnEditing", &TTreeView::OnEditing)
      .Reserved("OnEndDock")
      .Event("OnEndDrag", &TControl::OnEndDrag)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit)
      .Reserved("OnExpanded")
      .Event("OnExpanding", &TTreeView::OnExpanding)
      .Reserved("OnGetImageIndex")
      .Reserved("OnGetSelectedIndex")
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Reserved("OnStartDock")
      .Event("OnStartDrag", &TControl::OnStartDrag)
      .Nested("Items", &TTreeView::Items);
}

}  // namespace

// These declarations must stay outside the unnamed namespace. Inside it they would name new
// functions private to this file, and the calls below would find no definition.
void RegisterDateTimeClasses();  // register_datetime.cpp
void RegisterListViewClasses();  // register_listview.cpp

// The way in for the whole folder, and the one function defined here that other files can call.
// Run it before reading or writing descriptions that hold these controls, and after static
// initialization, when the name lists above are built.
void RegisterComCtrlsUnit() {
  RegisterDateTimeClasses();
  RegisterListViewClasses();
  // The functions from here on are private to this file, so a new one must be added to these calls
  // or its classes stay unregistered. They register separate classes and pass nothing to one
  // another.
  RegisterTreeView();
  RegisterToolBar();
  RegisterTabs();
  RegisterStatusBar();
  RegisterBars();
}

}  // namespace vcl
