// Dataset operations that this build does not offer yet. Each refuses with -70039 ("not yet
// supported") naming itself, so that a caller learns what is missing instead of going on with
// a dataset in a state it never reached.
#include <string>

#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

[[noreturn]] void NotYetSupported(const TVORAXDataset& dataset, const char* operation) {
  RaiseVORAXErrorFmt(-70039, VORAXMessage(-70039), operation, std::string(operation) + ">0", dataset.Name());
}

}  // namespace

void TVORAXDataset::Edit() { NotYetSupported(*this, "TVORAXDataset.Edit"); }
void TVORAXDataset::Insert() { NotYetSupported(*this, "TVORAXDataset.Insert"); }

}  // namespace vorax
