// The colour dialog component: its custom colours as stored, and Execute.
#include <charconv>
#include <memory>

#include "vcl/base/text.h"
#include "vcl/dialogs.h"

namespace vcl {

namespace {
// Execute turns the stored custom colour lines into 16 values, runs the form modally on them, and
// after OK takes over the colour and writes back the slots that differ. SlotOf reads a line and
// LineOf writes one, so CustomColorValues and StoreCustom depend on the two agreeing on the
// format.
constexpr TColor kUnset = static_cast<TColor>(0xFFFFFFFFu);  // how a custom colour nobody set is stored

// "ColorA=..." to "ColorP=...": the slot (0 to 15) and the value, or -1.
int SlotOf(const std::string& line, TColor& value) {
  // Eight characters is the shortest full line: "ColorA=" and one digit.
  if (line.size() < 8 || !base::sameText(line.substr(0, 5), "Color") || line[6] != '=') return -1;
  // Clearing bit 0x20 makes a letter upper case: 'c' becomes 'C', which is slot 2.
  const char letter = static_cast<char>(line[5] & ~0x20);
  if (letter < 'A' || letter > 'P') return -1;
  std::uint32_t v = 0;
  const char* b = line.data() + 7;
  const char* e = line.data() + line.size();
  auto [end, ec] = std::from_chars(b, e, v, 16);
  if (ec != std::errc() || end != e) return -1;
  value = static_cast<TColor>(v);
  return letter - 'A';
}

std::string LineOf(int slot, TColor c) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "Color%c=%06X", 'A' + slot, static_cast<unsigned>(c));
  return buf;
}
}  // namespace

std::array<TColor, 16> TColorDialog::CustomColorValues() const {
  std::array<TColor, 16> out;
  out.fill(clWhite);
  for (int i = 0; i < FCustomColors.Count(); ++i) {
    TColor v = clWhite;
    const int slot = SlotOf(FCustomColors[i], v);
    // An unset slot reads as white, so unless the user changes it StoreCustom sees no difference
    // and its FFFFFFFF line stays.
    if (slot >= 0) out[static_cast<std::size_t>(slot)] = v == kUnset ? clWhite : v;
  }
  return out;
}

void TColorDialog::StoreCustom(const std::array<TColor, 16>& before, const std::array<TColor, 16>& after) {
  for (int slot = 0; slot < 16; ++slot) {
    if (before[static_cast<std::size_t>(slot)] == after[static_cast<std::size_t>(slot)]) continue;
    const std::string line = LineOf(slot, after[static_cast<std::size_t>(slot)]);
    bool put = false;
    for (int i = 0; i < FCustomColors.Count() && !put; ++i) {
      TColor v;
      if (SlotOf(FCustomColors[i], v) == slot) {
        FCustomColors.Put(i, line);
        put = true;
      }
    }
    if (!put) FCustomColors.Add(line);
  }
}

bool TColorDialog::Execute() {
  OnShow(this);
  // OnShow has run by now, so what its handler sets in the colour, the options or the custom lines
  // reaches the form.
  const std::array<TColor, 16> custom = CustomColorValues();
  std::unique_ptr<TColorDialogForm> f(new TColorDialogForm(Application, FColor, custom, FOptions));
  FForm = f.get();
  const bool ok = f->ShowModal() == mrOk;
  FForm = nullptr;
  if (ok) {
    FColor = f->Chosen();
    StoreCustom(custom, f->Custom());
  }
  // The form is destroyed before OnClose runs, and Form() is already null for its handler.
  f.reset();
  OnClose(this);
  return ok;
}

}  // namespace vcl
