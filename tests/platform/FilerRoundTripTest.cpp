/*
 * Writes values, string lists and component trees as form text, reads them back and compares, then
 * checks the errors that bad text and misuse of the writer raise. Single values travel through
 * TBox: WriteBox turns a writing function into text, and ReadBox parses text and hands the reader
 * to a reading function, which must take the values in the order they were written. Random trees
 * use the same route, with Emit writing a Node and Absorb rebuilding it from the types it meets.
 * TGadget does the work for whole components, recording when its values arrive and when Loaded
 * runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/Classes.h"

namespace {

// One property "Value" whose writer and reader the test supplies.
struct TBox : TPersistent {
  std::function<void(TWriter*)> Write;
  std::function<void(TReader*)> Read;
  // The last argument says whether there is anything to store, so a box without a writer leaves
  // the property out.
  void DefineProperties(TFiler* Filer) override { Filer->DefineProperty("Value", Read, Write, bool(Write)); }
};

// The text has the shape "<TBox> {\n  Value = 7\n}\n"; the tests of list reading build the same
// frame by hand.
std::string WriteBox(std::function<void(TWriter*)> W) {
  TBox box;
  box.Write = std::move(W);
  return PersistentToFormText(&box, "TBox");
}

void ReadBox(const std::string& Text, std::function<void(TReader*)> R) {
  TBox box;
  // The expectations live inside R, so a reader that was never called would let them pass unseen.
  // This flag turns that into a failure.
  bool called = false;
  box.Read = [&](TReader* Reader) {
    called = true;
    R(Reader);
  };
  FormTextToPersistent(Text, &box);
  EXPECT_TRUE(called) << Text;
}

// A value tree that the test writes with TWriter and reads back generically.
struct Node {
  // Type decides which of the other fields counts; the unused ones keep their defaults, which lets
  // the comparison look at all of them.
  TValueType Type = vaInteger;
  int64_t Int = 0;
  double Float = 0;
  std::string Text;
  std::vector<Node> Items;
  std::vector<std::string> Set;
  bool operator==(const Node& o) const {
    // Float is compared by its bits, so 0.0 and -0.0 count as different and a lost sign is
    // noticed.
    return Type == o.Type && Int == o.Int && std::memcmp(&Float, &o.Float, sizeof Float) == 0 && Text == o.Text &&
           Items == o.Items && Set == o.Set;
  }
};

void Emit(TWriter* W, const Node& n) {
  switch (n.Type) {
    case vaList:
      W->WriteListBegin();
      for (const auto& i : n.Items) Emit(W, i);
      W->WriteListEnd();
      break;
    case vaInteger: W->WriteInteger(n.Int); break;
    case vaFloat: W->WriteFloat(n.Float); break;
    case vaString: W->WriteString(n.Text); break;
    case vaIdent: W->WriteIdent(n.Text); break;
    case vaTrue: W->WriteBoolean(true); break;
    case vaFalse: W->WriteBoolean(false); break;
    // Passes the length explicitly, since the bytes may include zeros.
    case vaBinary: W->WriteBinary(n.Text.data(), n.Text.size()); break;
    case vaSet: W->WriteSet(n.Set); break;
    // Writes nothing: vaNull is what a reader reports at the end of a list, not a value of its
    // own.
    case vaNull: break;
  }
}

Node Absorb(TReader* R) {
  Node n;
  // NextValue only looks at the coming value; the Read call in the matching case is what consumes
  // it.
  n.Type = R->NextValue();
  switch (n.Type) {
    case vaList:
      R->ReadListBegin();
      while (!R->EndOfList()) n.Items.push_back(Absorb(R));
      R->ReadListEnd();
      break;
    case vaInteger: n.Int = R->ReadInt64(); break;
    case vaFloat: n.Float = R->ReadFloat(); break;
    case vaString: n.Text = R->ReadString(); break;
    case vaIdent: n.Text = R->ReadIdent(); break;
    // The type already holds the value, but it must still be read or the reader would stay in
    // front of it.
    case vaTrue: case vaFalse: EXPECT_EQ(R->ReadBoolean(), n.Type == vaTrue); break;
    case vaBinary: {
      auto b = R->ReadBinary();
      n.Text.assign(b.begin(), b.end());
      break;
    }
    case vaSet: n.Set = R->ReadSet(); break;
    // The list loop asks EndOfList before each call, so this is reached only when a value is
    // missing where one is due.
    case vaNull: ADD_FAILURE() << "unexpected end of list"; break;
  }
  return n;
}

Node RandomNode(std::mt19937& rng, int depth) {
  Node n;
  // Below depth 4 only the first 8 kinds are drawn, which leaves out vaList and ends the
  // recursion. The root has depth 0, so lists occur at depths 0 to 4 and their items reach depth 5
  // at most.
  int kind = static_cast<int>(rng() % (depth > 4 ? 8 : 9));
  // vaList must stay last, and the 8 and 9 above must follow the size of this table.
  static const TValueType kinds[] = {vaInteger, vaFloat, vaString, vaIdent, vaTrue, vaFalse, vaBinary, vaSet, vaList};
  n.Type = kinds[kind];
  auto bytes = [&](size_t max) {
    // The length runs from 0 to max - 1, so bytes(40) gives at most 39 bytes and sometimes an
    // empty string.
    std::string s(rng() % max, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
  };
  switch (n.Type) {
    // Shifting 64 random bits right by 0 to 63 places mixes large and small numbers of both signs;
    // a shift by 63 leaves just 0 or -1.
    case vaInteger: n.Int = static_cast<int64_t>((uint64_t(rng()) << 32) | rng()) >> (rng() % 64); break;
    case vaFloat: {
      uint64_t bits;
      // Draws again on infinities and NaNs, which WriteFloat refuses with an exception.
      do {
        bits = (uint64_t(rng()) << 32) | rng();
        std::memcpy(&n.Float, &bits, sizeof bits);
      } while (!std::isfinite(n.Float));
      break;
    }
    case vaString: case vaBinary: n.Text = bytes(40); break;
    case vaIdent: n.Text = "id" + std::to_string(rng() % 1000) + (rng() % 2 ? ".Sub_x" : ""); break;
    case vaSet:
      // Gives 0 to 3 elements and may draw the same one twice, so order and duplicates have to
      // survive the trip too.
      for (unsigned i = rng() % 4; i > 0; --i) n.Set.push_back("fs" + std::to_string(rng() % 9));
      break;
    case vaList:
      for (unsigned i = rng() % 6; i > 0; --i) n.Items.push_back(RandomNode(rng, depth + 1));
      break;
    default: break;
  }
  return n;
}

}  // namespace

TEST(FilerRoundTrip, StringsCarryEveryByteValue) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string text = WriteBox([&](TWriter* W) {
    W->WriteListBegin();
    W->WriteString(all);
    // Each byte also goes alone, where it is both the first and the last character of its literal;
    // within the long string it has neighbours.
    for (int c = 0; c < 256; ++c) W->WriteString(std::string(1, static_cast<char>(c)));
    W->WriteString("");
    W->WriteListEnd();
  });
  for (unsigned char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "the file stays printable ASCII";
  ReadBox(text, [&](TReader* R) {
    R->ReadListBegin();
    EXPECT_EQ(R->ReadString(), all);
    for (int c = 0; c < 256; ++c) EXPECT_EQ(R->ReadString(), std::string(1, static_cast<char>(c)));
    EXPECT_EQ(R->ReadString(), "");
    EXPECT_TRUE(R->EndOfList());
    R->ReadListEnd();
  });
}

TEST(FilerRoundTrip, ScalarsKeepTheirValues) {
  // The last two do not fit in 32 bits, so they are read with ReadInt64 through indexes 5 and 6; a
  // change of order here must be followed there.
  const int64_t ints[] = {0, 1, -1, MaxInt, MinInt, std::numeric_limits<int64_t>::max(),
                          std::numeric_limits<int64_t>::min()};
  // Includes the smallest positive double, 5e-324, and values such as 0.1 and 1.0 / 3 that have no
  // exact short decimal form.
  const double floats[] = {0.0, -0.0, 0.1, -2.5, 1e300, -1e-300, 5e-324, 123456789.0, 1.0 / 3};
  const std::string text = WriteBox([&](TWriter* W) {
    W->WriteListBegin();
    for (int64_t v : ints) W->WriteInteger(v);
    for (double v : floats) W->WriteFloat(v);
    W->WriteBoolean(true);
    W->WriteBoolean(false);
    W->WriteIdent("clWindow");
    W->WriteIdent("Form1.Memo1");
    W->WriteSet({"fsBold", "fsUnderline"});
    W->WriteSet({});
    W->WriteListEnd();
  });
  ReadBox(text, [&](TReader* R) {
    R->ReadListBegin();
    EXPECT_EQ(R->ReadInteger(), 0);
    EXPECT_EQ(R->ReadInteger(), 1);
    EXPECT_EQ(R->ReadInteger(), -1);
    EXPECT_EQ(R->ReadInteger(), MaxInt);
    EXPECT_EQ(R->ReadInteger(), MinInt);
    EXPECT_EQ(R->ReadInt64(), ints[5]);
    EXPECT_EQ(R->ReadInt64(), ints[6]);
    for (double v : floats) {
      double got = R->ReadFloat();
      EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << v;  // bit-exact, sign of zero included
    }
    EXPECT_TRUE(R->ReadBoolean());
    EXPECT_FALSE(R->ReadBoolean());
    EXPECT_EQ(R->ReadIdent(), "clWindow");
    EXPECT_EQ(R->ReadIdent(), "Form1.Memo1");
    EXPECT_EQ(R->ReadSet(), (std::vector<std::string>{"fsBold", "fsUnderline"}));
    EXPECT_TRUE(R->ReadSet().empty());
    R->ReadListEnd();
  });
}

TEST(FilerRoundTrip, RandomValueTreesComeBackUnchanged) {
  // A fixed seed lets a failing round be repeated.
  std::mt19937 rng(20261222);
  for (int round = 0; round < 300; ++round) {
    Node tree = RandomNode(rng, 0);
    const std::string text = WriteBox([&](TWriter* W) { Emit(W, tree); });
    Node back;
    ReadBox(text, [&](TReader* R) { back = Absorb(R); });
    ASSERT_TRUE(back == tree) << "round " << round << ":\n" << text;
    // Writing what was read gives the same text again.
    EXPECT_EQ(WriteBox([&](TWriter* W) { Emit(W, back); }), text);
  }
}

TEST(FilerRoundTrip, DeeplyNestedListsAndBinary) {
  std::string blob;
  // 31 is odd, so the low byte of i * 31 takes all 256 values before it repeats, and 1000 bytes
  // cover each of them at least three times.
  for (int i = 0; i < 1000; ++i) blob += static_cast<char>(i * 31);
  const std::string text = WriteBox([&](TWriter* W) {
    for (int i = 0; i < 50; ++i) W->WriteListBegin();
    W->WriteBinary(blob.data(), blob.size());
    // An empty block has to come back as a value of its own, not vanish from the list.
    W->WriteBinary("", 0);
    for (int i = 0; i < 50; ++i) W->WriteListEnd();
  });
  ReadBox(text, [&](TReader* R) {
    for (int i = 0; i < 50; ++i) R->ReadListBegin();
    auto b = R->ReadBinary();
    EXPECT_EQ(std::string(b.begin(), b.end()), blob);
    EXPECT_TRUE(R->ReadBinary().empty());
    for (int i = 0; i < 50; ++i) R->ReadListEnd();
  });
}

TEST(FilerRoundTrip, BinaryPropertiesGoThroughAStream) {
  struct TPicture : TPersistent {
    std::string Data;
    void DefineProperties(TFiler* F) override {
      F->DefineBinaryProperty(
          "Data", [this](TStream* S) { Data = S->ReadAll(); }, [this](TStream* S) { S->WriteString(Data); },
          !Data.empty());
    }
  } pic, back;
  // The length 11 is needed because the literal contains zero bytes; without it the string would
  // end at the first of them, after 8 bytes.
  pic.Data = std::string("\x89PNG\r\n\x1A\n\0\0\0", 11) + std::string(300, '\xAB');
  const std::string text = PersistentToFormText(&pic, "TPicture");
  EXPECT_NE(text.find("Data = hex\""), std::string::npos) << text;
  FormTextToPersistent(text, &back);
  EXPECT_EQ(back.Data, pic.Data);
}

TEST(FilerRoundTrip, StringListsStoreStringsOnlyWhenNotEmpty) {
  struct THolder : TPersistent {
    TStringList Lines;
    void DefineProperties(TFiler* F) override { F->DefinePersistent("Lines", &Lines); }
  } h, back;
  // With no strings even the property name is left out, so an empty list costs no line.
  EXPECT_EQ(PersistentToFormText(&h, "THolder"), "<THolder> {\n}\n");
  // Splits into four strings: the blank line becomes an empty one, and the last needs no line
  // break after it.
  h.Lines.setText("begin\nend\n\nx\xFF\x01");
  const std::string text = PersistentToFormText(&h, "THolder");
  EXPECT_NE(text.find("Lines.Strings = [ \"begin\" \"end\" \"\" \"x\\xFF\\x01\" ]"), std::string::npos) << text;
  int changes = 0;
  // This string must be gone after reading, so the comparison below shows that the reader replaces
  // the contents and does not append. It is added before OnChange is set and therefore not
  // counted.
  back.Lines.Add("old");
  back.Lines.OnChange = [&](TObject*) { ++changes; };
  FormTextToPersistent(text, &back);
  EXPECT_TRUE(back.Lines.Equals(&h.Lines));
  EXPECT_EQ(changes, 1) << "the reader fills the list inside one update bracket";
}

namespace {

// A component with a few published values; records the order of events.
class TGadget : public TComponent {
 public:
  using TComponent::TComponent;
  // These initial values must equal the defaults passed in DefineProperties. A value equal to its
  // default is not written, so reading leaves the field as it was constructed.
  Integer Width = 10;
  bool Visible = true;
  std::string Caption;
  std::string Align = "alNone";
  bool LoadingWhenWidthSet = false;
  int LoadedCalls = 0;
  // Belongs to the test and may be null: a gadget created while reading has none, so it counts its
  // Loaded call but does not log it.
  std::vector<std::string>* Order = nullptr;

  void DefineProperties(TFiler* F) override {
    // The inherited properties come first, which is why Tag stands before Visible in the expected
    // text.
    TComponent::DefineProperties(F);
    F->DefineInteger(
        "Width", [this] { return Width; },
        [this](Integer v) {
          Width = v;
          // Captured inside the setter because csLoading is cleared again by the time the test can
          // look.
          LoadingWhenWidthSet = IsLoading();
        },
        10);
    F->DefineBoolean("Visible", [this] { return Visible; }, [this](bool v) { Visible = v; }, true);
    F->DefineString("Caption", [this] { return Caption; }, [this](const std::string& v) { Caption = v; }, "");
    F->DefineIdent("Align", [this] { return Align; }, [this](const std::string& v) { Align = v; }, "alNone");
  }
  void Loaded() override {
    TComponent::Loaded();
    ++LoadedCalls;
    if (Order) Order->push_back(getName());
  }
};

}  // namespace

TEST(FilerComponents, PublishedValuesAndChildrenRoundTrip) {
  TGadget form(nullptr);
  form.setName("Form1");
  form.Width = 640;
  form.Caption = "Main \"window\"";
  auto* a = new TGadget(&form);
  a->setName("Button1");
  a->Visible = false;
  a->setTag(-3);
  auto* b = new TGadget(&form);
  b->setName("Panel1");
  b->Align = "alClient";
  new TGadget(&form);  // unnamed: not stored
  const std::string text = ComponentToFormText(&form);
  // Only values that differ from their defaults appear: form shows no Visible line, and Button1 no
  // Width line because its width is still 10.
  EXPECT_EQ(text,
            "Form1 <TGadget> {\n"
            "  Width = 640\n"
            "  Caption = \"Main \\\"window\\\"\"\n"
            "  Button1 <TGadget> {\n"
            "    Tag = -3\n"
            "    Visible = false\n"
            "  }\n"
            "  Panel1 <TGadget> {\n"
            "    Align = alClient\n"
            "  }\n"
            "}\n");

  // Read into a fresh form: Button1 exists already, Panel1 is created from the registry.
  RegisterComponentClass<TGadget>("TGadget");
  std::vector<std::string> order;
  TGadget copy(nullptr);
  copy.Order = &order;
  auto* existing = new TGadget(&copy);
  existing->setName("Button1");
  existing->Order = &order;
  FormTextToComponent(text, &copy);
  // The registry is shared by the whole test program, so the class is taken out before the
  // expectations, some of which can end the test early.
  UnregisterComponentClass("TGadget");
  EXPECT_EQ(copy.getName(), "Form1");
  EXPECT_EQ(copy.Width, 640);
  EXPECT_TRUE(copy.LoadingWhenWidthSet) << "properties arrive while csLoading is set";
  EXPECT_FALSE(copy.IsLoading());
  EXPECT_EQ(copy.Caption, "Main \"window\"");
  EXPECT_EQ(copy.LoadedCalls, 1);
  ASSERT_EQ(copy.ComponentCount(), 2);
  // The child that was already there is filled in place, matched by its name, and not replaced by
  // a new one.
  EXPECT_EQ(copy.Components(0), existing);
  EXPECT_FALSE(existing->Visible);
  EXPECT_EQ(existing->getTag(), -3);
  auto* panel = dynamic_cast<TGadget*>(copy.FindComponent("Panel1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Align, "alClient");
  EXPECT_EQ(panel->LoadedCalls, 1);
  // Panel1 is missing here only because it has no Order to write to; its LoadedCalls above shows
  // that it was told as well.
  EXPECT_EQ(order, (std::vector<std::string>{"Form1", "Button1"})) << "Loaded runs after the whole tree is read";
  EXPECT_EQ(ComponentToFormText(&copy), text) << "save, load, save is a fixpoint";
}

TEST(FilerComponents, ReadErrorsNameWhatAndWhere) {
  // A wrong value is reported where the value starts and an unknown property where its name
  // starts. In "  Width = 5" the name is at column 3 and the value at column 11. The number
  // 2147483648 is one more than MaxInt.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"F <TGadget> {\n  Width = \"wide\"\n}\n",
       "Invalid property value: expected integer, found string at line 2, column 11"},
      {"F <TGadget> {\n  Width = 2147483648\n}\n", "Invalid property value: integer out of range at line 2, column 11"},
      {"F <TGadget> {\n  Visible = 1\n}\n", "Invalid property value: expected boolean, found integer at line 2, column 13"},
      {"F <TGadget> {\n  Height = 5\n}\n", "Unknown property \"Height\" at line 2, column 3"},
      {"F <TGadget> {\n  Width = [ 5 ]\n}\n", "Invalid property value: expected integer, found list at line 2, column 11"},
      {"F <TOther> {\n}\n", "Class mismatch: expected TGadget, found TOther at line 1, column 1"},
      {"F <TGadget> {\n  C <TUnknownThing> { }\n}\n", "Class TUnknownThing not found at line 2, column 3"},
      {"", "Form text holds no object at line 1, column 1"},
      {"F <TGadget> { }\nG <TGadget> { }\n", "Unexpected second object at line 2, column 1"},
  };
  for (const auto& c : cases) {
    TGadget g(nullptr);
    try {
      FormTextToComponent(c.text, &g);
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.text;
    }
    EXPECT_FALSE(g.IsLoading()) << "a failed read leaves no component in csLoading";
  }
}

TEST(FilerComponents, ASyntaxErrorAppliesNothing) {
  TGadget g(nullptr);
  EXPECT_THROW(FormTextToComponent("F <TGadget> {\n  Width = 99\n  Caption = \"open\n}\n", &g), EReadError);
  EXPECT_EQ(g.Width, 10);
  EXPECT_EQ(g.getName(), "");
}

TEST(FilerComponents, ListReadersDetectMismatchesAndLeftovers) {
  // Each value starts at column 11. In [ "a" 1 ] the bracket is at 11, "a" at 13 and the 1 at 17,
  // which is the column reported.
  struct Case {
    const char* value;
    std::function<void(TReader*)> read;
    const char* message;
  } cases[] = {
      {"[ \"a\" 1 ]",
       [](TReader* R) {
         R->ReadListBegin();
         R->ReadString();
         R->ReadString();
       },
       "Invalid property value: expected string, found integer at line 2, column 17"},
      {"[ \"a\" ]",
       [](TReader* R) {
         R->ReadListBegin();
         R->ReadString();
         R->ReadInteger();
       },
       "Invalid property value: expected integer, found end of list at line 2, column 17"},
      {"[ 1 2 ]",
       [](TReader* R) {
         R->ReadListBegin();
         R->ReadInteger();
         R->ReadListEnd();
       },
       "Invalid property value: expected end of list, found integer at line 2, column 15"},
      {"[ 1 2 ]",
       [](TReader* R) {
         // Returns without an error of its own; the 2 left over at column 15 is noticed only after
         // the reading function is done.
         R->ReadListBegin();
         R->ReadInteger();
       },
       "Invalid property value: \"Value\" holds data that was not read at line 2, column 15"},
      {"7", [](TReader* R) { R->ReadListBegin(); }, "Invalid property value: expected list, found integer at line 2, column 11"},
      {"7", [](TReader* R) { R->ReadListEnd(); }, "Invalid property value: no list to end at line 2, column 3"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("<TBox> {\n  Value = ") + c.value + "\n}\n";
    TBox box;
    box.Read = c.read;
    try {
      FormTextToPersistent(text, &box);
      ADD_FAILURE() << "no error for " << c.value;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.value;
    }
  }
}

TEST(FilerWriter, MisuseRaisesWriteErrors) {
  // A property takes exactly one complete value, so none, two or an open list all fail. The
  // identifier true would read back as a boolean, and a set element may not contain a dot although
  // WriteIdent accepts one, as in Form1.Memo1.
  struct Case {
    const char* what;
    std::function<void(TWriter*)> write;
  } cases[] = {
      {"no value", [](TWriter*) {}},
      {"two values", [](TWriter* W) { W->WriteInteger(1); W->WriteInteger(2); }},
      {"open list", [](TWriter* W) { W->WriteListBegin(); }},
      {"list end without list", [](TWriter* W) { W->WriteListEnd(); }},
      {"bad identifier", [](TWriter* W) { W->WriteIdent("not an ident"); }},
      {"reserved identifier", [](TWriter* W) { W->WriteIdent("true"); }},
      {"infinite float", [](TWriter* W) { W->WriteFloat(HUGE_VAL); }},
      {"nan", [](TWriter* W) { W->WriteFloat(std::nan("")); }},
      {"bad set element", [](TWriter* W) { W->WriteSet({"a.b"}); }},
  };
  for (const auto& c : cases) EXPECT_THROW(WriteBox(c.write), EWriteError) << c.what;

  TStringStream out;
  TWriter w(&out);
  EXPECT_THROW(w.WriteInteger(1), EWriteError) << "value outside a property";
  EXPECT_THROW(w.WritePropName("X"), EWriteError) << "property outside an object";
  EXPECT_THROW(w.WriteObjectBegin("1bad", "TX"), EWriteError);
  EXPECT_THROW(w.WriteObjectBegin("Ok", "T X"), EWriteError);
  // Both refused WriteObjectBegin calls opened nothing, so there is still no object to end.
  EXPECT_THROW(w.WriteObjectEnd(), EWriteError);
}

TEST(FilerWriter, AnAbandonedWriteLeavesNothingInTheStream) {
  struct TFailing : TPersistent {
    void DefineProperties(TFiler* F) override {
      // A has a value other than its default, so it is written before B throws; the object is then
      // half done, not empty.
      F->DefineInteger("A", [] { return 1; }, [](Integer) {}, 0);
      F->DefineProperty("B", nullptr, [](TWriter*) { throw EWriteError("cannot write B"); }, true);
    }
  } failing;
  TStringStream out;
  {
    // The inner block ends the writer's life before the stream is examined, so its destructor is
    // part of what is tested.
    TWriter w(&out);
    w.WriteObjectBegin("Good", "TGood");
    w.WriteObjectEnd();
    w.WriteObjectBegin("Bad", "TBad");
    EXPECT_THROW(w.WriteDefinedProperties("", &failing), EWriteError);
  }
  EXPECT_EQ(out.DataString(), "Good <TGood> {\n}\n") << "the complete object is kept, the broken one dropped";
}
