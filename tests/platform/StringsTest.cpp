/*
 * Pins down how string lists split and join text, send notifications, sort, look up names and
 * values, and own objects. Most tests use TStringList, while a small subclass over a vector shows
 * what the base class does when only the basic item operations are supplied. A recorder turns
 * notifications into a string of "<" and ">", so both their number and their order can be compared
 * at once. Changes nest inside BeginUpdate and EndUpdate, and the closing notification waits for
 * the outermost bracket.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Strings.h"

namespace {

std::vector<std::string> Lines(const TStrings& S) {
  std::vector<std::string> r;
  for (Integer i = 0; i < S.Count(); ++i) r.push_back(S.Strings(i));
  return r;
}

using V = std::vector<std::string>;

// Records the notifications a list sends.
struct Recorder {
  TStringList List;
  std::string Log;
  // Both handlers hold this, so a Recorder has to stay where it was built: a copied handler would
  // still write to the first one's Log.
  Recorder() {
    List.OnChanging = [this](TObject*) { Log += "<"; };
    List.OnChange = [this](TObject*) { Log += ">"; };
  }
};

// A minimal TStrings over a vector, to check what the base class alone provides.
class TVectorStrings : public TStrings {
 public:
  std::vector<std::string> Items;
  std::vector<bool> UpdateStates;
  // A bad Index raises std::out_of_range here, not the EListError that TStringList raises.
  std::string Get(Integer Index) const override { return Items.at(static_cast<size_t>(Index)); }
  Integer GetCount() const override { return static_cast<Integer>(Items.size()); }
  // Index is not checked: it must lie between 0 and the number of items, where the latter appends.
  void Insert(Integer Index, const std::string& S) override { Items.insert(Items.begin() + Index, S); }
  void Delete(Integer Index) override { Items.erase(Items.begin() + Index); }
  void Clear() override { Items.clear(); }

 protected:
  // Records each opening and closing of the update bracket, so one Assign should leave exactly
  // true, then false.
  void SetUpdateState(bool Updating) override { UpdateStates.push_back(Updating); }
};

}  // namespace

TEST(Strings, SetTextSplitsAtEveryLineBreak) {
  struct Case {
    std::string text;
    V lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\n", {"one"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"\r\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR are two breaks
      {"a\r\r\nb", {"a", "", "b"}},
      {"mixed\rbreaks\nhere\r\nend", {"mixed", "breaks", "here", "end"}},
      {std::string("nul\0inside", 10), {std::string("nul\0inside", 10)}},
  };
  for (const auto& c : cases) {
    TStringList l;
    // A CR directly followed by LF counts once, and a break at the very end closes the last line
    // without adding an empty one. In "a\r\r\nb" the first CR ends "a" and the CR LF ends an empty
    // line.
    l.setText(c.text);
    EXPECT_EQ(Lines(l), c.lines) << "text: " << c.text;
  }
}

TEST(Strings, GetTextEndsEveryLineWithCrLf) {
  TStringList l;
  EXPECT_EQ(l.Text(), "");
  l.Add("a");
  l.Add("");
  l.Add("b");
  // The empty string adds a bare CR LF. The final CR LF does not come back as a fourth line, so
  // the text survives the round trip.
  EXPECT_EQ(l.Text(), "a\r\n\r\nb\r\n");
  TStringList back;
  back.setText(l.Text());
  EXPECT_EQ(Lines(back), Lines(l));
}

TEST(Strings, OnChangeFiresOncePerUpdateBracket) {
  Recorder r;
  r.List.BeginUpdate();
  r.List.BeginUpdate();
  r.List.Add("a");
  r.List.Add("b");
  r.List.Delete(0);
  r.List.EndUpdate();
  EXPECT_EQ(r.Log, "<") << "nothing fires while an inner bracket closes";
  r.List.EndUpdate();
  EXPECT_EQ(r.Log, "<>");
  EXPECT_EQ(r.List.UpdateCount(), 0);
  r.List.EndUpdate();  // unbalanced EndUpdate is ignored
  EXPECT_EQ(r.List.UpdateCount(), 0);
  EXPECT_EQ(r.Log, "<>");
}

TEST(Strings, EveryModificationIsBracketedByChangingAndChange) {
  struct Case {
    const char* what;
    std::function<void(TStringList&)> op;
    const char* log;
  } cases[] = {
      {"Add", [](TStringList& l) { l.Add("x"); }, "<>"},
      {"Insert", [](TStringList& l) { l.Insert(0, "x"); }, "<>"},
      {"Put", [](TStringList& l) { l.Put(0, "x"); }, "<>"},
      {"PutObject", [](TStringList& l) { l.PutObject(0, nullptr); }, "<>"},
      {"Delete", [](TStringList& l) { l.Delete(0); }, "<>"},
      {"Exchange", [](TStringList& l) { l.Exchange(0, 1); }, "<>"},
      {"Clear", [](TStringList& l) { l.Clear(); }, "<>"},
      {"SetText", [](TStringList& l) { l.setText("a\nb\nc"); }, "<>"},
      {"Sort", [](TStringList& l) { l.Sort(); }, "<>"},
      {"failed Delete", [](TStringList& l) { EXPECT_THROW(l.Delete(9), EListError); }, ""},
  };
  for (const auto& c : cases) {
    Recorder r;
    // Two items out of order give Exchange valid indexes and Sort something to do. Loading them
    // notifies too, so the log is cleared before the operation under test.
    r.List.setText("b\na");
    r.Log.clear();
    c.op(r.List);
    EXPECT_EQ(r.Log, c.log) << c.what;
  }
  Recorder empty;
  empty.List.Clear();
  EXPECT_EQ(empty.Log, "") << "clearing an empty list changes nothing";
}

TEST(Strings, ChangedIsVirtualSoASubclassSeesEveryChange) {
  struct Counting : TStringList {
    int changes = 0;
    void Changed() override {
      ++changes;
      TStringList::Changed();
    }
  } l;
  l.Add("a");
  l.BeginUpdate();
  l.Add("b");
  l.EndUpdate();
  // One call for the first Add, one for the Add inside the bracket and one for EndUpdate: the
  // bracket holds back the event, not the virtual call.
  EXPECT_EQ(l.changes, 3);
}

TEST(Strings, AssignCopiesStringsAndObjectsInOneBracket) {
  TStringList src;
  // These objects live on the stack, so neither list may own them. Assign copies just the
  // pointers.
  TObject o1, o2;
  src.AddObject("one", &o1);
  src.AddObject("two", &o2);
  Recorder r;
  r.List.Add("old");
  r.Log.clear();
  r.List.Assign(&src);
  // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(Lines(r.List), (V{"one", "two"}));
  EXPECT_EQ(r.List.Objects(0), &o1);
  EXPECT_EQ(r.List.Objects(1), &o2);
  EXPECT_EQ(r.Log, "<>");

  TVectorStrings plain;
  plain.Assign(&src);
  EXPECT_EQ(plain.Items, (V{"one", "two"}));
  EXPECT_EQ(plain.UpdateStates, (std::vector<bool>{true, false}));
}

TEST(Strings, AssignFromANonListRaisesConversionError) {
  struct TOther : TPersistent {};
  TOther other;
  TStringList l;
  try {
    l.Assign(&other);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TOther to a TStringList");
  }
  EXPECT_THROW(l.Assign(nullptr), EConvertError);
}

TEST(Strings, IndexErrors) {
  TStringList l;
  l.Add("a");
  EXPECT_THROW(l.Get(1), EListError);
  EXPECT_THROW(l.Get(-1), EListError);
  EXPECT_THROW(l.Objects(3), EListError);
  // With one item the valid insert positions are 0 and 1, so 2 is the first one refused.
  EXPECT_THROW(l.Insert(2, "x"), EListError);
  try {
    l.Delete(5);
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (5)");
  }
}

TEST(Strings, SortedListsFindAndHandleDuplicates) {
  TStringList l;
  l.setSorted(true);
  for (const char* s : {"pear", "Apple", "fig", "apple"}) l.Add(s);
  EXPECT_EQ(Lines(l), (V{"Apple", "fig", "pear"})) << "dupIgnore drops the case-insensitive duplicate";
  Integer i = -1;
  EXPECT_TRUE(l.Find("FIG", i));
  EXPECT_EQ(i, 1);
  EXPECT_FALSE(l.Find("grape", i));
  // On a miss Find still sets the index to where the text would go: "grape" belongs after "fig" at
  // 1, hence 2.
  EXPECT_EQ(i, 2);
  EXPECT_EQ(l.IndexOf("PEAR"), 2);
  // A sorted list refuses a position chosen by the caller, because it could break the order that
  // Find relies on.
  EXPECT_THROW(l.Insert(0, "x"), EListError);
  EXPECT_THROW(l.Put(0, "x"), EListError);

  l.setDuplicates(dupError);
  EXPECT_THROW(l.Add("fig"), EListError);
  l.setDuplicates(dupAccept);
  l.Add("fig");
  EXPECT_EQ(l.Count(), 4);

  TStringList cs;
  cs.setCaseSensitive(true);
  cs.setSorted(true);
  cs.Add("b");
  cs.Add("B");
  cs.Add("a");
  // Case-sensitive order puts "B" (0x42) before "a" (0x61) and "b" (0x62).
  EXPECT_EQ(Lines(cs), (V{"B", "a", "b"}));
  EXPECT_EQ(cs.IndexOf("A"), -1);
}

TEST(Strings, UnsortedIndexOfIgnoresCaseOfCodePageLetters) {
  TStringList l;
  l.setText("caf\xE9\nTEST");
  EXPECT_EQ(l.IndexOf("CAF\xC9"), 0);
  EXPECT_EQ(l.IndexOf("test"), 1);
  l.setCaseSensitive(true);
  EXPECT_EQ(l.IndexOf("test"), -1);
}

TEST(Strings, NamesAndValues) {
  TStringList l;
  l.setText("a=1\nb=2\nplain");
  EXPECT_EQ(l.Values("B"), "2");
  EXPECT_EQ(l.Names(0), "a");
  EXPECT_EQ(l.Names(2), "");
  l.setValues("a", "9");
  l.setValues("c", "3");
  // Setting an empty value removes the whole entry, so "b=2" disappears. An unknown name such as
  // "c" is appended instead.
  l.setValues("b", "");
  EXPECT_EQ(Lines(l), (V{"a=9", "plain", "c=3"}));
}

TEST(Strings, OwnedObjectsAreFreedWithTheirEntries) {
  static int alive = 0;
  struct Counted : TObject {
    Counted() { ++alive; }
    ~Counted() override { --alive; }
  };
  {
    TStringList l;
    l.setOwnsObjects(true);
    l.AddObject("a", new Counted);
    l.AddObject("b", new Counted);
    l.AddObject("c", new Counted);
    l.Delete(0);
    EXPECT_EQ(alive, 2);
    // The new object raises the count to 3 and freeing the replaced one brings it back to 2.
    l.PutObject(0, new Counted);
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 0);
}

TEST(Strings, StreamRoundTripKeepsLines) {
  TStringList l;
  l.setText("first\nsecond\n\nlast");
  TMemoryStream m;
  l.SaveToStream(&m);
  EXPECT_EQ(m.getSize(), static_cast<int64_t>(l.Text().size()));
  // Saving leaves the position at the end, so without this rewind the load would find nothing.
  m.setPosition(0);
  TStringList back;
  back.Add("stale");
  back.LoadFromStream(&m);
  EXPECT_EQ(Lines(back), Lines(l));
}

TEST(Strings, MoveAndExchangeKeepObjects) {
  TStringList l;
  TObject a, b, c;
  l.AddObject("a", &a);
  l.AddObject("b", &b);
  l.AddObject("c", &c);
  // The second index is the place after removal: taking "a" out leaves "b", "c", and "a" then goes
  // in at 2.
  l.Move(0, 2);
  EXPECT_EQ(Lines(l), (V{"b", "c", "a"}));
  EXPECT_EQ(l.Objects(2), &a);
  TVectorStrings v;
  v.setText("x\ny\nz");
  v.Exchange(0, 2);
  EXPECT_EQ(v.Items, (V{"z", "y", "x"}));
}
