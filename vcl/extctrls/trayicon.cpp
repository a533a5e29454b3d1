// The notification-area icon: its state and the events a desktop reports for it.
#include "vcl/extctrls.h"
#include "vcl/menus.h"

namespace vcl {

TTrayIcon::~TTrayIcon() { Unwatch(&FPopupMenu); }

void TTrayIcon::SetPopupMenu(TPopupMenu* m) { SetWatched(&FPopupMenu, m); }

void TTrayIcon::ShowBalloonHint() { ++FBalloons; }

void TTrayIcon::Click() { OnClick(this); }

void TTrayIcon::DblClick() { OnDblClick(this); }

void TTrayIcon::RightClick(int ScreenX, int ScreenY) {
  if (FPopupMenu) FPopupMenu->Popup(ScreenX, ScreenY);
}

}  // namespace vcl
