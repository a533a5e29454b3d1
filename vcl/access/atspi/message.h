#pragma once
// Small helpers for writing D-Bus messages with libdbus's iterators, and the AT-SPI numbers
// for the toolkit's roles and states.
#include <dbus/dbus.h>

#include <cstdint>
#include <string>

#include "vcl/access.h"

namespace vcl::access::atspi {

// Appends values to a message or to a container inside one. Containers close when their
// writer goes out of scope.
class Writer {
 public:
  explicit Writer(DBusMessage* m) { dbus_message_iter_init_append(m, &it_); }
  Writer(Writer& parent, int type, const char* signature) : parent_(&parent.it_) {
    dbus_message_iter_open_container(parent_, type, signature, &it_);
  }
  ~Writer() {
    if (parent_) dbus_message_iter_close_container(parent_, &it_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Str(const std::string& s) {
    // D-Bus strings are valid UTF-8 without NUL; anything else is sent as nothing.
    const char* p = dbus_validate_utf8(s.c_str(), nullptr) && s.find('\0') == std::string::npos ? s.c_str() : "";
    dbus_message_iter_append_basic(&it_, DBUS_TYPE_STRING, &p);
  }
  void Path(const std::string& s) {
    const char* p = s.c_str();
    dbus_message_iter_append_basic(&it_, DBUS_TYPE_OBJECT_PATH, &p);
  }
  void Int(std::int32_t v) { dbus_message_iter_append_basic(&it_, DBUS_TYPE_INT32, &v); }
  void UInt(std::uint32_t v) { dbus_message_iter_append_basic(&it_, DBUS_TYPE_UINT32, &v); }
  void Short(std::int16_t v) { dbus_message_iter_append_basic(&it_, DBUS_TYPE_INT16, &v); }
  void Bool(bool b) {
    dbus_bool_t v = b ? TRUE : FALSE;
    dbus_message_iter_append_basic(&it_, DBUS_TYPE_BOOLEAN, &v);
  }
  void Double(double v) { dbus_message_iter_append_basic(&it_, DBUS_TYPE_DOUBLE, &v); }
  // An object reference (so): the bus name and the path.
  void Ref(const std::string& bus, const std::string& path) {
    Writer s(*this, DBUS_TYPE_STRUCT, nullptr);
    s.Str(bus);
    s.Path(path);
  }
  DBusMessageIter* iter() { return &it_; }

 private:
  DBusMessageIter* parent_ = nullptr;
  DBusMessageIter it_{};
};

// The AT-SPI role number of a role.
std::uint32_t RoleNumber(Role r);
// The AT-SPI state number of a state, and its name in events ("focused").
std::uint32_t StateNumber(State s);
const char* StateEventName(State s);

}  // namespace vcl::access::atspi
