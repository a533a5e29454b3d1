#pragma once
// Stand-ins for classes the toolkit does not have, made by the lenient reader (lenient.h).
//
// TPlaceholderControl stands for a control: it keeps the name, the class, the bounds, Align,
// Anchors (as stored; it does not act on them), Visible, Caption and Text, holds the controls
// stored inside it, and draws itself as a hatched box labelled with the class (or, as a
// container, as nothing but its parent's colour).
// TPlaceholderComponent stands for a component that is no control (a data set, an action
// list): it keeps the class and the place the designer gave it (Left and Top of DesignInfo).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/controls.h"

namespace vcl {

class TPlaceholderControl : public TCustomControl {
  VCL_CLASS(TPlaceholderControl)
 public:
  explicit TPlaceholderControl(TComponent* AOwner);
  // The class named in the description.
  const std::string& StoredClass() const { return FStoredClass; }
  void SetStoredClass(std::string v);
  // Anchors as stored: bit 0 akLeft, 1 akTop, 2 akRight, 3 akBottom.
  std::int64_t Anchors() const { return FAnchors; }
  void SetAnchors(std::int64_t v) { FAnchors = v; }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& v);
  // A container whose contents are known (a frame): drawn in its parent's colour, without the
  // hatching and the label.
  bool Container() const { return FContainer; }
  void SetContainer(bool v);
  // Tabs (a page control whose pages are stand-ins too): a row of tabs with these captions
  // above a raised page area, the active one in front, instead of the hatching.
  static constexpr int kTabHeight = 20;
  const std::vector<std::string>& Tabs() const { return FTabs; }
  int ActiveTab() const { return FActiveTab; }
  void SetTabs(std::vector<std::string> captions, int active);

 protected:
  void Paint() override;

 private:
  std::string FStoredClass;
  std::string FText;
  std::int64_t FAnchors = 3;
  bool FContainer = false;
  std::vector<std::string> FTabs;
  int FActiveTab = 0;
  void PaintTabs(TCanvas& c, int w, int h);
};

class TPlaceholderComponent : public TComponent {
  VCL_CLASS(TPlaceholderComponent)
 public:
  explicit TPlaceholderComponent(TComponent* AOwner) : TComponent(AOwner) {}
  const std::string& StoredClass() const { return FStoredClass; }
  void SetStoredClass(std::string v) { FStoredClass = std::move(v); }
  // DesignInfo: where the designer shows the component on its form.
  int Left() const { return FLeft; }
  void SetLeft(int v) { FLeft = v; }
  int Top() const { return FTop; }
  void SetTop(int v) { FTop = v; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }

 private:
  std::string FStoredClass;
  std::string FCaption;
  int FLeft = 0, FTop = 0;
};

// The stored class of a component: a placeholder's StoredClass, otherwise its ClassName.
std::string_view StoredClassOf(const TComponent* c);

// Registers the two placeholder classes; runs once.
void RegisterPlaceholderClasses();

}  // namespace vcl
