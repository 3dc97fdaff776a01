/*
 * Builds the cipher base's class description once, on first use; the class is abstract, so it gets
 * no factory.
 */
#include "cipher/TCipherManager.h"

#include "rtl/ClassBuilder.h"

namespace cipher {

const rtl::TClassInfo& TCipherManager::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TCipherManager, rtl::TComponent>("TCipherManager").Build();
  return info;
}

const rtl::TClassInfo& TCipherManager::ClassType() const { return StaticClass(); }

}  // namespace cipher
