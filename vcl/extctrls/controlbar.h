#pragma once
// TControlBar: a bar of bands, one for each child control, each with a grip that drags it
// along its row and between rows. Included from vcl/extctrls.h.
#include <cstdint>
#include <memory>
#include <vector>

// The bevels of panels; vcl/extctrls.h includes this header at its end.
#include "vcl/extctrls.h"

namespace vcl {

enum TBevelKind : std::uint8_t { bkNone, bkTile, bkSoft, bkFlat };
enum TBevelEdge : std::uint8_t { beLeft, beTop, beRight, beBottom };
using TBevelEdges = std::uint8_t;  // bit k: TBevelEdge k
enum TBandDrawingStyle : std::uint8_t { dsNormal, dsGradient };

// Every visible child sits in a band: a raised frame with a grip at its left, the child
// inside it. Bands lie in rows RowSize high (a taller child makes its row taller), in each
// row by their Left, never overlapping: a band that would overlap the one before it moves
// right. A child's row is the one its Top falls in. Pressing on a band's grip (or its frame)
// and dragging moves the band along its row, into another row, or below the last one into a
// row of its own; empty rows close up. With AutoSize the bar is as high as its rows. The
// Picture, when set, is tiled behind the bands; with dsGradient the background runs from the
// window colour at the top to the bar's colour at the bottom.
class TControlBar : public TCustomControl {
  VCL_CLASS(TControlBar)
 public:
  explicit TControlBar(TComponent* AOwner);
  ~TControlBar() override;

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  bool AutoDrag() const { return FAutoDrag; }
  void SetAutoDrag(bool v) { FAutoDrag = v; }
  int RowSize() const { return FRowSize; }
  void SetRowSize(int v);
  bool RowSnap() const { return FRowSnap; }
  void SetRowSnap(bool v) { FRowSnap = v; }
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel v);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel v);
  TBevelKind BevelKind() const { return FBevelKind; }
  void SetBevelKind(TBevelKind v);
  TBevelEdges BevelEdges() const { return FBevelEdges; }
  void SetBevelEdges(TBevelEdges v);
  TBandDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TBandDrawingStyle v) { FDrawingStyle = v; Invalidate(); }
  TPicture* Picture() { return FPicture.get(); }

  // The bands as laid out from scratch from the children's places: each child's bounds.
  struct Band {
    TControl* control;
    TRect bounds;  // the child's
    int row;
    friend bool operator==(const Band&, const Band&) = default;
  };
  std::vector<Band> ComputeBands(int* height = nullptr) const;
  // Puts every child in its band; what the bar does after any change of its children.
  void ArrangeBands();
  int RowCount() const { return FRows; }
  // The band of a child (grip and frame included); empty when it has none.
  TRect BandRect(const TControl* c) const;
  TRect AlignRect() const override;

  TNotifyEvent OnBandMove;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Loaded() override;
  void CheckCaches(std::vector<std::string>& out) const override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;
  void Resize() override;
  void ControlChanged(TControl* c) override;

 private:
  int EdgeWidth() const;  // of the bevels, on each edge that has them
  TControl* BandAt(int X, int Y) const;
  void PaintBand(TCanvas& c, const TRect& band);
  std::unique_ptr<TPicture> FPicture;
  TControl* FDragging = nullptr;
  int FDragDX = 0, FDragDY = 0;  // from the band's top-left corner to the pointer
  int FRowSize = 26, FRows = 0;
  TBevelEdges FBevelEdges = 0x0F;
  TPanelBevel FBevelInner = bvRaised, FBevelOuter = bvLowered;
  TBevelKind FBevelKind = bkTile;
  TBandDrawingStyle FDrawingStyle = dsNormal;
  bool FAutoSize = false, FAutoDrag = true, FRowSnap = true, FArranging = false;
};

}  // namespace vcl
