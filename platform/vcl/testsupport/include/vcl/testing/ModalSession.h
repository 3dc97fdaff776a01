// Drives a modal window from inside its modal loop, as a person in front of it would: each step
// runs on its own once a modal window is shown and active and no message box is up (or still
// being taken down), so that the window takes in what one step did (a button that closes it, a
// close that its OnCloseQuery refuses with a message) before the next one comes.
// Make one before calling ShowModal, which otherwise waits for that person.
#pragma once

#include <functional>
#include <vector>

#include <QTimer>

namespace vcl::testing {

class ModalSession {
 public:
  explicit ModalSession(std::vector<std::function<void()>> Steps);
  // Whether every step has run.
  bool Done() const { return next_ == steps_.size(); }

 private:
  QTimer timer_;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
};

}  // namespace vcl::testing
