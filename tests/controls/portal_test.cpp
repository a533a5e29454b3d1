// The desktop portal's file chooser: URIs turned into local paths, and the whole exchange with
// a fake portal on a private session bus (the call as the portal sees it, the Response read
// back; a refused URI, a failure, no service and no bus all leave the choice to our dialog).
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "vcl/dialogs.h"
#include "vcl/dialogs/portal/messages.h"

using namespace vcl;

namespace {

// A dbus-daemon of the test's own, with no services to start (a portal installed on the
// machine stays out of it), its address in DBUS_SESSION_BUS_ADDRESS while it runs.
class PrivateBus {
 public:
  PrivateBus() {
    config_ = testing::TempDir() + "outbox-portal-bus.conf";
    if (FILE* f = std::fopen(config_.c_str(), "w")) {
      std::fputs("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n", f);
      std::fclose(f);
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string printTo = "--print-address=" + std::to_string(fds[1]);
      const std::string config = "--config-file=" + config_;
      execlp("dbus-daemon", "dbus-daemon", config.c_str(), "--nofork", "--nopidfile", printTo.c_str(), nullptr);
      _exit(127);
    }
    close(fds[1]);
    char buf[512];
    std::size_t n = 0;
    while (n < sizeof buf - 1) {
      const ssize_t r = read(fds[0], buf + n, 1);
      if (r <= 0 || buf[n] == '\n') break;
      ++n;
    }
    close(fds[0]);
    address_.assign(buf, n);
    if (!address_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  }
  ~PrivateBus() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::remove(config_.c_str());
  }
  const std::string& address() const { return address_; }

 private:
  std::string config_;
  pid_t pid_ = -1;
  std::string address_;
};

// What the fake portal answers, and what it saw of the call.
struct Script {
  dbus_uint32_t code = 0;
  std::vector<std::string> uris;
  std::string filterLabel;
};
struct Seen {
  std::string member, parent, title, token, currentName, currentFolder;
  bool multiple = false;
  int filters = 0;
};

void ReadOptions(DBusMessageIter* dict, Seen& seen) {
  for (; dbus_message_iter_get_arg_type(dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(dict)) {
    DBusMessageIter e, v;
    dbus_message_iter_recurse(dict, &e);
    const char* key = nullptr;
    dbus_message_iter_get_basic(&e, &key);
    dbus_message_iter_next(&e);
    dbus_message_iter_recurse(&e, &v);
    const std::string k = key;
    const int t = dbus_message_iter_get_arg_type(&v);
    if (t == DBUS_TYPE_STRING) {
      const char* s = nullptr;
      dbus_message_iter_get_basic(&v, &s);
      (k == "handle_token" ? seen.token : k == "current_name" ? seen.currentName : seen.title) = s;
    } else if (k == "multiple") {
      dbus_bool_t b = FALSE;
      dbus_message_iter_get_basic(&v, &b);
      seen.multiple = b;
    } else if (k == "current_folder") {
      DBusMessageIter a;
      dbus_message_iter_recurse(&v, &a);
      const char* bytes = nullptr;
      int n = 0;
      dbus_message_iter_get_fixed_array(&a, &bytes, &n);
      seen.currentFolder.assign(bytes, n > 0 ? static_cast<std::size_t>(n - 1) : 0);
    } else if (k == "filters") {
      DBusMessageIter a;
      dbus_message_iter_recurse(&v, &a);
      for (; dbus_message_iter_get_arg_type(&a) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&a)) ++seen.filters;
    }
  }
}

// Answers one chooser call on the bus as the portal does: the request handle, then Response.
void FakePortal(const std::string& address, const Script& script, Seen& seen, std::promise<void>& ready,
                std::atomic<bool>& stop) {
  DBusError err;
  dbus_error_init(&err);
  DBusConnection* c = dbus_connection_open_private(address.c_str(), &err);
  if (!c || !dbus_bus_register(c, &err) ||
      dbus_bus_request_name(c, portal::kPortalService, DBUS_NAME_FLAG_DO_NOT_QUEUE, &err) != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
    ADD_FAILURE() << "the fake portal could not start: " << (err.message ? err.message : "");
    ready.set_value();
    return;
  }
  ready.set_value();
  bool answered = false;
  while (!stop && !answered && dbus_connection_read_write(c, 20)) {
    while (DBusMessage* m = dbus_connection_pop_message(c)) {
      if (dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL && dbus_message_has_interface(m, portal::kFileChooser)) {
        seen.member = dbus_message_get_member(m);
        DBusMessageIter it, dict;
        dbus_message_iter_init(m, &it);
        const char* parent = nullptr;
        dbus_message_iter_get_basic(&it, &parent);
        seen.parent = parent;
        dbus_message_iter_next(&it);
        const char* title = nullptr;
        dbus_message_iter_get_basic(&it, &title);
        seen.title = title;
        dbus_message_iter_next(&it);
        dbus_message_iter_recurse(&it, &dict);
        std::string keepTitle = seen.title;
        ReadOptions(&dict, seen);
        seen.title = keepTitle;
        const std::string handle = portal::RequestPath(dbus_message_get_sender(m), seen.token);
        DBusMessage* reply = dbus_message_new_method_return(m);
        const char* h = handle.c_str();
        dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &h, DBUS_TYPE_INVALID);
        dbus_connection_send(c, reply, nullptr);
        dbus_message_unref(reply);
        DBusMessage* sig = dbus_message_new_signal(handle.c_str(), portal::kRequest, "Response");
        DBusMessageIter s, results, entry, var, arr;
        dbus_message_iter_init_append(sig, &s);
        dbus_message_iter_append_basic(&s, DBUS_TYPE_UINT32, &script.code);
        dbus_message_iter_open_container(&s, DBUS_TYPE_ARRAY, "{sv}", &results);
        const char* uris = "uris";
        dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &uris);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &var);
        dbus_message_iter_open_container(&var, DBUS_TYPE_ARRAY, "s", &arr);
        for (const std::string& u : script.uris) {
          const char* p = u.c_str();
          dbus_message_iter_append_basic(&arr, DBUS_TYPE_STRING, &p);
        }
        dbus_message_iter_close_container(&var, &arr);
        dbus_message_iter_close_container(&entry, &var);
        dbus_message_iter_close_container(&results, &entry);
        if (!script.filterLabel.empty()) {
          const char* cf = "current_filter";
          DBusMessageIter st, pats;
          dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
          dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &cf);
          dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "(sa(us))", &var);
          dbus_message_iter_open_container(&var, DBUS_TYPE_STRUCT, nullptr, &st);
          const char* label = script.filterLabel.c_str();
          dbus_message_iter_append_basic(&st, DBUS_TYPE_STRING, &label);
          dbus_message_iter_open_container(&st, DBUS_TYPE_ARRAY, "(us)", &pats);
          dbus_message_iter_close_container(&st, &pats);
          dbus_message_iter_close_container(&var, &st);
          dbus_message_iter_close_container(&entry, &var);
          dbus_message_iter_close_container(&results, &entry);
        }
        dbus_message_iter_close_container(&s, &results);
        dbus_connection_send(c, sig, nullptr);
        dbus_message_unref(sig);
        dbus_connection_flush(c);
        answered = true;
      }
      dbus_message_unref(m);
    }
  }
  dbus_connection_close(c);
  dbus_connection_unref(c);
}

// Asks the portal module with a fake portal answering as the script says.
bool AskFake(const std::string& address, const backend::FileChooserRequest& rq, const Script& script, Seen& seen,
             backend::FileChooserAnswer& an) {
  std::promise<void> ready;
  std::atomic<bool> stop{false};
  std::thread t(FakePortal, address, std::cref(script), std::ref(seen), std::ref(ready), std::ref(stop));
  ready.get_future().wait();
  const bool r = PortalChooseFiles(rq, an);
  stop = true;
  t.join();
  return r;
}

}  // namespace

TEST(Portal, FileUrisBecomeLocalPathsOrNothing) {
  struct Case {
    const char* uri;
    const char* path;
  };
  for (const Case& c : std::vector<Case>{{"file:///tmp/a%20b.txt", "/tmp/a b.txt"},
                                         {"file://localhost/home/u/x", "/home/u/x"},
                                         {"file:///%C3%A9t%C3%A9", "/\xC3\xA9t\xC3\xA9"},
                                         {"file://otherhost/x", ""},
                                         {"https://example.org/x", ""},
                                         {"file:///a%00b", ""},
                                         {"file:///bad%2", ""},
                                         {"file:///q?x=1", ""},
                                         {"file:", ""}})
    EXPECT_EQ(portal::FileUriToPath(c.uri), c.path) << c.uri;
  EXPECT_EQ(portal::FileUriToPath("file://" + std::string(5000, '/')), "");
  EXPECT_EQ(portal::RequestPath(":1.42", "tok"), "/org/freedesktop/portal/desktop/request/1_42/tok");
}

TEST(Portal, AFakePortalOnAPrivateBusAnswers) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
  backend::FileChooserRequest open;
  open.multiple = true;
  open.title = "Pick";
  open.initialDir = "/tmp/x";
  open.filters = {{"Text", "*.txt"}, {"All files", "*.*"}};
  open.filterIndex = 1;
  open.parentWindow = "x11:1a00007";
  {
    Seen seen;
    backend::FileChooserAnswer an;
    EXPECT_TRUE(AskFake(bus.address(), open, {0, {"file:///tmp/a%20b.txt", "file://localhost/tmp/c.txt"}, "All files"}, seen, an));
    EXPECT_EQ(seen.member, "OpenFile");
    EXPECT_EQ(seen.parent, "x11:1a00007");
    EXPECT_EQ(seen.title, "Pick");
    EXPECT_TRUE(seen.multiple);
    EXPECT_EQ(seen.filters, 2);
    EXPECT_EQ(seen.currentFolder, "/tmp/x");
    EXPECT_EQ(an.files, (std::vector<std::string>{"/tmp/a b.txt", "/tmp/c.txt"}));
    EXPECT_EQ(an.filterIndex, 2);
  }
  {
    backend::FileChooserRequest save;
    save.save = true;
    save.fileName = "/home/u/doc.txt";
    Seen seen;
    backend::FileChooserAnswer an;
    an.files = {"stale"};
    EXPECT_TRUE(AskFake(bus.address(), save, {1, {}, ""}, seen, an));  // cancelled: answered, no names
    EXPECT_EQ(seen.member, "SaveFile");
    EXPECT_EQ(seen.parent, "");
    EXPECT_EQ(seen.currentName, "doc.txt");
    EXPECT_EQ(seen.currentFolder, "/home/u");
    EXPECT_TRUE(an.files.empty());
  }
  struct Refused {
    const char* what;
    Script script;
  };
  for (const Refused& r : std::vector<Refused>{{"a URI that is no local file", {0, {"https://example.org/x"}, ""}},
                                               {"the chooser failed", {2, {}, ""}}}) {
    SCOPED_TRACE(r.what);
    Seen seen;
    backend::FileChooserAnswer an;
    EXPECT_FALSE(AskFake(bus.address(), open, r.script, seen, an));
  }
  // Nobody owns the portal's name: refused at once, so our own dialog is shown.
  backend::FileChooserAnswer an;
  EXPECT_FALSE(PortalChooseFiles(open, an));
}

TEST(Portal, NoSessionBusIsNoPortal) {
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/outbox-bus", 1);
  backend::FileChooserAnswer an;
  EXPECT_FALSE(PortalChooseFiles({}, an));
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}
