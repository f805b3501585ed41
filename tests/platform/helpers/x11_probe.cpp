// A small program the X11 tests run on their own display: a form holding a
// custom control that paints a fixed picture and the text typed into it, and
// prints one line on standard output for every message of interest it gets.
// Keys give commands, so that a test drives everything from outside:
//   F2  puts a sample text and a block on the clipboard
//   F3  reads the clipboard (text and block)
//   F4  claims the primary selection      middle button: reads it
//   F5  opens a pop-up menu               F6: opens a modal form
//   F7  saves the form's picture (path from --snapshot) after painting
//   F8  puts 1 MB of text on the clipboard
// Usage: rilo_x11_probe NAME X Y [--snapshot PATH]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Forms.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Graphics.h"
#include "platform/win/PrimarySelection.h"
#include "platform/win/Win.h"

namespace {

// Shows a form with one logging control and turns what happens to it into lines on standard
// output. Messages reach WndProc, which logs them before the inherited handling; the key handlers
// then run commands or collect text, and Paint shows that text. Name prefixes the output and must
// be set before the first Say, while SnapshotPath is read when F7 is pressed. A reader should wait
// for the "ready" line, printed once the form is shown and pending messages are processed, before
// it sends input.
std::string Name;
std::string SnapshotPath;

// Flushes after each line, because standard output is block buffered when it goes to a pipe and a
// waiting reader would otherwise see nothing.
void Say(const std::string& Line) {
  std::fputs((Name + " " + Line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// Limit counts bytes, not digits, so the default gives at most 512 digits and cuts the rest
// without a mark. Empty input becomes "-", which keeps the field present in the output line.
std::string Hex(const std::string& Bytes, size_t Limit = 256) {
  static const char* Digits = "0123456789abcdef";
  std::string Out;
  for (size_t I = 0; I < Bytes.size() && I < Limit; ++I) {
    // Without the cast a byte such as 0xE9 could be negative and index outside Digits; here it
    // gives "e9".
    const unsigned char C = static_cast<unsigned char>(Bytes[I]);
    Out += Digits[C >> 4];
    Out += Digits[C & 15];
  }
  return Out.empty() ? "-" : Out;
}

// FNV-1a, to tell large data apart without printing it.
uint32_t Hash(const std::string& Bytes) {
  // Arithmetic wraps modulo 2^32 by design. The unsigned cast below keeps bytes from 0x80 up from
  // being sign-extended into the upper bits.
  uint32_t H = 2166136261u;
  for (char C : Bytes) H = (H ^ static_cast<unsigned char>(C)) * 16777619u;
  return H;
}

// What F2 copies: text with letters outside ASCII, and a block.
const std::string SampleText = "Gr\xFC\xDF" "e \x80 5\r\nzwei";
const std::string SampleBlock = "ab\r\ncd\r\n";

// The size is tested before a line is added, so the text reaches 1048576 bytes and passes it by
// less than one line. Numbered lines make a lost or swapped part change the hash.
std::string LargeText() {
  std::string S;
  for (int I = 0; S.size() < (1u << 20); ++I) S += "line " + std::to_string(I) + " \xE9\r\n";
  return S;
}

// Registering the same name again returns the same number, so copying and pasting can both call
// this without storing it.
Cardinal BlockFormat() { return RegisterClipboardFormat("Borland IDE Block Type"); }

class TProbeControl : public TCustomControl {
 public:
  TProbeControl(TComponent* AOwner, const std::string& ATag) : TCustomControl(AOwner), Tag(ATag) {
    setTabStop(true);
    FColor = clWhite;
  }

  std::string Typed;
  TForm* Dialog = nullptr;  // the modal form this control sits on, if any

 protected:
  // Asks for a vertical scroll bar, which main gives a range and whose WM_VSCROLL messages Log
  // reports.
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    Params.Style |= WS_VSCROLL;
  }

  void Paint() override {
    TCanvas* C = getCanvas();
    C->getBrush()->setColor(clWhite);
    C->FillRect(ClientRect());
    C->getBrush()->setColor(clRed);
    C->FillRect(TRect(20, 20, 80, 60));
    C->getBrush()->setColor(clBlue);
    C->FillRect(TRect(100, 20, 140, 40));
    // TextOut fills the text's background with the brush, so the brush goes back to white after
    // the blue block.
    C->getBrush()->setColor(clWhite);
    C->getFont()->setName("DejaVu Sans");
    C->getFont()->setSize(10);
    C->getFont()->setColor(clBlack);
    // Shows the last 24 characters: with 30 typed, the text starts at offset 6.
    C->TextOut(10, 80, Typed.empty() ? std::string("probe") : Typed.substr(Typed.size() > 24 ? Typed.size() - 24 : 0));
  }

  // Logging comes first because the inherited handling of WM_PAINT validates the window and would
  // leave no update rectangle to report. It also puts a "keydown" line ahead of the output of the
  // command that key starts.
  void WndProc(TMessage& M) override {
    Log(M);
    TCustomControl::WndProc(M);
  }

  void KeyDown(Word& Key, TShiftState Shift) override {
    (void)Shift;
    switch (Key) {
      case VK_F2: {
        // Text and block are set between one Open and Close, so that they stand on the clipboard
        // together as a single copy.
        Clipboard()->Open();
        Clipboard()->setAsText(SampleText);
        HGLOBAL B = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, SampleBlock.size() + 1);
        std::copy(SampleBlock.begin(), SampleBlock.end(), static_cast<char*>(GlobalLock(B)));
        GlobalUnlock(B);
        // The handle is handed over here and not freed afterwards; F3, in contrast, frees the
        // handle it receives.
        Clipboard()->SetAsHandle(BlockFormat(), B);
        Clipboard()->Close();
        Say("copied");
        break;
      }
      case VK_F3: {
        const Cardinal Block = BlockFormat();
        const std::string Text = Clipboard()->getAsText();
        // The size and hash cover the whole text, while the hex part stops after 256 bytes, so
        // large pastes can still be compared.
        Say("paste-text " + std::to_string(Text.size()) + " " + std::to_string(Hash(Text)) + " " + Hex(Text));
        if (Clipboard()->HasFormat(Block)) {
          HGLOBAL H = Clipboard()->GetAsHandle(Block);
          const std::string Bytes(static_cast<const char*>(GlobalLock(H)), GlobalSize(H));
          GlobalUnlock(H);
          GlobalFree(H);
          Say("paste-block " + Hex(Bytes));
        } else {
          Say("paste-block none");
        }
        break;
      }
      case VK_F4:
        ClaimPrimarySelection(FHandle, [] { return std::string("primary \xE9\x80\r\nend"); });
        Say("primary-claimed");
        break;
      case VK_F5: {
        TPopupMenu Menu(nullptr);
        for (const char* Caption : {"&First", "-", "&Second"}) {
          auto* Item = new TMenuItem(nullptr);
          Item->setCaption(Caption);
          Menu.Items()->Add(Item);
        }
        TPoint P = ClientToScreen(TPoint(30, 30));
        // The pop-up's place is printed from inside its loop, once it is up.
        PopupMenu = &Menu;
        // Posted rather than sent: Popup does not return until the menu closes, so the message
        // waits in the queue and is handled by the menu's own loop. A sent message would arrive
        // before the menu has a window.
        PostMessage(FHandle, PopupUpMessage, 0, 0);
        TMenuItem* Chosen = Menu.Popup(P.X, P.Y);
        // Menu is a local variable, so the pointer must be cleared before it goes out of scope.
        PopupMenu = nullptr;
        Say(std::string("menu ") + (Chosen ? Chosen->DisplayCaption() : "none"));
        break;
      }
      case VK_F6: {
        TForm Modal(nullptr);
        Modal.setCaption("rilo modal " + Name);
        Modal.SetBounds(getLeft() + 200, getTop() + 100, 200, 150);
        auto* Inner = new TProbeControl(&Modal, "modal");
        // Lets Return close this dialog with mrOk. The main form's control keeps a null Dialog and
        // ignores the key.
        Inner->Dialog = &Modal;
        Inner->SetBounds(5, 5, 150, 100);
        Inner->setParent(&Modal);
        // Reported from OnShow because ShowModal returns only when the dialog has closed. Pending
        // messages are processed first, so the window is up when its native number is printed.
        Modal.OnShow = [&](TObject*) {
          Application->ProcessMessages();
          Say("modal-ready " + std::to_string(WindowBackend().NativeWindow(Modal.getHandle())));
        };
        const TModalResult R = Modal.ShowModal();
        Say("modal-result " + std::to_string(R));
        break;
      }
      case VK_F7: {
        // Lets outstanding paints finish, so that the picture holds the latest typed text.
        Application->ProcessMessages();
        HWND Top = GetTopLevelWindow(FHandle);
        SaveWindowToPng(Top, SnapshotPath);
        const TCaretInfo Caret = GetCaretInfo();
        TPoint Origin = ClientToScreen(TPoint(0, 0));
        RECT R;
        GetWindowRect(Top, &R);
        // Caret coordinates are relative to the control; adding the control's offset within the
        // top-level window makes them match the picture. If that offset is (10, 10), a caret at
        // (10, 100) is reported at (20, 110).
        Say("snapshot caret " + std::to_string(Origin.X - R.Left + Caret.Rect.Left) + " " +
            std::to_string(Origin.Y - R.Top + Caret.Rect.Top) + " " + std::to_string(Caret.Rect.Width()) + " " +
            std::to_string(Caret.Rect.Height()));
        break;
      }
      case VK_F8: {
        const std::string Large = LargeText();
        Clipboard()->setAsText(Large);
        Say("copied-large " + std::to_string(Large.size()) + " " + std::to_string(Hash(Large)));
        break;
      }
      case VK_RETURN:
        if (Dialog) Dialog->setModalResult(mrOk);
        break;
      default: break;
    }
  }

  void KeyPress(Char& Key) override {
    // Leaves out control characters such as Backspace (8) and Return (13). The cast keeps letters
    // from 0x80 up, which could otherwise compare as negative.
    if (static_cast<unsigned char>(Key) >= 0x20) {
      Typed += Key;
      Invalidate();
    }
  }

 private:
  void Log(const TMessage& M) {
    const Integer X = GetXLParam(M.LParam), Y = GetYLParam(M.LParam);
    const std::string At = " " + std::to_string(X) + " " + std::to_string(Y);
    const std::string P = Tag + " ";
    switch (M.Msg) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        // Bit 30 of LParam tells whether the key was already down, which marks auto-repeat.
        // GetKeyState is negative while a key is held.
        Say(P + (M.Msg == WM_KEYDOWN ? "keydown " : "syskeydown ") + std::to_string(M.WParam) +
            ((M.LParam >> 30) & 1 ? " repeat" : " first") + " shift=" + std::to_string(GetKeyState(VK_SHIFT) < 0) +
            " ctrl=" + std::to_string(GetKeyState(VK_CONTROL) < 0));
        break;
      case WM_KEYUP:
      case WM_SYSKEYUP: Say(P + "keyup " + std::to_string(M.WParam)); break;
      case WM_CHAR: Say(P + "char " + Hex(std::string(1, static_cast<char>(M.WParam)))); break;
      case WM_SYSCHAR: Say(P + "syschar " + Hex(std::string(1, static_cast<char>(M.WParam)))); break;
      case WM_LBUTTONDOWN: Say(P + "lbuttondown" + At); break;
      case WM_LBUTTONUP: Say(P + "lbuttonup" + At); break;
      case WM_LBUTTONDBLCLK: Say(P + "lbuttondblclk" + At); break;
      case WM_RBUTTONDOWN: Say(P + "rbuttondown" + At); break;
      case WM_MBUTTONDOWN:
        Say(P + "mbuttondown" + At);
        Say(P + "primary " + Hex(ReadPrimarySelection()));
        break;
      case WM_MOUSEMOVE: Say(P + "mousemove" + At + " " + std::to_string(M.WParam & 0xFF)); break;
      // The wheel distance is a signed 16-bit value: one notch towards the user is -120, and would
      // print as 65416 without the cast.
      case WM_MOUSEWHEEL: Say(P + "wheel " + std::to_string(static_cast<Smallint>(HiWord(M.WParam)))); break;
      case WM_VSCROLL: Say(P + "vscroll " + std::to_string(LoWord(M.WParam))); break;
      case WM_SETFOCUS:
        Say(P + "setfocus");
        // The caret belongs to the focused window, so it is made on gaining focus and destroyed on
        // losing it. F7 reports this caret.
        CreateCaret(FHandle, nullptr, 2, 16);
        SetCaretPos(10, 100);
        ShowCaret(FHandle);
        break;
      case WM_KILLFOCUS:
        Say(P + "killfocus");
        DestroyCaret();
        break;
      case WM_PAINT: {
        RECT R;
        if (FHandle && GetUpdateRect(FHandle, &R, false))
          Say(P + "paint " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " + std::to_string(R.Right) +
              " " + std::to_string(R.Bottom));
        break;
      }
      case PopupUpMessage: {
        if (PopupMenu && PopupMenu->getWindowHandle()) {
          RECT W;
          GetWindowRect(PopupMenu->getWindowHandle(), &W);
          // Index 2 is "&Second", as the separator counts as item 1. The line gives the menu's
          // corner and then a point in the middle of that item, ready to be clicked.
          const TRect Item = PopupMenu->ItemBounds(2);
          Say(P + "popup " + std::to_string(W.Left) + " " + std::to_string(W.Top) + " " +
              std::to_string(W.Left + 1 + (Item.Left + Item.Right) / 2) + " " +
              std::to_string(W.Top + 1 + (Item.Top + Item.Bottom) / 2));
        }
        break;
      }
      default: break;
    }
  }

  std::string Tag;
  static constexpr Cardinal PopupUpMessage = WM_USER + 100;
  // Set only while F5 has its menu open; the null test in Log covers a message handled at another
  // time.
  TPopupMenu* PopupMenu = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: rilo_x11_probe NAME X Y [--snapshot PATH]\n");
    return 2;
  }
  Name = argv[1];
  const int X = std::atoi(argv[2]), Y = std::atoi(argv[3]);
  // Stopping at I + 1 < argc ignores a trailing --snapshot that has no path after it.
  for (int I = 4; I + 1 < argc; ++I)
    if (std::string(argv[I]) == "--snapshot") SnapshotPath = argv[I + 1];
  Say("backend " + WindowBackend().Name());

  TForm* Form = nullptr;
  // The first form created this way becomes the main form, so closing it ends Run below and leads
  // to the "exit" line.
  Application->CreateForm(Form);
  Form->setCaption("rilo probe " + Name);
  Form->SetBounds(X, Y, 320, 240);
  Form->OnClose = [](TObject*, TCloseAction&) { Say("close"); };
  auto* Control = new TProbeControl(Form, "main");
  Control->SetBounds(10, 10, 240, 160);
  Control->setParent(Form);
  Form->Show();
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE | SIF_PAGE;
  Info.nMin = 0;
  Info.nMax = 100;
  // With a page of 20 in the range 0 to 100, the highest scroll position is 100 - 20 + 1 = 81.
  Info.nPage = 20;
  SetScrollInfo(Control->getHandle(), SB_VERT, &Info, true);
  Application->ProcessMessages();
  Say("ready " + std::to_string(WindowBackend().NativeWindow(Form->getHandle())));
  Application->Run();
  Say("exit");
  return 0;
}
