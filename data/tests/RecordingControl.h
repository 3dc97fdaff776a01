// A data-aware control for tests: a window of its own that writes every dataset message it
// receives, and every repaint, into a journal shared by the controls of a test, so that a test
// sees the order of sent and posted messages across controls.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "uVORAXDatabase/TVORAXDataControl.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "win/WindowMessages.h"

namespace vorax::testing {

class RecordingControl : public TVORAXDataControl, private win::WindowProcedure {
 public:
  RecordingControl(std::string Name, TVORAXControlKind Kind, std::vector<std::string>& Journal)
      : name_(std::move(Name)), kind_(Kind), journal_(Journal) {}

  win::HWND DataWindow() override {
    if (!window_) window_ = std::make_unique<win::WindowHandle>(static_cast<win::WindowProcedure&>(*this));
    return window_->Get();
  }
  TVORAXControlKind DataControlKind() const override { return kind_; }
  void RefreshControl() override {
    journal_.push_back(name_ + " repaint");
    if (failRepaints_ > 0) {
      --failRepaints_;
      throw std::runtime_error("repaint failed");
    }
  }

  // The next Count repaints raise.
  void FailRepaints(int Count) { failRepaints_ = Count; }
  // Handling the destroyed message, the control drops the dataset and unregisters itself.
  void UnregisterOnDestroyed(TVORAXDataset* Dataset) { dataset_ = Dataset; }

 private:
  win::LRESULT WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override {
    switch (message) {
      case WM_VORAX_DATAEVENT:
        if (wParam == static_cast<win::WPARAM>(deFieldChanged)) {
          const char* field = reinterpret_cast<const char*>(lParam);
          journal_.push_back(name_ + " data 2 " + (field == nullptr ? "(none)" : field));
        } else {
          journal_.push_back(name_ + " data " + std::to_string(wParam));
        }
        return 0;
      case WM_VORAX_FIELDSCHANGED: journal_.push_back(name_ + " fields"); return 0;
      case WM_VORAX_SEARCHFIELDCHANGED: journal_.push_back(name_ + " search"); return 0;
      case WM_VORAX_DATASETDESTROYED:
        journal_.push_back(name_ + " destroyed");
        if (dataset_ != nullptr) dataset_->UnregisterControl(this);
        dataset_ = nullptr;
        return 0;
      default: return win::DefWindowProc(window_->Get(), message, wParam, lParam);
    }
  }

  std::string name_;
  TVORAXControlKind kind_;
  std::vector<std::string>& journal_;
  std::unique_ptr<win::WindowHandle> window_;
  int failRepaints_ = 0;
  TVORAXDataset* dataset_ = nullptr;
};

}  // namespace vorax::testing
