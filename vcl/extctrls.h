#pragma once
// Panels, shapes and images.
//   TCustomPanel, TPanel  a windowed container with bevels, border and caption
//   TShape                a rectangle, ellipse or rounded shape drawn with a pen and brush
//   TImage                a picture drawn on the parent, stretched or centred
//   TBevel                a box, frame or line in the lowered or raised look  (extctrls/bevel.cpp)
//   TPaintBox             a surface its OnPaint handler draws on             (extctrls/paintbox.cpp)
//   TSplitter             a bar dragged to resize the control it follows     (extctrls/splitter.cpp)
//   TCustomRadioGroup, TRadioGroup  a group box of radio buttons, one per item (extctrls/radiogroup.cpp)
//   TTimer                OnTimer every Interval milliseconds (extctrls/timer.h)
//   TNotebook, TPage      a stack of pages of which one shows           (extctrls/notebook.h)
//   TControlBar           bands of child controls, dragged by their grips (extctrls/controlbar.h)
//   TLabeledEdit, TButtonedEdit  an edit with its label, an edit with image buttons (extctrls/edits.h)
//   TColorBox             a combo box of colour swatches                  (extctrls/colorbox.h)
//   TLinkLabel            a label whose caption holds links               (extctrls/linklabel.h)
#include "vcl/controls.h"
#include "vcl/extctrls/timer.h"
#include "vcl/stdctrls.h"

namespace vcl {

enum TPanelBevel : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
using TBevelWidth = int;

// A panel: bevels, a border, a centred caption, button-face colour. It repaints its whole
// face and reports OnResize after every size change, except while it is being loaded.
class TCustomPanel : public TCustomControl {
  VCL_CLASS(TCustomPanel)
 public:
  explicit TCustomPanel(TComponent* AOwner);

  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel v);
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel v);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int v);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool v) { FFullRepaint = v; }
  bool Locked() const { return FLocked; }
  void SetLocked(bool v) { FLocked = v; }

  TRect AlignRect() const override;
  // A single border lies outside the client area: a sunken edge, or one black line
  // without the 3-D look.
  gfx::Rect ClientArea() const override;
  void PaintNonClient(gfx::Painter& p) override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void Resize() override;
  void ColorChanged() override;

 private:
  TPanelBevel FBevelOuter = bvRaised;
  TPanelBevel FBevelInner = bvNone;
  TAlignment FAlignment = taCenter;
  TBorderStyle FBorderStyle = bsNone;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  bool FFullRepaint = true;
  bool FLocked = false;
};

class TPanel : public TCustomPanel {
  VCL_CLASS(TPanel)
 public:
  explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

enum TShapeType : std::uint8_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
  VCL_CLASS(TShape)
 public:
  explicit TShape(TComponent* AOwner);
  TPen* Pen() { return &FPen; }
  TBrush* Brush() { return &FBrush; }
  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType v);
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  void StyleChanged(TObject*) { Invalidate(); }
  TPen FPen;
  TBrush FBrush;
  TShapeType FShape = stRectangle;
};

// Shows its picture at the picture's own size from its top-left corner (or centred, with
// Center), clipped to its bounds; AutoSize gives it the picture's size.
class TImage : public TGraphicControl {
  VCL_CLASS(TImage)
 public:
  explicit TImage(TComponent* AOwner);
  TPicture* Picture() { return &FPicture; }
  const TPicture* Picture() const { return &FPicture; }
  void SetPicture(const TPicture* p) { FPicture.Assign(p); }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool v) { FStretch = v; Invalidate(); }
  bool Center() const { return FCenter; }
  void SetCenter(bool v) { FCenter = v; Invalidate(); }
  // Scaled to fit the image keeping its proportions: always with Stretch, otherwise only a
  // picture larger than the image (never enlarged).
  bool Proportional() const { return FProportional; }
  void SetProportional(bool v) { FProportional = v; Invalidate(); }
  // Where the picture is drawn, in client coordinates: its own size at the top left, the whole
  // image with Stretch, scaled to fit with Proportional, centred with Center.
  TRect DestRect() const;
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v) { FTransparent = v; Invalidate(); }
  // With AutoSize on and a picture in it, the image keeps the picture's size whoever sets it.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  void PictureChanged(TObject*);
  TPicture FPicture;
  bool FAutoSize = false;
  bool FStretch = false;
  bool FCenter = false;
  bool FProportional = false;
  bool FTransparent = false;
};

// ---- Bevels ----------------------------------------------------------------------------------
enum TBevelShape : std::uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle : std::uint8_t { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
  VCL_CLASS(TBevel)
 public:
  explicit TBevel(TComponent* AOwner);
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape v);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle v);
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

// ---- Paint boxes -----------------------------------------------------------------------------
// Draws nothing itself: its OnPaint handler draws on Canvas() (valid while it runs).
class TPaintBox : public TGraphicControl {
  VCL_CLASS(TPaintBox)
 public:
  explicit TPaintBox(TComponent* AOwner);
  TNotifyEvent OnPaint;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
};

// ---- Splitters -------------------------------------------------------------------------------
enum TResizeStyle : std::uint8_t { rsNone, rsLine, rsUpdate, rsPattern };
// Asked before a resize: the size the control would take, which the handler may change, and
// whether to go on.
using TCanResizeEvent = TEvent<TObject*, int&, bool&>;

// A bar aligned to a side of its parent (alLeft by default) that resizes the control aligned
// before it on that side when dragged: that control keeps at least MinSize (or, with
// AutoSnap, snaps shut below it), and the space left for the client-aligned controls keeps
// MinSize too. OnMoved follows a drag that changed the size.
// Every style but rsNone resizes while the bar is dragged; Escape is not seen (the bar takes
// no focus).
class TSplitter : public TGraphicControl {
  VCL_CLASS(TSplitter)
 public:
  explicit TSplitter(TComponent* AOwner);
  int MinSize() const { return FMinSize; }
  void SetMinSize(int v) { FMinSize = v < 0 ? 0 : v; }
  TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle v) { FResizeStyle = v; }
  bool AutoSnap() const { return FAutoSnap; }
  void SetAutoSnap(bool v) { FAutoSnap = v; }
  bool Beveled() const { return FBeveled; }
  void SetBeveled(bool v);
  TNotifyEvent OnMoved;
  TCanResizeEvent OnCanResize;
  // The control the bar resizes: the nearest one aligned to the same side whose edge meets it.
  TControl* ResizeControl() const;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // Its value is the resized control's size; setting it resizes as a drag there would.
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  bool Horizontal() const { return Align() == alTop || Align() == alBottom; }
  int SizeOf(const TControl* c) const { return Horizontal() ? c->Height() : c->Width(); }
  // The largest size the resized control can take: what leaves MinSize to the rest.
  long long MaxSize() const;
  void ResizeTo(long long size);
  TControl* FControl = nullptr;  // being resized, during a drag
  int FDownPos = 0, FStartSize = 0;
  int FMinSize = 30;
  TResizeStyle FResizeStyle = rsPattern;
  bool FAutoSnap = true;
  bool FBeveled = false;
  bool FMoved = false;
};

// ---- Radio groups ----------------------------------------------------------------------------
// A group box with one radio button per line of Items (for the first 1024 lines), in
// Columns columns; ItemIndex is the checked one (-1: none). A click on a button, or an arrow key among them, sets ItemIndex
// and runs OnClick.
class TCustomRadioGroup : public TCustomGroupBox {
  VCL_CLASS(TCustomRadioGroup)
 public:
  explicit TCustomRadioGroup(TComponent* AOwner);
  ~TCustomRadioGroup() override;
  TStrings* Items() { return &FItems; }
  const TStrings* Items() const { return &FItems; }
  void SetItems(const TStrings* v) { FItems.Assign(v); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int v);
  int Columns() const { return FColumns; }
  void SetColumns(int v);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v) { FWordWrap = v; }
  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TRadioButton* Buttons(int i) const { return FButtons.at(static_cast<std::size_t>(i)); }
  void Loaded() override;
  // The buttons follow the group's Enabled.
  void SetEnabled(bool v) override;

 protected:
  void Resize() override;
  void FontChanged() override;

 private:
  void ItemsChanged(TObject*);
  void UpdateButtons();
  void ArrangeButtons();
  void ButtonClicked(TObject* sender);
  TStringList FItems;
  std::vector<TRadioButton*> FButtons;  // owned by the group, children of it
  int FItemIndex = -1;
  int FColumns = 1;
  bool FWordWrap = false;
  bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
  VCL_CLASS(TRadioGroup)
 public:
  explicit TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
};

}  // namespace vcl
#include "vcl/extctrls/notebook.h"
#include "vcl/extctrls/controlbar.h"

// The notification-area icon.
#include "vcl/extctrls/trayicon.h"

// Labeled and buttoned edits.
#include "vcl/extctrls/edits.h"
// The colour box.
#include "vcl/extctrls/colorbox.h"
// The link label.
#include "vcl/extctrls/linklabel.h"
