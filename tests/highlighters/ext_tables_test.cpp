// The extended highlighter's tables: attribute records with scope and
// priority, and their form-file data.
#include "HighlighterFixture.h"
#include "highlighters/ExtHighlighter.h"
#include "platform/Exceptions.h"
#include "platform/classes/Filer.h"

// Exercises the keyword and start-stop tables, then a whole TExtHighlighter, both in memory and
// through form text. The table tests add records, read them back by index, write the table out and
// load it into a second one; equal text on a second write shows that the trip lost nothing. The
// last test does the same for a component whose link to another highlighter is stored as a name,
// so a component of that name has to exist in the form it is read into.
TEST(ExtKeywordList, RecordsCarryScopeAndPriority) {
  TExtKeywordList list;
  const Integer i = list.AddExtKeyWord("begin", kWoWholeWordsOnly, kStyleBold, 3, 7, 12, 5, -1, 0xFF);
  const TExtKeywordInfo info = list.GetKeyInfo(i);
  EXPECT_EQ(+info.Options, kWoWholeWordsOnly);
  EXPECT_EQ(+info.Style, kStyleBold);
  EXPECT_EQ(+info.ContextNumber, 3);
  EXPECT_EQ(+info.Cursor, 5);
  EXPECT_EQ(+info.Backgnd, -1);
  EXPECT_EQ(+info.Foregnd, 0xFF);
  EXPECT_EQ(+info.Scope, 7);
  EXPECT_EQ(+info.Priority, 12);
  EXPECT_EQ(+list.KeyRecord(i)->KeyLength, 5);  // kept by the key cache
  // The needle is upper-cased because the options lack kWoMatchCase; Get keeps the spelling that
  // was added, as "End" shows in the form-file test.
  EXPECT_EQ(std::string(list.Needle(i)), "BEGIN");

  list.Add("plain");  // an entry without a record
  // Add attaches no record, so the result is all zeros. That makes the background 0, not the -1
  // passed for the first entry.
  const TExtKeywordInfo none = list.GetKeyInfo(1);
  EXPECT_EQ(+none.ContextNumber, 0);
  EXPECT_EQ(+none.Scope, 0);
  EXPECT_EQ(+none.Priority, 0);
  EXPECT_EQ(+none.Backgnd, 0);
}

TEST(ExtKeywordList, AssignFromAPlainKeywordList) {
  TKeywordList plain;
  plain.AddKeyWord("if", kWoMatchCase, TFontStyles{TFontStyle::fsItalic}, 4, 0, -1, -1);
  TExtKeywordList list;
  list.AddExtKeyWord("old", 0, 0, 1, 2, 3, 0, -1, -1);
  list.Assign(&plain);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.Get(0), "if");
  EXPECT_EQ(+list.GetKeyInfo(0).ContextNumber, 4);
  // AddKeyWord takes no scope, so the copied record gets 0 and not the 2 of the replaced entry
  // that stood at this index.
  EXPECT_EQ(+list.GetKeyInfo(0).Scope, 0);
  EXPECT_EQ(std::string(list.Needle(0)), "if");  // match case: kept as it is

  TExtKeywordList copy;
  copy.Assign(&list);
  // The last two values are scope 6 and priority 8. Copying between two extended lists must carry
  // them over and overwrite what the copy already held.
  list.SetKeyInfo(0, TExtKeywordInfo{0, 0, 9, 0, -1, -1, 6, 8});
  copy.Assign(&list);
  EXPECT_EQ(+copy.GetKeyInfo(0).Scope, 6);
  EXPECT_EQ(+copy.GetKeyInfo(0).Priority, 8);
  TStringList other;
  other.Add("x");
  copy.Assign(&other);  // not a keyword table: nothing changes
  EXPECT_EQ(copy.Get(0), "if");
}

TEST(ExtKeywordList, StringsInAFormFile) {
  TExtKeywordList list;
  list.AddExtKeyWord("begin", kWoWholeWordsOnly, kStyleBold, 3, 7, 12, 5, -1, 0xFF);
  list.AddExtKeyWord("End", 0, kStyleItalic, 1, 0, -2, 0, 0x10, -1);
  const std::string text = PersistentToFormText(&list, "TExtKeywordList");
  // Nine values per entry: key, options, style, context, cursor, background, foreground, scope,
  // priority. AddExtKeyWord takes scope and priority before the cursor, so 7 and 12 move behind
  // the colours here.
  EXPECT_NE(text.find("[ \"begin\" 2 1 3 5 -1 255 7 12 \"End\" 0 2 1 0 16 -1 0 -2 ]"), std::string::npos) << text;
  TExtKeywordList back;
  FormTextToPersistent(text, &back);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.Get(1), "End");
  EXPECT_EQ(+back.GetKeyInfo(1).Priority, -2);
  EXPECT_EQ(+back.GetKeyInfo(0).Scope, 7);
  // The text holds no key length, so reading has to fill the key cache again.
  EXPECT_EQ(+back.KeyRecord(1)->KeyLength, 3);
  EXPECT_EQ(PersistentToFormText(&back, "TExtKeywordList"), text);

  // A list cut short leaves the table as it was.
  std::string cut = text;
  // Without its scope and priority the first entry is two integers short, and the string "End"
  // stands where a number belongs.
  cut.replace(cut.find(" 7 12"), 5, "");
  EXPECT_THROW(FormTextToPersistent(cut, &back), EReadError);
  EXPECT_EQ(back.GetCount(), 2);
}

TEST(ExtStartStopList, PairsCarryScopeAndPriority) {
  TExtStartStopList pairs;
  const Integer a = pairs.AddExStartStopKey("(*", "*)", 0, kStyleItalic, 3, 6, 2, 0, -1, 0x8000, false);
  const Integer b = pairs.AddExStartStopKey("rem", "", 0, 0, 4, 0, 0, 0, -1, -1, true);
  const Integer c = pairs.AddExStartStopKey("(*", "end", 0, 0, 5, 6, 2, 0, -1, -1, false);
  EXPECT_EQ(+pairs.ExtItems(a)->Scope, 6);
  EXPECT_EQ(+pairs.ExtItems(a)->Priority, 2);
  EXPECT_EQ(std::string(pairs.ExtItems(b)->Info.StartKeyBuf), "REM");
  // SameStartAs holds the index of the earlier pair with the same start key, even though the stop
  // keys differ.
  EXPECT_EQ(+pairs.ExtItems(c)->Info.SameStartAs, a);

  // p is a separate value whose edits reach the table only through setExtStartStopInfo. Its
  // StartKey keeps the spelling "rem", while StartKeyBuf holds "REM".
  TExtStartStopPair p = pairs.getExtStartStopInfo(b);
  EXPECT_EQ(p.StartKey, "rem");
  EXPECT_TRUE(p.ParagraphBound);
  p.StartKey = "(*";
  p.Scope = 9;
  pairs.setExtStartStopInfo(b, p);
  EXPECT_EQ(+pairs.ExtItems(b)->Scope, 9);
  EXPECT_EQ(+pairs.ExtItems(b)->Info.SameStartAs, a);  // links are recomputed
  // b now opens with the same key and lies between the two, yet c still points at the first
  // holder, a. The scopes 9 and 6 do not keep b and a from being linked.
  EXPECT_EQ(+pairs.ExtItems(c)->Info.SameStartAs, a);
  EXPECT_FALSE(pairs.Prepared);
}

TEST(ExtStartStopList, KeysInAFormFile) {
  TExtStartStopList pairs;
  pairs.AddExStartStopKey("Rem", "", 0, kStyleBold, 4, 6, -3, 2, -1, 0xFF, true);
  pairs.AddExStartStopKey("{", "}", kWoMatchCase, 0, 3, 0, 0, 0, -1, -1, false);
  // Eleven values per pair: both keys, options, style, context, cursor, background, foreground,
  // scope, priority and the paragraph flag.
  const std::string text = PersistentToFormText(&pairs, "TExtStartStopList");
  // Pairs without match case are stored with their keys upper-cased.
  EXPECT_NE(text.find("[ \"REM\" \"\" 0 1 4 2 -1 255 6 -3 true \"{\" \"}\" 1 0 3 0 -1 -1 0 0 false ]"), std::string::npos)
      << text;
  TExtStartStopList back;
  FormTextToPersistent(text, &back);
  ASSERT_EQ(back.Count, 2);
  EXPECT_EQ(back.ExtItems(0)->Info.getStartKey(), "REM");
  EXPECT_EQ(+back.ExtItems(0)->Scope, 6);
  EXPECT_EQ(+back.ExtItems(0)->Priority, -3);
  EXPECT_TRUE(back.ExtItems(0)->Info.ParagraphBound);
  EXPECT_FALSE(back.Prepared);
  EXPECT_EQ(PersistentToFormText(&back, "TExtStartStopList"), text);
}

TEST(ExtHighlighterForm, PublishedPropertiesAndTheChainRoundTrip) {
  TComponent form(nullptr);
  form.setName("Form1");
  auto* h = new TExtHighlighter(&form);
  h->setName("Ext1");
  auto* sub = new TExtHighlighter(&form);
  sub->setName("Ext2");
  h->getKeywords()->AddExtKeyWord("begin", kWoWholeWordsOnly, kStyleBold, 3, 0, 0, 0, -1, -1);
  h->getStartStopKeys()->AddExStartStopKey("{", "}", 0, 0, 2, 0, 0, 0, -1, -1, false);
  h->SetSeparators("+-");
  h->setActive(false);
  h->setSubHighlighter(sub);
  const std::string text = ComponentToFormText(h);
  EXPECT_NE(text.find("SubHighlighter = Ext2"), std::string::npos) << text;
  EXPECT_NE(text.find("Separators = \"+-\""), std::string::npos) << text;

  // Read into another form: the chain is resolved among that form's components.
  TComponent form2(nullptr);
  // Ext2 has to be there under its name when the text is read. back gets no name here, as it takes
  // Ext1 from the text.
  auto* sub2 = new TExtHighlighter(&form2);
  sub2->setName("Ext2");
  auto* back = new TExtHighlighter(&form2);
  FormTextToComponent(text, back);
  EXPECT_EQ(back->getName(), "Ext1");
  EXPECT_FALSE(back->getActive());
  EXPECT_EQ(back->getSubHighlighter(), sub2);
  EXPECT_EQ(back->GetSeparators(), "+-");
  ASSERT_EQ(back->getKeywords()->GetCount(), 1);
  ASSERT_EQ(back->getStartStopKeys()->Count, 1);
  EXPECT_EQ(back->getStartStopKeys()->ExtItems(0)->Info.getStopKey(), "}");

  // Defaults are not written.
  TExtHighlighter fresh(nullptr);
  const std::string plain = ComponentToFormText(&fresh);
  for (const char* name : {"Active", "Separators", "SubHighlighter", "Keywords", "StartStopKeys"})
    EXPECT_EQ(plain.find(name), std::string::npos) << name << "\n" << plain;
}
