#pragma once
// Edits of the extra controls unit. Included by vcl/extctrls.h; include that instead.
//   TBoundLabel, TCustomLabeledEdit, TLabeledEdit  an edit with a label that moves with it
//                                                  (extctrls/labelededit.cpp)
//   TEditButton, TCustomButtonedEdit, TButtonedEdit  an edit with image buttons at its ends
//                                                  (extctrls/buttonededit.cpp)
#include <cstdint>

#include "vcl/stdctrls.h"

namespace vcl {

class TCustomLabeledEdit;

// The label of a labeled edit: a sub-component the edit owns, a child of the edit's parent,
// whose FocusControl is the edit. Its entries are stored under the edit's EditLabel.
class TBoundLabel : public TCustomLabel {
  VCL_CLASS(TBoundLabel)
 public:
  explicit TBoundLabel(TCustomLabeledEdit* AEdit);
  // A change of its size (its caption or font) puts it back in its place beside the edit.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 private:
  TCustomLabeledEdit* FEdit;
};

enum TLabelPosition : std::uint8_t { lpAbove, lpBelow, lpLeft, lpRight };

// An edit with its label above it (or below, left, right) LabelSpacing pixels away: the label
// follows the edit's bounds, parent, visibility and enabled state.
class TCustomLabeledEdit : public TCustomEdit {
  VCL_CLASS(TCustomLabeledEdit)
 public:
  explicit TCustomLabeledEdit(TComponent* AOwner);
  ~TCustomLabeledEdit() override;
  TBoundLabel* EditLabel() { return FLabel; }
  const TBoundLabel* EditLabel() const { return FLabel; }
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition v);
  int LabelSpacing() const { return FLabelSpacing; }
  void SetLabelSpacing(int v);
  // Puts the label in its place for the edit's bounds.
  void PlaceLabel();

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetParent(TWinControl* AParent) override;
  void SetEnabled(bool v) override;
  void Loaded() override;

 protected:
  void VisibleChanged() override;

 private:
  TBoundLabel* FLabel = nullptr;  // owned by the edit, watched
  TLabelPosition FLabelPosition = lpAbove;
  int FLabelSpacing = 3;
  bool FPlacing = false;
};

class TLabeledEdit : public TCustomLabeledEdit {
  VCL_CLASS(TLabeledEdit)
 public:
  explicit TLabeledEdit(TComponent* AOwner) : TCustomLabeledEdit(AOwner) {}
};

// ---- Buttoned edits ---------------------------------------------------------------------------
class TCustomButtonedEdit;
class TPopupMenu;
class TEditButtonGlyph;

enum class TEditButtonSide : std::uint8_t { Left, Right };

// One of the two buttons of a buttoned edit: an image of the edit's Images (ImageIndex, and
// HotImageIndex under the pointer, PressedImageIndex while held, DisabledImageIndex when it
// or the edit is disabled; -1 falls back to ImageIndex), shown with Visible. A click runs the
// edit's OnLeftButtonClick or OnRightButtonClick, then drops DropDownMenu down under it.
class TEditButton : public TPersistent {
  VCL_CLASS(TEditButton)
 public:
  TEditButton(TCustomButtonedEdit* edit, TEditButtonSide side);
  ~TEditButton() override;
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  int HotImageIndex() const { return FHotImageIndex; }
  void SetHotImageIndex(int v);
  int PressedImageIndex() const { return FPressedImageIndex; }
  void SetPressedImageIndex(int v);
  int DisabledImageIndex() const { return FDisabledImageIndex; }
  void SetDisabledImageIndex(int v);
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  const std::string& Hint() const;
  void SetHint(const std::string& v);
  TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TPopupMenu* m);
  // The control that shows it (a child of the edit), and the width it takes: the images'
  // width plus a margin, 0 while hidden.
  TEditButtonGlyph* Glyph() const { return FGlyph; }
  int RoomWidth() const;
  TEditButtonSide Side() const { return FSide; }
  TCustomButtonedEdit* Edit() const { return FEdit; }

 private:
  void Changed();
  TCustomButtonedEdit* FEdit;
  TEditButtonGlyph* FGlyph;  // owned by the edit
  TPopupMenu* FDropDownMenu = nullptr;  // watched
  TEditButtonSide FSide;
  int FImageIndex = -1, FHotImageIndex = -1, FPressedImageIndex = -1, FDisabledImageIndex = -1;
  bool FVisible = false;
  bool FEnabled = true;
};

// The control that draws a button and takes its presses.
class TEditButtonGlyph : public TGraphicControl {
  VCL_CLASS(TEditButtonGlyph)
 public:
  TEditButtonGlyph(TComponent* AOwner, TEditButton* button);
  bool Hot() const { return FHot; }
  bool Pressed() const { return FPressed; }
  // The image index it shows now.
  int ShownIndex() const;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  void Paint() override;

 private:
  TEditButton* FButton;
  bool FHot = false;
  bool FPressed = false;
};

// An edit with a button at either end; the text area shrinks by the buttons that show.
class TCustomButtonedEdit : public TCustomEdit {
  VCL_CLASS(TCustomButtonedEdit)
 public:
  explicit TCustomButtonedEdit(TComponent* AOwner);
  ~TCustomButtonedEdit() override;
  // The image list the buttons draw from (any component; drawn when it is an image list).
  TComponent* Images() const { return FImages; }
  void SetImages(TComponent* v);
  TEditButton* LeftButton() { return &FLeft; }
  TEditButton* RightButton() { return &FRight; }
  TNotifyEvent OnLeftButtonClick;
  TNotifyEvent OnRightButtonClick;
  // Places the buttons and the text area after a change of bounds, images or buttons.
  void UpdateButtons();
  void ButtonClicked(TEditButton* b);

 protected:
  void Resize() override;

 private:
  TComponent* FImages = nullptr;  // watched
  TEditButton FLeft;
  TEditButton FRight;
};

class TButtonedEdit : public TCustomButtonedEdit {
  VCL_CLASS(TButtonedEdit)
 public:
  explicit TButtonedEdit(TComponent* AOwner) : TCustomButtonedEdit(AOwner) {}
};

}  // namespace vcl
