// The classes of this unit's folder in the registry, in the order descriptions write their
// properties, with the stored defaults the writer compares with.
#include "vcl/extctrls.h"
#include "vcl/streaming/register_internal.h"

namespace vcl {

using namespace reg;

void RegisterExtCtrlsUnit() {}

}  // namespace vcl
