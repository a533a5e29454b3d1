#pragma once
// What the registrations of the toolkit's units share: the identifier tables of the classic
// enumerations and sets, and the stored-when tests of the parent-following properties. Each
// unit folder registers its own classes in a file of its own (vcl/stdctrls/register.cpp, ...),
// through a function that RegisterVclClasses calls. Internal to the toolkit.
#include <string>
#include <vector>

#include "vcl/controls.h"
#include "vcl/streaming/registry.h"

namespace vcl::reg {

inline const std::vector<std::string> kAlign = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
inline const std::vector<std::string> kAlignment = {"taLeftJustify", "taRightJustify", "taCenter"};
inline const std::vector<std::string> kBevel = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
inline const std::vector<std::string> kBorderStyle = {"bsNone", "bsSingle"};
inline const std::vector<std::string> kFormBorderStyle = {"bsNone",   "bsSingle",     "bsSizeable",
                                                   "bsDialog", "bsToolWindow", "bsSizeToolWin"};
inline const std::vector<std::string> kDragMode = {"dmManual", "dmAutomatic"};
inline const std::vector<std::string> kBiDiMode = {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign",
                                                   "bdRightToLeftReadingOnly"};
inline const std::vector<std::string> kFontStyle = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
inline const std::vector<std::string> kFontPitch = {"fpDefault", "fpVariable", "fpFixed"};
inline const std::vector<std::string> kPenStyle = {"psSolid", "psDash",  "psDot",        "psDashDot",
                                            "psDashDotDot", "psClear", "psInsideFrame"};
inline const std::vector<std::string> kBrushStyle = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                              "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
inline const std::vector<std::string> kShapeType = {"stRectangle", "stSquare",  "stRoundRect",
                                             "stRoundSquare", "stEllipse", "stCircle"};
inline const std::vector<std::string> kPosition = {"poDesigned",     "poDefault",       "poDefaultPosOnly",
                                                   "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter",
                                                   "poMainFormCenter",  "poOwnerFormCenter"};
inline const std::vector<std::string> kAnchors = {"akLeft", "akTop", "akRight", "akBottom"};
inline const std::vector<std::string> kHelpType = {"htKeyword", "htContext"};
inline const std::vector<std::string> kBorderIcons = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
inline const std::vector<std::string> kFormStyle = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};
inline const std::vector<std::string> kWindowState = {"wsNormal", "wsMinimized", "wsMaximized"};

inline bool OwnColor(const TControl& c) { return !c.ParentColor(); }
inline bool OwnFont(const TControl& c) { return !c.ParentFont(); }
inline bool OwnCtl3D(const TControl& c) { return !c.ParentCtl3D(); }
inline bool OwnShowHint(const TControl& c) { return !c.ParentShowHint(); }
inline bool OwnBiDiMode(const TControl& c) { return !c.ParentBiDiMode(); }
inline bool HasConstraints(const TControl& c) { return c.HasConstraints(); }
inline bool HasPadding(const TWinControl& c) { return c.HasPadding(); }
inline bool StoresDesignSize(const TWinControl& c) { return c.StoresDesignSize(); }

// The entries every control class of the toolkit adds to the control's own six: the first
// written before Left, the others right after Hint, where descriptions write them.
inline bool HasOwnMargins(const TControl& c) { return c.HasOwnMargins(); }
inline constexpr auto HelpAndMarginEntries = [](auto& b) {
  b.Enum("HelpType", &TControl::HelpType, &TControl::SetHelpType, kHelpType, htContext)
      .String("HelpKeyword", &TControl::HelpKeyword, &TControl::SetHelpKeyword)
      .Integer("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext, 0)
      .Nested("Margins", &TControl::Margins)
      .StoredIf(HasOwnMargins);
};
inline constexpr auto ControlEntries = [](auto& b) {
  b.Boolean("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins, false).Before("Left");
  HelpAndMarginEntries(b);
};

// The layout entries every control class has, each added in its class's place with
// .With(...): Anchors (after Align or the class's first entries), Constraints (after Color),
// Padding (containers), DesignSize (containers, after everything but a form's TextHeight).
inline constexpr auto AnchorsEntry = [](auto& b) {
  b.Set("Anchors", &TControl::Anchors, &TControl::SetAnchors, kAnchors, kDefaultAnchors);
};
inline constexpr auto ConstraintsEntry = [](auto& b) {
  b.Nested("Constraints", &TControl::Constraints).StoredIf(HasConstraints);
};
inline constexpr auto PaddingEntry = [](auto& b) { b.Nested("Padding", &TWinControl::Padding).StoredIf(HasPadding); };
std::vector<std::int64_t> GetDesignSize(const TWinControl& c);
void SetDesignSize(TWinControl& c, const std::vector<std::int64_t>& v);
inline constexpr auto DesignSizeEntry = [](auto& b) {
  b.Integers("DesignSize", &GetDesignSize, &SetDesignSize).StoredIf(StoresDesignSize);
};

// What TPanel adds to the panel's classic list, each in its place.
inline constexpr auto PanelLayoutEntries = [](auto& b) {
  b.Boolean("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins, false).Before("Left");
  b.Enum("HelpType", &TControl::HelpType, &TControl::SetHelpType, kHelpType, htContext).Before("Align");
  b.String("HelpKeyword", &TControl::HelpKeyword, &TControl::SetHelpKeyword).Before("Align");
  b.Integer("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext, 0).Before("Align");
  b.Nested("Margins", &TControl::Margins).StoredIf(HasOwnMargins).Before("Align");
  b.Set("Anchors", &TControl::Anchors, &TControl::SetAnchors, kAnchors, kDefaultAnchors).Before("BevelInner");
  b.Reserved("AutoSize").Before("BevelInner");
  b.Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, kBiDiMode).StoredIf(OwnBiDiMode).Before("BevelInner");
  b.Nested("Constraints", &TControl::Constraints).StoredIf(HasConstraints).Before("Ctl3D");
  b.Reserved("DoubleBuffered").Before("DragCursor");
  b.Nested("Padding", &TWinControl::Padding).StoredIf(HasPadding).Before("ParentColor");
  b.Reserved("ParentBackground").Before("ParentColor");
  b.Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true).Before("ParentColor");
  b.Reserved("ParentDoubleBuffered").Before("ParentFont");
  b.Reserved("ShowCaption").Before("ShowHint");
  b.Reserved("VerticalAlignment").Before("Visible");
  b.Reserved("OnCanResize").Before("OnClick");
  b.Reserved("OnContextPopup").Before("OnDblClick");
  b.Reserved("OnMouseEnter").Before("OnMouseMove");
  b.Reserved("OnMouseLeave").Before("OnMouseMove");
  DesignSizeEntry(b);
};
inline const std::vector<std::string> kTextLayout = {"tlTop", "tlCenter", "tlBottom"};
inline const std::vector<std::string> kBitBtnKind = {"bkCustom", "bkOK",    "bkCancel", "bkHelp",   "bkYes",   "bkNo",
                                              "bkClose",  "bkAbort", "bkRetry",  "bkIgnore", "bkAll"};

}  // namespace vcl::reg

namespace vcl {
// The registrations of the unit folders, called once by RegisterVclClasses.
void RegisterStdCtrlsUnit();  // vcl/stdctrls/register.cpp
void RegisterExtCtrlsUnit();  // vcl/extctrls/register.cpp
void RegisterImgListUnit();   // vcl/imglist/register.cpp
void RegisterMenusUnit();     // vcl/menus/register.cpp
void RegisterActnListUnit();  // vcl/actnlist/register.cpp
void RegisterComCtrlsUnit();  // vcl/comctrls/register.cpp
void RegisterSpinUnit();      // vcl/spin/register.cpp
void RegisterGridsUnit();     // vcl/grids/register.cpp
void RegisterValEditUnit();   // vcl/valedit/register.cpp
void RegisterDialogsUnit();   // vcl/dialogs/register.cpp
void RegisterExtDlgsUnit();   // vcl/extdlgs/register.cpp
void RegisterAppEvntsUnit();  // vcl/appevnts/register.cpp
void RegisterCheckLstUnit();  // vcl/checklst/register.cpp
}  // namespace vcl
