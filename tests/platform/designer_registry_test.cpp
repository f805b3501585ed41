// The designer's registry: palette pages, property editors bound to a class
// and a property (descendants included, the latest binding winning), class
// references and the checked class cast.
#include <gtest/gtest.h>

#include "platform/Classes.h"
#include "platform/designer/DesignRegistry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

// Checks the tables a form designer looks things up in, the property editors made from them, the
// checked class cast and the designing state. The widget classes supply a base, its descendant and
// an unrelated gadget, so a lookup can be tested for an exact match, an inherited match and no
// match. Registrations go into tables shared by the whole process and are not undone here, so the
// tests find their own pages by name and do not assume that the tables start empty.
class TRegWidget : public TComponent {
 public:
  using TComponent::TComponent;
};
class TRegFancyWidget : public TRegWidget {
 public:
  using TRegWidget::TRegWidget;
};
class TRegGadget : public TComponent {
 public:
  using TComponent::TComponent;
};

// Overrides GetValue alone, so that the returned text tells which editor class was created.
class TRegCaptionEditor : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  std::string GetValue() override { return "(caption)"; }
};
class TRegFancyCaptionEditor : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  std::string GetValue() override { return "(fancy)"; }
};

// Counts the notices that property editors send, which lets a test tell one change from two, or
// from none.
struct TRecorder : TFormDesigner {
  void Modified() override { ++Count; }
  TComponent* GetRoot() const override { return nullptr; }
  int Count = 0;
};

}  // namespace

TEST(DesignerRegistry, PagesKeepTheOrderAndEachClassItsFirstPlace) {
  RegisterComponents("RegTest A", {ClassOf<TRegWidget>(), ClassOf<TRegGadget>()});
  RegisterComponents("RegTest B", {ClassOf<TRegFancyWidget>(), ClassOf<TRegWidget>()});
  const auto Pages = PalettePages();
  // Other pages may be registered too, so the test compares the relative order of its own two, not
  // their positions.
  const auto A = std::find(Pages.begin(), Pages.end(), "RegTest A");
  const auto B = std::find(Pages.begin(), Pages.end(), "RegTest B");
  ASSERT_NE(A, Pages.end());
  ASSERT_NE(B, Pages.end());
  EXPECT_LT(A, B);
  ASSERT_EQ(PaletteClasses("RegTest A").size(), 2u);
  EXPECT_EQ(PaletteClasses("RegTest A")[1].ClassName, "TRegGadget");
  // TRegWidget was named for this page as well, but it already had a place on the first, so one
  // class remains here.
  ASSERT_EQ(PaletteClasses("RegTest B").size(), 1u);
  EXPECT_EQ(PalettePageOf("TRegWidget"), "RegTest A");
  EXPECT_EQ(PalettePageOf("TNoSuchClass"), "");
  // The form reader creates registered classes by name.
  TComponent Owner(nullptr);
  // The lookup gives a callable that takes the owner. Owner then frees the component, so the test
  // does not delete it.
  TComponent* Made = FindComponentClass("TRegFancyWidget")(&Owner);
  EXPECT_EQ(Made->ClassName(), "TRegFancyWidget");
  EXPECT_EQ(Made->Owner(), &Owner);
  // The palette class of an object is its own class, else its nearest registered ancestor.
  EXPECT_EQ(PaletteClassOf(Made)->ClassName, "TRegFancyWidget");
  TComponent Plain(nullptr);
  // TComponent itself was not registered, and there is no registered ancestor to fall back on.
  EXPECT_FALSE(PaletteClassOf(&Plain));
}

TEST(DesignerRegistry, EditorsApplyToDescendantsAndTheLatestBindingWins) {
  RegisterPropertyEditor("TCaption", ClassOf<TRegWidget>(), "Caption", EditorClassOf<TRegCaptionEditor>());
  TRegWidget W(nullptr);
  TRegFancyWidget F(nullptr);
  TRegGadget G(nullptr);
  ASSERT_TRUE(FindPropertyEditor(&F, "caption"));  // names without case
  EXPECT_EQ(FindPropertyEditor(&F, "Caption")->EditorClass.ClassName, "TRegCaptionEditor");
  EXPECT_FALSE(FindPropertyEditor(&G, "Caption"));
  // A binding for the descendant, registered later, takes its place there only.
  RegisterPropertyEditor("TCaption", ClassOf<TRegFancyWidget>(), "Caption", EditorClassOf<TRegFancyCaptionEditor>());
  EXPECT_EQ(FindPropertyEditor(&F, "Caption")->EditorClass.ClassName, "TRegFancyCaptionEditor");
  EXPECT_EQ(FindPropertyEditor(&W, "Caption")->EditorClass.ClassName, "TRegCaptionEditor");
  // Both bindings match a TRegFancyWidget, yet the property is listed once: the later binding
  // hides the earlier one instead of adding a second entry.
  EXPECT_EQ(PropertyEditorsFor(&F).size(), 1u);
  TRecorder D;
  // The selection holds one component, so index 0 is valid and index 1 is out of range.
  auto E = MakePropertyEditor(*FindPropertyEditor(&F, "Caption"), &D, {&F});
  EXPECT_EQ(E->GetValue(), "(fancy)");
  EXPECT_EQ(E->GetComponent(0), &F);
  EXPECT_THROW(E->GetComponent(1), ERangeError);
  EXPECT_EQ(E->GetAttributes(), (TPropertyAttributes{paMultiSelect, paRevertable}));
}

TEST(DesignerRegistry, AStringPropertyReadsAndWritesThroughItsAccess) {
  TRegWidget A(nullptr), B(nullptr);
  A.setName("First");
  B.setName("Second");
  TRecorder D;
  // The functions receive the object as an argument and capture nothing, so one pair serves all
  // the selected components. The unchecked casts rely on the selection holding only TComponent
  // objects.
  TPropertyAccess Access{[](TPersistent* P) { return static_cast<TComponent*>(P)->getName(); },
                         [](TPersistent* P, const std::string& V) { static_cast<TComponent*>(P)->setName(V); }};
  TStringProperty Both(&D, {&A, &B}, "Name", "TComponentName", Access);
  // The first component's value is shown; a value set goes to every one.
  EXPECT_EQ(Both.GetValue(), "First");
  Both.SetValue("Renamed");
  EXPECT_EQ(A.getName(), "Renamed");
  EXPECT_EQ(B.getName(), "Renamed");
  // Two components changed, but the designer is told once per SetValue, not once per component.
  EXPECT_EQ(D.Count, 1);
  // A value the property refuses reaches the designer as the property's error.
  EXPECT_THROW(Both.SetValue("not a name"), EComponentError);
  // The count stays at 1 because a refused value must not mark the form as modified.
  EXPECT_EQ(D.Count, 1);
  // Without access the value cannot be read or written; no selection is refused.
  TStringProperty Blind(&D, {&A}, "Lines", "TStrings");
  EXPECT_THROW(Blind.GetValue(), EPropertyError);
  // With no component there would be nothing to read a value from, so the constructor itself
  // refuses.
  EXPECT_THROW(TStringProperty(&D, {}, "Name", "TComponentName"), EPropertyError);
}

TEST(DesignerRegistry, APalettePictureIsPaintedAtTheSizeAsked) {
  // Registered in upper case and loaded below as "TRegWidget", so the name is matched without
  // case.
  RegisterPaletteBitmap("TREGWIDGET", [](TCanvas* C, const TRect& R) {
    C->getBrush()->setColor(clRed);
    C->FillRect(R);
  });
  // The caller owns the bitmap, hence the unique_ptr.
  std::unique_ptr<TBitmap> B(LoadPaletteBitmap("TRegWidget", 16));
  ASSERT_TRUE(B);
  EXPECT_EQ(B->getWidth(), 16);
  // The far corner of a 16 by 16 picture: it is red only if the painter was given the full
  // rectangle.
  EXPECT_EQ(B->getCanvas()->Pixels(15, 15), clRed);
  EXPECT_EQ(LoadPaletteBitmap("TRegGadget"), nullptr);
}

TEST(ClassCast, TakesTheClassOrADescendantAndRefusesAnyOther) {
  TRegFancyWidget F(nullptr);
  TRegGadget G(nullptr);
  EXPECT_EQ(ClassCast<TRegWidget>(&F), &F);
  // Null passes through as null and is not treated as a wrong class.
  EXPECT_EQ(ClassCast<TRegWidget>(nullptr), nullptr);
  try {
    ClassCast<TRegWidget>(&G);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidCast& E) {
    EXPECT_STREQ(E.what(), "Invalid class typecast");
  }
}

TEST(ComponentState, ADesignedOwnerMakesWhatItOwnsDesigned) {
  TComponent Form(nullptr);
  // Set before the children are made, since they take the state from their owner. Grandchild is
  // owned by Child, so the state has to travel down two levels.
  Form.SetDesigning(true);
  auto* Child = new TRegWidget(&Form);
  auto* Grandchild = new TRegWidget(Child);
  EXPECT_TRUE(Child->IsDesigning());
  EXPECT_TRUE(Grandchild->IsDesigning());
  TComponent Other(nullptr);
  auto* Plain = new TRegWidget(&Other);
  EXPECT_FALSE(Plain->IsDesigning());
}
