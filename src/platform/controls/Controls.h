// Controls: TControl, TWinControl, TCustomControl.
//
// PLACEHOLDER INTERFACE written so that the memo layers compile while the
// window layer is built; the window-layer developer replaces this file with the
// real implementation and keeps every name below (adding more is fine).
#pragma once

#include <functional>
#include <unordered_map>

#include "platform/Classes.h"
#include "platform/win/Messages.h"

class TFont;
class TCanvas;
class TWinControl;
using HWND = struct TWindow*;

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
  void setWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void setHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  virtual Integer getClientWidth() const;
  virtual Integer getClientHeight() const;
  TFont* getFont() const { return FFont; }
  void setFont(TFont* Value);
  TColor getColor() const { return FColor; }
  void setColor(TColor Value);
  TCursor getCursor() const { return FCursor; }
  void setCursor(TCursor Value) { FCursor = Value; }
  TWinControl* getParent() const { return FParent; }
  virtual void setParent(TWinControl* Value);
  Boolean getVisible() const { return FVisible; }
  void setVisible(Boolean Value) { FVisible = Value; }
  Boolean getEnabled() const { return FEnabled; }
  virtual void Invalidate();
  void Repaint();
  void Update();
  LRESULT Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam);
  virtual void WndProc(TMessage& Message);
  // Calls the handler registered for Message.Msg, else DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

 protected:
  // Message handlers by number, the C++ form of message methods.
  template <typename T>
  void AddMessageHandler(Cardinal Msg, void (T::*Handler)(TMessage&)) {
    FHandlers[Msg] = [this, Handler](TMessage& M) { (static_cast<T*>(this)->*Handler)(M); };
  }
  std::unordered_map<Cardinal, std::function<void(TMessage&)>> FHandlers;

  Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TFont* FFont = nullptr;
  TColor FColor = 0;
  TCursor FCursor = 0;
  TWinControl* FParent = nullptr;
  Boolean FVisible = true;
  Boolean FEnabled = true;
  Boolean FParentColor = true;
  Boolean FCtl3D = true;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  Boolean HandleAllocated() const { return FHandle != nullptr; }
  HWND getHandle();  // creates the window on demand
  void HandleNeeded();
  void RecreateWnd();
  virtual Boolean Focused() const;
  virtual void SetFocus();
  Boolean getTabStop() const { return FTabStop; }
  void setTabStop(Boolean Value) { FTabStop = Value; }
  Boolean getCtl3D() const { return FCtl3D; }

 protected:
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateHandle();
  virtual void DestroyWindowHandle();
  HWND FHandle = nullptr;
  Boolean FTabStop = false;
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* getCanvas() const { return FCanvas; }

 protected:
  virtual void Paint() {}
  TCanvas* FCanvas = nullptr;
};
