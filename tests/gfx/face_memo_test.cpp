// The memo of faces: its answers are fontconfig's for every face the toolkit asks for, and it
// is dropped when a watched folder, its face file or its own text is not as it was.
#include "vcl/gfx/face_memo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "vcl/base/files.h"

namespace gfx::detail {
namespace {

namespace fs = std::filesystem;

// Empties the folder first, so a memo left by an earlier run cannot answer. Each test needs a name
// of its own, or it would wipe another's files.
fs::path Scratch(const std::string& name) {
  const fs::path dir = fs::path(OUTBOX_TEST_OUT) / "face-memo" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The faces the toolkit's controls and the demo ask for, and the generic and unknown ones.
const FaceQuery kQueries[] = {
    {"MS Sans Serif", 11, false, false}, {"MS Sans Serif", 11, true, false}, {"MS Sans Serif", 22, false, false},
    {"MS Sans Serif", 11, false, true},  {"sans-serif", 11, false, false},   {"monospace", 13, false, false},
    {"Courier New", 13, false, false},   {"Times New Roman", 16, true, true}, {"Arial", 12, false, false},
    {"", 11, false, false},              {"No Such Family", 11, false, false},
};

// Fills a memo from fontconfig, then opens a second one on the same path and compares its answers
// with fontconfig asked again. The inner block ends the first memo, so the second can only know
// what reached the file.
TEST(FaceMemo, AnswersAsFontconfigDoesForTheFacesAsked) {
  const std::string path = (Scratch("oracle") / "faces").string();
  {
    FaceMemo first(path);
    for (const FaceQuery& q : kQueries) {
      EXPECT_FALSE(first.find(q)) << q.family;
      first.remember(q, askFontconfig(q));
    }
  }
  FaceMemo next(path);  // a later start
  for (const FaceQuery& q : kQueries) {
    const std::optional<FaceAnswer> kept = next.find(q);
    ASSERT_TRUE(kept) << q.family;
    EXPECT_EQ(*kept, askFontconfig(q)) << q.family << " " << q.pixels << (q.bold ? " bold" : "") << (q.italic ? " italic" : "");
  }
}

// One small memo is rebuilt for each case, one thing is changed, and a new FaceMemo must no longer
// know the answer.
TEST(FaceMemo, IsDroppedWhenAnythingItRestsOnChanged) {
  const fs::path dir = Scratch("changes");
  const std::string path = (dir / "faces").string();
  // A face file of our own, so that the test can change it; a config folder of its own too.
  const FaceAnswer real = askFontconfig(kQueries[0]);
  ASSERT_FALSE(real.file.empty());
  const fs::path face = dir / "face.ttf";
  const FaceQuery q{"Memo Test", 11, false, false};
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied because the setenv below may invalidate the pointer getenv returned.
  const std::string keepConfig = oldConfig ? oldConfig : "";
  // Points at a folder that does not exist yet, so that one case can make it appear.
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  // Undoes whatever the case before did: the config folder goes, the face file is copied anew and
  // the memo is written from nothing.
  auto fresh = [&] {
    fs::remove_all(dir / "config");
    fs::copy_file(real.file, face, fs::copy_options::overwrite_existing);
    fs::remove(path);
    FaceMemo(path).remember(q, FaceAnswer{face.string(), 0, 80, 0});
    return vcl::base::readFile(path, FaceMemo::kMaxBytes);
  };
  // Edits the memo's text from outside, as a damaged or foreign file would look. The edits search
  // for text that fresh() produces, such as the pixel size 11 between tabs.
  auto rewrite = [&](const std::function<void(std::string&)>& edit) {
    std::string text = vcl::base::readFile(path, FaceMemo::kMaxBytes);
    edit(text);
    vcl::base::writeFileAtomic(path, text);
  };
  // The text edits are small on purpose: 9 is the length of "language" and its tab, taking one
  // character off the face path removes the leading slash, and the extra field goes in before the
  // final newline.
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"nothing", [] {}},
      {"the face file grew", [&] { std::ofstream(face, std::ios::app) << 'x'; }},
      {"a configuration folder appeared", [&] { fs::create_directories(dir / "config" / "fontconfig"); }},
      {"another language", [&] { rewrite([](std::string& t) { t.insert(t.find("language\t") + 9, "xx_XX|"); }); }},
      {"another header", [&] { rewrite([](std::string& t) { t[0] = 'X'; }); }},
      {"a stamp edited", [&] { rewrite([](std::string& t) { t.replace(t.find("\t-1\t-1"), 3, "\t5"); }); }},
      {"a relative face file", [&] { rewrite([&](std::string& t) { t.replace(t.find(face.string()), 1, ""); }); }},
      {"a field too many", [&] { rewrite([](std::string& t) { t.insert(t.size() - 1, "\t0"); }); }},
      {"a number out of range", [&] { rewrite([](std::string& t) { t.replace(t.find("\t11\t"), 4, "\t99999\t"); }); }},
      {"larger than the limit", [&] { rewrite([](std::string& t) { t.append(FaceMemo::kMaxBytes, '\n'); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    c.change();
    const bool kept = FaceMemo(path).find(q).has_value();
    // The case "nothing" is the control: it shows that the setup alone keeps the answer, so the
    // other cases lose it through their change.
    EXPECT_EQ(kept, std::string(c.what) == "nothing");
  }
  // A variable that was not set is removed again, since an empty value is not the same as none.
  if (oldConfig)
    setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

// The default path follows XDG_CACHE_HOME, and is empty while FONTCONFIG_FILE is set.
TEST(FaceMemo, LivesInTheUsersCacheFolderUnlessFontconfigIsSteered) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const std::string keep = cache ? cache : "";
  setenv("XDG_CACHE_HOME", "/tmp/somewhere", 1);
  EXPECT_EQ(FaceMemo::defaultPath(), "/tmp/somewhere/outbox/faces");
  setenv("FONTCONFIG_FILE", "/tmp/other.conf", 1);
  EXPECT_EQ(FaceMemo::defaultPath(), "");
  unsetenv("FONTCONFIG_FILE");
  if (cache)
    setenv("XDG_CACHE_HOME", keep.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace gfx::detail
