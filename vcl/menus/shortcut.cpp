// Shortcuts: the stored integer, and the text a menu shows at the right of an item.
#include <array>
#include <utility>

#include "vcl/menus.h"

namespace vcl {

namespace {

// Converts shortcuts between a key with its shift state, the stored integer and the menu text. The
// integer holds the key code in its low byte and the modifiers as flags above it. Both text
// directions rely on KeyName, so a key can be read back exactly when it can be shown.
constexpr std::array<std::pair<std::uint16_t, std::string_view>, 15> kKeyNames = {{
    {VK_BACK, "BkSp"},
    {VK_TAB, "Tab"},
    {VK_RETURN, "Enter"},
    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},
}};

// Function keys are numbered from VK_F1, so VK_F1 + 11 gives "F12". An empty result means that the
// key has no name.
std::string KeyName(std::uint16_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  if (key >= VK_F1 && key < VK_F1 + 24) return "F" + std::to_string(key - VK_F1 + 1);
  for (const auto& [k, name] : kKeyNames)
    if (k == key) return std::string(name);
  return {};
}

}  // namespace

TShortCut ShortCut(std::uint16_t Key, TShiftState Shift) {
  // A larger code would run into the modifier bits.
  if (Key > 0xFF) return scNone;
  TShortCut s = Key;
  if (Shift & ssShift) s |= scShift;
  if (Shift & ssCtrl) s |= scCtrl;
  if (Shift & ssAlt) s |= scAlt;
  return s;
}

std::string ShortCutToText(TShortCut s) {
  const std::string key = KeyName(static_cast<std::uint16_t>(s & 0xFF));
  if (key.empty()) return {};
  std::string out;
  if (s & scShift) out += "Shift+";
  if (s & scCtrl) out += "Ctrl+";
  if (s & scAlt) out += "Alt+";
  return out + key;
}

TShortCut TextToShortCut(std::string_view text) {
  if (text.empty()) return scNone;
  TShortCut mods = 0;
  for (;;) {
    const std::size_t plus = text.find('+');
    // A plus at the very end is no separator. "Ctrl++" leaves "+" as the key, which no name
    // matches, so the result is scNone.
    if (plus == std::string_view::npos || plus + 1 == text.size()) break;
    const std::string_view part = text.substr(0, plus);
    if (SameText(part, "Shift")) mods |= scShift;
    else if (SameText(part, "Ctrl")) mods |= scCtrl;
    else if (SameText(part, "Alt")) mods |= scAlt;
    else return scNone;
    text.remove_prefix(plus + 1);
  }
  // The text is never empty here, so codes without a name cannot match. Modifiers may come in any
  // order: "Ctrl+Shift+S" is shown again as "Shift+Ctrl+S".
  for (unsigned k = 1; k <= 0xFF; ++k)
    if (SameText(KeyName(static_cast<std::uint16_t>(k)), text)) return static_cast<TShortCut>(mods | k);
  return scNone;
}

}  // namespace vcl
