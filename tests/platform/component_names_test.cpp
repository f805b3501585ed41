// FindComponent follows every way a component's name or owner changes.
#include <gtest/gtest.h>

#include <string>

#include "platform/Exceptions.h"
#include "platform/classes/Component.h"

TEST(ComponentNames, LookupFollowsRenamesMovesAndDestruction) {
  TComponent form(nullptr), other(nullptr);
  auto* a = new TComponent(&form);
  a->setName("Alpha");
  auto* b = new TComponent(&form);
  b->setName("Beta");
  EXPECT_EQ(form.FindComponent("ALPHA"), a);
  EXPECT_EQ(form.FindComponent("beta"), b);

  a->setName("Gamma");
  EXPECT_EQ(form.FindComponent("Alpha"), nullptr);
  EXPECT_EQ(form.FindComponent("gamma"), a);
  a->setName("GAMMA");  // a change of case only
  EXPECT_EQ(form.FindComponent("Gamma"), a);
  // A refused rename must leave the old name in force, ignoring case in the comparison with
  // "GAMMA". The next line looks "Beta" up again to prove it.
  EXPECT_THROW(b->setName("gamma"), EComponentError);
  EXPECT_EQ(form.FindComponent("Beta"), b);

  // Inserting into another owner also takes the component out of its former one, so "Beta" moves
  // from form to other.
  other.InsertComponent(b);
  EXPECT_EQ(form.FindComponent("Beta"), nullptr);
  EXPECT_EQ(other.FindComponent("Beta"), b);
  auto* c = new TComponent(&form);
  c->setName("Beta");  // the name is free again in the old owner
  EXPECT_EQ(form.FindComponent("Beta"), c);

  delete c;
  EXPECT_EQ(form.FindComponent("Beta"), nullptr);
  form.RemoveComponent(a);
  EXPECT_EQ(form.FindComponent("Gamma"), nullptr);
  EXPECT_EQ(form.ComponentCount(), 0);
  a->setName("");
  // RemoveComponent left it without an owner, so the test has to free it.
  delete a;

  auto* d = new TComponent(&other);
  d->setName("Delta");
  // Frees both d and the b moved here earlier, so neither may be deleted again.
  other.DestroyComponents();
  EXPECT_EQ(other.FindComponent("Delta"), nullptr);
  EXPECT_EQ(other.FindComponent("Beta"), nullptr);
  EXPECT_EQ(other.FindComponent(""), nullptr);
}
