// Counts how deeply steps of one kind run inside one another (changes made by the program, the
// user's editing), so that what they cause can tell; the count goes down again also when a step
// fails.
#pragma once

namespace vcl::detail {

class DepthCount {
 public:
  explicit DepthCount(int& Depth) : depth_(Depth) { ++depth_; }
  ~DepthCount() { --depth_; }
  DepthCount(const DepthCount&) = delete;
  DepthCount& operator=(const DepthCount&) = delete;

 private:
  int& depth_;
};

}  // namespace vcl::detail
