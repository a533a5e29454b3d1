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
inline const std::vector<std::string> kFontStyle = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
inline const std::vector<std::string> kFontPitch = {"fpDefault", "fpVariable", "fpFixed"};
inline const std::vector<std::string> kPenStyle = {"psSolid", "psDash",  "psDot",        "psDashDot",
                                            "psDashDotDot", "psClear", "psInsideFrame"};
inline const std::vector<std::string> kBrushStyle = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                              "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
inline const std::vector<std::string> kShapeType = {"stRectangle", "stSquare",  "stRoundRect",
                                             "stRoundSquare", "stEllipse", "stCircle"};
inline const std::vector<std::string> kPosition = {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                            "poScreenCenter"};

inline bool OwnColor(const TControl& c) { return !c.ParentColor(); }
inline bool OwnFont(const TControl& c) { return !c.ParentFont(); }
inline bool OwnCtl3D(const TControl& c) { return !c.ParentCtl3D(); }
inline bool OwnShowHint(const TControl& c) { return !c.ParentShowHint(); }
inline const std::vector<std::string> kTextLayout = {"tlTop", "tlCenter", "tlBottom"};
inline const std::vector<std::string> kBitBtnKind = {"bkCustom", "bkOK",    "bkCancel", "bkHelp",   "bkYes",   "bkNo",
                                              "bkClose",  "bkAbort", "bkRetry",  "bkIgnore", "bkAll"};

}  // namespace vcl::reg

namespace vcl {
// The registrations of the unit folders, called once by RegisterVclClasses.
void RegisterStdCtrlsUnit();  // vcl/stdctrls/register.cpp
void RegisterExtCtrlsUnit();  // vcl/extctrls/register.cpp
}  // namespace vcl
