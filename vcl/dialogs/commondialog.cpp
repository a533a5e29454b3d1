// The answers queued for file dialogs on runs where no one else can answer them.
#include <cstdlib>
#include <cstring>
#include <optional>

#include "vcl/dialogs.h"

namespace vcl {

namespace {
struct FileAnswers {
  std::deque<std::vector<std::string>> queue;
  std::string error;
};
FileAnswers& Answers() {
  static FileAnswers a;
  return a;
}
}  // namespace

void QueueFileDialogAnswer(std::vector<std::string> names) { Answers().queue.push_back(std::move(names)); }
std::size_t PendingFileDialogAnswers() { return Answers().queue.size(); }
void ClearFileDialogAnswers() {
  Answers().queue.clear();
  Answers().error.clear();
}
const std::string& FileDialogAnswerError() { return Answers().error; }

namespace {
std::optional<TFileDialogMode>& ModeSet() {
  static std::optional<TFileDialogMode> m;
  return m;
}
}  // namespace

TFileDialogMode FileDialogMode() {
  if (ModeSet()) return *ModeSet();
  const char* env = std::getenv("OUTBOX_FILE_DIALOG");
  if (env && std::strcmp(env, "own") == 0) return fdmOwn;
  if (env && (std::strcmp(env, "portal") == 0 || std::strcmp(env, "system") == 0)) return fdmSystem;
  return fdmAuto;
}
void SetFileDialogMode(TFileDialogMode m) { ModeSet() = m; }

// The next queued answer, if any (internal to the dialogs unit).
bool TakeQueuedFileAnswer(std::vector<std::string>& names) {
  if (Answers().queue.empty()) return false;
  names = std::move(Answers().queue.front());
  Answers().queue.pop_front();
  return true;
}
void SetFileDialogAnswerError(const std::string& why) { Answers().error = why; }

}  // namespace vcl
