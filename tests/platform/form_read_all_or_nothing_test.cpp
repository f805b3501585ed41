// A form read changes an object tree only when all of it reads: a bad value
// anywhere, an unknown property or child class, or a setter that refuses its
// value leaves every object as it was, and components made by the read go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Strings.h"

namespace {

// Published values of every kind, in this definition order: Tag, Width,
// Visible, Caption, Mode, Items.Strings, Limit (whose setter refuses more
// than 100, as a setter with a range check does).
class TWidget : public TComponent {
 public:
  using TComponent::TComponent;
  // The starting values here equal the defaults given as the last argument in DefineProperties.
  Integer Width = 10;
  bool Visible = true;
  std::string Caption;
  Integer Mode = 0;
  TStringList Items;
  Integer Limit = 0;
  // Counts calls to the Limit setter, refused ones included, because the count goes up before the
  // range check.
  int LimitSets = 0;

  void DefineProperties(TFiler* F) override {
    // Called first so that the inherited properties, Tag among them, come ahead of the ones
    // defined here; the tests depend on that order.
    TComponent::DefineProperties(F);
    F->DefineInteger("Width", [this] { return Width; }, [this](Integer v) { Width = v; }, 10);
    F->DefineBoolean("Visible", [this] { return Visible; }, [this](bool v) { Visible = v; }, true);
    F->DefineString("Caption", [this] { return Caption; }, [this](const std::string& v) { Caption = v; }, "");
    // The value is held as an index into this list, so mdThree is stored as 2.
    F->DefineEnum("Mode", [this] { return Mode; }, [this](Integer v) { Mode = v; }, {"mdOne", "mdTwo", "mdThree"}, 0);
    F->DefinePersistent("Items", &Items);
    F->DefineInteger(
        "Limit", [this] { return Limit; },
        [this](Integer v) {
          ++LimitSets;
          // 100 is still accepted and 101 is the first value refused; the tests use both sides of
          // that edge.
          if (v > 100) throw ERangeError("Limit too high");
          Limit = v;
        },
        0);
  }
};

// Everything a read could change, children included.
std::string State(TWidget& W) {
  // The count and names of the children are added so that a component left over from a failed read
  // shows up. LimitSets is left out on purpose: a setter that was called and then undone counts as
  // no change.
  std::string s = ComponentToFormText(&W) + "items:" + W.Items.Text() + "children:" + std::to_string(W.ComponentCount());
  for (Integer i = 0; i < W.ComponentCount(); ++i) s += " " + W.Components(i)->getName();
  return s;
}

class FormReadAllOrNothing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reader creates new children such as Panel1 by class name, so the class must be
    // registered before any read. TearDown removes it again, since the registry outlives the test.
    RegisterComponentClass<TWidget>("TWidget");
    W.setName("Form1");
    // The values differ from the defaults, so a read that reset a property would be noticed as
    // well as one that changed it.
    W.Width = 300;
    W.Caption = "before";
    W.Mode = 1;
    W.Items.setText("kept\n");
    W.Limit = 7;
    // Owned and freed by W. It gives the forms an existing child to change, beside those that a
    // read has to create.
    auto* child = new TWidget(&W);
    child->setName("Button1");
    child->Width = 20;
  }
  void TearDown() override { UnregisterComponentClass("TWidget"); }
  TWidget W{nullptr};
};

}  // namespace

TEST_F(FormReadAllOrNothing, AFailureAnywhereChangesNothing) {
  // Each form sets values that come before the fault in definition order.
  const char* const head = "Form2 <TWidget> {\n  Tag = 9\n  Width = 1\n  Visible = false\n  Caption = \"after\"\n";
  // The head leaves its object open, so each rest has to close it. In the last row the first
  // object is complete and valid, and the fault comes after it; nothing may be applied before the
  // whole text has been accepted.
  struct Case {
    const char* what;
    std::string rest;
  } cases[] = {
      {"a later value of the wrong type", "  Mode = mdTwo\n  Items.Strings = [ \"a\" 5 ]\n}\n"},
      {"an unknown enumeration name", "  Mode = mdFour\n}\n"},
      {"an unknown property", "  Height = 4\n}\n"},
      {"a setter that refuses its value", "  Items.Strings = [ \"new\" ]\n  Limit = 500\n}\n"},
      {"a bad value in an existing child", "  Button1 <TWidget> { Width = 30 Visible = 2 }\n}\n"},
      {"a bad value in a child the read creates", "  Panel1 <TWidget> { Width = 30 }\n  Panel2 <TWidget> { Caption = 1 }\n}\n"},
      {"a child of an unknown class", "  Panel1 <TWidget> { }\n  Other <TNoSuchClass> { }\n}\n"},
      {"a child whose setter refuses", "  Button1 <TWidget> { Width = 30 Limit = 101 }\n}\n"},
      {"a second object after a good one", "}\nForm3 <TWidget> { }\n"},
  };
  for (const Case& c : cases) {
    // Taken afresh for each row, so that damage done by one form is not reported again for those
    // after it.
    const std::string before = State(W);
    // The type is left open because it varies: a setter's own ERangeError is one possibility, a
    // reader's error another.
    EXPECT_ANY_THROW(FormTextToComponent(head + c.rest, &W)) << c.what;
    EXPECT_EQ(State(W), before) << c.what;
    // The loading state must be ended on the failing path too, or the component would go on
    // behaving as if it were being read.
    EXPECT_FALSE(W.IsLoading()) << c.what;
    EXPECT_EQ(W.getName(), "Form1") << c.what;
  }
}

TEST_F(FormReadAllOrNothing, AGoodReadMakesEveryChangeOnce) {
  FormTextToComponent(
      "Form2 <TWidget> {\n  Width = 1\n  Caption = \"after\"\n  Mode = MDTHREE\n  Items.Strings = [ \"x\" \"y\" ]\n"
      "  Limit = 100\n  Button1 <TWidget> { Width = 30 }\n  Panel1 <TWidget> { Visible = false }\n}\n",
      &W);
  EXPECT_EQ(W.getName(), "Form2");
  EXPECT_EQ(W.Width, 1);
  EXPECT_EQ(W.Caption, "after");
  EXPECT_EQ(W.Mode, 2) << "enumeration names are compared without case";
  // The list joins its lines with CR LF and ends the last one the same way.
  EXPECT_EQ(W.Items.Text(), "x\r\ny\r\n");
  EXPECT_EQ(W.Limit, 100);
  // SetUp writes the Limit field directly, not through the setter, so this one call comes from the
  // read alone.
  EXPECT_EQ(W.LimitSets, 1);
  auto* button = dynamic_cast<TWidget*>(W.FindComponent("Button1"));
  // The form says Panel1; the lookup ignores case. The cast also gives null if the child was made
  // with the wrong class.
  auto* panel = dynamic_cast<TWidget*>(W.FindComponent("panel1"));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(button->Width, 30);
  EXPECT_FALSE(panel->Visible);
}

TEST_F(FormReadAllOrNothing, ARefusingSetterPutsBackWhatCameBeforeIt) {
  std::vector<std::string> seen;
  // Records the whole text at each change, so the order of applying and undoing can be seen.
  W.Items.OnChange = [&](TObject*) { seen.push_back(W.Items.Text()); };
  // The setter's own exception must come out unchanged after the values have been put back.
  EXPECT_THROW(FormTextToComponent("F <TWidget> {\n  Items.Strings = [ \"new\" ]\n  Limit = 500\n}\n", &W), ERangeError);
  // Items is defined before Limit, so the new text is already in place when 500 is refused, and a
  // second change restores the old one.
  EXPECT_EQ(seen, (std::vector<std::string>{"new\r\n", "kept\r\n"})) << "made, then taken back";
  EXPECT_EQ(W.Limit, 7);
}

TEST_F(FormReadAllOrNothing, RefusedValuesNameWhereTheyAre) {
  try {
    FormTextToComponent("F <TWidget> {\n  Mode = mdFour\n}\n", &W);
    FAIL() << "no error";
  } catch (const EReadError& e) {
    // Lines and columns count from 1: after two blanks, "Mode", a blank, "=" and another blank,
    // mdFour starts in column 10 of the second line.
    EXPECT_EQ(e.Message(),
              "Invalid property value: \"mdFour\" is not one of mdOne, mdTwo, mdThree at line 2, column 10");
  }
}

TEST_F(FormReadAllOrNothing, TheNameOfAnotherComponentIsRefusedBeforeAnythingChanges) {
  auto* sibling = new TWidget(&W);
  sibling->setName("Other");
  auto* target = dynamic_cast<TWidget*>(W.FindComponent("Button1"));
  ASSERT_NE(target, nullptr);
  // Here Button1 is the root of the read, and the new name clashes with its sibling under W. Width
  // must stay at 20, so the name is checked before any value is set.
  EXPECT_THROW(FormTextToComponent("Other <TWidget> {\n  Width = 77\n}\n", target), EReadError);
  EXPECT_EQ(target->getName(), "Button1");
  EXPECT_EQ(target->Width, 20);
}

TEST_F(FormReadAllOrNothing, AnAbandonedReadChangesNothing) {
  {
    TReader R("F <TWidget> {\n  Width = 5\n}\n");
    std::string name, cls;
    R.ReadObjectBegin(name, cls);
    // This gathers the changes without making them; they wait for ReadObjectEnd. Leaving the block
    // destroys the reader and drops them.
    R.ReadDefinedProperties("", &W);
    // No ReadObjectEnd: the reader goes away with its changes unmade.
  }
  EXPECT_EQ(W.Width, 300);
}

TEST(FormReadScale, ManyPropertiesAndChildrenRead) {
  // Names are looked up by index, so a large object reads in linear time;
  // bench_form_read measures it.
  std::string props = "<X> {\n", kids = "<X> {\n";
  for (int i = 0; i < 20000; ++i) {
    props += "  P" + std::to_string(i) + " = 1\n";
    kids += "  C" + std::to_string(i) + " <X> { }\n";
  }
  props += "}\n";
  kids += "}\n";
  // The reader is built from text alone, with no component to fill, so this covers parsing and the
  // name index, not the setting of values.
  EXPECT_EQ(TReader(props).Document().Objects[0].Properties.size(), 20000u);
  EXPECT_EQ(TReader(kids).Document().Objects[0].Children.size(), 20000u);
  // Cutting two characters removes the closing brace and its line break, so one more property fits
  // inside the object. It repeats P19999 in lower case, and the constructor alone throws, which
  // shows that duplicates are found while parsing.
  EXPECT_THROW(TReader(props.substr(0, props.size() - 2) + "  p19999 = 2\n}\n"), EReadError) << "duplicates without case";
}
