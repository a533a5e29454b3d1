// Building the file chooser's call and reading its Response with libdbus's iterators.
#include "vcl/dialogs/portal/messages.h"

#include <vector>

namespace vcl::portal {

namespace {

// Turns a chooser request into a D-Bus method call, and the Response signal's body back into local
// paths and a filter index. The call is written through nested iterators: each helper opens its
// containers, appends to the innermost and closes them in reverse order, as libdbus requires.
// Reading goes the other way, and each value's type is checked before it is fetched, since the
// body comes from another process. The limit here bounds how many paths one response may add.
constexpr std::size_t kMaxUris = 10000;

// Strings sent are valid UTF-8 without NUL; anything else goes as nothing.
void Str(DBusMessageIter* it, const std::string& s) {
  // libdbus demands valid UTF-8 in strings. The search for NUL is separate because c_str() would
  // otherwise silently cut the text at the first one.
  const char* p = dbus_validate_utf8(s.c_str(), nullptr) && s.find('\0') == std::string::npos ? s.c_str() : "";
  dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &p);
}

// One a{sv} entry: the key, then the value written by fill inside a variant of signature sig.
template <class F> void Entry(DBusMessageIter* dict, const char* key, const char* sig, F fill) {
  // What fill appends must match sig exactly, or the message is malformed. The variant is closed
  // before the entry that holds it.
  DBusMessageIter e, v;
  dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &e);
  dbus_message_iter_append_basic(&e, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&e, DBUS_TYPE_VARIANT, sig, &v);
  fill(&v);
  dbus_message_iter_close_container(&e, &v);
  dbus_message_iter_close_container(dict, &e);
}

// Splits at semicolons and trims spaces: "*.cpp; *.h;" gives "*.cpp" and "*.h", the empty piece
// after the last semicolon being dropped. The last piece ends at list.size(), which moves at past
// the end and stops the loop.
std::vector<std::string> Patterns(const std::string& list) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at <= list.size()) {
    std::size_t end = list.find(';', at);
    if (end == std::string::npos) end = list.size();
    std::string one = list.substr(at, end - at);
    while (!one.empty() && one.front() == ' ') one.erase(0, 1);
    while (!one.empty() && one.back() == ' ') one.pop_back();
    // As a glob, "*.*" would leave out names without a dot, though in a filter it means all files.
    if (one == "*.*") one = "*";
    if (!one.empty()) out.push_back(one);
    at = end + 1;
  }
  return out;
}

// One filter, (sa(us)): its label and its globs.
void Filter(DBusMessageIter* it, const backend::FileChooserRequest::Filter& f) {
  DBusMessageIter s, a;
  dbus_message_iter_open_container(it, DBUS_TYPE_STRUCT, nullptr, &s);
  Str(&s, f.label);
  dbus_message_iter_open_container(&s, DBUS_TYPE_ARRAY, "(us)", &a);
  for (const std::string& p : Patterns(f.patterns)) {
    DBusMessageIter pair;
    dbus_message_iter_open_container(&a, DBUS_TYPE_STRUCT, nullptr, &pair);
    // In the portal's filter format 0 marks a glob pattern, as opposed to a MIME type.
    const dbus_uint32_t glob = 0;
    dbus_message_iter_append_basic(&pair, DBUS_TYPE_UINT32, &glob);
    Str(&pair, p);
    dbus_message_iter_close_container(&a, &pair);
  }
  dbus_message_iter_close_container(&s, &a);
  dbus_message_iter_close_container(it, &s);
}

// Sent as bytes rather than a string, because a folder's name on disk need not be valid UTF-8. The
// length passed includes the closing NUL.
void Bytes(DBusMessageIter* it, const std::string& s) {
  DBusMessageIter a;
  dbus_message_iter_open_container(it, DBUS_TYPE_ARRAY, "y", &a);
  const std::string z = s + '\0';  // the portal takes folders as NUL-terminated bytes
  const char* p = z.data();
  dbus_message_iter_append_fixed_array(&a, DBUS_TYPE_BYTE, &p, static_cast<int>(z.size()));
  dbus_message_iter_close_container(it, &a);
}

// The label of a (sa(us)) filter.
std::string FilterLabel(DBusMessageIter* v) {
  // The types are checked first because get_basic writes whatever it finds into the pointer, and a
  // number there would be read as an address.
  if (dbus_message_iter_get_arg_type(v) != DBUS_TYPE_STRUCT) return {};
  DBusMessageIter s;
  dbus_message_iter_recurse(v, &s);
  if (dbus_message_iter_get_arg_type(&s) != DBUS_TYPE_STRING) return {};
  const char* label = nullptr;
  dbus_message_iter_get_basic(&s, &label);
  return label ? label : "";
}

}  // namespace

// A caller named ":1.42" with token "t1" gets a path ending in /request/1_42/t1: the colon is
// dropped and dots become underscores, since object paths allow neither.
std::string RequestPath(const std::string& uniqueName, const std::string& token) {
  std::string sender;
  for (char c : uniqueName) {
    if (c == ':') continue;
    sender += c == '.' ? '_' : c;
  }
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

// Appends the arguments in the order the portal's signature fixes: parent window, title, then the
// options dictionary. Returns null when the message can't be allocated.
DBusMessage* BuildChooserCall(const backend::FileChooserRequest& rq, const std::string& token) {
  DBusMessage* m = dbus_message_new_method_call(kPortalService, kPortalPath, kFileChooser, rq.save ? "SaveFile" : "OpenFile");
  if (!m) return nullptr;
  DBusMessageIter it, dict;
  dbus_message_iter_init_append(m, &it);
  Str(&it, rq.parentWindow);  // "x11:XID", or empty
  Str(&it, !rq.title.empty() ? rq.title : rq.save ? "Save As" : "Open");
  dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &dict);
  Entry(&dict, "handle_token", "s", [&](DBusMessageIter* v) { Str(v, token); });
  Entry(&dict, "modal", "b", [](DBusMessageIter* v) {
    const dbus_bool_t yes = TRUE;
    dbus_message_iter_append_basic(v, DBUS_TYPE_BOOLEAN, &yes);
  });
  if (!rq.save)
    Entry(&dict, "multiple", "b", [&](DBusMessageIter* v) {
      const dbus_bool_t many = rq.multiple ? TRUE : FALSE;
      dbus_message_iter_append_basic(v, DBUS_TYPE_BOOLEAN, &many);
    });
  if (!rq.filters.empty()) {
    Entry(&dict, "filters", "a(sa(us))", [&](DBusMessageIter* v) {
      DBusMessageIter a;
      dbus_message_iter_open_container(v, DBUS_TYPE_ARRAY, "(sa(us))", &a);
      for (const auto& f : rq.filters) Filter(&a, f);
      dbus_message_iter_close_container(v, &a);
    });
    // filterIndex is 1-based: with three filters, 2 selects element 1, while 0 or 4 falls back to
    // element 0. The list is known not to be empty here.
    const std::size_t current = rq.filterIndex >= 1 && static_cast<std::size_t>(rq.filterIndex) <= rq.filters.size()
                                    ? static_cast<std::size_t>(rq.filterIndex - 1) : 0;
    Entry(&dict, "current_filter", "(sa(us))", [&](DBusMessageIter* v) { Filter(v, rq.filters[current]); });
  }
  std::string folder = rq.initialDir, name = rq.fileName;
  // With no initial folder, "/home/u/a.txt" gives folder /home/u and name a.txt, and "/a.txt"
  // gives folder "/". A relative "sub/a.txt" only loses its folder part.
  if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) {
    if (folder.empty() && name.front() == '/') folder = name.substr(0, slash == 0 ? 1 : slash);
    name = name.substr(slash + 1);
  }
  if (rq.save && !name.empty()) Entry(&dict, "current_name", "s", [&](DBusMessageIter* v) { Str(v, name); });
  // Only an absolute folder is sent; with a relative one the option is left out and the portal
  // picks the starting place.
  if (!folder.empty() && folder.front() == '/') Entry(&dict, "current_folder", "ay", [&](DBusMessageIter* v) { Bytes(v, folder); });
  dbus_message_iter_close_container(&it, &dict);
  return m;
}

Outcome ReadResponse(DBusMessage* signal, const backend::FileChooserRequest& rq, backend::FileChooserAnswer& an,
                     std::string& why) {
  DBusMessageIter it;
  if (!dbus_message_iter_init(signal, &it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_UINT32) {
    why = "a response without its code";
    return Outcome::Failed;
  }
  dbus_uint32_t code = 2;
  dbus_message_iter_get_basic(&it, &code);
  if (code == 1) return Outcome::Cancelled;
  if (code != 0) {
    why = "the chooser ended with code " + std::to_string(code);
    return Outcome::Failed;
  }
  an.files.clear();
  // The request's index stands unless the response names a filter whose label is known.
  an.filterIndex = rq.filterIndex;
  if (!dbus_message_iter_next(&it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY) return Outcome::Cancelled;
  DBusMessageIter dict;
  dbus_message_iter_recurse(&it, &dict);
  // At the end of the dictionary the type reads as invalid, which ends the loop. Unknown keys and
  // entries of an unexpected shape are skipped.
  for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&dict)) {
    DBusMessageIter e, v;
    dbus_message_iter_recurse(&dict, &e);
    if (dbus_message_iter_get_arg_type(&e) != DBUS_TYPE_STRING) continue;
    const char* key = nullptr;
    dbus_message_iter_get_basic(&e, &key);
    if (!dbus_message_iter_next(&e) || dbus_message_iter_get_arg_type(&e) != DBUS_TYPE_VARIANT) continue;
    dbus_message_iter_recurse(&e, &v);
    const std::string k = key ? key : "";
    if (k == "uris" && dbus_message_iter_get_arg_type(&v) == DBUS_TYPE_ARRAY) {
      DBusMessageIter a;
      dbus_message_iter_recurse(&v, &a);
      for (; dbus_message_iter_get_arg_type(&a) == DBUS_TYPE_STRING; dbus_message_iter_next(&a)) {
        if (an.files.size() >= kMaxUris) {
          why = "more than " + std::to_string(kMaxUris) + " files";
          return Outcome::Failed;
        }
        const char* uri = nullptr;
        dbus_message_iter_get_basic(&a, &uri);
        std::string path = FileUriToPath(uri ? uri : "");
        // One URI that gives no local path fails the whole answer, so the caller never gets a
        // partial selection as a success. The quoted URI is cut to 200 bytes.
        if (path.empty()) {
          why = "\"" + std::string(uri ? uri : "").substr(0, 200) + "\" is not a local file";
          return Outcome::Failed;
        }
        an.files.push_back(std::move(path));
      }
    } else if (k == "current_filter") {
      const std::string label = FilterLabel(&v);
      for (std::size_t i = 0; i < rq.filters.size(); ++i)
        if (rq.filters[i].label == label) an.filterIndex = static_cast<int>(i + 1);
    }
  }
  // A success code with no files is treated as a cancel.
  return an.files.empty() ? Outcome::Cancelled : Outcome::Chosen;
}

}  // namespace vcl::portal
