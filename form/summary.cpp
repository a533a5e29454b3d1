// The run's figures as text and as JSON.
#include "form/summary.h"

#include <algorithm>

#include "vcl/automation/dump.h"
#include "vcl/base/text.h"

namespace formview {

namespace {

// Gathers the results of a run and writes them as text or JSON. Add copies what it needs out of a
// LoadedForm, so the form need not outlive the call, and merges its counts into the run's totals;
// Refuse keeps a path and a reason. Text and Json only read that state and rank counts with the
// same helpers, largest first. Text cuts its class and property lists at the limits below, while
// Json writes them whole.
constexpr std::size_t kTopClasses = 25;   // classes listed in the text summary
constexpr std::size_t kTopProperties = 6; // properties listed for each of them

// Also passed to ByCount as the count function, to rank classes by the sum of their properties'
// counts.
int Total(const std::map<std::string, int>& m) {
  int n = 0;
  for (const auto& [k, v] : m) n += v;
  return n;
}

// The map yields names in ascending order and the stable sort keeps that order among equal counts,
// so the same input gives the same listing: a 2, b 2, c 5 comes out as c, a, b.
template <class V> std::vector<std::pair<std::string, V>> ByCount(const std::map<std::string, V>& m, int (*count)(const V&)) {
  std::vector<std::pair<std::string, V>> v(m.begin(), m.end());
  std::stable_sort(v.begin(), v.end(), [&](const auto& a, const auto& b) { return count(a.second) > count(b.second); });
  return v;
}

// The count function for maps whose values are already counts.
int Self(const int& v) { return v; }

void CountsObject(vcl::JsonWriter& j, const std::map<std::string, int>& m) {
  j.BeginObject();
  for (const auto& [k, v] : ByCount<int>(m, Self)) j.Field(k, v);
  j.EndObject();
}

}  // namespace

void Summary::Add(const LoadedForm& f, const std::string& picture) {
  Form r;
  r.path = f.path;
  r.className = f.className;
  r.format = vcl::dfm::formName(f.format);
  r.picture = picture;
  r.real = f.realComponents;
  r.placeholders = f.placeholders;
  // The form's record holds only the number of unknown properties; their names go into the
  // run-wide FUnknown below.
  r.unknown = f.lenient.UnknownPropertyCount();
  r.notes = f.notes;
  FForms.push_back(std::move(r));
  FReal += f.realComponents;
  FPlaceholders += f.placeholders;
  FRefusedValues += f.lenient.RefusedValueCount();
  // A class not seen before starts at zero through operator[], here and in the two loops below.
  for (const auto& [cls, n] : f.placeholderClasses) FPlaceholderClasses[cls] += n;
  for (const auto& [cls, props] : f.lenient.unknownProperties)
    for (const auto& [name, n] : props) FUnknown[cls][name] += n;
  for (const auto& [name, n] : f.dialectProperties) FDialect[name] += n;
}

void Summary::Refuse(const std::string& path, const std::string& why) { FRefused.emplace_back(path, why); }

// Summed afresh from FUnknown on each call, so there is no separate counter to keep in step.
int Summary::UnknownProperties() const {
  int n = 0;
  for (const auto& [cls, props] : FUnknown) n += Total(props);
  return n;
}

std::string Summary::Text() const {
  std::string s;
  // The number of files is taken as shown plus refused, so each file should be reported once,
  // through either Add or Refuse.
  s += "forms shown: " + std::to_string(FForms.size()) + " of " + std::to_string(FForms.size() + FRefused.size()) +
       " files\n";
  s += "components: " + std::to_string(FReal) + " real, " + std::to_string(FPlaceholders) + " placeholders\n";
  if (!FPlaceholderClasses.empty()) {
    s += "placeholder classes (" + std::to_string(FPlaceholderClasses.size()) + "):";
    std::size_t shown = 0;
    for (const auto& [cls, n] : ByCount<int>(FPlaceholderClasses, Self)) {
      // The test comes before the increment takes effect: 25 classes are printed and the 26th ends
      // the loop. The size check after the loop then decides on the dots, so exactly 25 classes
      // end without them.
      if (shown++ == kTopClasses) break;
      s += " " + cls + " " + std::to_string(n);
    }
    s += FPlaceholderClasses.size() > kTopClasses ? " ...\n" : "\n";
  }
  s += "unknown properties: " + std::to_string(UnknownProperties()) + " in " + std::to_string(FUnknown.size()) +
       " classes\n";
  std::size_t shown = 0;
  for (const auto& [cls, props] : ByCount<std::map<std::string, int>>(FUnknown, Total)) {
    // Here the dots get a line of their own, since each class has its own line.
    if (shown++ == kTopClasses) {
      s += "  ...\n";
      break;
    }
    s += "  " + cls + " " + std::to_string(Total(props)) + ":";
    std::size_t k = 0;
    for (const auto& [name, n] : ByCount<int>(props, Self)) {
      // Six properties are printed; a seventh only adds the dots.
      if (k++ == kTopProperties) {
        s += " ...";
        break;
      }
      s += " " + name + " " + std::to_string(n);
    }
    s += "\n";
  }
  // This line and the next appear only when there is something to report, unlike the totals around
  // them, which are printed even at zero.
  if (FRefusedValues) s += "values not taken: " + std::to_string(FRefusedValues) + "\n";
  if (!FDialect.empty()) s += "sibling toolkit properties ignored: " + std::to_string(Total(FDialect)) + "\n";
  s += "files refused: " + std::to_string(FRefused.size()) + "\n";
  for (const auto& [path, why] : FRefused) s += "  " + vcl::base::escaped(path) + ": " + vcl::base::escaped(why) + "\n";
  return s;
}

std::string Summary::Json() const {
  vcl::JsonWriter j;
  j.BeginObject();
  j.Field("formsShown", static_cast<int>(FForms.size()));
  j.Field("filesRefused", static_cast<int>(FRefused.size()));
  j.Key("components");
  j.BeginObject();
  j.Field("real", FReal);
  j.Field("placeholders", FPlaceholders);
  j.EndObject();
  j.Key("placeholderClasses");
  CountsObject(j, FPlaceholderClasses);
  j.Field("unknownPropertyCount", UnknownProperties());
  j.Key("unknownProperties");
  j.BeginObject();
  for (const auto& [cls, props] : ByCount<std::map<std::string, int>>(FUnknown, Total)) {
    j.Key(cls);
    CountsObject(j, props);
  }
  j.EndObject();
  j.Field("valuesNotTaken", FRefusedValues);
  j.Key("siblingToolkitProperties");
  CountsObject(j, FDialect);
  j.Key("refused");
  j.BeginArray();
  for (const auto& [path, why] : FRefused) {
    j.BeginObject();
    j.Field("file", path);
    j.Field("why", why);
    j.EndObject();
  }
  j.EndArray();
  j.Key("forms");
  j.BeginArray();
  for (const Form& f : FForms) {
    j.BeginObject();
    j.Field("file", f.path);
    j.Field("class", f.className);
    j.Field("format", f.format);
    // The key is left out when no picture was written, so a reader must test for its presence.
    if (!f.picture.empty()) j.Field("picture", f.picture);
    j.Field("real", f.real);
    j.Field("placeholders", f.placeholders);
    j.Field("unknownProperties", f.unknown);
    j.Key("notes");
    j.BeginArray();
    for (const std::string& n : f.notes) j.String(n);
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
  return j.Text() + "\n";
}

}  // namespace formview
