// Message boxes: MessageDlg, ShowMessage and MessageBox, modal forms with an
// icon, the message and a row of buttons.
//
// The default button (Enter) is OK, else Yes; Escape gives Cancel, else No,
// else OK. Each button's accelerator chooses it, also without Alt. The
// buttons are named after what they say ("OK", "Cancel", "Yes", "No",
// "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll", "Help") and the
// message label "Message", so that the form made by CreateMessageDialog
// can be driven through them.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/forms/Form.h"

enum TMsgDlgType : Byte { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : Byte { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = TSet<TMsgDlgBtn, uint16_t>;

inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

// The form of a message box, not shown yet; the caller frees it. The caption
// is "Warning", "Error", "Information" or "Confirm" (mtCustom: the
// application's title).
TForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// Shows it modally and returns the modal result of the button chosen
// (mrCancel when it was closed otherwise).
Integer MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx = 0);
// An OK box captioned with the application's title.
void ShowMessage(const std::string& Msg);

// MessageBox: the buttons and the icon from Flags; returns the ID_ of the button.
constexpr Cardinal MB_OK = 0x0;
constexpr Cardinal MB_OKCANCEL = 0x1;
constexpr Cardinal MB_ABORTRETRYIGNORE = 0x2;
constexpr Cardinal MB_YESNOCANCEL = 0x3;
constexpr Cardinal MB_YESNO = 0x4;
constexpr Cardinal MB_RETRYCANCEL = 0x5;
constexpr Cardinal MB_ICONHAND = 0x10;
constexpr Cardinal MB_ICONERROR = MB_ICONHAND;
constexpr Cardinal MB_ICONQUESTION = 0x20;
constexpr Cardinal MB_ICONEXCLAMATION = 0x30;
constexpr Cardinal MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr Cardinal MB_ICONASTERISK = 0x40;
constexpr Cardinal MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr Cardinal MB_DEFBUTTON2 = 0x100;
constexpr Cardinal MB_DEFBUTTON3 = 0x200;
constexpr Integer IDOK = 1;
constexpr Integer IDCANCEL = 2;
constexpr Integer IDABORT = 3;
constexpr Integer IDRETRY = 4;
constexpr Integer IDIGNORE = 5;
constexpr Integer IDYES = 6;
constexpr Integer IDNO = 7;
Integer MessageBox(const std::string& Text, const std::string& Caption, Cardinal Flags);

RILO_END_EXPORTS
