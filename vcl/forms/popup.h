#pragma once
// TCustomPopup: a borderless top-level window over a form, for the things that pop up (a
// combo box's drop-down list, a menu and its sub-menus, a hint).
//
// A popup is a form without a frame (a TCustomForm): its content is controls placed in it
// (a list aligned to the client area, say) or its own PaintPopup, and it paints with the ordinary
// paint cycle into a framebuffer of its own, presented to a window of its own: a real
// top-level window under X (override-redirect, above its owner), a WS_POPUP window on
// Windows, and on the headless backend a window in memory that screenshots compose over the
// form (script step `screenshot FILE`, or `screenshot FILE screen` for the popups beyond the
// form too). DamageCheck and CheckCaches work on a popup as on any form.
//
// Opening and closing:
//
//   auto* list = new TDropDownList(combo);          // derived from TCustomPopup
//   list->DropDown(combo, combo->Width(), 8 * itemHeight + 2);   // just below the combo
//   ...
//   list->CloseUp();                                 // or the user closes it
//
// Popup(form, bounds) opens it at bounds in the form's client coordinates (it may reach past
// the form's edges: it is a window of its own); PopupAtScreen takes logical screen
// coordinates (see TCustomForm::ClientToScreen and FormToScreen); DropDown places it below a control (above
// it where the screen ends; ScreenWorkArea tells a menu where it may go). Opening an open
// popup moves it. A popup may own another (a sub-menu): pass the parent popup as the form.
// Popups are forms of the application (Application->Forms() lists them) that never become
// the active form; Application->Popups() lists the open ones, the last opened last.
//
// While a popup is open:
//  - the owner form keeps the keyboard focus and its focused control (a combo box's edit goes
//    on showing its caret), and no click in a popup moves the focus;
//  - the mouse goes to the popups: events over a popup reach it (the control under the
//    pointer there, as in any form); moves and releases elsewhere reach the last popup opened,
//    in its coordinates (outside its bounds), so a drag that started on the owner (press on
//    the combo, drag into the list, release on an item) ends in the popup; a button that went
//    down in a popup keeps the mouse with it until released;
//  - a press outside every popup closes them all (PressOutside) and goes no further: neither
//    it nor its release reach the form under it, as with the classic drop-down list;
//  - every key goes first to the last popup opened: PopupKeyDown and PopupKeyPress, which
//    return true for a key they used; Escape closes that popup. A key they leave goes to the
//    owner form as usual (a combo box's edit still takes typed characters);
//  - the program losing the keyboard to another program, and the owner form hiding or going,
//    close it.
// Closing runs OnCloseUp once, with CloseReason() saying why (not while the popup or its form
// is being freed). Closing a popup closes the popups it owns first. A closed popup keeps its
// content and can be opened again; its owner (the TComponent owner) frees it.
//
// The mouse events a popup receives are its own (TCustomForm::DispatchMouse): override
// MouseDown, MouseMove and MouseUp, or give it child controls with their events. A drop-down
// list that opens during a press (on the combo box) ends the owner's mouse capture.
#include "vcl/forms.h"

namespace vcl {

enum TPopupCloseReason : std::uint8_t {
  pcrProgram,       // CloseUp was called
  pcrClickOutside,  // a press outside every popup
  pcrEscape,        // Escape reached it
  pcrFocusLost,     // the keyboard went to another program
  pcrOwnerGone,     // the form it pops up over was hidden or freed
};

// The frame drawn just inside the popup's edge; aligned children sit inside it.
enum TPopupFrame : std::uint8_t {
  pfNone,    // nothing
  pfSingle,  // one clWindowFrame line: a drop-down list, a hint
  pfRaised,  // the classic two-pixel raised edge: a menu
};

class TCustomPopup : public TCustomForm {
  VCL_CLASS(TCustomPopup)
 public:
  explicit TCustomPopup(TComponent* AOwner);
  ~TCustomPopup() override;

  // Opens (or moves) the popup over form with its bounds in form's client coordinates.
  void Popup(TCustomForm* form, const TRect& bounds);
  // The same with bounds in logical screen coordinates.
  void PopupAtScreen(TCustomForm* form, const TRect& screenBounds);
  // Opens it width x height just below control, left edges aligned, over control's form; where
  // the screen's work area ends below, above the control instead when there is more room
  // there, and moved left where it would pass the work area's right edge.
  void DropDown(TControl* control, int width, int height);
  // The screen's work area (without taskbars) that holds form, in logical screen coordinates;
  // empty when the window system does not tell.
  static TRect ScreenWorkArea(const TCustomForm* form);
  // Closes it (nothing when it is not open).
  void CloseUp(TPopupCloseReason why = pcrProgram);
  bool IsOpen() const { return Shown(); }
  // The form it pops up over (a form or another popup); null before it first opened.
  TCustomForm* PopupOwner() const { return FPopupOwner; }
  // The form at the bottom of a chain of popups: the one with the keyboard focus.
  TCustomForm* RootForm() const;
  TPopupCloseReason CloseReason() const { return FCloseReason; }
  TPopupFrame Frame() const { return FFrame; }
  void SetFrame(TPopupFrame f);
  int FrameWidth() const { return FFrame == pfNone ? 0 : FFrame == pfSingle ? 1 : 2; }

  TNotifyEvent OnCloseUp;
  // Keys while it is the last popup open, before PopupKeyDown's own handling; a handler that
  // sets Key to 0 has used it.
  TKeyEvent OnPopupKeyDown;

  // No window frame: the framebuffer is the whole popup.
  TRect FrameInsets() const override { return TRect{}; }
  TRect BorderInsets() const override { return TRect{}; }
  TRect AlignRect() const override;

  // Called by the message loop while the popup is the last one open; true when the key was
  // used (it then goes no further). The default runs OnPopupKeyDown, then closes on Escape.
  virtual bool PopupKeyDown(std::uint16_t Key, TShiftState Shift);
  // A typed character; the default uses none.
  virtual bool PopupKeyPress(char32_t Key);
  // A press outside every popup, at p in this popup's client coordinates. The default closes
  // every popup. The press never reaches what lies under it.
  virtual void PressOutside(TPoint p);
  // The background, PaintPopup, then the frame over its edge; child controls paint after.
  void PaintWindow(TCanvas& canvas) override;
  void DescribeAccessible(access::Description& d) const override;

 protected:
  // The popup's own drawing, in client coordinates, clipped to what needs painting; a popup
  // that draws its items itself (a list, a menu) does it here and calls Invalidate or
  // InvalidateRect when they change. The frame is drawn over it afterwards.
  virtual void PaintPopup(TCanvas& canvas) { (void)canvas; }
  void CreateParams(backend::WindowParams& p) override;

 private:
  int DeviceLeft() const;  // the window's place on the screen, in device pixels
  int DeviceTop() const;
  TCustomForm* FPopupOwner = nullptr;
  TPopupFrame FFrame = pfSingle;
  TPopupCloseReason FCloseReason = pcrProgram;
};

}  // namespace vcl
