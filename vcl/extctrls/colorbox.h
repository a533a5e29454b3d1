#pragma once
// A combo box of colours, each drawn as a swatch beside its name. Included by vcl/extctrls.h.
//   TCustomColorBox, TColorBox  (extctrls/colorbox.cpp)
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/stdctrls.h"

namespace vcl {

// Which colours the list holds: bits of TColorBoxStyle.
enum TColorBoxStyleFlag : std::uint8_t {
  cbStandardColors = 1u << 0,  // the sixteen colours of the basic palette
  cbExtendedColors = 1u << 1,  // money green, sky blue, cream, medium grey
  cbSystemColors = 1u << 2,    // the named system colours, resolved when drawn
  cbIncludeNone = 1u << 3,     // clNone, drawn in NoneColorColor
  cbIncludeDefault = 1u << 4,  // clDefault, drawn in DefaultColorColor
  cbCustomColor = 1u << 5,     // a first item "Custom..." that holds a colour not in the list
  cbPrettyNames = 1u << 6,     // "Money Green" instead of "clMoneyGreen"
  cbCustomColors = 1u << 7,    // OnGetColors adds the program's own colours
};
using TColorBoxStyle = std::uint8_t;
inline constexpr TColorBoxStyle kDefaultColorBoxStyle = cbStandardColors | cbExtendedColors | cbSystemColors;

class TCustomColorBox;
// The program's own colours: the handler adds (name, colour) pairs.
using TGetColorsEvent = TEvent<TCustomColorBox*, std::vector<std::pair<std::string, TColor>>&>;

// The colours of Style in a drop-down list, chosen by the mouse, the arrow keys or typing a
// name's first letters. Selected is the chosen colour; a colour set that the list lacks is
// held by the "Custom..." item with cbCustomColor, else it selects no item.
class TCustomColorBox : public TCustomComboBox {
  VCL_CLASS(TCustomColorBox)
 public:
  explicit TCustomColorBox(TComponent* AOwner);
  TColorBoxStyle Style() const { return FStyle; }
  void SetStyle(TColorBoxStyle v);
  TColor Selected() const;
  void SetSelected(TColor v);
  TColor DefaultColorColor() const { return FDefaultColorColor; }
  void SetDefaultColorColor(TColor v);
  TColor NoneColorColor() const { return FNoneColorColor; }
  void SetNoneColorColor(TColor v);
  // The colours of the items, in order, and their names.
  int ColorCount() const { return static_cast<int>(FColors.size()); }
  TColor Colors(int Index) const;
  std::string ColorNames(int Index) const;
  TGetColorsEvent OnGetColors;

  bool CustomDrawItem(TCanvas& c, int Index, const TRect& r, TOwnerDrawState State) override;
  void Loaded() override;
  void DescribeAccessible(access::Description& d) const override;
  // One colour is kept per item: checked against the style's list made afresh.
  void CheckCaches(std::vector<std::string>& out) const override;

 private:
  std::vector<std::pair<std::string, TColor>> StyleList(TColor custom) const;
  void PopulateList();
  std::vector<TColor> FColors;  // one per item
  TColor FSelected = clBlack;
  TColor FDefaultColorColor = clBlack;
  TColor FNoneColorColor = clBlack;
  TColorBoxStyle FStyle = kDefaultColorBoxStyle;
};

class TColorBox : public TCustomColorBox {
  VCL_CLASS(TColorBox)
 public:
  explicit TColorBox(TComponent* AOwner) : TCustomColorBox(AOwner) {}
};

}  // namespace vcl
