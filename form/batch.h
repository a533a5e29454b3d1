#pragma once
// The batch run: one PNG per form into a folder, and the summary of what was found.
#include <string>
#include <vector>

#include "form/ancestry.h"
#include "form/inputs.h"
#include "form/summary.h"

namespace formview {

struct BatchOptions {
  std::string pictureDir;  // empty: no pictures
  int scale = 1;
};

// Opens every input in turn, each form freed before the next is opened; false when a picture
// could not be written (said on standard error; the run goes on).
bool RunBatch(const std::vector<Input>& inputs, Ancestry& ancestry, const BatchOptions& options, Summary& summary,
              const char* program);

}  // namespace formview
