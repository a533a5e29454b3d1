#pragma once
// What a run over many form files found: forms shown, components real and placeholders,
// unknown properties by class and count, files refused and why. Printed as text and written
// as JSON.
#include <map>
#include <string>
#include <vector>

#include "form/loadform.h"

namespace formview {

class Summary {
 public:
  // A form shown; picture is the PNG written for it (empty when none was).
  void Add(const LoadedForm& f, const std::string& picture);
  void Refuse(const std::string& path, const std::string& why);

  int FormsShown() const { return static_cast<int>(FForms.size()); }
  int FilesRefused() const { return static_cast<int>(FRefused.size()); }
  int RealComponents() const { return FReal; }
  int Placeholders() const { return FPlaceholders; }
  int UnknownProperties() const;
  const std::map<std::string, std::map<std::string, int>>& UnknownByClass() const { return FUnknown; }
  const std::map<std::string, int>& PlaceholderClasses() const { return FPlaceholderClasses; }

  // The summary for a person: totals, then the classes and properties that matter most.
  std::string Text() const;
  // Everything, every form and every count.
  std::string Json() const;

 private:
  struct Form {
    std::string path, className, format, picture;
    int real = 0, placeholders = 0, unknown = 0;
    std::vector<std::string> notes;
  };
  std::vector<Form> FForms;
  std::vector<std::pair<std::string, std::string>> FRefused;
  int FReal = 0, FPlaceholders = 0, FRefusedValues = 0;
  std::map<std::string, int> FPlaceholderClasses;
  std::map<std::string, std::map<std::string, int>> FUnknown;
  std::map<std::string, int> FDialect;
};

}  // namespace formview
