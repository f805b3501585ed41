/*
 * Keeps the ownership tree of components and the links by which they learn of each other's end. An
 * owner holds its children twice, in FComponents by order and in FByName by upper-case name, and
 * both have to change together. Free-notification links are stored on both sides, so whichever
 * component dies first can reach the other. Removal is announced through Notification, whose base
 * version also does the unlinking. A separate registry maps class names to factories.
 */
#include "platform/classes/Component.h"

#include <algorithm>
#include <map>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/classes/Filer.h"

namespace {

bool IsValidIdent(const std::string& S) {
  if (S.empty()) return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(S[0])) return false;
  for (char c : S)
    if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// Searches from the back: components mostly go in the reverse order of coming.
void EraseOne(std::vector<TComponent*>& V, TComponent* C) {
  // A reverse iterator's base() is one past its element, so std::next brings it back onto the
  // match. An absent component is simply ignored.
  auto it = std::find(V.rbegin(), V.rend(), C);
  if (it != V.rend()) V.erase(std::next(it).base());
}

// Being a local static, the map exists from the first call on, so classes can also be registered
// during static initialization.
std::map<std::string, TComponentFactory>& Registry() {
  static std::map<std::string, TComponentFactory> r;
  return r;
}

}  // namespace

// Registers while only the base part exists: the owner's Notification must not yet use the new
// component as its derived class.
TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

// Derived parts are already gone, so those notified may compare the pointer but not use it as the
// derived class. Each link is cut on both sides before the call, and the list is read afresh on
// each pass because a notification may change it.
TComponent::~TComponent() {
  FComponentState.Include(csDestroying);
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    EraseOne(other->FFreeNotifies, this);
    other->Notification(this, opRemove);
  }
  if (FOwner) FOwner->RemoveComponent(this);
  DestroyComponents();
}

TComponent* TComponent::Components(Integer Index) const {
  if (Index < 0 || Index >= ComponentCount()) RaiseRangeError();
  return FComponents[static_cast<size_t>(Index)];
}

Integer TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& v = FOwner->FComponents;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : static_cast<Integer>(it - v.begin());
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty()) return nullptr;
  const auto it = FByName.find(UpperCase(AName));
  return it == FByName.end() ? nullptr : it->second;
}

void TComponent::Forget(TComponent* AComponent) {
  EraseOne(FComponents, AComponent);
  if (!AComponent->FName.empty()) {
    const auto it = FByName.find(UpperCase(AComponent->FName));
    // The entry is erased only if it is this component's own, so another one under the same name
    // stays findable.
    if (it != FByName.end() && it->second == AComponent) FByName.erase(it);
  }
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner == this) return;
  // Checked before anything changes, so a name clash leaves the component with its previous owner.
  if (!AComponent->FName.empty() && FindComponent(AComponent->FName))
    throw EComponentError("A component named " + AComponent->FName + " already exists");
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  if (!AComponent->FName.empty()) FByName[UpperCase(AComponent->FName)] = AComponent;
  AComponent->FOwner = this;
  // What a designed component owns is designed with it.
  if (IsDesigning()) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  // Overrides run while the component is still listed and owned. It is only released here, not
  // deleted.
  Notification(AComponent, opRemove);
  // The base notification has already let it go; an override may not have.
  if (AComponent->FOwner == this) Forget(AComponent);
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    // The child leaves the list itself; removing it first keeps the loop safe
    // even when a subclass overrides RemoveComponent's notifications.
    FComponents.pop_back();
    if (!c->FName.empty()) FByName.erase(UpperCase(c->FName));
    // With no owner set, the child's destructor does not call back into RemoveComponent.
    c->FOwner = nullptr;
    Notification(c, opRemove);
    delete c;
  }
}

void TComponent::setName(const std::string& NewName) {
  if (NewName == FName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  if (FOwner && !NewName.empty()) {
    // Finding this component itself is allowed, so that only the case of a name can change, as
    // from "button1" to "Button1".
    TComponent* other = FOwner->FindComponent(NewName);
    if (other && other != this) throw EComponentError("A component named " + NewName + " already exists");
  }
  if (FOwner) {
    // The old key goes first: when only the case changes both keys are equal, and erasing last
    // would drop the new entry.
    if (!FName.empty()) FOwner->FByName.erase(UpperCase(FName));
    if (!NewName.empty()) FOwner->FByName[UpperCase(NewName)] = this;
  }
  FName = NewName;
}

void TComponent::SetComponentStateItem(TComponentStateItem Item, bool Value) {
  if (Value) FComponentState.Include(Item);
  else FComponentState.Exclude(Item);
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  SetComponentStateItem(csDesigning, Value);
  if (SetChildren)
    for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

void TComponent::SetLoading(bool Value) { SetComponentStateItem(csLoading, Value); }
void TComponent::SetReading(bool Value) { SetComponentStateItem(csReading, Value); }
void TComponent::SetWriting(bool Value) { SetComponentStateItem(csWriting, Value); }

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

// Both halves of the link are entered together, so looking in one list is enough to keep a
// repeated call from doubling it.
void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) { Unlink(AComponent); }

void TComponent::Unlink(TComponent* AComponent) {
  if (!AComponent) return;
  EraseOne(FFreeNotifies, AComponent);
  EraseOne(AComponent->FFreeNotifies, this);
}

// Overrides need to call this for opRemove, or the link in FFreeNotifies can stay behind.
// Insertion needs nothing here.
void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation != opRemove || !AComponent) return;
  if (AComponent->FOwner == this) {
    Forget(AComponent);
    AComponent->FOwner = nullptr;
  }
  // The destroying side has already emptied its own list; only drop our half.
  EraseOne(FFreeNotifies, AComponent);
}

void TComponent::DefineProperties(TFiler* Filer) {
  Filer->DefineInteger(
      "Tag", [this] { return FTag; }, [this](Integer v) { FTag = v; }, 0);
}

// Unnamed components are passed over. Proc must not add or remove components of this owner, since
// the loop runs directly over the list.
void TComponent::GetChildren(const std::function<void(TComponent*)>& Proc) {
  for (TComponent* c : FComponents)
    if (!c->FName.empty()) Proc(c);
}

// Registering a name again replaces its factory. Unlike component names, class names are matched
// with their case.
void RegisterComponentClass(const std::string& ClassName, TComponentFactory Factory) {
  Registry()[ClassName] = std::move(Factory);
}

void UnregisterComponentClass(const std::string& ClassName) { Registry().erase(ClassName); }

// An unknown name gives an empty factory, which the caller must test for before calling it.
TComponentFactory FindComponentClass(const std::string& ClassName) {
  auto it = Registry().find(ClassName);
  return it == Registry().end() ? TComponentFactory() : it->second;
}
