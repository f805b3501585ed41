// The control classes: TControl, TWinControl (a control with a window),
// TCustomControl (a window painted through a canvas) and TGraphicControl (a
// windowless control painted by its parent).
//
// Messages: WndProc -> Dispatch, which calls the handler registered for the
// message number (AddMessageHandler in a constructor; a derived class
// registering the same number replaces the base handler and calls the base
// method itself for the inherited part), else DefaultHandler (for a windowed
// control with a handle, DefWindowProc).
//
// Window handles are made on demand (getHandle, HandleNeeded) from
// CreateParams; a control parented to a control that has a handle gets its own
// at once. Destroying a control detaches its child controls (their owner, not
// their parent, frees them) after destroying their windows.
//
// Alignment: a child with an Align other than alNone is placed by its parent
// whenever the parent's client area, the child's size, visibility or
// alignment changes: first the alTop children (by their Top), then alBottom,
// alLeft and alRight, each taking a strip off the remaining area, and last
// the alClient children, which get what is left.
//
// The keyboard in a form: a key goes first to the form (KeyPreview, menu
// shortcuts, Alt+letter accelerators), then, unless the focused control asks
// for it through WM_GETDLGCODE, to the form's dialog handling (Tab and
// Shift+Tab move through the tab order, arrows through the controls of the
// same parent, Enter clicks the focused or the default button, Escape the
// cancel button, through CM_DIALOGKEY), and only then to the control itself.
// A typed character that the control does not want (no DLGC_WANTCHARS) is
// offered to the controls' accelerators (CM_DIALOGCHAR). A key taken on the
// way does not type its character.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/Classes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/graphics/Canvas.h"
#include "platform/win/Cursors.h"
#include "platform/win/Messages.h"
#include "platform/win/WinTypes.h"

class TFont;
class TCanvas;
class TWinControl;
class TControlCanvas;
class TPopupMenu;

// Standard cursors of the controls; positive numbers are the application's own
// (Screen->setCursors).
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// The cursor the whole screen shows while it is not crDefault (Screen->Cursor).
TCursor GetScreenCursor();
void SetScreenCursor(TCursor Cursor);

// The cursor shape of a cursor number (nullptr for crNone or an unknown number).
HCURSOR CursorHandle(TCursor Cursor);
// Registers an application cursor under a positive number.
void SetCursorHandle(TCursor Cursor, HCURSOR Handle);

// Control messages of the keyboard handling.
constexpr Cardinal CM_DIALOGKEY = CM_BASE + 50;   // wParam: the key; Result 1 when taken
constexpr Cardinal CM_DIALOGCHAR = CM_BASE + 51;  // wParam: the character; Result 1 when taken
constexpr Cardinal CM_FOCUSCHANGED = CM_BASE + 52;  // lParam: the control that got the focus

enum TAlign : Byte { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The accelerator letter of a caption: the character after a single '&',
// upper-cased; 0 without one.
Char AcceleratorOf(const std::string& Caption);
// True when the typed character (or the virtual key of a letter or digit)
// is the caption's accelerator.
Boolean IsAccel(Word Key, const std::string& Caption);
// The caption without its accelerator marks ("&&" stays one '&').
std::string StripAccelerator(const std::string& Caption);

enum TShiftStateItem : Byte { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem, uint8_t>;
// The names of the standard cursors ("crDefault", "crArrow", ...).
std::string CursorToString(TCursor Cursor);  // a positive number for an application's own
// EConvertError "'X' is not a valid integer value" for text that is neither a name nor a number.
TCursor StringToCursor(const std::string& S);
// Calls Proc with every standard cursor's name, in number order from crDefault down.
void GetCursorValues(const std::function<void(const std::string& Name)>& Proc);

// The shift state from a mouse message's key flags.
TShiftState MouseShiftState(WPARAM Keys);
// The shift state of the keyboard now (GetKeyState).
TShiftState KeyboardShiftState();
// The shift state of a key message: Shift and Ctrl as the keyboard holds them
// now, Alt from the message's key data (bit 29 of lParam).
TShiftState KeyDataToShiftState(LPARAM KeyData);
// Paints a copy of Control onto DC, as a container that shows one control
// once per record does: csPaintCopy is in Control's ControlState while
// Control handles WM_PAINT with DC in wParam.
void PaintControlCopy(TWinControl* Control, HDC DC);

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;

// True: controls with Ctl3D draw a sunken client edge instead of a flat border.
inline bool NewStyleControls = true;

struct TCreateParams {
  std::string Caption;
  Cardinal Style = 0;
  Cardinal ExStyle = 0;
  Integer X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  Integer getLeft() const { return FLeft; }
  Integer getTop() const { return FTop; }
  Integer getWidth() const { return FWidth; }
  Integer getHeight() const { return FHeight; }
  void setLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void setTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void setWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void setHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  TRect BoundsRect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  // The client area size: the window's client rectangle once a handle exists,
  // else the bounds.
  virtual Integer getClientWidth() const;
  virtual Integer getClientHeight() const;
  void setClientWidth(Integer Value);
  void setClientHeight(Integer Value);
  TRect ClientRect() const { return TRect(0, 0, getClientWidth(), getClientHeight()); }
  TPoint ClientToScreen(TPoint Point) const;
  TPoint ScreenToClient(TPoint Point) const;

  // Owned by the control; changing it sends CM_FONTCHANGED to the control.
  TFont* getFont() const { return FFont; }
  void setFont(TFont* Value);
  TColor getColor() const { return FColor; }
  void setColor(TColor Value);
  TCursor getCursor() const { return FCursor; }
  void setCursor(TCursor Value);
  TWinControl* getParent() const { return FParent; }
  virtual void setParent(TWinControl* Value);
  Boolean getVisible() const { return FVisible; }
  void setVisible(Boolean Value);
  void Show() { setVisible(true); }
  void Hide() { setVisible(false); }
  Boolean getEnabled() const { return FEnabled; }
  void setEnabled(Boolean Value);
  // Visible and every parent visible.
  virtual Boolean Showing() const;
  const std::string& getCaption() const { return FText; }
  void setCaption(const std::string& Value);
  // ParentColor and ParentFont: the control takes its parent's colour and
  // font when parented and whenever the parent's change, until its own are set.
  Boolean getParentColor() const { return FParentColor; }
  void setParentColor(Boolean Value);
  Boolean getParentFont() const { return FParentFont; }
  void setParentFont(Boolean Value);
  TAlign getAlign() const { return FAlign; }
  void setAlign(TAlign Value);
  // The tip shown while the mouse rests over the control (when ShowHint).
  const std::string& getHint() const { return FHint; }
  void setHint(const std::string& Value) { FHint = Value; }
  // ShowHint follows the parent's while ParentShowHint is true.
  Boolean getShowHint() const;
  void setShowHint(Boolean Value);
  Boolean getParentShowHint() const { return FParentShowHint; }
  void setParentShowHint(Boolean Value) { FParentShowHint = Value; }
  // The top-level control holding this one (itself when it has no parent).
  TControl* TopLevel();
  // The menu a right click over the control shows (nullptr: none, or the
  // control's own). The control lets go of it when the menu is freed.
  TPopupMenu* getPopupMenu() const { return FPopupMenu; }
  void setPopupMenu(TPopupMenu* Value);
  TControlStyle getControlStyle() const { return FControlStyle; }
  void setControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState getControlState() const { return FControlState; }
  void setControlState(TControlState Value) { FControlState = Value; }

  // Form files keep Left, Top, Width, Height, Visible, Enabled, Color (while
  // ParentColor is off), ParentColor, Font and PopupMenu (the name of a
  // component of the control's owner, found again by Loaded); each when it
  // differs from a new control's.
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;

  virtual void Invalidate();
  void Repaint();
  void Update();
  void BringToFront();
  LRESULT Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam);
  virtual void WndProc(TMessage& Message);
  // Calls the handler registered for Message.Msg, else DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;

 protected:
  // Message handlers by number, the C++ form of message methods.
  template <typename T>
  void AddMessageHandler(Cardinal Msg, void (T::*Handler)(TMessage&)) {
    FHandlers[Msg] = [this, Handler](TMessage& M) { (static_cast<T*>(this)->*Handler)(M); };
  }
  std::unordered_map<Cardinal, std::function<void(TMessage&)>> FHandlers;

  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Mouse and click handling; the defaults fire the events.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void Click();
  virtual void DblClick();
  virtual void Resize();

  // Base message methods (derived handlers call them for the inherited part).
  void WMMouse(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);

  Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TFont* FFont = nullptr;
  TColor FColor = 0;
  TCursor FCursor = 0;
  TWinControl* FParent = nullptr;
  Boolean FVisible = true;
  Boolean FEnabled = true;
  Boolean FParentColor = true;
  Boolean FCtl3D = true;
  std::string FText;
  TAlign FAlign = alNone;
  Boolean FParentFont = true;
  Boolean FAdopting = false;
  // False: a double click is taken as a second single click (buttons).
  Boolean FDoubleClicks = true;  // the font or colour being set comes from the parent
  std::string FHint;
  Boolean FShowHint = false;
  Boolean FParentShowHint = true;
  TPopupMenu* FPopupMenu = nullptr;
  std::string FPopupMenuName;  // read from a form file, resolved by Loaded
  TControlStyle FControlStyle;
  TControlState FControlState;

  // Asks the parent to place its aligned children again (when this one is aligned).
  void RequestAlign();
  // Takes the parent's font and colour where ParentFont / ParentColor say so.
  void AdoptParentLook();

 private:
  friend class TWinControl;
  Boolean FClickPending = false;  // a left button went down inside: its release clicks
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  Boolean HandleAllocated() const { return FHandle != nullptr; }
  HWND getHandle();  // creates the window on demand
  void HandleNeeded();
  // Destroys the window and makes it again with the current CreateParams
  // (when a handle exists); the focus stays with the control.
  void RecreateWnd();
  // Destroys the window of the control and of its child controls.
  void DestroyHandle();
  virtual Boolean Focused() const;
  virtual void SetFocus();
  Boolean CanFocus() const;
  Boolean getTabStop() const { return FTabStop; }
  void setTabStop(Boolean Value) { FTabStop = Value; }
  // The position among the parent's windowed children when Tab moves the focus.
  Integer getTabOrder() const;
  void setTabOrder(Integer Value);
  // Every windowed control inside this one, depth first in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  // The control after (or before) CurControl in the tab order of this
  // control's descendants, wrapping round; only tab stops when CheckTabStop,
  // only children of this control when CheckParent; nullptr when none can
  // take the focus.
  TWinControl* FindNextControl(TWinControl* CurControl, Boolean GoForward, Boolean CheckTabStop,
                               Boolean CheckParent) const;
  // Focuses that control.
  void SelectNext(TWinControl* CurControl, Boolean GoForward, Boolean CheckTabStop);
  // Places the aligned children now; DisableAlign / EnableAlign bracket a
  // batch of changes (nesting) so that they are placed once at the end.
  void Realign();
  void DisableAlign() { ++FAlignDisabled; }
  void EnableAlign();
  // The part of the client area the aligned children share.
  virtual void AdjustClientRect(TRect& Rect);
  Boolean getCtl3D() const { return FCtl3D; }
  void setCtl3D(Boolean Value);

  Integer getClientWidth() const override;
  Integer getClientHeight() const override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Invalidate() override;
  // Adds TabStop (always) and Ctl3D to the control's form-file properties.
  void DefineProperties(TFiler* Filer) override;
  // Mouse messages over a windowless child go to that child.
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  // True when Control is this control or lies inside it.
  Boolean ContainsControl(const TControl* Control) const;
  // The child controls in the order they were parented.
  Integer ControlCount() const { return static_cast<Integer>(FControls.size()); }
  TControl* Controls(Integer Index) const;
  // The visible, enabled child control under a client point (nullptr if none);
  // windowless controls only unless AllowWindowed.
  TControl* ControlAtPos(TPoint Pos, Boolean AllowDisabled = false, Boolean AllowWindowed = false) const;
  // Paints the visible windowless children onto DC (this control's client coordinates).
  void PaintControls(HDC DC);

  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateHandle();
  virtual void DestroyWindowHandle();
  // Keyboard handling; the defaults fire the events.
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void KeyPress(Char& Key);
  // OnEnter and OnExit (through CM_ENTER and CM_EXIT): within its form (its top-level control) the focus
  // moved into this control or one inside it, or out of all of them to
  // another control of the form (a move between its inner controls is
  // neither; another window taking the focus is neither either).
  virtual void DoEnter();
  virtual void DoExit();
  // The control's own window got or lost the keyboard focus (carets, the
  // focus rectangle).
  virtual void WindowFocusIn() {}
  virtual void WindowFocusOut() {}
  // Places the aligned children in the area that AdjustClientRect leaves.
  virtual void AlignControls();
  // The keyboard hooks of a top-level control (a form), asked before the
  // focused control Target sees a key: true when the key is taken.
  virtual Boolean PreviewKeyDown(Word& Key, TShiftState Shift, TWinControl* Target);
  virtual Boolean DialogKey(Word Key, TShiftState Shift, TWinControl* Target);
  virtual Boolean DialogChar(Char Key, TWinControl* Target);
  virtual Boolean PreviewKeyPress(Char& Key, TWinControl* Target) {
    (void)Key;
    (void)Target;
    return false;
  }
  // A child's place, size or visibility changed, or a child came or went.
  virtual void ChildBoundsChanged(TControl* Child) { (void)Child; }
  // Sends Msg to every control inside this one (depth first) until one sets
  // a non-zero result, which is returned.
  LRESULT Broadcast(Cardinal Msg, WPARAM WParam, LPARAM LParam);

  void WMPaint(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void WMSize(TMessage& Message);
  void WMKeyDown(TMessage& Message);
  void WMKeyUp(TMessage& Message);
  void WMChar(TMessage& Message);
  void CMCtl3DChanged(TMessage& Message);
  // CM_ENTER and CM_EXIT: DoEnter and DoExit.
  void CMEnter(TMessage& Message);
  void CMExit(TMessage& Message);

  // Windows-side bookkeeping around every message of the window.
  LRESULT MainWndProc(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam);
  // Lets go of the canvas DCs made over the window (its surface or client
  // area is about to change or go).
  virtual void ReleaseCanvasDCs();

  HWND FHandle = nullptr;
  Boolean FTabStop = false;

 private:
  // On a top-level control: the controls the focus is inside, innermost first.
  void FocusMovedTo(TWinControl* Control);
  void Unenter(const TControl* Control);
  std::vector<TWinControl*> FEntered;
  Integer FFocusGeneration = 0;
  Integer FAlignDisabled = 0;
  Boolean FAligning = false;
  std::vector<TWinControl*> FTabList;  // the windowed children in tab order
  friend class TControl;
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  void CreateChildHandles();
  // Sends a mouse message on to a windowless child under the pointer.
  bool RouteToChild(TMessage& Message);

  std::vector<TControl*> FControls;
  TControl* FMouseControl = nullptr;  // windowless child that took a button press
};

// A DC for a control on demand: the window's client DC (or, for a windowless
// control, the parent's client DC moved to the control's position).
class TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(TControl* AControl);
  ~TControlCanvas() override;
  // Gives the DC back; the next drawing call gets a fresh one.
  void FreeHandle();
  TControl* getControl() const { return FControl; }

 protected:
  void CreateHandle() override;

 private:
  TControl* FControl;
  HWND FDCWindow = nullptr;  // the window the DC came from (nullptr: no DC of ours)
  HDC FDC = nullptr;
};

// The control under the mouse, as the controls' mouse messages last showed
// it (nullptr before any); it got CM_MOUSEENTER, the one before CM_MOUSELEAVE.
TControl* MouseControl();
// Called with the new control whenever the mouse moves onto another control
// (hints follow it); one hook for the program.
using TMouseOverHook = std::function<void(TControl* Control)>;
void SetMouseOverHook(TMouseOverHook Hook);
// Makes Control the control under the mouse (sending the enter and leave messages).
void NoteMouseOver(TControl* Control);

// The windowed control a window belongs to (nullptr for other windows).
TWinControl* FindControl(HWND Wnd);

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* getCanvas() const { return FCanvas; }

 protected:
  virtual void Paint() {}
  void WMPaint(TMessage& Message);
  void ReleaseCanvasDCs() override;
  TCanvas* FCanvas = nullptr;
};

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* getCanvas() const { return FCanvas; }
  void setParent(TWinControl* Value) override;

 protected:
  friend class TWinControl;
  virtual void Paint() {}
  TCanvas* FCanvas = nullptr;
};

RILO_END_EXPORTS
