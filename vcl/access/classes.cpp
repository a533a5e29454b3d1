// The accessible descriptions of the toolkit's own classes: each says its role and what is
// special about it; the rest comes from Describe (vcl/access/tree.cpp).
#include "vcl/access.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/forms/menubar.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

namespace vcl {

using access::Role;
using access::State;

void TControl::DescribeAccessible(access::Description&) const {}

// ---- Forms and scroll boxes ---------------------------------------------------------------
void TScrollingWinControl::DescribeAccessible(access::Description& d) const {
  // The bars are parts of the control: slot 1 the horizontal one, slot 2 the vertical one.
  for (const TControlScrollBar* bar : {HorzScrollBar(), VertScrollBar()}) {
    if (!bar->IsScrollBarVisible()) continue;
    const bool horz = bar->Kind() == sbHorizontal;
    access::Description b;
    b.part = horz ? 1 : 2;
    b.id = Name() + (horz ? ".HorzScrollBar" : ".VertScrollBar");
    b.role = Role::ScrollBar;
    b.states = d.states;
    b.states.Set(State::Focusable, false);
    b.states.Set(State::Focused, false);
    b.states.Set(horz ? State::Horizontal : State::Vertical);
    b.bounds = access::ToScreen(*this, horz ? HorzBarRect() : VertBarRect());
    const int visible = horz ? ClientWidth() : ClientHeight();
    auto* self = const_cast<TScrollingWinControl*>(this);
    b.value = access::Value{0, static_cast<double>(std::max(0, bar->Range() - visible)),
                            static_cast<double>(bar->Position()), static_cast<double>(bar->Increment()),
                            [self, horz](double v) {
                              TControlScrollBar* sb = horz ? self->HorzScrollBar() : self->VertScrollBar();
                              sb->SetPosition(static_cast<int>(std::clamp(v, -2e9, 2e9)));
                            },
                            static_cast<double>(visible)};
    d.parts.push_back(std::move(b));
  }
}

void TScrollBox::DescribeAccessible(access::Description& d) const {
  TScrollingWinControl::DescribeAccessible(d);
  d.role = Role::ScrollPane;
}

// A frame placed on a form reads as a panel, with the bars it shows.
void TCustomFrame::DescribeAccessible(access::Description& d) const {
  TScrollingWinControl::DescribeAccessible(d);
  d.role = Role::Panel;
}

void TCustomForm::DescribeAccessible(access::Description& d) const {
  TScrollingWinControl::DescribeAccessible(d);
  d.role = BorderStyle() == bsDialog ? Role::Dialog : Role::Frame;
  d.states.Set(State::Active, Active());
  d.states.Set(State::Resizable, Resizable());
  d.states.Set(State::Modal, Modal());
  d.accelerator.clear();
  // What shows on the screen is the client area: the window system draws the frame.
  const gfx::Rect client = ClientArea();
  const TRect in = FrameInsets();
  d.bounds = access::ToScreen(*this, gfx::Rect{in.Left, in.Top, in.Left + (client.right - client.left),
                                               in.Top + (client.bottom - client.top)});
  // The menu bar: part 3, after the scroll bars' 1 and 2, its items where the bar shows them,
  // the hot one selected and the open one expanded.
  if (FMenu) {
    access::Description bar = DescribeMenu(*FMenu, 3);
    if (const TMenuBar* mb = MenuBar()) {
      const TRect in = WindowFrameInsets();
      bar.bounds = access::ToScreen(*this, gfx::Rect::fromXYWH(in.Left, in.Top, ClientWidth(), mb->Height()));
      const int hot = mb->Hot(), open = mb->OpenIndex();
      for (std::size_t i = 0; i < bar.parts.size() && i < mb->Entries().size(); ++i) {
        bar.parts[i].bounds = access::ToScreen(*this, mb->Entries()[i].rect.translated(in.Left, in.Top));
        bar.parts[i].states.Set(State::Selected, static_cast<int>(i) == hot);
        bar.parts[i].states.Set(State::Expanded, static_cast<int>(i) == open);
      }
    }
    d.parts.push_back(std::move(bar));
  }
}

// ---- Panels, shapes, images, labels -------------------------------------------------------
void TCustomPanel::DescribeAccessible(access::Description& d) const { d.role = Role::Panel; }

void TShape::DescribeAccessible(access::Description& d) const { d.role = Role::Drawing; }

void TImage::DescribeAccessible(access::Description& d) const { d.role = Role::Image; }

void TCustomLabel::DescribeAccessible(access::Description& d) const {
  d.role = Role::Label;
  if (!ShowAccelChar()) {
    d.name = Caption();
    d.accelerator.clear();
  }
  d.labelFor = FocusControl();
  d.text = access::Text{d.name, -1, 0, 0, {}, {}, {}};
}

// ---- Buttons ------------------------------------------------------------------------------
void TButtonControl::DescribeAccessible(access::Description& d) const {
  d.role = Role::PushButton;
  d.states.Set(State::Pressed, Pressed());
  auto* self = const_cast<TButtonControl*>(this);
  d.actions.push_back({"click", "Presses the button", [self] { self->Click(); }});
}

void TButton::DescribeAccessible(access::Description& d) const {
  TButtonControl::DescribeAccessible(d);
  d.states.Set(State::Default, Default());
}

void TBitBtn::DescribeAccessible(access::Description& d) const {
  TButton::DescribeAccessible(d);
  // A kind with no caption of its own is named after what it does.
  static const char* const kinds[] = {"", "OK", "Cancel", "Help", "Yes", "No", "Close", "Abort", "Retry", "Ignore", "All"};
  if (d.name.empty() && Kind() < std::size(kinds)) d.name = kinds[Kind()];
}

void TSpeedButton::DescribeAccessible(access::Description& d) const {
  d.role = Role::PushButton;
  d.states.Set(State::Pressed, Pressed());
  auto* self = const_cast<TSpeedButton*>(this);
  d.actions.push_back({"click", "Presses the button", [self] { self->Click(); }});
}

}  // namespace vcl
