// A click on an address, made as a person makes it: the mouse goes into the
// window queue of a shown memo whose highlighter finds addresses, and what
// the memo reports of the click reaches the opener.
#include <functional>
#include <vector>

#include "highlighters/ExtHighlighter.h"
#include "highlighters/URLHighlighter.h"
#include "highlighters/URLLauncher.h"
#include "view/UserSupport.h"

namespace {

// Records what would be started instead of starting it.
class TLaunchRecorder {
 public:
  TLaunchRecorder() : FSaved(URLLauncher) {
    URLLauncher = [this](const std::vector<std::string>& Argv) {
      Started.push_back(Argv);
      return true;
    };
  }
  ~TLaunchRecorder() { URLLauncher = FSaved; }
  TLaunchRecorder(const TLaunchRecorder&) = delete;
  TLaunchRecorder& operator=(const TLaunchRecorder&) = delete;
  std::vector<std::vector<std::string>> Started;

 private:
  TURLLauncher FSaved;
};

using TArgv = std::vector<std::string>;

// The ways a memo reaches the address highlighter.
struct TAttachment {
  const char* What;
  std::function<void(TRiloMemo*, TURLHighlighter*, TExtHighlighter*)> Attach;
};

const TAttachment kAttachments[] = {
    {"attached to the memo", [](TRiloMemo* M, TURLHighlighter* U, TExtHighlighter*) { M->setHighlighter(U); }},
    {"chained behind an extended highlighter",
     [](TRiloMemo* M, TURLHighlighter* U, TExtHighlighter* E) {
       E->setSubHighlighter(U);
       M->setHighlighter(E);
     }},
};

//                      0         1         2
//                      0123456789012345678901234567
const char* kText = "see www.a.org or bob@d.e now";

}  // namespace

TEST(URLClick, AClickOnAnAddressThroughTheWindowOpensIt) {
  for (const TAttachment& A : kAttachments) {
    SCOPED_TRACE(A.What);
    TLaunchRecorder Launcher;
    TURLHighlighter Url(nullptr);
    TExtHighlighter Ext(nullptr);
    TUserMemo U;
    A.Attach(U.Memo, &Url, &Ext);
    U.Set(kText);
    // Left button on the web address, middle button on the mail address.
    U.Click(U.At(6, 0));
    U.Click(U.At(21, 0), TMouseButton::mbMiddle);
    ASSERT_EQ(Launcher.Started.size(), 2u);
    EXPECT_EQ(Launcher.Started[0], (TArgv{URLOpenerPath, "http://www.a.org"}));
    EXPECT_EQ(Launcher.Started[1], (TArgv{URLOpenerPath, "mailto:bob@d.e"}));
    // The middle click opened the address instead of pasting into the text.
    EXPECT_EQ(U.Memo->GetTextPart(0, U.Memo->TextLength), kText);
  }
}

TEST(URLClick, NothingOpensForAClickBesideAnAddressOrADragFromOne) {
  for (const TAttachment& A : kAttachments) {
    SCOPED_TRACE(A.What);
    TLaunchRecorder Launcher;
    TURLHighlighter Url(nullptr);
    TExtHighlighter Ext(nullptr);
    TUserMemo U;
    A.Attach(U.Memo, &Url, &Ext);
    U.Set(kText);
    U.Click(U.At(1, 0));   // "see"
    U.Click(U.At(15, 0));  // "or"
    U.Click(U.At(26, 0));  // "now"
    // A press on the address released elsewhere selects instead.
    U.Drag(U.At(6, 0), {U.At(9, 0), U.At(15, 0)});
    EXPECT_TRUE(Launcher.Started.empty());
    EXPECT_NE(U.Memo->getSelLength(), 0);
    // Switched off, the highlighter opens nothing even on an address.
    Url.setLaunchURLs(false);
    U.Click(U.At(6, 0));
    EXPECT_TRUE(Launcher.Started.empty());
  }
}

namespace {

// A listener that, told of a context click, sends the memo a message of its
// own before the memo goes on (as a gutter repainting itself might).
class TChattyListener : public TComponent {
 public:
  explicit TChattyListener(TRiloMemo* AMemo) : TComponent(nullptr), FMemo(AMemo) {}
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation != TRiloMemo::kListenerNotification) return TComponent::Notification(AComponent, Operation);
    if (FMemo->getLastMessage().Msg == RM_CONTEXTCLICK) {
      ++Heard;
      FMemo->Perform(WM_NULL, 0, 0);
    }
  }
  Integer Heard = 0;

 private:
  TRiloMemo* FMemo;
};

}  // namespace

TEST(URLClick, TheHighlighterGetsTheClickEvenWhenAListenerTalksToTheMemoMeanwhile) {
  TLaunchRecorder Launcher;
  TURLHighlighter Url(nullptr);
  TUserMemo U;
  TChattyListener Listener(U.Memo);
  U.Memo->getListeners()->Add(&Listener);
  U.Memo->setHighlighter(&Url);
  U.Set(kText);
  U.Click(U.At(6, 0));
  U.Memo->getListeners()->Remove(&Listener);
  EXPECT_EQ(Listener.Heard, 1);
  // The click's message, whose text lived only while it was told, is no
  // longer the memo's last message.
  EXPECT_NE(U.Memo->getLastMessage().Msg, RM_CONTEXTCLICK);
  EXPECT_EQ(Launcher.Started, (std::vector<TArgv>{{URLOpenerPath, "http://www.a.org"}}));
}
