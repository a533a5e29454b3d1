// A program that names TOutBox only in a description: it calls nothing of the component's,
// so the component's registration has to come with the library by itself.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "vcl/forms.h"
#include "vcl/streaming/loader.h"

int main() try {
  constexpr std::string_view text =
      "object Described: TForm\n"
      "  ClientWidth = 300\n"
      "  ClientHeight = 200\n"
      "  object OutBox1: TOutBox\n"
      "    Align = alClient\n"
      "  end\n"
      "end\n";
  auto* form = new vcl::TForm(vcl::Application);
  vcl::ReadComponentFromBytes(form, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  vcl::TComponent* box = form->FindComponent("OutBox1");
  if (!box || box->ClassName() != std::string_view("TOutBox")) {
    std::printf("described: OutBox1 is not a TOutBox\n");
    return 1;
  }
  std::printf("described: TOutBox read from a description\n");
  return 0;
} catch (const vcl::Exception& e) {
  std::printf("described: %s\n", e.what());
  return 1;
}
