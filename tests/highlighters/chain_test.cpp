// Highlighters chained through SubHighlighter: what the chain marks together,
// the index base each member receives, and clicks passed down the chain.
#include "HighlighterFixture.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/OOPHighlighter.h"
#include "highlighters/URLHighlighter.h"
#include "highlighters/URLLauncher.h"

TEST(HighlighterChain, AddressesInsidePascalComments) {
  TURLHighlighter urls(nullptr);
  urls.setScope(3);  // the context of the Pascal comments
  TOOPHighlighter pascal(nullptr);
  pascal.setSubHighlighter(&urls);
  auto memo = hls::Highlighted("x := 1; { see www.a.b } www.c.d", &pascal);
  EXPECT_EQ(hls::Spans(*memo), "1:5 { see :3 www.a.b:1025  }:3");
  // The address's key-stack entry comes after the Pascal keywords.
  TRiloNavigator at(memo.get());
  at.SetPos(16);
  const DynInfoRec r = at.GetDynInfo();
  EXPECT_EQ(+r.Level, 1);
  EXPECT_EQ(+r.KeyStack[1], 246 + 1);
}

TEST(HighlighterChain, AddressesInsideHtmlAttributeValues) {
  TURLHighlighter urls(nullptr);
  urls.setScope(9);  // the context of attribute values
  THtmlHighlighter html(nullptr);
  html.setSubHighlighter(&urls);
  auto memo = hls::Highlighted("<a href=\"http://x.y\">http://no</a>", &html);
  EXPECT_EQ(hls::Spans(*memo), "<:4 a:5  :1 href=:8 \":9 http://x.y:1024 \":9 >:7 <:4 /a:5 >:7");
}

TEST(HighlighterChain, ClicksGoDownTheChain) {
  TURLLauncher saved = URLLauncher;
  std::vector<std::string> opened;
  URLLauncher = [&](const std::vector<std::string>& Argv) {
    opened.push_back(Argv.back());
    return true;
  };
  TURLHighlighter urls(nullptr);
  urls.setScope(3);
  TOOPHighlighter pascal(nullptr);
  pascal.setSubHighlighter(&urls);
  auto memo = hls::Highlighted("{ mail bob@c.d }", &pascal);
  const std::string text = "bob@c.d";
  memo->Perform(TURLHighlighter::kLeftClickMessage, 1024 + 3, reinterpret_cast<LPARAM>(&text));
  pascal.Notification(memo.get(), TRiloMemo::kListenerNotification);
  URLLauncher = saved;
  EXPECT_EQ(opened, std::vector<std::string>{"mailto:bob@c.d"});
}
