#pragma once
// Extended combo boxes: items with images and indents. Included by vcl/comctrls.h.
//   TComboExItem, TComboExItems, TCustomComboBoxEx, TComboBoxEx  (comctrls/comboboxex.cpp)
#include <cstdint>
#include <string>

#include "vcl/stdctrls.h"

namespace vcl {

class TCustomComboBoxEx;

// An item: its caption, the image shown beside it (SelectedImageIndex while it is the chosen
// or highlighted one, when set), an overlay image drawn over that, and an indent in steps of
// ten pixels.
class TComboExItem : public TCollectionItem {
  VCL_CLASS(TComboExItem)
 public:
  explicit TComboExItem(TCollection* Collection);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  int SelectedImageIndex() const { return FSelectedImageIndex; }
  void SetSelectedImageIndex(int v);
  int OverlayImageIndex() const { return FOverlayImageIndex; }
  void SetOverlayImageIndex(int v);
  int Indent() const { return FIndent; }
  void SetIndent(int v);
  void Assign(const TPersistent* Source) override;
  std::string DisplayName() const override { return FCaption; }

 private:
  // Tells the combo box that owns the collection that an item is being made, so that the
  // collection's report of it, sent before this class's part exists, is left for later.
  static TCollection* Making(TCollection* c);
  std::string FCaption;
  int FImageIndex = -1, FSelectedImageIndex = -1, FOverlayImageIndex = -1, FIndent = -1;
};

using TComboExItems = TCollectionOf<TComboExItem>;

enum TComboBoxExStyle : std::uint8_t { csExDropDown, csExSimple, csExDropDownList };
// Bits of TComboBoxExStyleEx: the edit image ones change the edit part; the others are kept
// and stored.
enum TComboBoxExStyleExFlag : std::uint8_t {
  csExCaseSensitive = 1u << 0, csExNoEditImage = 1u << 1, csExNoEditImageIndent = 1u << 2,
  csExNoSizeLimit = 1u << 3, csExPathWordBreak = 1u << 4,
};
using TComboBoxExStyleEx = std::uint8_t;

// A combo box whose items are ItemsEx (its Items follow their captions), each drawn with its
// image of Images and its indent, in the list and as the chosen item of csExDropDownList.
class TCustomComboBoxEx : public TCustomComboBox {
  VCL_CLASS(TCustomComboBoxEx)
 public:
  explicit TCustomComboBoxEx(TComponent* AOwner);
  ~TCustomComboBoxEx() override;
  TComboExItems* ItemsEx() { return &FItemsEx; }
  TComboBoxExStyle Style() const { return FStyleEx; }
  void SetStyle(TComboBoxExStyle v);
  TComboBoxExStyleEx StyleEx() const { return FStyleExFlags; }
  void SetStyleEx(TComboBoxExStyleEx v) {
    FStyleExFlags = v;
    Invalidate();
  }
  TComponent* Images() const { return FImages; }
  void SetImages(TComponent* v);
  // Where item Index's image starts in a rectangle whose left is 0 (its indent).
  static int IndentOf(const TComboExItem& item) { return item.Indent() > 0 ? std::min(item.Indent(), 1000) * 10 : 0; }

  bool CustomDrawItem(TCanvas& c, int Index, const TRect& r, TOwnerDrawState State) override;
  // The edit part of csExDropDown and csExSimple shows the chosen item's image before the
  // text (room is kept for it with no item chosen), unless StyleEx says csExNoEditImage
  // (csExNoEditImageIndent: no room either).
  int EditRoom() const override;
  void PaintEditRoom(TCanvas& c, const TRect& r) override;
  void DescribeAccessible(access::Description& d) const override;
  // The box's items are kept in step with ItemsEx: compared with the captions afresh.
  void CheckCaches(std::vector<std::string>& out) const override;

 private:
  friend class TComboExItem;
  void ItemsExChanged(TCollectionItem*);
  bool FMakingItem = false;
  TComboExItems FItemsEx;
  TComponent* FImages = nullptr;  // watched
  TComboBoxExStyle FStyleEx = csExDropDown;
  TComboBoxExStyleEx FStyleExFlags = 0;
};

class TComboBoxEx : public TCustomComboBoxEx {
  VCL_CLASS(TComboBoxEx)
 public:
  explicit TComboBoxEx(TComponent* AOwner) : TCustomComboBoxEx(AOwner) {}
};

}  // namespace vcl
