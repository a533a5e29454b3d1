#pragma once
// Panels, shapes and images.
//   TCustomPanel, TPanel  a windowed container with bevels, border and caption
//   TShape                a rectangle, ellipse or rounded shape drawn with a pen and brush
//   TImage                a picture drawn on the parent, stretched or centred
#include "vcl/controls.h"

namespace vcl {

enum TPanelBevel : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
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

}  // namespace vcl
