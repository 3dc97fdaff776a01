// What the benchmark programs share: failing loudly and the growth of the resident memory over a
// loop (their plain ODBC connections come from the stand-in's test support).
#pragma once

#include <string>

namespace bench {

// Ends the benchmark with `what` when `ok` is false.
void Check(bool ok, const std::string& what);

// How far the resident memory's high-water mark rises over its level at construction: free heap
// goes back to the system and the mark is reset first, so that what an earlier run left behind
// neither counts nor hides growth.
class MemoryGrowth {
 public:
  MemoryGrowth();
  double Megabytes() const;

 private:
  double start_ = 0;
};

}  // namespace bench
