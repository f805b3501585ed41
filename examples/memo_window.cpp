// memo_window [FILE] [--snapshot OUT.png]
//
// A small application: one window holding a memo on a text file (or on a
// short text of its own), with the memo's own highlighting of C-like
// keywords, comments and strings. The window shows on the X display when one
// can be opened and lives in memory otherwise (RILO_BACKEND chooses, see the
// README). With --snapshot the program shows the window, lets it lay out and
// paint, writes a picture of it as a PNG and quits instead of waiting for the
// user to close it.
//
// The window is laid out in one place (Arrange) so that controls beside the
// memo, such as a gutter on its left, take their share of the client area
// there.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"
#include "platform/Forms.h"
#include "platform/win/Snapshot.h"

namespace {

const char* const kBuiltInText =
    "// A text of its own, shown when no file is named.\r\n"
    "int main(int argc, char** argv) {\r\n"
    "  /* Keywords are bold and blue, comments green and italic,\r\n"
    "     strings red. */\r\n"
    "  if (argc > 1) return run(argv[1], \"hello\");\r\n"
    "  while (busy()) wait();\r\n"
    "  return 0;\r\n"
    "}\r\n";

void AddHighlighting(TRiloMemo& Memo) {
  const TColor kBlue = 0x00A00000;   // TColor is 0x00BBGGRR
  const TColor kGreen = 0x00008000;
  const TColor kRed = 0x000000C0;
  for (const char* word : {"int", "char", "if", "else", "while", "for", "return", "void", "const"})
    Memo.getKeywords()->AddKeyWord(word, kWoWholeWordsOnly | (1 << woMatchCase), TFontStyles{TFontStyle::fsBold}, 0,
                                   crDefault, -1, kBlue);
  Memo.getStartStopKeys()->AddStartStopKey("/*", "*/", 0, TFontStyles{TFontStyle::fsItalic}, 0, crDefault, -1, kGreen,
                                           false);
  Memo.getStartStopKeys()->AddStartStopKey("//", "", 0, TFontStyles{TFontStyle::fsItalic}, 0, crDefault, -1, kGreen,
                                           true);
  Memo.getStartStopKeys()->AddStartStopKey("\"", "\"", 0, TFontStyles{}, 0, crDefault, -1, kRed, true);
}

// Gives every control of the window its place in the client area.
void Arrange(TForm& Form, TRiloMemo& Memo) {
  Memo.SetBounds(0, 0, Form.getClientWidth(), Form.getClientHeight());
}

struct Options {
  std::string File;
  std::string Snapshot;
};

Options ParseArguments(const std::vector<std::string>& Args) {
  Options o;
  for (size_t i = 0; i < Args.size(); ++i) {
    if (Args[i] == "--snapshot") {
      if (i + 1 >= Args.size()) throw std::invalid_argument("--snapshot needs a file name");
      o.Snapshot = Args[++i];
    } else if (!Args[i].empty() && Args[i][0] == '-') {
      throw std::invalid_argument("unknown option '" + Args[i] + "'");
    } else if (o.File.empty()) {
      o.File = Args[i];
    } else {
      throw std::invalid_argument("expected one FILE, got '" + o.File + "' and '" + Args[i] + "'");
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << "\nusage: " << argv[0] << " [FILE] [--snapshot OUT.png]\n";
    return 2;
  }

  try {
    TForm* form = nullptr;
    Application->CreateForm(form);
    // Freed (with the memo it owns) when main returns, however it returns.
    std::unique_ptr<TForm> formOwner(form);
    Application->setTitle("memo_window");
    form->setCaption(options.File.empty() ? std::string("memo_window") : options.File + " - memo_window");
    form->SetBounds(80, 80, 640, 420);

    auto* memo = new TRiloMemo(form);  // owned by the form
    memo->getFont()->setName("DejaVu Sans Mono");
    memo->getFont()->setSize(11);
    memo->setWordWrapValue(true);
    AddHighlighting(*memo);
    memo->setParent(form);
    form->OnResize = [form, memo](TObject*) { Arrange(*form, *memo); };
    Arrange(*form, *memo);

    if (options.File.empty()) {
      memo->SetTextBuf(kBuiltInText);
    } else {
      TMemoryStream bytes;
      bytes.LoadFromFile(options.File);
      bytes.setPosition(0);
      memo->LoadFromStream(&bytes);
    }
    form->setActiveControl(memo);

    if (!options.Snapshot.empty()) {
      form->Show();
      Application->ProcessMessages();
      if (!SaveWindowToPng(form->getHandle(), options.Snapshot)) {
        std::cerr << "cannot write " << options.Snapshot << "\n";
        return 1;
      }
      std::cout << options.Snapshot << ": " << form->getWidth() << " x " << form->getHeight() << " window, "
                << memo->GetParCount() << " paragraphs in " << memo->TotalLines << " lines\n";
      return 0;
    }
    // Until the window is closed (on a display) or nothing can happen any
    // more (in memory).
    Application->Run();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << (options.File.empty() ? std::string("memo_window") : options.File) << ": " << e.what() << "\n";
    return 1;
  }
}
