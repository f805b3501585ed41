/*
 * Pins down how components own, notify, name and hand over one another, and what a persistent
 * object reports when it cannot be assigned. TProbe appends to a log whenever it is destroyed or
 * sees its target go, so an order of events becomes a list of strings to compare. Probes keep a
 * bare pointer to that log, so the tests declare it before any probe: those on the stack still
 * write to it while they are destroyed at the end of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/classes/Component.h"

namespace {

// Logs its destruction and the removals it is told about.
class TProbe : public TComponent {
 public:
  TProbe(TComponent* AOwner, std::string Id, std::vector<std::string>* Log)
      : TComponent(AOwner), FId(std::move(Id)), FLog(Log) {}
  ~TProbe() override { FLog->push_back("~" + FId); }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // By now AComponent is only a TComponent (its own destructor body has run),
    // so it is recognised by address.
    if (Operation == opRemove && AComponent == Target) {
      FLog->push_back(FId + " saw its target go");
      Target = nullptr;
    }
  }
  TComponent* Target = nullptr;
  std::string FId;

 private:
  std::vector<std::string>* FLog;
};

}  // namespace

TEST(Component, OwnerFreesOwnedComponentsLastFirst) {
  std::vector<std::string> log;
  auto* form = new TProbe(nullptr, "form", &log);
  new TProbe(form, "a", &log);
  auto* b = new TProbe(form, "b", &log);
  // b1 belongs to b, so form still counts two components and index 2 is the first one out of
  // range.
  new TProbe(b, "b1", &log);
  ASSERT_EQ(form->ComponentCount(), 2);
  EXPECT_EQ(form->Components(1), b);
  EXPECT_EQ(b->Owner(), form);
  EXPECT_THROW(form->Components(2), ERangeError);
  delete form;
  // Each destructor body runs before its owned components go: b (added last)
  // before a, and b1 with b.
  EXPECT_EQ(log, (std::vector<std::string>{"~form", "~b", "~b1", "~a"}));
}

TEST(Component, DeletingAnOwnedComponentTakesItOutOfTheOwner) {
  std::vector<std::string> log;
  TProbe form(nullptr, "form", &log);
  auto* a = new TProbe(&form, "a", &log);
  new TProbe(&form, "b", &log);
  delete a;
  ASSERT_EQ(form.ComponentCount(), 1);
  // b was at index 1 and is now at 0: the owner closes the gap a deleted component leaves.
  EXPECT_EQ(static_cast<TProbe*>(form.Components(0))->FId, "b");
}

// The gutter shares the memo's owner and the outsider has none, so the link is tried within one
// owner and across owners.
TEST(Component, FreeNotificationTellsTheOtherSideEitherWay) {
  std::vector<std::string> log;
  TProbe form(nullptr, "form", &log);
  auto* memo = new TProbe(&form, "memo", &log);
  auto* gutter = new TProbe(&form, "gutter", &log);
  auto* outsider = new TProbe(nullptr, "outsider", &log);
  gutter->Target = memo;
  memo->FreeNotification(gutter);
  outsider->Target = memo;
  memo->FreeNotification(outsider);
  memo->FreeNotification(outsider);  // asking twice links once
  delete memo;
  EXPECT_EQ(gutter->Target, nullptr);
  EXPECT_EQ(outsider->Target, nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "outsider saw its target go"), 1);

  // The listener going first must not leave a dangling link in the other side.
  auto* memo2 = new TProbe(&form, "memo2", &log);
  auto* listener = new TProbe(nullptr, "listener", &log);
  listener->Target = memo2;
  memo2->FreeNotification(listener);
  delete listener;
  // Drops the earlier entries, so that the list compared below holds only what deleting memo2
  // causes.
  log.clear();
  delete memo2;  // would touch freed memory if the link had survived
  EXPECT_EQ(log, (std::vector<std::string>{"~memo2"}));
  delete outsider;

  // RemoveFreeNotification undoes the link.
  auto* memo3 = new TProbe(nullptr, "memo3", &log);
  TProbe watcher(nullptr, "watcher", &log);
  // Target keeps memo3's address to the end, so a notification that still got through would add a
  // line to the log.
  watcher.Target = memo3;
  memo3->FreeNotification(&watcher);
  memo3->RemoveFreeNotification(&watcher);
  log.clear();
  delete memo3;
  EXPECT_EQ(log, (std::vector<std::string>{"~memo3"}));
}

TEST(Component, StateFlagsAndLoaded) {
  std::vector<std::string> log;
  TProbe form(nullptr, "form", &log);
  auto* child = new TProbe(&form, "child", &log);
  form.SetDesigning(true);
  EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
  // The second argument confines the change to form; child keeps the flag it got from the call
  // above.
  form.SetDesigning(false, false);
  EXPECT_FALSE(form.IsDesigning());
  EXPECT_TRUE(child->IsDesigning());
  form.SetLoading(true);
  EXPECT_TRUE(form.ComponentState().Contains(csLoading));
  form.Loaded();
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));

  struct TSeesDestroying : TComponent {
    using TComponent::TComponent;
    bool* seen = nullptr;
    void Notification(TComponent* C, TOperation Op) override {
      TComponent::Notification(C, Op);
      // The flag has to be read during the notification, because the component no longer exists
      // once the delete returns.
      if (Op == opRemove) *seen = C->IsDestroying();
    }
  };
  bool seen = false;
  TSeesDestroying watcher(nullptr);
  watcher.seen = &seen;
  auto* doomed = new TComponent(nullptr);
  doomed->FreeNotification(&watcher);
  delete doomed;
  EXPECT_TRUE(seen) << "csDestroying is set before partners are told";
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
  TComponent form(nullptr);
  auto* a = new TComponent(&form);
  auto* b = new TComponent(&form);
  a->setName("Memo1");
  // The lookup ignores case, and so does the uniqueness check: memo1 collides with Memo1.
  EXPECT_EQ(form.FindComponent("MEMO1"), a);
  try {
    b->setName("memo1");
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "A component named memo1 already exists");
  }
  EXPECT_THROW(b->setName("1abc"), EComponentError);
  EXPECT_THROW(b->setName("has space"), EComponentError);
  b->setName("Memo2");
  // An empty name is accepted and gives Memo2 up, so the lookup that follows finds nothing.
  b->setName("");
  EXPECT_EQ(form.FindComponent("Memo2"), nullptr);
  EXPECT_EQ(a->ComponentIndex(), 0);
}

TEST(Component, InsertComponentMovesBetweenOwners) {
  TComponent first(nullptr), second(nullptr);
  auto* c = new TComponent(&first);
  // Takes c out of first without a separate RemoveComponent, which keeps it from having two owners
  // that would both free it.
  second.InsertComponent(c);
  EXPECT_EQ(first.ComponentCount(), 0);
  EXPECT_EQ(second.ComponentCount(), 1);
  EXPECT_EQ(c->Owner(), &second);
  second.RemoveComponent(c);
  EXPECT_EQ(c->Owner(), nullptr);
  // Without an owner, freeing c is up to the test.
  delete c;
}

TEST(Persistent, AssignWithoutSupportNamesBothClasses) {
  struct TAlpha : TPersistent {};
  struct TBeta : TPersistent {};
  TAlpha a;
  TBeta b;
  try {
    b.Assign(&a);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TAlpha to a TBeta");
  }
  try {
    // A null source ends in the same exception, with nil standing where the class name would be.
    b.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TBeta");
  }
  TComponent c(nullptr);
  EXPECT_EQ(c.ClassName(), "TComponent");
}
