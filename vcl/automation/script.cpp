/*
 * Plays a text script against a form: Parse turns each line into a checked Step, and Run carries
 * the steps out in order. Syntax and range errors surface while parsing, before any event is sent;
 * errors that depend on the form, such as a caption not found, surface in Run with the step's
 * line. Pointer and key steps become backend events handed to Application, and the message queue
 * is settled after each event so that the next one meets the finished state. One Pointer and one
 * Keyboard serve a whole run, so the position and the held modifiers carry over between steps.
 */
#include "vcl/automation/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "vcl/automation/input.h"
#include "vcl/clipbrd.h"
#include "vcl/base/files.h"
#include "vcl/base/text.h"
#include "vcl/controls/accel.h"
#include "vcl/automation/dump.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/gfx/codecs.h"
#include "vcl/gfx/font.h"

namespace vcl::script {

// Keeps the line and the bare message beside the combined what() text, so that a caller can put a
// file name in front instead of "script". The message may quote script text, so it is escaped in
// both places.
ScriptError::ScriptError(int line, const std::string& what)
    : std::runtime_error("script:" + std::to_string(line) + ": " + base::escaped(what)),
      FLine(line),
      FWhat(base::escaped(what)) {}

namespace {

// Lets the program settle after a step: every pending message, paints included, then its
// idle work until the idle handler is done, so that what a step starts shows before the next.
void Settle() {
  // The loop ends when HandleMessage returns false. The count only bounds a program whose handlers
  // keep making new work.
  for (long guard = 0; guard < 100000000L; ++guard)
    if (!Application->HandleMessage(false)) break;
}

// The quoted flag keeps "5" apart from 5: numbers and mouse buttons must be bare words, while
// captions and typed text must be in quotes.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line at blanks; "..." is one token, with "" standing for a quote inside.
std::vector<Token> Tokenize(std::string_view s, int line) {
  std::vector<Token> out;
  std::size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < s.size()) {
    if (blank(s[i])) {
      ++i;
      continue;
    }
    Token t;
    if (s[i] == '"') {
      t.quoted = true;
      ++i;
      for (;;) {
        // Parse cuts the text into lines first, so a quoted text cannot run over a line end.
        if (i >= s.size()) throw ScriptError(line, "unterminated quote");
        if (s[i] == '"') {
          // A doubled quote must be looked for before the closing one: "say ""hi""" gives say
          // "hi". An empty pair of quotes gives an empty token, which a bare word can never be.
          if (i + 1 < s.size() && s[i + 1] == '"') {
            t.text += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        t.text += s[i++];
      }
      if (i < s.size() && !blank(s[i])) throw ScriptError(line, "text right after a closing quote");
    } else {
      while (i < s.size() && !blank(s[i])) {
        if (s[i] == '"') throw ScriptError(line, "quote inside a word");
        t.text += s[i++];
      }
    }
    out.push_back(std::move(t));
  }
  return out;
}

// The whole token must be a number, so "12px" is refused. Both limits are inclusive and must fit
// an int, as the result is cast to one.
int Number(const Token& t, int line, const char* what, long long lo, long long hi) {
  long long v = 0;
  const char* b = t.text.data();
  const char* e = b + t.text.size();
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+5" reads as
  // 5.
  if (!t.quoted && !t.text.empty() && *b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, v);
  // A number too long for long long still has all its digits consumed, so it passes this test and
  // gets the range message below rather than "not a whole number".
  if (t.quoted || t.text.empty() || ec == std::errc::invalid_argument || p != e)
    throw ScriptError(line, std::string(what) + " \"" + t.text + "\" is not a whole number");
  if (ec == std::errc::result_out_of_range || v < lo || v > hi)
    throw ScriptError(line, std::string(what) + " " + t.text + " is out of range (" + std::to_string(lo) + " to " +
                                std::to_string(hi) + ")");
  return static_cast<int>(v);
}

TMouseButton ButtonName(const Token& t, int line) {
  if (!t.quoted) {
    if (t.text == "left") return mbLeft;
    if (t.text == "right") return mbRight;
    if (t.text == "middle") return mbMiddle;
  }
  throw ScriptError(line, "unknown mouse button \"" + t.text + "\" (left, right or middle)");
}

struct Syntax {
  const char* name;
  StepKind kind;
  const char* usage;
};
// Step names match exactly, in lower case, and the usage text completes the "expected ..."
// messages. A new step needs a row here, a case in ParseLine and a case in Run.
constexpr Syntax kSyntax[] = {
    {"press", StepKind::Press, "press X Y [left|right|middle]"},
    {"move", StepKind::Move, "move X Y"},
    {"release", StepKind::Release, "release X Y [left|right|middle]"},
    {"click", StepKind::Click, "click X Y [left|right|middle]"},
    {"dblclick", StepKind::DblClick, "dblclick X Y [left|right|middle]"},
    {"drag", StepKind::Drag, "drag X1 Y1 X2 Y2"},
    {"wheel", StepKind::Wheel, "wheel X Y N"},
    {"button", StepKind::Button, "button \"CAPTION\""},
    {"resize", StepKind::Resize, "resize W H"},
    {"wait", StepKind::Wait, "wait MS"},
    {"screenshot", StepKind::Screenshot, "screenshot FILE [screen]"},
    {"dump", StepKind::Dump, "dump FILE"},
    {"key", StepKind::Key, "key NAME"},
    {"keydown", StepKind::KeyDown, "keydown NAME"},
    {"keyup", StepKind::KeyUp, "keyup NAME"},
    {"type", StepKind::Type, "type \"TEXT\""},
    {"clipboard", StepKind::Clipboard, "clipboard \"TEXT\""},
    {"answer", StepKind::Answer, "answer \"CAPTION\" [\"TEXT\"]"},
    {"file", StepKind::File, "file [\"NAME\" ...]"},
};

bool SameName(std::string_view a, std::string_view b) { return SameText(a, b); }

// "Shift+Tab", "Alt+D", "Ctrl": modifiers, then one key (a modifier alone gives key 0).
void KeyName(const Token& t, int line, Step& st) {
  const std::string bad = "unknown key \"" + t.text + "\"";
  std::string_view rest = t.text;
  for (;;) {
    // Each pass takes one part: "Ctrl+Shift+A" gives Ctrl, then Shift, then "A" with no plus left,
    // which ends the loop. The search starts at 1, so a plus in first place counts as part of a
    // name. "Shift+" leaves an empty rest, which is refused after the loop.
    const std::size_t plus = rest.find('+', 1);
    const std::string_view part = rest.substr(0, plus);
    TShiftState mod = 0;
    if (SameName(part, "Shift")) mod = ssShift;
    else if (SameName(part, "Ctrl") || SameName(part, "Control")) mod = ssCtrl;
    else if (SameName(part, "Alt")) mod = ssAlt;
    if (plus == std::string_view::npos) {
      // A modifier in last place, as in "Ctrl+Shift", leaves the key at 0; Run then sends the
      // modifiers alone.
      if (mod) {
        st.modifiers |= mod;
        return;
      }
      break;
    }
    if (!mod) throw ScriptError(line, bad);
    st.modifiers |= mod;
    rest = rest.substr(plus + 1);
  }
  if (t.quoted || rest.empty()) throw ScriptError(line, bad);
  static constexpr struct {
    const char* name;
    std::uint16_t key;
  } kKeys[] = {{"Tab", VK_TAB},       {"Enter", VK_RETURN},   {"Return", VK_RETURN}, {"Space", VK_SPACE},
               {"Escape", VK_ESCAPE}, {"Esc", VK_ESCAPE},     {"Backspace", VK_BACK}, {"Delete", VK_DELETE},
               {"Insert", VK_INSERT}, {"Home", VK_HOME},      {"End", VK_END},       {"PageUp", VK_PRIOR},
               {"PageDown", VK_NEXT}, {"Left", VK_LEFT},      {"Right", VK_RIGHT},   {"Up", VK_UP},
               {"Down", VK_DOWN},     {"Minus", VK_OEM_MINUS}, {"Equals", VK_OEM_PLUS}};
  for (const auto& k : kKeys)
    if (SameName(rest, k.name)) {
      st.key = k.key;
      return;
    }
  // The virtual-key code of a letter or digit is its upper-case ASCII code, so "a" and "A" both
  // give 65. The cast matters because isalnum is undefined for a negative char.
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    st.key = static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(rest[0])));
    return;
  }
  // "F12" gives VK_F1 + 11. "F0" and "F13" fail the range test and fall through to the error, and
  // a lone "f" was already taken above as the letter.
  if ((rest[0] == 'F' || rest[0] == 'f') && rest.size() <= 3) {
    int n = 0;
    auto [p, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), n);
    if (ec == std::errc() && p == rest.data() + rest.size() && n >= 1 && n <= 12) {
      st.key = static_cast<std::uint16_t>(VK_F1 + n - 1);
      return;
    }
  }
  throw ScriptError(line, bad);
}

// Steps share fields: x and y also hold the width and height of a resize; amount holds notches,
// milliseconds or the screenshot mode; text holds a caption, a file name or the text to type;
// names holds file names or the text of an answer.
Step ParseLine(const std::vector<Token>& tok, int line) {
  const Syntax* syn = nullptr;
  // There is always a first token, since Parse skips blank lines. A quoted step name is refused as
  // unknown.
  if (!tok[0].quoted)
    for (const Syntax& s : kSyntax)
      if (tok[0].text == s.name) syn = &s;
  if (!syn) throw ScriptError(line, "unknown step \"" + tok[0].text + "\"");
  Step st;
  st.line = line;
  st.kind = syn->kind;
  const std::size_t args = tok.size() - 1;
  // Each case calls this before it reads its arguments, as it is the only check that tok[1] and
  // the later ones exist.
  auto need = [&](std::size_t lo, std::size_t hi) {
    if (args < lo || args > hi) throw ScriptError(line, std::string("expected ") + syn->usage);
  };
  auto coord = [&](std::size_t i, const char* what) {
    return Number(tok[i], line, what, -kMaxCoordinate, kMaxCoordinate);
  };
  switch (st.kind) {
    case StepKind::Press:
    case StepKind::Release:
    case StepKind::Click:
    case StepKind::DblClick:
      need(2, 3);
      st.x = coord(1, "X");
      st.y = coord(2, "Y");
      if (args == 3) st.button = ButtonName(tok[3], line);
      break;
    case StepKind::Move:
      need(2, 2);
      st.x = coord(1, "X");
      st.y = coord(2, "Y");
      break;
    case StepKind::Drag:
      need(4, 4);
      st.x = coord(1, "X1");
      st.y = coord(2, "Y1");
      st.x2 = coord(3, "X2");
      st.y2 = coord(4, "Y2");
      break;
    case StepKind::Wheel:
      need(3, 3);
      st.x = coord(1, "X");
      st.y = coord(2, "Y");
      st.amount = Number(tok[3], line, "N", -kMaxNotches, kMaxNotches);
      break;
    case StepKind::Button:
      need(1, 1);
      if (!tok[1].quoted) throw ScriptError(line, std::string("expected ") + syn->usage + " (the caption in double quotes)");
      st.text = tok[1].text;
      break;
    case StepKind::Resize:
      need(2, 2);
      st.x = Number(tok[1], line, "W", 1, kMaxSize);
      st.y = Number(tok[2], line, "H", 1, kMaxSize);
      // No form is at hand while parsing, so the frame and caption constants stand for the insets
      // that Run later asks the form for. A size too big for a framebuffer thus fails before the
      // script starts.
      if (const long long cw = st.x - 2LL * TCustomForm::kFrame, ch = st.y - 2LL * TCustomForm::kFrame - TCustomForm::kCaption;
          !gfx::fitsFramebuffer(cw, ch))
        throw ScriptError(line, "resize " + std::to_string(st.x) + " " + std::to_string(st.y) + ": a client area of " +
                                    std::to_string(cw) + " x " + std::to_string(ch) + " exceeds the largest framebuffer, " +
                                    std::to_string(gfx::kMaxFramebufferArea) + " pixels");
      break;
    case StepKind::Wait:
      need(1, 1);
      st.amount = Number(tok[1], line, "MS", 0, kMaxWaitMs);
      break;
    case StepKind::Screenshot:
    case StepKind::Dump:
      need(1, st.kind == StepKind::Screenshot ? 2 : 1);
      // Only an empty pair of quotes can give an empty name; otherwise the name may be quoted or
      // bare.
      if (tok[1].text.empty()) throw ScriptError(line, std::string("expected ") + syn->usage + " (the file name is empty)");
      st.text = tok[1].text;
      if (args == 2) {
        if (tok[2].quoted || tok[2].text != "screen")
          throw ScriptError(line, "unknown screenshot mode \"" + tok[2].text + "\" (screen, or none)");
        // Run takes an amount of 1 as the whole-screen mode.
        st.amount = 1;
      }
      break;
    case StepKind::Key:
    case StepKind::KeyDown:
    case StepKind::KeyUp:
      need(1, 1);
      KeyName(tok[1], line, st);
      break;
    case StepKind::Type:
      need(1, 1);
      if (!tok[1].quoted) throw ScriptError(line, std::string("expected ") + syn->usage + " (the text in double quotes)");
      // The limit counts UTF-8 bytes, not characters, after doubled quotes have been folded into
      // one.
      if (tok[1].text.size() > kMaxTypedBytes) throw ScriptError(line, "the text is longer than " + std::to_string(kMaxTypedBytes) + " bytes");
      st.text = tok[1].text;
      break;
    case StepKind::Clipboard:
      need(1, 1);
      if (!tok[1].quoted) throw ScriptError(line, std::string("expected ") + syn->usage + " (the text in double quotes)");
      st.text = tok[1].text;
      break;
    case StepKind::File:
      need(0, kMaxFileNames);
      for (std::size_t i = 1; i <= args; ++i) {
        if (!tok[i].quoted) throw ScriptError(line, std::string("expected ") + syn->usage + " (each name in double quotes)");
        st.names.push_back(tok[i].text);
      }
      break;
    case StepKind::Answer:
      need(1, 2);
      for (std::size_t i = 1; i <= args; ++i)
        if (!tok[i].quoted) throw ScriptError(line, std::string("expected ") + syn->usage + " (in double quotes)");
      st.text = tok[1].text;
      if (args == 2) {
        if (tok[2].text.size() > kMaxTypedBytes) throw ScriptError(line, "the text is longer than " + std::to_string(kMaxTypedBytes) + " bytes");
        // The caption already fills text, so the answer's text travels in names. An empty text
        // still makes one entry, which keeps "put an empty text" apart from "no text given".
        st.names.push_back(tok[2].text);
      }
      break;
  }
  return st;
}

// Delivers one pointer event the way the message loop does, then lets every pending message,
// paints included, be handled.
class Pointer {
 public:
  explicit Pointer(TCustomForm* f) : form_(f) {}
  void moveTo(int x, int y) {
    // A move to the current place sends nothing, so the second press of a double click has no move
    // before it. Until the first event known_ is false, so even a first move to (0, 0) is sent.
    if (known_ && x == x_ && y == y_) return;
    send(backend::EventType::MouseMove, x, y, mbLeft);
  }
  void press(int x, int y, TMouseButton b) {
    // The pointer arrives before the button goes down, so controls see the move first.
    moveTo(x, y);
    send(backend::EventType::MouseDown, x, y, b);
  }
  void release(int x, int y, TMouseButton b) {
    moveTo(x, y);
    send(backend::EventType::MouseUp, x, y, b);
  }
  void wheel(int x, int y, int n) {
    moveTo(x, y);
    backend::Event e = automation::WheelEvent(x, y, n);
    deliver(e);
  }

 private:
  void send(backend::EventType t, int x, int y, TMouseButton b) {
    // The cast holds only while TMouseButton and backend::Button give the same numbers to the same
    // buttons.
    backend::Event e = automation::MouseEvent(t, x, y, static_cast<backend::Button>(b));
    deliver(e);
    known_ = true;
    x_ = x;
    y_ = y;
  }
  void deliver(backend::Event& e) {
    if (form_->Window()) e.window = form_->Window()->id();
    Application->DeliverMouse(form_, e);
    // Settling here, per event, lets handlers and paints finish between the moves of a drag and
    // not only between steps.
    Settle();
  }
  TCustomForm* form_;
  bool known_ = false;
  int x_ = 0, y_ = 0;
};

// Keys delivered the way the message loop does, the modifiers held tracked as a keyboard
// would: each key event carries the modifiers down at that moment.
class Keyboard {
 public:
  explicit Keyboard(TCustomForm* f) : form_(f) {}
  // Presses the modifiers not yet held; returns those it pressed.
  TShiftState holdModifiers(TShiftState m) {
    // Only the modifiers pressed by this call are returned. After "keydown Shift", the step "key
    // Shift+Tab" gets 0 back and so leaves Shift held.
    TShiftState pressed = 0;
    for (const auto& [flag, key] : kModifiers)
      if ((m & flag) && !(held_ & flag)) {
        // held_ changes before the event is sent, so a modifier's KeyDown already carries its own
        // flag.
        held_ |= flag;
        pressed |= flag;
        send(backend::EventType::KeyDown, key);
      }
    return pressed;
  }
  void releaseModifiers(TShiftState m) {
    // Releases in the reverse of the pressing order: Shift, Alt, then Ctrl. Modifiers that are not
    // held are passed over.
    for (auto it = std::rbegin(kModifiers); it != std::rend(kModifiers); ++it)
      if ((m & it->first) && (held_ & it->first)) {
        // The flag is cleared first, so the modifier's KeyUp no longer carries it.
        held_ &= static_cast<TShiftState>(~it->first);
        send(backend::EventType::KeyUp, it->second);
      }
  }
  void down(std::uint16_t key) {
    send(backend::EventType::KeyDown, key);
    // The character the key types, when no Ctrl or Alt is held.
    if (held_ & (ssCtrl | ssAlt)) return;
    char32_t ch = 0;
    // Letter keys are upper-case codes: 'A' without Shift is 65 - 65 + 97 = 97, 'a'. Shift with a
    // digit, and named keys such as Tab or Enter, send their KeyDown but no character.
    if (key >= 'A' && key <= 'Z') ch = (held_ & ssShift) ? key : key - 'A' + 'a';
    else if (key >= '0' && key <= '9' && !(held_ & ssShift)) ch = key;
    else if (key == VK_SPACE) ch = ' ';
    else if (key == VK_OEM_MINUS) ch = (held_ & ssShift) ? '_' : '-';
    else if (key == VK_OEM_PLUS) ch = (held_ & ssShift) ? '+' : '=';
    if (ch) type(ch);
  }
  void up(std::uint16_t key) { send(backend::EventType::KeyUp, key); }
  // Sends the character alone; the type step calls this directly, so its text comes with no
  // KeyDown or KeyUp.
  void type(char32_t ch) {
    backend::Event e = automation::TextEvent(ch);
    deliver(e);
  }

 private:
  static constexpr std::pair<TShiftState, std::uint16_t> kModifiers[] = {
      {ssCtrl, VK_CONTROL}, {ssAlt, VK_MENU}, {ssShift, VK_SHIFT}};
  void send(backend::EventType t, std::uint16_t key) {
    backend::Event e = automation::KeyEvent(t, key);
    deliver(e);
  }
  void deliver(backend::Event& e) {
    if (form_->Window()) e.window = form_->Window()->id();
    // Overrides the shift that KeyEvent was given by default, so held_ is the single source of the
    // modifiers for keys and characters alike.
    e.shift = held_;
    Application->DeliverKey(form_, e);
    Settle();
  }
  TCustomForm* form_;
  TShiftState held_ = 0;
};

}  // namespace

std::vector<Step> Parse(std::string_view text) {
  std::vector<Step> steps;
  int line = 0;
  std::size_t pos = 0;
  // With <=, a text that ends in a newline gets one more, empty line, which is skipped. For "a\n"
  // pos goes 0, 2, 3, and 3 ends the loop.
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view l = text.substr(pos, nl - pos);
    ++line;
    // Must come before the continue below, or a blank line or comment would be read forever.
    pos = nl + 1;
    std::size_t first = l.find_first_not_of(" \t\r");
    // A '#' starts a comment only as the first character that is not blank; later in a line it is
    // ordinary text.
    if (first == std::string_view::npos || l[first] == '#') continue;
    if (l.find('\0') != std::string_view::npos) throw ScriptError(line, "a NUL byte in the line");
    std::vector<Token> tok = Tokenize(l, line);
    steps.push_back(ParseLine(tok, line));
  }
  return steps;
}

std::vector<Step> ParseFile(const std::string& path) {
  std::string text;
  try {
    text = base::readFile(path, base::kMaxScriptBytes);
  } catch (const std::runtime_error& e) {
    throw ScriptError(0, e.what());
  }
  return Parse(text);
}

// The caption as stored ("&Greet") or as drawn ("Greet", the accelerator's mark gone).
TControl* FindByCaption(TCustomForm* form, std::string_view caption) {
  TControl* found = nullptr;
  auto walk = [&](auto&& self, TWinControl* w) -> void {
    w->ForEachChild([&](TControl* c) {
      // Returning here also skips the children, so nothing inside a hidden container is found.
      if (!c->Visible()) return;
      const std::string& stored = c->Caption();
      // A caption stored as "&Greet" is found by either spelling. Each match replaces the one
      // before, and children are visited after their parent, so the last match in the walk wins.
      if (stored == caption || ParseAccel(stored).text == caption) found = c;  // later siblings lie in front
      if (c->IsWindowed()) self(self, static_cast<TWinControl*>(c));
    });
  };
  walk(walk, form);
  return found;
}

// Positions are device pixels from the form's client origin, and the picture starts at area's
// corner. With a 200 x 100 form and a 50 x 40 popup at (-10, 90), the whole screen spans (-10, 0)
// to (200, 130): a 210 x 130 picture with the form's first pixel at column 10.
gfx::Framebuffer ComposeScreen(TCustomForm* form, bool wholeScreen) {
  const gfx::Framebuffer& fb = form->Framebuffer();
  struct Layer {
    const gfx::Framebuffer* fb;
    gfx::Point at;  // relative to the form's client area, device pixels
  };
  std::vector<Layer> layers;
  const gfx::Point origin = form->Window() ? form->Window()->clientOrigin() : gfx::Point{0, 0};
  // A popup needs a window because its place comes from that window's origin. Popups that belong
  // to other forms are left out.
  if (Application)
    for (TCustomPopup* p : Application->Popups())
      if (p->IsOpen() && p->Window() && p->RootForm() == form) {
        const gfx::Point o = p->Window()->clientOrigin();
        layers.push_back({&p->Framebuffer(), {o.x - origin.x, o.y - origin.y}});
      }
  gfx::Rect area = fb.bounds();
  if (wholeScreen)
    for (const Layer& l : layers)
      area = area.united(gfx::Rect::fromXYWH(l.at.x, l.at.y, l.fb->width(), l.fb->height()));
  // If the union is too large for a framebuffer, the picture falls back to the form's own area and
  // the popups are clipped to it.
  if (!gfx::fitsFramebuffer(area.width(), area.height())) area = fb.bounds();
  gfx::Framebuffer out;
  out.resize(static_cast<int>(area.width()), static_cast<int>(area.height()), kDesktopColor);
  auto blit = [&](const gfx::Framebuffer& src, gfx::Point at) {
    // Clipping to area keeps the copy inside both buffers. The same y is row y - at.y in the
    // source and row y - area.top in the picture.
    const gfx::Rect r = gfx::Rect::fromXYWH(at.x, at.y, src.width(), src.height()).intersected(area);
    for (int y = r.top; y < r.bottom; ++y)
      std::copy(src.row(y - at.y) + (r.left - at.x), src.row(y - at.y) + (r.right - at.x), out.row(y - area.top) + (r.left - area.left));
  };
  // The form goes first and the popups follow in list order, so a later one covers an earlier one.
  blit(fb, {0, 0});
  for (const Layer& l : layers) blit(*l.fb, l.at);
  return out;
}

void WriteScreenshot(TCustomForm* form, const std::string& path, bool wholeScreen) {
  bool popups = false;
  // This test must match the one in ComposeScreen, which decides what becomes a layer. With no
  // popup to show, wholeScreen makes no difference.
  if (Application)
    for (TCustomPopup* p : Application->Popups()) popups = popups || (p->IsOpen() && p->Window() && p->RootForm() == form);
  if (!popups) {  // the form's own pixels are the picture: nothing to compose
    const gfx::Framebuffer& fb = form->Framebuffer();
    gfx::writeFile(path, gfx::encodePng(fb, fb.bounds()));
    return;
  }
  const gfx::Framebuffer shot = ComposeScreen(form, wholeScreen);
  gfx::writeFile(path, gfx::encodePng(shot, shot.bounds()));
}

// The first failing step ends the run with a ScriptError; what earlier steps did to the form stays
// done.
void Run(TCustomForm* form, const std::vector<Step>& steps) {
  if (!form->Shown()) form->Show();
  Settle();
  Pointer ptr(form);
  Keyboard keys(form);
  for (const Step& st : steps) {
    switch (st.kind) {
      case StepKind::Press:
        ptr.press(st.x, st.y, st.button);
        break;
      case StepKind::Move:
        ptr.moveTo(st.x, st.y);
        break;
      case StepKind::Release:
        ptr.release(st.x, st.y, st.button);
        break;
      case StepKind::Click:
        ptr.press(st.x, st.y, st.button);
        ptr.release(st.x, st.y, st.button);
        break;
      case StepKind::DblClick:  // two clicks with no time between: the second press is a double
        for (int i = 0; i < 2; ++i) {
          ptr.press(st.x, st.y, st.button);
          ptr.release(st.x, st.y, st.button);
        }
        break;
      case StepKind::Drag: {
        ptr.press(st.x, st.y, mbLeft);
        // Moves of about four pixels each, as a hand would make them.
        const long long dx = static_cast<long long>(st.x2) - st.x, dy = static_cast<long long>(st.y2) - st.y;
        const long long dist = std::max(std::llabs(dx), std::llabs(dy));
        // Dragging from (10, 10) to (50, 30) gives a distance of 40 and so 10 moves, from (14, 12)
        // to the exact end. The minimum of 1 prevents a division by zero for short drags, and the
        // maximum of 64 makes the moves longer on drags over 259 pixels.
        const long long n = std::clamp<long long>(dist / 4, 1, 64);
        for (long long i = 1; i <= n; ++i)
          ptr.moveTo(static_cast<int>(st.x + dx * i / n), static_cast<int>(st.y + dy * i / n));
        ptr.release(st.x2, st.y2, mbLeft);
        break;
      }
      case StepKind::Wheel:
        ptr.wheel(st.x, st.y, st.amount);
        break;
      case StepKind::Button: {
        TControl* c = FindByCaption(form, st.text);
        if (!c || !c->Showing()) throw ScriptError(st.line, "no visible control with the caption \"" + st.text + "\"");
        // Left and Top are relative to the parent, hence the conversion through it; the search
        // visits only children, so there is a parent. Left 10 and width 25 give (20 + 25) / 2 =
        // 22. The sum is made in long long so that doubling cannot overflow.
        TPoint mid = c->Parent()->ClientToForm(TPoint{static_cast<int>((static_cast<long long>(c->Left()) * 2 + c->Width()) / 2),
                                                      static_cast<int>((static_cast<long long>(c->Top()) * 2 + c->Height()) / 2)});
        // The framebuffer is in device pixels and the middle in form units, so the size is divided
        // by the scale before they are compared.
        const gfx::Rect area{0, 0, form->Framebuffer().width() / form->Scale(),
                             form->Framebuffer().height() / form->Scale()};
        if (!area.contains(gfx::Point{mid.X, mid.Y}))
          throw ScriptError(st.line, "the middle of \"" + st.text + "\" lies outside the window");
        ptr.press(mid.X, mid.Y, mbLeft);
        ptr.release(mid.X, mid.Y, mbLeft);
        break;
      }
      case StepKind::Resize: {
        const TRect in = form->WindowFrameInsets();  // the window's client area holds a menu bar
        // A window smaller than its insets gives a client area of 0, not a negative one.
        const int cw = std::max(0, st.x - in.Left - in.Right);
        const int ch = std::max(0, st.y - in.Top - in.Bottom);
        form->WindowResized(cw, ch);
        // The resize goes straight to the form and not through Pointer or Keyboard, so it has to
        // settle on its own.
        Settle();
        break;
      }
      case StepKind::Wait:
        // Virtual time on the headless backend: the timers due in it run, and nothing sleeps.
        Application->RunFor(st.amount);
        break;
      case StepKind::Screenshot:
        // The writer's failure is rethrown with the step's line, so every failed screenshot points
        // into the script.
        try {
          WriteScreenshot(form, st.text, st.amount == 1);
        } catch (const std::exception& e) {
          throw ScriptError(st.line, std::string("screenshot: ") + e.what());
        }
        break;
      case StepKind::Dump:
        try {
          WriteDump(form, st.text);
        } catch (const std::exception& e) {
          throw ScriptError(st.line, std::string("dump: ") + e.what());
        }
        break;
      case StepKind::Key: {
        const TShiftState pressed = keys.holdModifiers(st.modifiers);
        // The key is 0 for a step such as "key Alt", which then only presses and releases the
        // modifier.
        if (st.key) {
          keys.down(st.key);
          keys.up(st.key);
        }
        keys.releaseModifiers(pressed);
        break;
      }
      case StepKind::KeyDown:
        // The result is dropped on purpose: these modifiers stay down for later steps until a
        // keyup names them.
        keys.holdModifiers(st.modifiers);
        if (st.key) keys.down(st.key);
        break;
      case StepKind::KeyUp:
        // The key goes up before its modifiers, so its KeyUp still carries them.
        if (st.key) keys.up(st.key);
        keys.releaseModifiers(st.modifiers);
        break;
      case StepKind::Type:
        gfx::forEachCodepoint(st.text, [&](char32_t cp) { keys.type(cp); });
        break;
      case StepKind::Clipboard:
        Clipboard()->SetAsText(st.text);
        Settle();
        break;
      case StepKind::Answer:
        // Kept until a modal form (a message dialog) waits: it presses that button then, after
        // putting the text, when given, in the form's focused edit (an input dialog).
        if (st.names.empty())
          Application->QueueModalAnswer(st.text);
        else
          Application->QueueModalAnswer(st.text, st.names.front());
        break;
      case StepKind::File:
        // Kept for the next file dialog; no names cancel it.
        QueueFileDialogAnswer(st.names);
        break;
    }
    // An answer is queued by one step and used up by a later one, so this is checked after every
    // step. The line reported is that of the step during which the answer failed, which need not
    // be the answer's own. The queue is cleared before the throw.
    if (const std::string err = Application->ModalAnswerError(); !err.empty()) {
      Application->ClearModalAnswers();
      throw ScriptError(st.line, "answer: " + err);
    }
    if (const std::string err = FileDialogAnswerError(); !err.empty()) {
      ClearFileDialogAnswers();
      throw ScriptError(st.line, "file: " + err);
    }
  }
}

}  // namespace vcl::script
