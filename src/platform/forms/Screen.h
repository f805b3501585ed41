// TScreen: the display as the controls see it.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <vector>

#include "platform/Classes.h"
#include "platform/controls/Controls.h"

class TForm;

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* AOwner);

  Integer getPixelsPerInch() const;
  Integer getWidth() const;
  Integer getHeight() const;
  // While not crDefault, every control shows this cursor.
  TCursor getCursor() const { return GetScreenCursor(); }
  void setCursor(TCursor Value) { SetScreenCursor(Value); }
  HCURSOR Cursors(TCursor Index) const { return CursorHandle(Index); }
  void setCursors(TCursor Index, HCURSOR Handle) { SetCursorHandle(Index, Handle); }

  Integer FormCount() const { return static_cast<Integer>(FForms.size()); }
  TForm* Forms(Integer Index) const;
  // The form whose window is active, and the control holding the focus.
  TForm* getActiveForm() const;
  TWinControl* getActiveControl() const;
  // Fired when another form becomes the active one.
  TNotifyEvent OnActiveFormChange;
  // The font families installed, sorted; the usual Windows face names that
  // stand for one of them ("Arial", "Courier New", ...) are listed too.
  TStrings* getFonts();

 private:
  friend class TForm;
  std::vector<TForm*> FForms;
  TStringList* FFonts = nullptr;
};

RILO_END_EXPORTS
