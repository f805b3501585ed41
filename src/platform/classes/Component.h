// TComponent: named objects in an ownership tree that are told when the
// components they refer to go away.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Types.h"
#include "platform/classes/Object.h"

class TReader;
class TWriter;

enum TComponentStateItem { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateItem, uint16_t>;

// Other codes (such as 64, a listener's window message) travel cast to this type,
// so it stays a plain int-backed enumeration.
enum TOperation : int { opInsert = 0, opRemove = 1 };

// Invariants: every component in FComponents has this as FOwner, and a component
// is in the FComponents of its owner exactly once. FByName maps the upper-cased
// name of every named component in FComponents to it. Free-notification links are
// mutual: B is in A's FFreeNotifies exactly when A is in B's, so either side can
// be destroyed first without leaving a dangling pointer behind.
class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  // Marks csDestroying, tells every free-notification partner (opRemove), leaves
  // the owner, then destroys the owned components, last first.
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
  TComponent* Components(Integer Index) const;  // ERangeError "List index out of bounds"
  Integer ComponentIndex() const;               // position in the owner's list, -1 without owner
  TComponent* FindComponent(const std::string& AName) const;  // case-insensitive, nil when absent

  // Moves AComponent into this owner's list (out of its former owner's); a
  // designing owner makes it designing too.
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();

  const std::string& getName() const { return FName; }
  // Empty, or an identifier unique among the owner's components; otherwise
  // EComponentError "A component named X already exists" / "'X' is not a valid component name".
  virtual void setName(const std::string& NewName);

  Integer getTag() const { return FTag; }
  void setTag(Integer Value) { FTag = Value; }

  TComponentState ComponentState() const { return FComponentState; }
  bool IsLoading() const { return FComponentState.Contains(csLoading); }
  bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
  bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
  // csDesigning also spreads to the owned components unless SetChildren is false.
  void SetDesigning(bool Value, bool SetChildren = true);
  void SetLoading(bool Value);
  void SetReading(bool Value);
  void SetWriting(bool Value);
  void SetComponentStateItem(TComponentStateItem Item, bool Value);

  // Called once the form reader has set every property; clears csLoading.
  virtual void Loaded();

  // Asks AComponent to call Notification(AComponent-being-destroyed, opRemove) on
  // this side and vice versa; see the invariant above.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // The base drops a removed component from the owned list and from the
  // free-notification links.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  // Form-file persistence: "Tag" plus whatever subclasses define.
  void DefineProperties(TFiler* Filer) override;
  // Children written after the properties; the default writes the named owned
  // components.
  virtual void GetChildren(const std::function<void(TComponent*)>& Proc);

 private:
  void Unlink(TComponent* AComponent);
  void Forget(TComponent* AComponent);  // drops it from FComponents and FByName

  TComponent* FOwner = nullptr;
  std::string FName;
  Integer FTag = 0;
  TComponentState FComponentState;
  std::vector<TComponent*> FComponents;
  std::unordered_map<std::string, TComponent*> FByName;
  std::vector<TComponent*> FFreeNotifies;
};

// Class registry used by the form reader to create components named in a form
// file that do not exist yet in the owner.
using TComponentFactory = std::function<TComponent*(TComponent* AOwner)>;
void RegisterComponentClass(const std::string& ClassName, TComponentFactory Factory);
void UnregisterComponentClass(const std::string& ClassName);
// nil when no class of that name is registered.
TComponentFactory FindComponentClass(const std::string& ClassName);

template <typename T>
void RegisterComponentClass(const std::string& ClassName) {
  RegisterComponentClass(ClassName, [](TComponent* AOwner) -> TComponent* { return new T(AOwner); });
}

RILO_END_EXPORTS
