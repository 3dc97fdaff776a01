// TProgressBar: a sunken bar filled in the highlight colour up to Position between Min and Max,
// in blocks or, with Smooth, as one block.
#pragma once

#include "vcl/CustomControl.h"

namespace vcl {

class TProgressBar : public TCustomControl {
 public:
  explicit TProgressBar(rtl::TComponent* AOwner);

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  int Min() const { return min_; }
  void SetMin(int Value);
  int Max() const { return max_; }
  void SetMax(int Value);
  // Always within Min and Max: a value outside is taken as the nearer end.
  int Position() const { return position_; }
  void SetPosition(int Value);
  int Step() const { return step_; }
  void SetStep(int Value) { step_ = Value; }
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool Value);

  // Advances the position by Step; passing Max starts over from Min, as Windows does.
  void StepIt();
  // Moves the position by Delta, stopping at Min or Max.
  void StepBy(int Delta);

 protected:
  void Paint() override;

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int step_ = 10;
  bool smooth_ = false;
};

}  // namespace vcl
