#pragma once
// One form file opened the lenient way: read (text, binary, binary with a resource header),
// the sibling toolkit's own properties dropped, ancestors and frames merged, and built into a
// TForm standing in for the file's form class, with placeholders for what the toolkit lacks.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form/ancestry.h"
#include "vcl/forms.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/lenient.h"

namespace formview {

// A component that is no control, as the band below the form lists it.
struct NonVisual {
  std::string name;
  std::string className;
  int left = 0, top = 0;  // DesignInfo
};

struct LoadedForm {
  std::string path;
  std::string className;       // the form's own class, as the file names it
  std::string name;
  vcl::dfm::Form format = vcl::dfm::Form::Text;
  // A frame's own file (its root stores a TabOrder, as frames do and forms do not): its
  // Width and Height are its client size, and it shows without a window's frame.
  bool frame = false;
  std::unique_ptr<vcl::TForm> form;
  vcl::TLenientRead lenient;
  int realComponents = 0;
  int placeholders = 0;
  std::map<std::string, int> placeholderClasses;  // stored class -> count
  std::map<std::string, int> dialectProperties;   // the sibling toolkit's, by name: dropped
  std::vector<NonVisual> band;
  std::vector<std::string> notes;                 // ancestry, dialect, refused values
};

// Thrown for a file that cannot be shown; what() says why.
class Refused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Components in one form, ancestors and frames included; a file with more is refused, which
// bounds the time and memory one file can take (real forms have hundreds).
constexpr std::size_t kMaxComponents = 20000;

// Opens path; ancestors are looked for through ancestry.
std::unique_ptr<LoadedForm> LoadForm(const std::string& path, Ancestry& ancestry);

// Entries of the sibling toolkit that the classic toolkit has not: removed from o and the
// objects in it, counted by their first name.
void DropDialectProperties(vcl::dfm::Object& o, std::map<std::string, int>& dropped);

}  // namespace formview
