#pragma once
// The notification-area icon (TTrayIcon) and the icon data it keeps (TTrayIconImage).
// Included from vcl/extctrls.h.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "vcl/controls.h"

namespace vcl {

class TPopupMenu;

// An icon as descriptions store it (Icon.Data): the bytes kept as read, written back the same.
class TTrayIconImage : public TPersistent {
  VCL_CLASS(TTrayIconImage)
 public:
  const std::vector<std::uint8_t>& Data() const { return FData; }
  void SetData(std::span<const std::uint8_t> d) { FData.assign(d.begin(), d.end()); }
  bool Empty() const { return FData.empty(); }

 private:
  std::vector<std::uint8_t> FData;
};

enum TBalloonFlags : std::uint8_t { bfNone, bfInfo, bfWarning, bfError };

// An icon in the desktop's notification area with a hint, a balloon and a popup menu. The
// toolkit keeps its properties and raises its events when told of a click (Click, DblClick,
// as a backend with a notification area does), but shows no icon on Linux and headless: only
// its state changes there. A right click opens PopupMenu at the pointer.
class TTrayIcon : public TComponent {
  VCL_CLASS(TTrayIcon)
 public:
  explicit TTrayIcon(TComponent* AOwner) : TComponent(AOwner) {}
  ~TTrayIcon() override;
  bool Animate() const { return FAnimate; }
  void SetAnimate(bool v) { FAnimate = v; }
  int AnimateInterval() const { return FAnimateInterval; }
  void SetAnimateInterval(int v) { FAnimateInterval = v < 0 ? 0 : v; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& v) { FHint = v; }
  const std::string& BalloonHint() const { return FBalloonHint; }
  void SetBalloonHint(const std::string& v) { FBalloonHint = v; }
  const std::string& BalloonTitle() const { return FBalloonTitle; }
  void SetBalloonTitle(const std::string& v) { FBalloonTitle = v; }
  int BalloonTimeout() const { return FBalloonTimeout; }
  void SetBalloonTimeout(int v) { FBalloonTimeout = v < 0 ? 0 : v; }
  TBalloonFlags BalloonFlags() const { return FBalloonFlags; }
  void SetBalloonFlags(TBalloonFlags v) { FBalloonFlags = v; }
  TTrayIconImage* Icon() { return &FIcon; }
  int IconIndex() const { return FIconIndex; }
  void SetIconIndex(int v) { FIconIndex = v; }
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* m);
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { FVisible = v; }
  // The balloon: shown (its text kept for BalloonHint's timeout) where the desktop can, and
  // counted as shown everywhere.
  void ShowBalloonHint();
  int BalloonsShown() const { return FBalloons; }
  int Left() const { return FLeft; }
  void SetLeft(int v) { FLeft = v; }
  int Top() const { return FTop; }
  void SetTop(int v) { FTop = v; }

  // What the desktop reports of the icon.
  void Click();
  void DblClick();
  void RightClick(int ScreenX, int ScreenY);  // opens PopupMenu there
  TNotifyEvent OnClick, OnDblClick, OnBalloonClick, OnAnimate;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;

 private:
  std::string FHint, FBalloonHint, FBalloonTitle;
  TTrayIconImage FIcon;
  TPopupMenu* FPopupMenu = nullptr;
  int FAnimateInterval = 1000, FBalloonTimeout = 10000, FIconIndex = 0, FBalloons = 0;
  int FLeft = 0, FTop = 0;
  TBalloonFlags FBalloonFlags = bfNone;
  bool FAnimate = false, FVisible = false;
};

}  // namespace vcl
