#pragma once
// Test seam of the demo form, kept out of its interface header: the form's resize handler
// runs while the description is still being read, before a test can chain any event, so a
// test counts those calls here.
#include <functional>

// When set, called as every TForm1::FormResize ends, with whether it returned at once
// because a content panel did not exist yet.
extern std::function<void(bool returnedAtOnce)> FormResizeObserver;
