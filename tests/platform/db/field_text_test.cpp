// How fields show and take their values as text: display and edit texts with
// formats, the characters a field accepts, labels, large values as streams.
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "platform/classes/Streams.h"

namespace {

// Checks the conversions between a field's stored value and the text a user sees or types, along
// with the characters it accepts, its label and the streaming of large values. SetUp creates the
// notes table in SQLite and opens it, so a test begins on the first record, in browse state. Tests
// that assign values call T->Edit() first, and they reach type-specific members by casting the
// TField that FieldByName returns.
class FieldText : public TDbFixture {
 protected:
  void SetUp() override {
    std::string why;
    // A skip in SetUp also keeps the test body from running, so T is not used while still null.
    if (!UseDriver("SQLite", why)) GTEST_SKIP() << why;
    CreateNotes();
    T = Table("notes");
    T->Open();
  }
  TTable* T = nullptr;
};

TEST_F(FieldText, NumbersShowTheirFormatsAndEditAsPlainNumbers) {
  auto* price = static_cast<TFloatField*>(T->FieldByName("price"));
  auto* qty = static_cast<TIntegerField*>(T->FieldByName("qty"));
  struct Case {
    double Price;
    const char* PriceFormat;
    const char* PriceDisplay;
    const char* PriceEdit;
    int64_t Qty;
    const char* QtyFormat;
    const char* QtyDisplay;
  };
  // A format's sections serve positive, negative and zero values in turn. With "0.0;(0.0)", -2.5
  // takes the second section, which writes its own brackets and no minus sign: "(2.5)". The second
  // row shows why edit text differs from display text: 0.1 + 0.2 displays as 0.3 but needs 17
  // digits to be edited without loss.
  const Case cases[] = {
      {1234.5, "#,##0.00", "1,234.50", "1234.5", 1234567, "#,##0", "1,234,567"},
      {0.1 + 0.2, "", "0.3", "0.30000000000000004", 5, "", "5"},
      {-2.5, "0.0;(0.0)", "(2.5)", "-2.5", -42, "0;minus 0", "minus 42"},
      {0, "0.00;-0.00;zero", "zero", "0", 0, "000", "000"},
  };
  T->Edit();
  for (const Case& c : cases) {
    price->setDisplayFormat(c.PriceFormat);
    qty->setDisplayFormat(c.QtyFormat);
    price->setAsFloat(c.Price);
    qty->setAsLargeInt(c.Qty);
    EXPECT_EQ(price->DisplayText(), c.PriceDisplay) << c.PriceFormat;
    EXPECT_EQ(price->getEditText(), c.PriceEdit) << c.PriceFormat;
    EXPECT_EQ(qty->DisplayText(), c.QtyDisplay) << c.QtyFormat;
    EXPECT_EQ(qty->getEditText(), std::to_string(c.Qty));
    // Edit text reads back as the same value.
    price->setEditText(price->getEditText());
    // Exact comparison of doubles is intended: had the edit text been the rounded "0.3", the
    // second row would fail here.
    EXPECT_EQ(price->getAsFloat(), c.Price);
  }
  // The field still holds 0 from the last row, so the edit format gives "0.000".
  price->setEditFormat("0.000");
  EXPECT_EQ(price->getEditText(), "0.000");
  // Precision counts significant digits, not decimals: 3.14159 becomes 3.14.
  price->setPrecision(3);
  price->setDisplayFormat("");
  price->setAsFloat(3.14159);
  EXPECT_EQ(price->DisplayText(), "3.14");
  // An empty field shows nothing, even though the edit format "0.000" is still set.
  price->Clear();
  EXPECT_EQ(price->DisplayText(), "");
  EXPECT_EQ(price->getEditText(), "");
}

TEST_F(FieldText, TextThatIsNoNumberIsRefusedAndTheValueKept) {
  T->Edit();
  struct Case {
    const char* Field;
    const char* Text;
    const char* Message;
  };
  // The last row is a character the price field accepts when typed, yet not a number by itself, so
  // the check on the whole text is still needed.
  const Case cases[] = {
      {"qty", "abc", "'abc' is not a valid integer value for field 'qty'"},
      {"qty", "1.5", "'1.5' is not a valid integer value for field 'qty'"},
      {"price", "1,5", "'1,5' is not a valid floating point value for field 'price'"},
      {"price", "e", "'e' is not a valid floating point value for field 'price'"},
  };
  for (const Case& c : cases) {
    TField* f = T->FieldByName(c.Field);
    const std::string before = f->getAsString();
    try {
      f->setEditText(c.Text);
      ADD_FAILURE() << c.Text;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
    EXPECT_EQ(f->getAsString(), before);
  }
  // Surrounding blanks are dropped in the conversion, although a blank is not among the characters
  // qty accepts.
  T->FieldByName("qty")->setEditText(" 12 ");
  EXPECT_EQ(T->FieldByName("qty")->getAsInteger(), 12);
}

TEST_F(FieldText, FieldsAcceptTheCharactersOfTheirKind) {
  struct Case {
    const char* Field;
    const char* Valid;
    const char* Invalid;
  };
  const Case cases[] = {
      {"qty", "0123456789+-", "a.eE ,x"},
      {"price", "0123456789+-.eE", "a, x"},
      {"title", "aZ 09.,'\"\x80\xFF\x01", ""},
      {"body", "aZ 09\x80\xFF\x02", ""},
  };
  for (const Case& c : cases) {
    TField* f = T->FieldByName(c.Field);
    // The loop ends at the terminating zero, so an empty Invalid string means that nothing is
    // expected to be refused.
    for (const char* p = c.Valid; *p; ++p) EXPECT_TRUE(f->IsValidChar(*p)) << c.Field << " " << *p;
    for (const char* p = c.Invalid; *p; ++p) EXPECT_FALSE(f->IsValidChar(*p)) << c.Field << " " << *p;
  }
  std::bitset<256> upper;
  for (char ch = 'A'; ch <= 'Z'; ++ch) upper.set(static_cast<unsigned char>(ch));
  // An assigned set replaces the field's default one: lower-case letters passed above and are now
  // refused.
  T->FieldByName("title")->setValidChars(upper);
  EXPECT_TRUE(T->FieldByName("title")->IsValidChar('Q'));
  EXPECT_FALSE(T->FieldByName("title")->IsValidChar('q'));
}

TEST_F(FieldText, LargeFieldsShowTheirKindAndCarryTheirBytes) {
  TField* body = T->FieldByName("body");
  TField* data = T->FieldByName("data");
  EXPECT_EQ(body->DisplayText(), "(MEMO)");
  EXPECT_EQ(data->DisplayText(), "(BLOB)");
  // The same two fields give lower-case texts on this record, so the text depends on the record as
  // well as on the kind of field.
  T->Last();
  EXPECT_EQ(body->DisplayText(), "(memo)");
  EXPECT_EQ(data->DisplayText(), "(blob)");

  T->Edit();
  // The zero byte sits before "end", so code that treated the value as a C string would lose the
  // tail. The total of 259 checked below is 255 non-zero bytes, the zero and three letters.
  const std::string bytes = AllNonZeroBytes() + std::string(1, '\0') + "end";
  TStringStream in(bytes);
  static_cast<TBlobField*>(data)->LoadFromStream(&in);
  TStringStream out("");
  static_cast<TBlobField*>(data)->SaveToStream(&out);
  EXPECT_EQ(Hex(out.DataString()), Hex(bytes));
  T->Post();
  EXPECT_EQ(Scalar("SELECT length(data) FROM notes WHERE id = 3"), "259");
}

TEST_F(FieldText, LabelsDefaultToTheFieldName) {
  TField* body = T->FieldByName("body");
  EXPECT_EQ(body->getDisplayLabel(), "body");
  body->setDisplayLabel("Notes");
  EXPECT_EQ(body->getDisplayLabel(), "Notes");
  EXPECT_EQ(body->FieldName(), "body");
  EXPECT_EQ(body->FieldNo(), 3);
}

}  // namespace
