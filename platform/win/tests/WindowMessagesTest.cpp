/*
 * Exercises sending and posting of window messages between small recording controls. A sent
 * message runs the receiver's window procedure inside the call and brings back its answer, while a
 * posted one waits until DispatchPostedMessages delivers it. The Recorder objects of a test write
 * to one log owned by the fixture, so the log shows the order of handling across windows. The
 * tests also cover windows that vanish before delivery, posts made during dispatch, the post hook
 * and a handler that throws.
 */
#include "win/WindowMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace win {
namespace {

constexpr UINT kPing = WM_USER + 1;
constexpr UINT kChain = WM_USER + 2;
constexpr UINT kUnknown = WM_USER + 99;

// One log entry; the window's name tells the receivers apart in the shared log.
struct Received {
  std::string window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A control that records every message it handles into a shared log; an optional action
// runs inside its window procedure.
class Recorder : public WindowProcedure {
 public:
  // The log is held by reference and must outlive the control; the fixture owns it, while the
  // controls are locals of the test body.
  Recorder(std::string name, std::vector<Received>& log) : name_(std::move(name)), log_(log) {}

  // The entry is logged before the action runs, so nested sends appear after their cause and a
  // throwing action still leaves its entry. kUnknown is passed on before logging and leaves no
  // trace. Without an action the answer is ten times wParam, so 4 gives 40.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kUnknown) return DefWindowProc(handle_.Get(), message, wParam, lParam);
    log_.push_back({name_, message, wParam, lParam});
    if (onMessage) return onMessage(message, wParam, lParam);
    return static_cast<LRESULT>(wParam) * 10;
  }

  HWND Handle() const { return handle_.Get(); }
  std::function<LRESULT(UINT, WPARAM, LPARAM)> onMessage;

 private:
  std::string name_;
  std::vector<Received>& log_;
  // Declared last, so the handle is created after the name and log are ready and is destroyed
  // before them.
  WindowHandle handle_{*this};
};

class WindowMessagesTest : public ::testing::Test {
 protected:
  // Empties the queue for the next test. The test's controls are gone by now, so messages still
  // waiting for them are dropped instead of delivered.
  void TearDown() override { DispatchPostedMessages(); }
  std::vector<Received> log_;
};

TEST_F(WindowMessagesTest, SendCallsTheWindowProcedureAtOnce) {
  Recorder a("a", log_);
  EXPECT_TRUE(IsWindow(a.Handle()));
  EXPECT_EQ(SendMessage(a.Handle(), kPing, 4, -7), 40);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].lParam, -7);
  // A message the control does not handle goes to the default handling.
  EXPECT_EQ(SendMessage(a.Handle(), kUnknown, 1, 2), 0);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(WindowMessagesTest, SendIsReentrant) {
  Recorder a("a", log_);
  Recorder b("b", log_);
  // a forwards to b, which sends back to a; each inner answer reaches the outer sender.
  a.onMessage = [&](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message != kChain || wParam == 0) return 1;
    return 1 + SendMessage(b.Handle(), kChain, wParam - 1, 0);
  };
  b.onMessage = [&](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message != kChain || wParam == 0) return 1;
    return 1 + SendMessage(a.Handle(), kChain, wParam - 1, 0);
  };
  // Counting down from 5 gives six calls; the innermost answers 1 and the five around it add 1
  // each, making 6.
  EXPECT_EQ(SendMessage(a.Handle(), kChain, 5, 0), 6);
  std::string order;
  for (const auto& r : log_) order += r.window + std::to_string(r.wParam) + " ";
  EXPECT_EQ(order, "a5 b4 a3 b2 a1 b0 ");
}

TEST_F(WindowMessagesTest, SendToADestroyedOrNullHandleAnswersZero) {
  // Keeps the handle value beyond the life of its window.
  HWND stale;
  {
    Recorder a("a", log_);
    stale = a.Handle();
  }
  EXPECT_FALSE(IsWindow(stale));
  EXPECT_EQ(SendMessage(stale, kPing, 1, 0), 0);
  EXPECT_EQ(SendMessage(nullptr, kPing, 1, 0), 0);
  // A new window never gets an old handle.
  Recorder b("b", log_);
  EXPECT_NE(b.Handle(), stale);
  EXPECT_TRUE(log_.empty());
}

TEST_F(WindowMessagesTest, PostedMessagesArriveLaterInPostingOrder) {
  Recorder a("a", log_);
  Recorder b("b", log_);
  EXPECT_TRUE(PostMessage(a.Handle(), kPing, 1, 0));
  EXPECT_TRUE(PostMessage(b.Handle(), kPing, 2, 0));
  EXPECT_TRUE(PostMessage(a.Handle(), kPing, 3, 0));
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(DispatchPostedMessages(), 3);
  ASSERT_EQ(log_.size(), 3u);
  EXPECT_EQ(log_[0].window + log_[1].window + log_[2].window, "aba");
  EXPECT_EQ(log_[2].wParam, 3u);
  EXPECT_EQ(DispatchPostedMessages(), 0);
}

// Handling 1 posts 9 while 2 is still waiting. The order is 1, 2, 9, and the same dispatch call
// delivers the new message too, hence the count of 3.
TEST_F(WindowMessagesTest, MessagesPostedWhileDispatchingComeAfterTheQueuedOnes) {
  Recorder a("a", log_);
  a.onMessage = [&](UINT, WPARAM wParam, LPARAM) -> LRESULT {
    if (wParam == 1) PostMessage(a.Handle(), kPing, 9, 0);
    return 0;
  };
  PostMessage(a.Handle(), kPing, 1, 0);
  PostMessage(a.Handle(), kPing, 2, 0);
  EXPECT_EQ(DispatchPostedMessages(), 3);
  ASSERT_EQ(log_.size(), 3u);
  EXPECT_EQ(log_[1].wParam, 2u);
  EXPECT_EQ(log_[2].wParam, 9u);
}

TEST_F(WindowMessagesTest, MessagesForDestroyedWindowsAreDropped) {
  Recorder a("a", log_);
  auto b = std::make_unique<Recorder>("b", log_);
  auto c = std::make_unique<Recorder>("c", log_);
  PostMessage(b->Handle(), kPing, 1, 0);
  PostMessage(a.Handle(), kPing, 2, 0);
  PostMessage(c->Handle(), kPing, 3, 0);
  // Destroyed with its message already queued, so that message must be skipped at dispatch.
  b.reset();
  // A receiver that destroys a later receiver while the queue is dispatched.
  a.onMessage = [&](UINT, WPARAM, LPARAM) -> LRESULT {
    c.reset();
    return 0;
  };
  // Only the delivery to a counts: b went before the dispatch, and c is destroyed by a's action
  // before its turn.
  EXPECT_EQ(DispatchPostedMessages(), 1);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].window, "a");

  HWND stale = nullptr;
  {
    Recorder gone("gone", log_);
    stale = gone.Handle();
  }
  // A refused post reports false and queues nothing, as the empty dispatch afterwards shows.
  EXPECT_FALSE(PostMessage(stale, kPing, 1, 0));
  EXPECT_FALSE(PostMessage(nullptr, kPing, 1, 0));
  EXPECT_EQ(DispatchPostedMessages(), 0);
}

TEST_F(WindowMessagesTest, HookIsCalledForEveryPost) {
  Recorder a("a", log_);
  int wakeups = 0;
  const auto previous = SetPostedMessageHook([&] { ++wakeups; });
  PostMessage(a.Handle(), kPing, 1, 0);
  PostMessage(a.Handle(), kPing, 2, 0);
  PostMessage(nullptr, kPing, 3, 0);
  SendMessage(a.Handle(), kPing, 4, 0);
  // Just the two accepted posts call the hook; the post to a null handle and the direct send do
  // not.
  EXPECT_EQ(wakeups, 2);
  // The hook refers to the local counter, so it must be replaced before the test returns. The
  // unchanged count below shows that it is no longer called.
  SetPostedMessageHook(previous);
  PostMessage(a.Handle(), kPing, 5, 0);
  EXPECT_EQ(wakeups, 2);
}

TEST_F(WindowMessagesTest, AnExceptionLeavesTheLaterMessagesQueued) {
  Recorder a("a", log_);
  a.onMessage = [&](UINT, WPARAM wParam, LPARAM) -> LRESULT {
    if (wParam == 1) throw std::runtime_error("handler failed");
    return 0;
  };
  PostMessage(a.Handle(), kPing, 1, 0);
  PostMessage(a.Handle(), kPing, 2, 0);
  // The exception reaches the caller, and the message that caused it is already off the queue: the
  // next dispatch delivers only 2 and does not throw again.
  EXPECT_THROW(DispatchPostedMessages(), std::runtime_error);
  EXPECT_EQ(DispatchPostedMessages(), 1);
  EXPECT_EQ(log_.back().wParam, 2u);
}

}  // namespace
}  // namespace win
