// Extended combo boxes: items with images and indents.
#include <algorithm>

#include "vcl/access/description.h"
#include "vcl/comctrls.h"
#include "vcl/gfx/font.h"
#include "vcl/imglist.h"

namespace vcl {

// ---- TComboExItem ---------------------------------------------------------------------------

TCollection* TComboExItem::Making(TCollection* c) {
  if (auto* box = c ? dynamic_cast<TCustomComboBoxEx*>(c->Owner()) : nullptr) box->FMakingItem = true;
  return c;
}

TComboExItem::TComboExItem(TCollection* Collection) : TCollectionItem(Making(Collection)) {
  if (auto* box = Collection ? dynamic_cast<TCustomComboBoxEx*>(Collection->Owner()) : nullptr) box->FMakingItem = false;
  Changed(false);
}

void TComboExItem::SetCaption(const std::string& v) { FCaption = v; Changed(false); }
void TComboExItem::SetImageIndex(int v) { FImageIndex = v; Changed(false); }
void TComboExItem::SetSelectedImageIndex(int v) { FSelectedImageIndex = v; Changed(false); }
void TComboExItem::SetOverlayImageIndex(int v) { FOverlayImageIndex = v; Changed(false); }
void TComboExItem::SetIndent(int v) { FIndent = v; Changed(false); }

void TComboExItem::Assign(const TPersistent* Source) {
  const auto* o = dynamic_cast<const TComboExItem*>(Source);
  if (!o) {
    TCollectionItem::Assign(Source);
    return;
  }
  FCaption = o->FCaption;
  FImageIndex = o->FImageIndex;
  FSelectedImageIndex = o->FSelectedImageIndex;
  FOverlayImageIndex = o->FOverlayImageIndex;
  FIndent = o->FIndent;
  Changed(false);
}

// ---- TCustomComboBoxEx ----------------------------------------------------------------------

TCustomComboBoxEx::TCustomComboBoxEx(TComponent* AOwner) : TCustomComboBox(AOwner), FItemsEx(this) {
  FItemsEx.OnUpdate = [this](TCollectionItem* item) { ItemsExChanged(item); };
}

TCustomComboBoxEx::~TCustomComboBoxEx() {
  FItemsEx.OnUpdate = nullptr;
  Unwatch(&FImages);
}

void TCustomComboBoxEx::SetStyle(TComboBoxExStyle v) {
  if (v > csExDropDownList) return;
  FStyleEx = v;
  TCustomComboBox::SetStyle(v == csExDropDown ? csDropDown : v == csExSimple ? csSimple : csDropDownList);
}

void TCustomComboBoxEx::SetImages(TComponent* v) {
  SetWatched(&FImages, v);
  Invalidate();
}

// The box's items follow the captions. An item made at the end is added, a changed caption
// is put in its place (the last item is looked at first, as a new item's properties are
// set right after it is made), anything else makes the list again, keeping the chosen item
// where it still exists.
void TCustomComboBoxEx::ItemsExChanged(TCollectionItem* item) {
  if (FMakingItem) return;  // the item reports itself again once made
  TStrings& items = *Items();
  const int n = FItemsEx.Count();
  if (item && item->Collection() == &FItemsEx && n > 0) {
    const int index = FItemsEx.Items(n - 1) == item ? n - 1 : item->Index();
    const auto* it = static_cast<const TComboExItem*>(item);
    if (n == items.Count() + 1 && index == n - 1) {
      items.Add(it->Caption());
      return;
    }
    if (n == items.Count()) {
      if (items.Get(index) != it->Caption()) items.Put(index, it->Caption());
      Invalidate();
      return;
    }
  }
  const int chosen = ItemIndex();
  items.BeginUpdate();
  items.Clear();
  for (int i = 0; i < n; ++i) items.Add(FItemsEx.Items(i)->Caption());
  items.EndUpdate();
  if (chosen >= 0 && chosen < items.Count()) SetItemIndex(chosen);
  Invalidate();
}

// The indent, the image (the selected one for a highlighted or chosen item, when it has one),
// its overlay, then the caption.
bool TCustomComboBoxEx::CustomDrawItem(TCanvas& c, int Index, const TRect& r, TOwnerDrawState State) {
  if (Index < 0 || Index >= FItemsEx.Count()) return false;
  const TComboExItem& item = *FItemsEx.Items(Index);
  c.FillRect(r);
  int x = r.Left + 2 + IndentOf(item);
  if (const auto* images = dynamic_cast<const TCustomImageList*>(FImages)) {
    const bool sel = (State & odSelected) && item.SelectedImageIndex() >= 0;
    const int y = r.Top + (static_cast<int>(r.Height()) - images->Height()) / 2;
    images->Draw(c, x, y, sel ? item.SelectedImageIndex() : item.ImageIndex(), Enabled());
    if (item.OverlayImageIndex() >= 0) images->Draw(c, x, y, item.OverlayImageIndex(), Enabled());
    x += images->Width() + 4;
  }
  c.Brush()->SetStyle(bsClear);
  const int th = EffectiveFont().Handle()->lineHeight();
  c.TextRect(r, x, r.Top + std::max(0, (static_cast<int>(r.Height()) - th) / 2), item.Caption());
  c.Brush()->SetStyle(bsSolid);
  return true;
}

int TCustomComboBoxEx::EditRoom() const {
  const auto* images = dynamic_cast<const TCustomImageList*>(FImages);
  if (!images || !HasEditPart()) return 0;
  if (FStyleExFlags & csExNoEditImage) return 0;
  const bool chosen = ItemIndex() >= 0 && ItemIndex() < FItemsEx.Count();
  if (!chosen && (FStyleExFlags & csExNoEditImageIndent)) return 0;
  return images->Width() + 4;
}

void TCustomComboBoxEx::PaintEditRoom(TCanvas& c, const TRect& r) {
  const auto* images = dynamic_cast<const TCustomImageList*>(FImages);
  if (!images || ItemIndex() < 0 || ItemIndex() >= FItemsEx.Count()) return;
  const TComboExItem& item = *FItemsEx.Items(ItemIndex());
  const int y = r.Top + (static_cast<int>(r.Height()) - images->Height()) / 2;
  images->Draw(c, r.Left + 2, y, item.ImageIndex(), Enabled());
  if (item.OverlayImageIndex() >= 0) images->Draw(c, r.Left + 2, y, item.OverlayImageIndex(), Enabled());
}

void TCustomComboBoxEx::CheckCaches(std::vector<std::string>& out) const {
  TCustomComboBox::CheckCaches(out);
  const TStrings& items = *Items();
  bool same = items.Count() == FItemsEx.Count();
  for (int i = 0; same && i < items.Count(); ++i) same = items.Get(i) == FItemsEx.Items(i)->Caption();
  if (!same) out.push_back(Name() + ": the box's items differ from the captions of ItemsEx");
}

// The combo box's description, and the chosen item's place among the items as its value.
void TCustomComboBoxEx::DescribeAccessible(access::Description& d) const {
  TCustomComboBox::DescribeAccessible(d);
  if (FItemsEx.Count() == 0) return;
  auto* self = const_cast<TCustomComboBoxEx*>(this);
  d.value = access::Value{0, static_cast<double>(FItemsEx.Count() - 1), static_cast<double>(ItemIndex()), 1,
                          [self](double v) { self->SetItemIndex(static_cast<int>(v)); }};
}

}  // namespace vcl
