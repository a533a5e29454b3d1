// TDateTimePicker: its value, its limits, its format and fields, and its parts.
#include <algorithm>
#include <cmath>

#include "vcl/comctrls.h"
#include "vcl/comctrls/pickerdropdown.h"
#include "vcl/gfx/font.h"

namespace vcl {

namespace {
constexpr int kButton = 16;  // the drop-down button's (or the arrows') width
constexpr int kCheck = 13;   // the check box's side
}  // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TCustomControl(AOwner), FCalColors(this) {
  SetControlStyle(csCaptureMouse | csOpaque | csClickEvents | csDoubleClicks);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  const TDateTime now = vcl::Now();
  FDate = DatePart(now);
  FTime = TimePart(now);
  SetBounds(0, 0, 186, 21);
  FormatChanged();
}

TDateTimePicker::~TDateTimePicker() {
  if (FDropDown) FDropDown->OnCloseUp = nullptr;
  delete FDropDown;
  FDropDown = nullptr;
}

// ---- The value ------------------------------------------------------------------------------

void TDateTimePicker::CheckDate(TDateTime v) const {
  if (!IsValidDateTime(v)) throw EConvertError("invalid date: outside 0001-01-01 to 9999-12-31");
  if (Loading()) return;  // the limits may come later in a description
  if (FMinDate != 0 && std::trunc(v) < std::trunc(FMinDate)) throw EConvertError("date is earlier than MinDate");
  if (FMaxDate != 0 && std::trunc(v) > std::trunc(FMaxDate)) throw EConvertError("date is later than MaxDate");
}

TDateTime TDateTimePicker::Clamped(TDateTime v) const {
  const double t = TimePart(v);
  double d = std::clamp(DatePart(v), kMinDateTime, std::trunc(kMaxDateTime));
  if (FMaxDate != 0) d = std::min(d, std::trunc(FMaxDate));
  if (FMinDate != 0) d = std::max(d, std::trunc(FMinDate));
  return CombineDateTime(d, t);
}

void TDateTimePicker::SetDate(TDateTime v) {
  CheckDate(v);
  FDate = DatePart(v);
  if (FDate == 0) FDate = 0;  // no negative zero
  Invalidate();
}

void TDateTimePicker::SetTime(TDateTime v) {
  if (!std::isfinite(v) || std::fabs(v) >= 2958466.0) throw EConvertError("invalid time");
  FTime = TimePart(v);
  Invalidate();
}

void TDateTimePicker::SetDateTime(TDateTime v) {
  CheckDate(v);
  FDate = DatePart(v);
  if (FDate == 0) FDate = 0;
  FTime = TimePart(v);
  Invalidate();
}

void TDateTimePicker::SetStoredDate(long double v) {
  SetDate(static_cast<double>(v));
  FDateRead = v;
}

void TDateTimePicker::SetStoredTime(long double v) {
  SetTime(static_cast<double>(v));
  FTimeRead = v;
}

void TDateTimePicker::SetMinDate(TDateTime v) {
  if (v != 0 && !IsValidDateTime(v)) throw EConvertError("invalid MinDate: outside 0001-01-01 to 9999-12-31");
  FMinDate = v;
  if (!Loading() && FMinDate != 0 && FDate < std::trunc(FMinDate)) FDate = std::trunc(FMinDate);
  Invalidate();
}

void TDateTimePicker::SetMaxDate(TDateTime v) {
  if (v != 0 && !IsValidDateTime(v)) throw EConvertError("invalid MaxDate: outside 0001-01-01 to 9999-12-31");
  FMaxDate = v;
  if (!Loading() && FMaxDate != 0 && FDate > std::trunc(FMaxDate)) FDate = std::trunc(FMaxDate);
  Invalidate();
}

// A date read from a description before its limits is brought within them.
void TDateTimePicker::Loaded() {
  TCustomControl::Loaded();
  const TDateTime c = Clamped(DateTime());
  if (DatePart(c) != FDate) FDate = DatePart(c);
  FormatChanged();
}

void TDateTimePicker::ChangeByUser(TDateTime v) {
  v = Clamped(v);
  const double d = DatePart(v) == 0 ? 0 : DatePart(v), t = TimePart(v);
  if (d == FDate && t == FTime) return;
  FDate = d;
  FTime = t;
  Invalidate();
  OnChange(this);
}

// ---- The format and its fields --------------------------------------------------------------

void TDateTimePicker::SetKind(TDateTimeKind v) {
  FKind = std::min(v, dtkDateTime);
  if (DroppedDown() && FKind == dtkTime) SetDroppedDown(false);
  FormatChanged();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat v) {
  FDateFormat = std::min(v, dfLong);
  FormatChanged();
}

void TDateTimePicker::SetDateMode(TDTDateMode v) {
  FDateMode = std::min(v, dmUpDown);
  Invalidate();
}

void TDateTimePicker::SetFormat(const std::string& v) {
  FFormat = v;
  FormatChanged();
}

void TDateTimePicker::SetShowCheckbox(bool v) {
  FShowCheckbox = v;
  Invalidate();
}

void TDateTimePicker::SetChecked(bool v) {
  FChecked = v;
  Invalidate();
}

std::string TDateTimePicker::EffectiveFormat() const {
  if (!FFormat.empty()) return FFormat;
  const TFormatSettings& fs = FormatSettings();
  const std::string& date = FDateFormat == dfLong ? fs.LongDateFormat : fs.ShortDateFormat;
  switch (FKind) {
    case dtkTime: return fs.LongTimeFormat;
    case dtkDateTime: return date + " " + fs.LongTimeFormat;
    default: return date;
  }
}

// The tokens again; the selected field stays where it was when it still is one.
void TDateTimePicker::FormatChanged() {
  FTokens = ParseDateFormat(EffectiveFormat());
  FTyped.clear();
  if (FField >= static_cast<int>(FTokens.size()) || (FField >= 0 && !IsEditableField(FTokens[static_cast<std::size_t>(FField)])))
    FField = -1;
  if (FField < 0 && Focused()) NextField(1);
  Invalidate();
}

// A field being typed shows the digits typed so far.
std::string TDateTimePicker::TokenText(int token) const {
  const TDateToken& t = FTokens[static_cast<std::size_t>(token)];
  if (token == FField && !FTyped.empty()) return FTyped;
  return FormatDateToken(t, DateTime(), FormatSettings());
}

std::string TDateTimePicker::Text() const {
  std::string s;
  for (int i = 0; i < static_cast<int>(FTokens.size()); ++i) s += TokenText(i);
  return s;
}

void TDateTimePicker::SelectField(int token) {
  if (token < 0 || token >= static_cast<int>(FTokens.size()) || !IsEditableField(FTokens[static_cast<std::size_t>(token)]))
    return;
  if (token != FField) CommitTyping();
  FField = token;
  Invalidate();
}

// ---- Parts ----------------------------------------------------------------------------------

gfx::Rect TDateTimePicker::ClientArea() const {
  const int e = std::min({2, std::max(Width(), 0) / 2, std::max(Height(), 0) / 2});
  return gfx::Rect{e, e, std::max(e, Width() - e), std::max(e, Height() - e)};
}

TRect TDateTimePicker::CheckboxRect() const {
  if (!FShowCheckbox) return TRect{};
  const int top = std::max(0, (ClientHeight() - kCheck) / 2);
  return TRect{2, top, 2 + kCheck, top + kCheck};
}

TRect TDateTimePicker::ButtonRect() const {
  const int w = ClientWidth(), h = ClientHeight();
  return TRect{std::max(0, w - kButton), 0, w, h};
}

TRect TDateTimePicker::UpRect() const {
  if (!ShowsUpDown()) return TRect{};
  const TRect b = ButtonRect();
  return TRect{b.Left, b.Top, b.Right, b.Top + static_cast<int>(b.Height() / 2)};
}

TRect TDateTimePicker::DownRect() const {
  if (!ShowsUpDown()) return TRect{};
  const TRect b = ButtonRect();
  return TRect{b.Left, b.Top + static_cast<int>(b.Height() / 2), b.Right, b.Bottom};
}

TRect TDateTimePicker::TextRect() const {
  const int left = FShowCheckbox ? 2 + kCheck + 3 : 2;
  return TRect{left, 0, std::max(left, ButtonRect().Left - 1), ClientHeight()};
}

// Each token's text measured on its own, placed one after the other: one pass for all.
std::vector<TRect> TDateTimePicker::FieldRects() const {
  const auto font = EffectiveFont().Handle();
  const TRect t = TextRect();
  const int th = font->lineHeight();
  const int top = t.Top + std::max(0, (static_cast<int>(t.Height()) - th) / 2);
  std::vector<TRect> out;
  out.reserve(FTokens.size());
  long long x = t.Left;
  for (int i = 0; i < static_cast<int>(FTokens.size()); ++i) {
    const long long right = x + font->textWidth(TokenText(i));
    out.push_back(TRect{gfx::clampToInt(x), top, gfx::clampToInt(right), top + th});
    x = right;
  }
  return out;
}

TRect TDateTimePicker::FieldRect(int token) const {
  if (token < 0 || token >= static_cast<int>(FTokens.size())) return TRect{};
  return FieldRects()[static_cast<std::size_t>(token)];
}

int TDateTimePicker::FieldAt(int X) const {
  const std::vector<TRect> rects = FieldRects();
  int best = -1;
  long long bestDistance = 0;
  for (int i = 0; i < static_cast<int>(FTokens.size()); ++i) {
    if (!IsEditableField(FTokens[static_cast<std::size_t>(i)])) continue;
    const TRect& r = rects[static_cast<std::size_t>(i)];
    const long long d = X < r.Left ? r.Left - X : X >= r.Right ? X - r.Right + 1 : 0;
    if (best < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

}  // namespace vcl
