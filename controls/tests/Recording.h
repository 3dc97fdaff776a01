// A data-aware control of the library that writes every dataset message it receives into a
// journal shared by the controls of a test, before handling it as the control does: a test sees
// the order of the sent and posted messages across controls.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "uVORAXDatabase/TVORAXDataControl.h"
#include "vcl/Messages.h"

namespace vorax::testing {

template <class Control>
class Recording : public Control {
 public:
  Recording(rtl::TComponent* AOwner, std::string Name, std::vector<std::string>& Journal)
      : Control(AOwner), name_(std::move(Name)), journal_(Journal) {}

  void WndProc(vcl::TMessage& Message) override {
    switch (Message.Msg) {
      case WM_VORAX_DATAEVENT: journal_.push_back(name_ + " data " + std::to_string(Message.WParam)); break;
      case WM_VORAX_FIELDSCHANGED: journal_.push_back(name_ + " fields"); break;
      case WM_VORAX_SEARCHFIELDCHANGED: journal_.push_back(name_ + " search"); break;
      case WM_VORAX_DATASETDESTROYED: journal_.push_back(name_ + " destroyed"); break;
      default: break;
    }
    Control::WndProc(Message);
  }

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

}  // namespace vorax::testing
