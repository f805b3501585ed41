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
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/Classes.h"
#include "platform/graphics/Canvas.h"
#include "platform/win/Cursors.h"
#include "platform/win/Messages.h"
#include "platform/win/WinTypes.h"

class TFont;
class TCanvas;
class TWinControl;
class TControlCanvas;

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

enum TShiftStateItem : Byte { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem, uint8_t>;
// The shift state from a mouse message's key flags.
TShiftState MouseShiftState(WPARAM Keys);
// The shift state of the keyboard now (GetKeyState).
TShiftState KeyboardShiftState();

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
  Boolean getParentColor() const { return FParentColor; }
  void setParentColor(Boolean Value);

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
  Boolean getCtl3D() const { return FCtl3D; }
  void setCtl3D(Boolean Value);

  Integer getClientWidth() const override;
  Integer getClientHeight() const override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Invalidate() override;
  // Mouse messages over a windowless child go to that child.
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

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
  virtual void DoEnter();
  virtual void DoExit();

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

  // Windows-side bookkeeping around every message of the window.
  LRESULT MainWndProc(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam);
  // Lets go of the canvas DCs made over the window (its surface or client
  // area is about to change or go).
  virtual void ReleaseCanvasDCs();

  HWND FHandle = nullptr;
  Boolean FTabStop = false;

 private:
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
