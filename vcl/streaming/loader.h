#pragma once
// Building components from form descriptions and writing them back, through the class
// registry (registry.h).
//
// Reading applies, in this order: the root's own entries; then each component of the
// description in turn: it is created owned by the root, named, its form field filled, given
// the enclosing control as its parent, and its entries applied in stored order through the
// write accessors (events bound to the root's methods by name as they are met), with the
// alignment of its children held off until its entries and the components inside it are
// read (it then aligns them once); the components inside it come right after its entries.
// References to other components (ActiveControl, FocusControl) are resolved by name once
// every component of the description exists. Every component read is in the loading state
// until the whole description is applied; then each gets Loaded(), and a form root runs
// DoCreate().
// Stored defaults are never applied: what a description leaves out keeps the value the
// constructor gave. String entries reach the components as UTF-8 (dfm::Value::utf8): a
// byte string's bytes where they are valid UTF-8, each stray byte as the character of its
// number.
//
// Errors: a malformed description throws dfm::ParseError; an unknown class, an unknown
// property, a value of the wrong kind or an event naming no method throws EReadError, whose
// message names the component and the property ("Panel3.Colr: unknown property"). The
// components created so far stay owned by the root, which the caller then destroys.
// ReadOptions::lenient reads the same way but takes what it can (lenient.h): placeholders for
// unknown classes, entries and references it cannot apply counted instead of thrown, events
// unbound. A malformed description still throws.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes.h"
#include "vcl/streaming/dfm.h"
#include "vcl/streaming/registry.h"

namespace vcl {

class EReadError : public Exception {
 public:
  using Exception::Exception;
};

class EWriteError : public Exception {
 public:
  using Exception::Exception;
};

class TLenientRead;

struct ReadOptions {
  // The lenient mode (lenient.h): unknown classes become placeholders, entries that cannot be
  // applied are counted in *lenient instead of ending the read, events bind to nothing.
  TLenientRead* lenient = nullptr;
};

void ReadComponent(TComponent* root, const dfm::Object& description, const ReadOptions& options = {});
// The binary description linked in as the resource resName (see outbox_form_resource).
void ReadComponentResource(TComponent* root, std::string_view resName);
// A description in the binary form ("TPF0", or behind a resource header) or the text form,
// told by its first bytes; a dfm::ParseError names the form assumed.
void ReadComponentFromBytes(TComponent* root, std::span<const std::uint8_t> bytes);
// A description read from a regular file ("-": standard input) of at most
// base::kMaxDescriptionBytes; a file that cannot be read throws EReadError naming it.
void ReadComponentFromFile(TComponent* root, const std::string& path);

// The description of root and the components it owns: properties in published order, those
// equal to their stored default left out, events only when assigned (by the name of the
// root's method they call); controls under their parent in z-order, then the root's other
// components. Throws EWriteError for a component whose class is not registered.
dfm::Object WriteComponent(const TComponent* root);
std::vector<std::uint8_t> WriteComponentBinary(const TComponent* root);
std::string WriteComponentText(const TComponent* root);

}  // namespace vcl
