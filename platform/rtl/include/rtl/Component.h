// TComponent: owned, named components that free what they own, notify each other of their
// removal and are streamed from form resources.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/Persistent.h"
#include "rtl/Set.h"

namespace rtl {

class TReader;
class TComponent;

// A bad component name, a duplicate name or a bad component index.
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

enum TComponentStateItem : unsigned char {
  csLoading,     // being read from a form resource; cleared by Loaded
  csDestroying,  // its destruction has begun (set on everything it owns too)
  csDesigning,   // placed in a designer; inherited from the owner
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation : unsigned char { opInsert, opRemove };

using TGetChildProc = std::function<void(TComponent* Child)>;

// True when Name is an identifier of the class library: a letter or "_" first, then letters,
// digits or "_" (ASCII only).
bool IsValidIdent(std::string_view Name);

// Components are created on the heap with their owner, which frees them; a component deleted
// by itself first leaves its owner's list. Names are unique within the owner, without case.
class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // Raises EComponentError for a name that is not an identifier or that another component of
  // the same owner already has. An empty name is allowed and never clashes. The owner's
  // published field of that name (TClassBuilder::Field) points at the component while it has
  // the name and the owner.
  virtual void SetName(const std::string& NewName);
  std::int32_t Tag() const { return tag_; }
  void SetTag(std::int32_t Value) { tag_ = Value; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int Index) const;
  // Position in the owner's list, -1 without an owner.
  int ComponentIndex() const;
  // The owned component of that name (without case), or null; an empty name finds nothing.
  TComponent* FindComponent(std::string_view AName) const;
  // Takes over AComponent (it leaves a previous owner first). Raises EComponentError when its
  // name clashes.
  void InsertComponent(TComponent* AComponent);
  // Releases AComponent without freeing it; the other owned components are notified.
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, the last first.
  void DestroyComponents();

  // Asks for a Notification(AComponent, opRemove) when AComponent is freed (and tells
  // AComponent the same about this one). Components of the same owner hear of each other
  // through their owner, also while the owner frees them all.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  TComponentState ComponentState() const { return state_; }

  // Streaming hooks. GetChildren hands the components that a form stores inside this one;
  // HasParent components are stored inside their parent instead of the root.
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
  virtual TComponent* GetParentComponent() const;
  virtual bool HasParent() const;
  virtual void SetParentComponent(TComponent* Value);
  // Reads this component's properties and children from the reader (TReader::ReadData).
  virtual void ReadState(TReader& Reader);

 protected:
  // Called once the whole resource has been read and every reference resolved; clears
  // csLoading. Overrides call it first.
  virtual void Loaded();
  // AComponent was inserted into or removed from the owner, or a component that asked for free
  // notification is being freed. The default forgets AComponent's free notification and passes
  // the news on to every owned component. AComponent may be half destroyed: compare, don't call.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Marks this component and what it owns as being destroyed; destructors of descendants call
  // it first when their own clean-up must see the state.
  void Destroying();
  void SetDesigning(bool Value);

 private:
  friend class TReader;

  void ValidateRename(TComponent* AComponent, std::string_view CurName, std::string_view NewName) const;
  // Keeps the owner's published field of this component's name pointing at it.
  void SetReference(bool Enable);
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void SetLoading(bool Value);

  TComponent* owner_ = nullptr;
  std::string name_;
  std::int32_t tag_ = 0;
  TComponentState state_;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  bool watched_ = false;  // some component asked to hear of this one's end
};

}  // namespace rtl
