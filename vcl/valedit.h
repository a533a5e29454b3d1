#pragma once
// The value list editor unit: one file a class under vcl/valedit/.
//   TValueListEditor  a two-column grid over "key=value" lines
#include <cstdint>
#include <memory>
#include <string>

#include "vcl/grids.h"

namespace vcl {

enum TDisplayOption : std::uint8_t { doColumnTitles, doAutoColResize, doKeyColFixed };
using TDisplayOptions = std::uint32_t;  // bit k: TDisplayOption k
constexpr TDisplayOptions kDefaultDisplayOptions = (1u << doColumnTitles) | (1u << doAutoColResize) | (1u << doKeyColFixed);
enum TKeyOption : std::uint8_t { keyEdit, keyAdd, keyDelete, keyUnique };
using TKeyOptions = std::uint32_t;  // bit k: TKeyOption k

// Keys in the first column, values in the second, a row a line of Strings (the text before
// the first '=' is the key). With doColumnTitles the first row holds TitleCaptions; with
// doAutoColResize the value column fills the width the key column leaves; with doKeyColFixed
// the key column looks fixed and only values become current. Values are edited in place
// (keys too with keyEdit); keyAdd lets Insert add a line, keyDelete lets Ctrl+Delete remove one.
class TValueListEditor : public TCustomGrid {
  VCL_CLASS(TValueListEditor)
 public:
  explicit TValueListEditor(TComponent* AOwner);
  ~TValueListEditor() override;
  TStrings* Strings() { return FStrings.get(); }
  void SetStrings(const TStrings* v) { FStrings->Assign(v); }
  TStrings* TitleCaptions() { return FTitleCaptions.get(); }
  TDisplayOptions DisplayOptions() const { return FDisplayOptions; }
  void SetDisplayOptions(TDisplayOptions v);
  TKeyOptions KeyOptions() const { return FKeyOptions; }
  void SetKeyOptions(TKeyOptions v) { FKeyOptions = v & 0xF; }
  int DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(int v) { FDropDownRows = v; }
  using TCustomGrid::DefaultDrawing;
  using TCustomGrid::SetDefaultDrawing;

  // The key and value of a row of the grid (the title row has none).
  std::string Keys(int ARow) const;
  std::string Values(const std::string& Key) const;
  void SetValues(const std::string& Key, const std::string& Value);
  int RowOfLine(int line) const { return line + TitleRows(); }

  TNotifyEvent OnStringsChange, OnStringsChanging;

  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void Loaded() override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  bool CanEditCell(int ACol, int ARow) const override;
  bool CanSelectCell(int ACol, int ARow) const override;
  void SizesChanged() override;
  void DrawCell(TCanvas& c, int ACol, int ARow, const TRect& rect, TGridDrawState state) override;

 private:
  int TitleRows() const { return (FDisplayOptions >> doColumnTitles) & 1; }
  void StringsChanged();
  std::unique_ptr<TStringList> FStrings, FTitleCaptions;
  TDisplayOptions FDisplayOptions = kDefaultDisplayOptions;
  TKeyOptions FKeyOptions = 0;
  int FDropDownRows = 8;
  bool FResizing = false;
};

}  // namespace vcl
