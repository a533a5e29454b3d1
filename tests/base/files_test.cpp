// Whole-file reads with a limit and atomic writes: what is refused, and that no failed write
// leaves the old file changed or a temporary file behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/base/files.h"

namespace {

namespace fs = std::filesystem;
using vcl::base::readFile;
using vcl::base::writeFileAtomic;

// A fresh, empty folder for one test.
fs::path scratch(const std::string& name) {
  // Each caller needs a name of its own: the folder is wiped on entry, so two tests sharing one
  // would delete each other's files. Nothing is removed at the end, so the results of the last run
  // stay on disk.
  const fs::path dir = fs::path(OUTBOX_TEST_OUT) / ("base-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Sorted because directory_iterator gives entries in no set order and the tests compare with fixed
// lists. Dot files are included, which is what makes a leftover temporary show up.
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Only runtime_error and what derives from it are turned into text. Another exception type passes
// through and fails the test.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

// Runs f in a child process and gives back what it threw ("" when it returned).
std::string inChild(const std::function<void()>& f) {
  // The child has its own copy of the process, so limits, signal settings and redirected
  // descriptors changed by f end with it. Only the message comes back, through the pipe.
  int pipefd[2];
  if (::pipe(pipefd) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipefd[0]);
    std::string what;
    try {
      f();
    } catch (const std::exception& e) {
      what = e.what();
      // An empty result means "returned", so an exception without a message needs some text to be
      // told apart.
      if (what.empty()) what = "(empty message)";
    }
    (void)!::write(pipefd[1], what.data(), what.size());
    ::_exit(0);
  }
  ::close(pipefd[1]);
  std::string got;
  char buf[512];
  // Reads until end of file, which comes only once no write end is open; that is why the parent
  // closes its own first. Reading before waitpid also keeps a child with a message larger than the
  // pipe from blocking forever.
  for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  ::close(pipefd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A crash would otherwise give an empty string and look like success.
  if (!WIFEXITED(status)) return "the child died with signal " + std::to_string(WTERMSIG(status));
  return got;
}

TEST(ReadFile, TakesRegularFilesUpToTheLimit) {
  const fs::path dir = scratch("read");
  const std::string file = (dir / "data").string();
  // The explicit length keeps the zero byte and what follows it: 3 + 1 + 3 = 7 bytes. Without it
  // the string would end at "abc".
  writeFileAtomic(file, std::string("abc\0def", 7));
  // The limit is inclusive: 7 bytes pass with a limit of 7, and the first case below refuses them
  // with 6.
  EXPECT_EQ(readFile(file, 7), std::string("abc\0def", 7));
  EXPECT_EQ(readFile(file, 100), std::string("abc\0def", 7));
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

  struct Case {
    std::string path;
    std::size_t limit;
    std::string error;
  };
  // Size alone could not refuse these: /dev/zero never ends, and opening a fifo for reading
  // normally waits for a writer. The kind of file has to be checked as well.
  const Case cases[] = {
      {file, 6, file + ": larger than 6 bytes"},
      {file, 0, file + ": larger than 0 bytes"},
      {"/dev/zero", 1 << 20, "/dev/zero: not a regular file"},
      {dir.string(), 1 << 20, dir.string() + ": not a regular file"},
      {(dir / "fifo").string(), 1 << 20, (dir / "fifo").string() + ": not a regular file"},  // no writer: no wait
      {(dir / "missing").string(), 1 << 20, "cannot open '" + (dir / "missing").string() + "': No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string e = errorOf([&] { readFile(c.path, c.limit); });
    // rfind from position 0 is a "starts with" test, so the system's wording after "No such file"
    // is left free.
    EXPECT_EQ(e.rfind(c.error, 0), 0u) << e;
  }
}

TEST(ReadFile, StandardInputHasTheSameLimit) {
  const fs::path dir = scratch("stdin");
  const std::string file = (dir / "in").string();
  writeFileAtomic(file, std::string(5000, 'x'));
  // The file is put on descriptor 0 in a child, so the test program keeps its own standard input.
  // A wrong size is thrown as an error too, which makes "" mean that all 5000 bytes arrived.
  auto fromStdin = [&](std::size_t limit) {
    return inChild([&] {
      const int fd = ::open(file.c_str(), O_RDONLY);
      ::dup2(fd, 0);
      if (readFile("-", limit).size() != 5000) throw std::runtime_error("wrong size");
    });
  };
  EXPECT_EQ(fromStdin(5000), "");
  EXPECT_EQ(fromStdin(4999), "standard input: larger than 4999 bytes");
}

TEST(WriteFileAtomic, ReplacesWholeFilesAndKeepsTheirMode) {
  const fs::path dir = scratch("write");
  const std::string file = (dir / "out.txt").string();
  writeFileAtomic(file, "first");
  EXPECT_EQ(readFile(file, 100), "first");
  ::chmod(file.c_str(), 0640);
  writeFileAtomic(file, "");
  EXPECT_EQ(readFile(file, 100), "");
  // The argument is read in full before the write starts, so the result is "" + "second".
  writeFileAtomic(file, readFile(file, 100) + "second");  // onto itself
  EXPECT_EQ(readFile(file, 100), "second");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mode was set before two replacements. A newly made file would not have 0640 by itself, so
  // the mode must be carried over each time.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"out.txt"});
  // There is nothing to compare here: the check is that no exception comes out.
  writeFileAtomic("/dev/null", "into a device");
}

TEST(WriteFileAtomic, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const fs::path dir = scratch("fail");
  const std::string file = (dir / "keep.bin").string();
  // Longer than the 65536 bytes allowed in the first case, so a write made straight into this file
  // would damage it visibly.
  const std::string old(100000, 'o');
  writeFileAtomic(file, old);
  fs::create_directory(dir / "folder");

  struct Case {
    const char* name;
    std::string path;
    std::function<void()> limit;   // set in the child before writing
    std::string error;
  };
  const Case cases[] = {
      {"file size limit", file,
       [] {
         ::signal(SIGXFSZ, SIG_IGN);
         // The 1 MiB written below goes past this limit. With SIGXFSZ ignored the write fails with
         // an error; by default the signal would kill the child before it could report anything.
         const rlimit small{65536, 65536};
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       "cannot write '" + file + "': File too large"},
      {"full device", "/dev/full", [] {}, "cannot write '/dev/full': No space left on device"},
      {"a folder", (dir / "folder").string(), [] {}, "cannot write '" + (dir / "folder").string() + "': it is a folder"},
      {"no such folder", (dir / "none" / "x").string(), [] {},
       "cannot write '" + (dir / "none" / "x").string() + "': No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The child matters for the first case: a lowered hard limit can't be raised again by an
    // ordinary process and would hit every later test.
    const std::string e = inChild([&] {
      c.limit();
      writeFileAtomic(c.path, std::string(1 << 20, 'n'));
    });
    EXPECT_EQ(e, c.error);
    // Checked after each case, also those aimed at another path: the old file must be whole and
    // the folder must hold just its two entries.
    EXPECT_EQ(readFile(file, 1 << 20), old);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"folder", "keep.bin"}));
  }
}

}  // namespace

namespace {

// Symbolic links are written through to their targets, which are replaced beside themselves;
// names of every allowed length can be written.
TEST(WriteFileAtomic, WritesThroughLinksAndTakesNamesOfAnyLength) {
  const fs::path dir = scratch("links");
  fs::create_directory(dir / "real");
  writeFileAtomic((dir / "real" / "target.txt").string(), "old");
  fs::create_symlink("real/target.txt", dir / "link");         // relative, into another folder
  fs::create_symlink(dir / "link", dir / "link-to-link");     // absolute, to a link
  fs::create_symlink("real/new.txt", dir / "dangling");        // its target is made
  // Two links that point at each other. A link can be made before its target exists, so the order
  // is free.
  fs::create_symlink("loop-b", dir / "loop-a");
  fs::create_symlink("loop-a", dir / "loop-b");
  // Each write stores the link's own name, so the text read from the target tells which write put
  // it there, although the first two share one target.
  const std::pair<const char*, const char*> writes[] = {{"link", "real/target.txt"},
                                                        {"link-to-link", "real/target.txt"},
                                                        {"dangling", "real/new.txt"}};
  for (const auto& [name, target] : writes) {
    SCOPED_TRACE(name);
    writeFileAtomic((dir / name).string(), name);
    EXPECT_TRUE(fs::is_symlink(dir / name)) << "the link stays a link";
    EXPECT_EQ(readFile((dir / target).string(), 100), name);
  }
  // The temporary is made beside the target, so a leftover would appear in this folder, not beside
  // the link.
  EXPECT_EQ(namesIn(dir / "real"), (std::vector<std::string>{"new.txt", "target.txt"}));
  EXPECT_NE(errorOf([&] { writeFileAtomic((dir / "loop-a").string(), "x"); }).find("Too many levels of symbolic links"),
            std::string::npos);

  const fs::path longDir = scratch("long-names");
  // 255 bytes is the usual longest file name. A temporary's name adds a dot, numbers and an ending
  // to the file's name, so for these lengths the name part has to be shortened.
  for (std::size_t n : {245u, 250u, 254u, 255u}) {
    const std::string name(n, 'n');
    writeFileAtomic((longDir / name).string(), "long");
    writeFileAtomic((longDir / name).string(), "longer");  // replaced too
    EXPECT_EQ(readFile((longDir / name).string(), 100), "longer") << n;
  }
  // Multi-byte names are cut at whole characters in the temporary's name.
  std::string wide;
  while (wide.size() + 3 <= 255) wide += "\xE4\xB8\xAD";
  // 85 characters of 3 bytes each: exactly 255 bytes.
  writeFileAtomic((longDir / wide).string(), "wide");
  EXPECT_EQ(readFile((longDir / wide).string(), 100), "wide");
  // Four lengths and the wide name make five files.
  EXPECT_EQ(namesIn(longDir).size(), 5u) << "no temporary left";
}

// A write killed midway leaves no temporary; one of our temporaries whose process is gone is
// removed by the next write of the same file, others' files are not.
TEST(WriteFileAtomic, AKilledWriteLeavesNoTemporary) {
  const fs::path dir = scratch("killed");
  const std::string file = (dir / "big.bin").string();
  writeFileAtomic(file, "old");
  // The child writes to this pipe once its data is built, so the kill is aimed at the write and
  // not at filling 64 MiB of memory.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const std::string data(std::size_t{64} << 20, 'k');
    (void)!::write(ready[1], "r", 1);
    writeFileAtomic(file, data);
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::usleep(5000);
  ::kill(pid, SIGKILL);
  // Waiting makes sure the process is gone, and its descriptors closed, before the folder is
  // looked at.
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Where the system has unnamed files, nothing is left at all; elsewhere the next write clears it.
  const int probe = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
  // The probe opens only where the file system supports O_TMPFILE; elsewhere this check is
  // skipped. The name list holds whether the kill came before or after the file was replaced.
  if (probe >= 0) {
    ::close(probe);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"big.bin"});
  }

  const std::string stale = ".big.bin~999999999-0-0.tmp";  // no process has that number
  const std::string foreign = ".big.bin~1-0-0.tmp";         // a live process's (init)
  // These are planted as ordinary files, each under its own name, so writing them does not count
  // as a write of big.bin.
  writeFileAtomic((dir / stale).string(), "left by a killed write");
  writeFileAtomic((dir / foreign).string(), "someone's");
  writeFileAtomic((dir / "other.bin").string(), "x");
  EXPECT_TRUE(fs::exists(dir / stale)) << "only a write of the same file clears its temporaries";
  writeFileAtomic(file, "new");
  // The stale one is gone, while the one with a live process number and the unrelated file stay.
  // The dot sorts before letters, so the foreign name comes first.
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{foreign, "big.bin", "other.bin"}));
  EXPECT_EQ(readFile(file, 100), "new");
}

}  // namespace
