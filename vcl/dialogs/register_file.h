/*
 * Publishes a file dialog class through one chain of property and event entries, so every class
 * registered with it gets the same list in the same order. The accessors come from TCommonDialog
 * and TOpenDialog, so T must be TOpenDialog or derive from it. A caller varies only the class and
 * the default of Filter, which is empty unless given.
 */
#pragma once
// The registration the file dialog classes share (the dialogs unit's and the picture dialogs').
#include <string>
#include <vector>

#include "vcl/dialogs.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

// Set is handed names and a default mask but no enumerators, so a name's position is all that ties
// it to its option: keep this order in step with the enum.
inline const std::vector<std::string> kOpenOptions = {
    "ofReadOnly",         "ofOverwritePrompt",  "ofHideReadOnly",       "ofNoChangeDir",     "ofShowHelp",
    "ofNoValidate",       "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist",   "ofFileMustExist",
    "ofCreatePrompt",     "ofShareAware",       "ofNoReadOnlyReturn",   "ofNoTestFileCreate", "ofNoNetworkButton",
    "ofNoLongNames",      "ofOldStyleDialog",   "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing",
    "ofDontAddToRecent",  "ofForceShowHidden"};

// A file dialog class with its published list; Filter stored unless it is filterDefault.
template <class T> void RegisterFileDialog(const std::string& filterDefault = {}) {
  // TComponent is named as the parent, not the dialog bases, so the properties T takes from those
  // bases have to be listed here.
  RegisterClass<T, TComponent>()
      .Boolean("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D, true)
      .Integer("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext, 0)
      .String("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
      .String("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
      .String("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter, filterDefault)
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


}  // namespace vcl
