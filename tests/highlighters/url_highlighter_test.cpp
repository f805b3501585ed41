// The URL highlighter: which addresses it finds, where it marks them, what a
// click opens, and the safe form in which an address is handed to the opener.
#include <vector>

#include "HighlighterFixture.h"
#include "highlighters/HighlightInfo.h"
#include "highlighters/URLHighlighter.h"
#include "highlighters/URLLauncher.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Colors.h"

namespace {

// Runs the highlighter over memos built from short literal texts and compares the marked spans,
// written as text and context number, with expected strings. Click tests build the message a memo
// would send, hand it to the highlighter, and read what a replaced global launcher recorded, so no
// program starts. Other tests call the address filter and the process starter directly, or carry
// the settings through form text and back. A recorder has to exist before the first click or
// opening call and last until the final one.
std::string Addresses(const std::string& Text, TURLHighlighter* H = nullptr) {
  // Declared before the memo, so the memo is destroyed first and does not outlive the highlighter
  // it points to.
  TURLHighlighter own(nullptr);
  auto memo = hls::Highlighted(Text, H ? H : &own);
  return hls::Spans(*memo);
}

// Records what would be started instead of starting it.
class LauncherRecorder {
 public:
  // The old launcher is saved before it is replaced, and the destructor puts it back. The new one
  // captures this, so it must not be called after the recorder is gone. It returns true, which
  // lets OpenURL report success.
  LauncherRecorder() {
    saved_ = URLLauncher;
    URLLauncher = [this](const std::vector<std::string>& Argv) {
      Started.push_back(Argv);
      return true;
    };
  }
  ~LauncherRecorder() { URLLauncher = saved_; }
  std::vector<std::vector<std::string>> Started;

 private:
  TURLLauncher saved_;
};

// A click on the span that governs position Pos, as the memo reports it.
void Click(TRiloMemo& Memo, TURLHighlighter& H, Integer Pos, Cardinal Message) {
  // The span is rebuilt from the records around Pos: back to the one that opens it, forward to the
  // next one, or to the end of the text when none follows.
  TRiloNavigator n(&Memo);
  n.SetPos(Pos);
  const Integer context = n.GetContext();
  TRiloNavigator from(&Memo), to(&Memo);
  from.SetPos(Pos);
  from.BackToDyn(0);
  to.SetPos(Pos);
  if (!to.ForwardToDyn(Memo.GetTextLen())) to.SetPos(Memo.GetTextLen());
  const std::string text = Memo.GetTextPart(from.Pos, to.Pos);
  // Only a pointer to text travels in the message, so the string must stay alive until
  // Notification has returned.
  Memo.Perform(Message, WPARAM(context), reinterpret_cast<LPARAM>(&text));
  H.Notification(&Memo, TRiloMemo::kListenerNotification);
}

}  // namespace

TEST(URLHighlighter, WhichAddressesItFinds) {
  struct Case {
    const char* What;
    const char* Text;
    const char* Expected;
  };
  const Case cases[] = {
      {"a Web address in any case", "see wWw.example.org now", "wWw.example.org:1025"},
      {"a prefix with nothing after it", "HTTP:// x http://", ""},
      {"a prefix after a parenthesis", "(http://a.b) x", ""},
      {"closing punctuation belongs to the address", "go http://a.b/c). next", "http://a.b/c).:1024"},
      {"an at sign inside a word", "mail bob@host.org, now", "bob@host.org,:1027"},
      {"an at sign that begins a word", "@home and x @y", ""},
      {"mailto wins over the at sign", "mailto:bob@host", "mailto:bob@host:1026"},
      {"the other prefixes", "news:c.l nntp://n ftp://f ftp.f gopher://g gopher.g telnet://t tn3270://t wais://w "
                             "prospero://p https://s",
       "news:c.l:1028 nntp://n:1029 ftp://f:1030 ftp.f:1031 gopher://g:1032 gopher.g:1033 telnet://t:1034 "
       "tn3270://t:1035 wais://w:1036 prospero://p:1037 https://s:1038"},
      {"separators end an address", "http://a\"b http://c<d http://e{f", "http://a:1024 http://c:1024 http://e:1024"},
  };
  for (const Case& c : cases) EXPECT_EQ(Addresses(c.Text), c.Expected) << c.What;
}

TEST(URLHighlighter, SpansCarryTheAttributesOfTheirKind) {
  TURLHighlighter h(nullptr);
  auto memo = hls::Highlighted("x ftp.host y", &h);
  ParInfo* p = memo->GetParPtr(0);
  // One address takes two records, the first opening it at position 2. Its key length, 8, is the
  // length of "ftp.host", and its kind 7 appears both in the key stack and in the context 1031.
  ASSERT_EQ(p->DynCount, 2);
  const DynInfoRec& r = p->Dyns[0];
  EXPECT_EQ(+r.Start, 2);
  EXPECT_EQ(+r.Style, kStyleUnderline | kDynStyled | kDynRegion);
  EXPECT_EQ(+r.Foregnd, clFuchsia);
  EXPECT_EQ(+r.Backgnd, -1);
  EXPECT_EQ(+r.Cursor, crHandPoint);
  EXPECT_EQ(+r.Context, 1024 + 7);
  EXPECT_EQ(+r.Level, 0);
  EXPECT_EQ(+r.KeyStack[0], 7);
  EXPECT_EQ(+r.StartKeyLen, 8);
  const URLHighlight::THighlightInfo* other = h.getOtherURL();
  EXPECT_EQ(other->getStyle(), TFontStyles{TFontStyle::fsItalic});
  EXPECT_EQ(other->getBackground(), clInfoBk);
  EXPECT_EQ(other->getForeground(), clSilver);
}

TEST(URLHighlighter, RecordsInsideAnAddressAndTheScope) {
  // An application's span inside the address.
  for (bool priority : {false, true}) {
    TURLHighlighter h(nullptr);
    h.setPriority(priority);
    auto memo = hl::MakeMemo("a http://x.y/z b");
    memo->setHighlighter(&h);
    // Position 11 is the "y" of "x.y". Without priority this foreign span survives and the address
    // around it stays unmarked; with priority the address replaces it.
    memo->SetDynStyle(11, 12, hl::Styles(0), false, 0, 0, -1, -1);
    hl::HighlightAll(*memo);
    EXPECT_EQ(hls::Spans(*memo), priority ? "http://x.y/z:1024" : "y:0") << priority;
  }
  // Inside a region of context 5.
  struct Case {
    Integer Scope;
    bool Priority;
    bool Event;
    bool Marked;
  };
  // The region has context 5, so scope 0 alone marks nothing. A matching scope, priority, or an
  // event that returns true is each enough by itself.
  for (const Case& c : {Case{0, false, false, false}, Case{5, false, false, true}, Case{0, true, false, true},
                        Case{0, false, true, true}}) {
    TURLHighlighter h(nullptr);
    h.setScope(c.Scope);
    h.setPriority(c.Priority);
    std::vector<Smallint> asked;
    if (c.Event)
      h.OnURL = [&](TObject*, Smallint Context, TURLType Type) {
        asked.push_back(Context);
        EXPECT_EQ(Type, urlWeb);
        return true;
      };
    auto memo = hl::MakeMemo("[ www.a.b ]");
    memo->getStartStopKeys()->AddStartStopKey("[", "]", 0, hl::Styles(0), 5, 0, -1, -1, false);
    memo->setHighlighter(&h);
    hl::Rehighlight(*memo);
    // A marked address splits the region into three spans, and the text after it returns to
    // context 5.
    EXPECT_EQ(hls::Spans(*memo), c.Marked ? "[ :5 www.a.b:1025  ]:5" : "[ www.a.b ]:5") << c.Scope;
    if (c.Event) {
      // The handler is asked once, and with the context of the surrounding region, not that of the
      // address.
      EXPECT_EQ(asked, std::vector<Smallint>{5});
    }
  }
}

TEST(URLHighlighter, AClickOpensTheAddressInItsSafeForm) {
  LauncherRecorder launcher;
  TURLHighlighter h(nullptr);
  auto memo = hls::Highlighted("x ftp.host/a y www.b.c z bob@d.e", &h);
  Click(*memo, h, 4, TURLHighlighter::kLeftClickMessage);
  Click(*memo, h, 17, TURLHighlighter::kLeftClickMessage);
  Click(*memo, h, 29, TURLHighlighter::kLeftClickMessage);
  Click(*memo, h, 4, 1029);  // the right button opens nothing
  ASSERT_EQ(launcher.Started.size(), 3u);
  EXPECT_EQ(launcher.Started[0], (std::vector<std::string>{URLOpenerPath, "ftp://ftp.host/a"}));
  EXPECT_EQ(launcher.Started[1], (std::vector<std::string>{URLOpenerPath, "http://www.b.c"}));
  EXPECT_EQ(launcher.Started[2], (std::vector<std::string>{URLOpenerPath, "mailto:bob@d.e"}));
  h.setLaunchURLs(false);
  Click(*memo, h, 4, TURLHighlighter::kLeftClickMessage);
  EXPECT_EQ(launcher.Started.size(), 3u);
  // A context outside the highlighter's range opens nothing either.
  h.setLaunchURLs(true);
  // This text would open under a valid context, so the refusal can only come from the 7.
  const std::string outside = "http://x";
  memo->Perform(TURLHighlighter::kLeftClickMessage, 7, reinterpret_cast<LPARAM>(&outside));
  h.Notification(memo.get(), TRiloMemo::kListenerNotification);
  EXPECT_EQ(launcher.Started.size(), 3u);
}

TEST(URLHighlighter, OnlySafeAddressesGoToTheOpener) {
  struct Case {
    const char* Address;
    const char* Opened;  // "" when refused
  };
  // The scheme is lowered while the host keeps its case. Byte 2 is dropped, but space, tab,
  // newline and 7F refuse the whole address. Byte E9 becomes the UTF-8 pair C3 A9. The literal
  // before "b" is split because the hex escape would otherwise take the b as a digit.
  const Case cases[] = {
      {"HTTP://Example.org/a?b=c", "http://Example.org/a?b=c"},
      {"https://x", "https://x"},
      {"mailto:a@b", "mailto:a@b"},
      {"news:comp.lang", "news:comp.lang"},
      {"TN3270://h", "tn3270://h"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"-http://x", ""},
      {"http://a b", ""},
      {"http://a\tb", ""},
      {"http://a\nb", ""},
      {"http://a\x7f", ""},
      {"www.x", ""},
      {"", ""},
      {"http://caf\xe9", "http://caf\xc3\xa9"},
      {"http://a\x02" "b\x02", "http://ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeURL(c.Address), c.Opened) << c.Address;
  EXPECT_EQ(SafeURL("http://" + std::string(kMaxURLLength - 7, 'a')).size(), kMaxURLLength);
  EXPECT_EQ(SafeURL("http://" + std::string(kMaxURLLength - 6, 'a')), "");

  LauncherRecorder launcher;
  EXPECT_FALSE(OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(OpenURL("http://x"));
  EXPECT_EQ(launcher.Started.size(), 1u);
}

TEST(URLHighlighter, SpawningNeedsAnAbsolutePath) {
  EXPECT_FALSE(SpawnProgram({}));
  // A bare name is refused although a PATH search could find it; the next call shows that an
  // absolute path to a missing program also reports failure.
  EXPECT_FALSE(SpawnProgram({"true"}));
  EXPECT_FALSE(SpawnProgram({"/nonexistent/opener", "http://x"}));
  EXPECT_TRUE(SpawnProgram({"/bin/true", "http://x"}));
}

TEST(URLHighlighter, AttributeChangesAtRunTimeLeaveSpansAlone) {
  TURLHighlighter h(nullptr);
  auto memo = hls::Highlighted("www.a.b", &h);
  h.getWebURL()->setForeground(clRed);
  // Colours are copied into the records when the text is highlighted, so the new red shows only
  // after the keywords are reapplied and the text is highlighted again.
  EXPECT_EQ(+memo->GetParPtr(0)->Dyns[0].Foregnd, clBlue);
  memo->ReApplyKeywords();
  hl::HighlightAll(*memo);
  EXPECT_EQ(+memo->GetParPtr(0)->Dyns[0].Foregnd, clRed);
}

TEST(URLHighlighter, FormFile) {
  TURLHighlighter h(nullptr);
  const std::string defaults = ComponentToFormText(&h);
  for (const char* name : {"BaseContext = 1024", "LaunchURLs = true", "Scope = 0", "Priority = false",
                           "WebURL.Cursor = -21"})
    EXPECT_NE(defaults.find(name), std::string::npos) << name << "\n" << defaults;
  h.setBaseContext(2000);
  h.getEmailURL()->setStyle(TFontStyles{TFontStyle::fsBold});
  h.getEmailURL()->setCursor(-1);
  // A fresh highlighter, so the changed values found in it can only have come from the form text.
  TURLHighlighter back(nullptr);
  FormTextToComponent(ComponentToFormText(&h), &back);
  EXPECT_EQ(back.getBaseContext(), 2000);
  EXPECT_EQ(back.getEmailURL()->getStyle(), TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(back.getEmailURL()->getCursor(), -1);
  EXPECT_EQ(back.getNNTP_URL()->getForeground(), clRed);
  // The attribute sets take only their own kind.
  THighlightInfo other(false, TFontStyles{}, -1, clRed);
  // The unqualified THighlightInfo is a different class from the one in URLHighlight. The failed
  // assignment must leave the colour as it was.
  EXPECT_THROW(back.getWebURL()->Assign(&other), EConvertError);
  EXPECT_EQ(back.getWebURL()->getForeground(), clBlue);
  URLHighlight::THighlightInfo same(TFontStyles{}, -1, clGreen, 0);
  back.setWebURL(&same);
  EXPECT_EQ(back.getWebURL()->getForeground(), clGreen);
  EXPECT_EQ(back.getWebURL()->getCursor(), crHandPoint);  // the cursor is not copied
}
