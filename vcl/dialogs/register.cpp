// The classes of the dialogs unit in the registry, in the order descriptions write their
// properties; the designer's Left and Top of these window-less components come last.
#include "vcl/dialogs.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

namespace {

const std::vector<std::string> kOpenOptions = {
    "ofReadOnly",         "ofOverwritePrompt",  "ofHideReadOnly",       "ofNoChangeDir",     "ofShowHelp",
    "ofNoValidate",       "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist",   "ofFileMustExist",
    "ofCreatePrompt",     "ofShareAware",       "ofNoReadOnlyReturn",   "ofNoTestFileCreate", "ofNoNetworkButton",
    "ofNoLongNames",      "ofOldStyleDialog",   "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing",
    "ofDontAddToRecent",  "ofForceShowHidden"};

template <class T> void RegisterFileDialog() {
  RegisterClass<T, TComponent>()
      .Boolean("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D, true)
      .Integer("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext, 0)
      .String("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
      .String("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
      .String("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
      .Integer("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1)
      .String("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
      .Set("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions, kOpenOptions, kDefaultOpenOptions)
      .Reserved("OptionsEx")
      .String("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle)
      .Event("OnCanClose", &TOpenDialog::OnCanClose)
      .Event("OnChange", &TOpenDialog::OnChange)
      .Event("OnClose", &TCommonDialog::OnClose)
      .Event("OnFolderChange", &TOpenDialog::OnFolderChange)
      .Event("OnIncludeItem", &TOpenDialog::OnIncludeItem)
      .Event("OnSelectionChange", &TOpenDialog::OnSelectionChange)
      .Event("OnShow", &TCommonDialog::OnShow)
      .Event("OnTypeChange", &TOpenDialog::OnTypeChange)
      .Integer("Left", &TCommonDialog::Left, &TCommonDialog::SetLeft, 0)
      .Integer("Top", &TCommonDialog::Top, &TCommonDialog::SetTop, 0);
}

}  // namespace

void RegisterPickDialogs();  // register_pick.cpp

void RegisterDialogsUnit() {
  RegisterPickDialogs();
  RegisterFileDialog<TOpenDialog>();
  RegisterFileDialog<TSaveDialog>();
}

}  // namespace vcl
