// The notification-area icon in the registry, in the order descriptions write its properties.
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

namespace {
// The names stand in the order of TBalloonFlags, so bfWarning, value 2, is at index 2; a flag
// added to the enum needs its name at the same place here.
const std::vector<std::string> kBalloonFlags = {"bfNone", "bfInfo", "bfWarning", "bfError"};
}  // namespace

void RegisterTrayIcon() {
  // Registered as a class of its own because TTrayIcon nests one as Icon. The condition is false
  // for an image with no bytes, so an empty icon is not stored.
  RegisterClass<TTrayIconImage>()
      .Binary("Data", &TTrayIconImage::Data, &TTrayIconImage::SetData)
      .StoredIf([](const TTrayIconImage& i) { return !i.Empty(); });
  // The defaults given here repeat the member initialisers in trayicon.h (1000 for
  // AnimateInterval, 10000 for BalloonTimeout, bfNone, 0 and false elsewhere), and the two must
  // change together. Icon has a getter but no setter, since the image is a member of the tray icon
  // and is filled in place.
  RegisterClass<TTrayIcon, TComponent>()
      .Boolean("Animate", &TTrayIcon::Animate, &TTrayIcon::SetAnimate, false)
      .Integer("AnimateInterval", &TTrayIcon::AnimateInterval, &TTrayIcon::SetAnimateInterval, 1000)
      .String("Hint", &TTrayIcon::Hint, &TTrayIcon::SetHint)
      .String("BalloonHint", &TTrayIcon::BalloonHint, &TTrayIcon::SetBalloonHint)
      .String("BalloonTitle", &TTrayIcon::BalloonTitle, &TTrayIcon::SetBalloonTitle)
      .Integer("BalloonTimeout", &TTrayIcon::BalloonTimeout, &TTrayIcon::SetBalloonTimeout, 10000)
      .Enum("BalloonFlags", &TTrayIcon::BalloonFlags, &TTrayIcon::SetBalloonFlags, kBalloonFlags, bfNone)
      .Nested("Icon", &TTrayIcon::Icon)
      .Reserved("Icons")
      .Integer("IconIndex", &TTrayIcon::IconIndex, &TTrayIcon::SetIconIndex, 0)
      .Component("PopupMenu", &TTrayIcon::PopupMenu, &TTrayIcon::SetPopupMenu)
      .Boolean("Visible", &TTrayIcon::Visible, &TTrayIcon::SetVisible, false)
      .Event("OnBalloonClick", &TTrayIcon::OnBalloonClick)
      .Event("OnClick", &TTrayIcon::OnClick)
      .Event("OnDblClick", &TTrayIcon::OnDblClick)
      .Event("OnMouseMove", &TTrayIcon::OnMouseMove)
      .Event("OnMouseUp", &TTrayIcon::OnMouseUp)
      .Event("OnMouseDown", &TTrayIcon::OnMouseDown)
      .Event("OnAnimate", &TTrayIcon::OnAnimate)
      .Integer("Left", &TTrayIcon::Left, &TTrayIcon::SetLeft, 0)
      .Integer("Top", &TTrayIcon::Top, &TTrayIcon::SetTop, 0);
}

}  // namespace vcl
