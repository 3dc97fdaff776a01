/*
 * Keeps a tree of named components in which an owner deletes what it owns. Ownership changes go
 * through InsertComponent and RemoveComponent, which set or clear the owner's published field of
 * the same name and then send a notification down the tree. Links between components with
 * different owners are held on both sides in freeNotifies_, so whichever goes first can tell the
 * other. The destroying and designing flags spread to owned components, while loading stays on the
 * one component.
 */
#include "rtl/Component.h"

#include <algorithm>

#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "rtl/FormReader.h"

namespace rtl {

bool IsValidIdent(std::string_view Name) {
  auto isStart = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (Name.empty() || !isStart(Name.front())) return false;
  return std::all_of(Name.begin() + 1, Name.end(), [&](char c) { return isStart(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

// Marks the subtree first, because DestroyComponents goes by that mark, then tells linked
// components, deletes the owned ones and leaves the owner last. Virtual calls made on this object
// from here reach TComponent's own versions, since the derived part is already gone.
TComponent::~TComponent() {
  Destroying();
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    std::erase(other->freeNotifies_, this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

const TClassInfo& TComponent::StaticClass() {
  static const TClassInfo info = TClassBuilder<TComponent, TPersistent>("TComponent")
                                     .Property("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
                                     .Build();
  return info;
}

const TClassInfo& TComponent::ClassType() const { return StaticClass(); }

void TComponent::SetName(const std::string& NewName) {
  if (name_ == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName)) {
    throw EComponentError("'" + NewName + "' is not a valid component name");
  }
  // Checked before anything changes, so a name clash throws with the old name and field still in
  // place. The field is then cleared under the old name and set under the new one, since
  // SetReference looks it up by name_.
  if (owner_ != nullptr) owner_->ValidateRename(this, name_, NewName);
  SetReference(false);
  name_ = NewName;
  SetReference(true);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) {
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  }
  return components_[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const {
  if (owner_ == nullptr) return -1;
  auto it = std::find(owner_->components_.begin(), owner_->components_.end(), this);
  return static_cast<int>(it - owner_->components_.begin());
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (SameText(c->name_, AName)) return c;
  }
  return nullptr;
}

void TComponent::ValidateRename(TComponent* AComponent, std::string_view CurName, std::string_view NewName) const {
  if (AComponent != nullptr && !SameText(CurName, NewName)) {
    TComponent* holder = FindComponent(NewName);
    if (holder != nullptr && holder != AComponent) {
      throw EComponentError("A component named " + std::string(NewName) + " already exists");
    }
  }
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->owner_ == this) return;
  // A clash throws here, while the component still belongs to its former owner.
  ValidateRename(AComponent, "", AComponent->name_);
  if (AComponent->owner_ != nullptr) AComponent->owner_->RemoveComponent(AComponent);
  Insert(AComponent);
  AComponent->SetReference(true);
  if (state_.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->owner_ != this) return;
  // Has to precede Remove, which clears the owner_ that SetReference needs to find the field.
  AComponent->SetReference(false);
  Remove(AComponent);
  AComponent->SetDesigning(false);
  Notification(AComponent, opRemove);
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    // While this component itself is going, the others are going too: only those that asked
    // need the news.
    if (state_.Contains(csDestroying) && !last->watched_) {
      Remove(last);
    } else {
      RemoveComponent(last);
    }
    // The component has no owner by now, so its destructor does not call RemoveComponent here
    // again.
    delete last;
  }
}

void TComponent::Insert(TComponent* AComponent) {
  components_.push_back(AComponent);
  AComponent->owner_ = this;
}

void TComponent::Remove(TComponent* AComponent) {
  std::erase(components_, AComponent);
  AComponent->owner_ = nullptr;
}

// Siblings need no link, since the owner's Notification reaches them; watched_ alone makes
// DestroyComponents announce this one. Otherwise the link is made both ways: A records B, B
// records A, and the third call finds B already listed and stops.
void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  watched_ = true;
  if (owner_ != nullptr && AComponent->owner_ == owner_) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) != freeNotifies_.end()) return;
  freeNotifies_.push_back(AComponent);
  AComponent->FreeNotification(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr) return;
  std::erase(freeNotifies_, AComponent);
  std::erase(AComponent->freeNotifies_, this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
  // A component told here may free others of the list; walk from the end and stay inside it.
  for (int i = ComponentCount() - 1; i >= 0; --i) {
    components_[static_cast<std::size_t>(i)]->Notification(AComponent, Operation);
    // With i at 5 and three components left, i becomes 3 and the loop step takes it to 2, the new
    // last index.
    if (i > ComponentCount()) i = ComponentCount();
  }
}

// Does nothing without an owner, a name or a published field of that name. When enabling, a field
// of an unrelated class is left alone; the form reader reports that mismatch itself.
void TComponent::SetReference(bool Enable) {
  if (owner_ == nullptr || name_.empty()) return;
  const TPublishedField* field = owner_->ClassType().FindField(name_);
  if (field == nullptr) return;
  if (!Enable) {
    field->Assign(*owner_, nullptr);
  } else if (InheritsFrom(field->FieldClass())) {
    field->Assign(*owner_, this);
  }
}

void TComponent::Destroying() {
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (TComponent* c : components_) c->Destroying();
}

void TComponent::SetDesigning(bool Value) {
  if (Value) {
    state_.Include(csDesigning);
  } else {
    state_.Exclude(csDesigning);
  }
  for (TComponent* c : components_) c->SetDesigning(Value);
}

void TComponent::SetLoading(bool Value) {
  if (Value) {
    state_.Include(csLoading);
  } else {
    state_.Exclude(csLoading);
  }
}

void TComponent::GetChildren(const TGetChildProc& /*Proc*/, TComponent* /*Root*/) {}

TComponent* TComponent::GetParentComponent() const { return nullptr; }

bool TComponent::HasParent() const { return false; }

void TComponent::SetParentComponent(TComponent* /*Value*/) {}

void TComponent::ReadState(TReader& Reader) { Reader.ReadData(*this); }

void TComponent::Loaded() { state_.Exclude(csLoading); }

}  // namespace rtl
