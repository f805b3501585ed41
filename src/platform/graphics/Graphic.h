// TGraphic: a picture that can be drawn onto a canvas and stored in a file.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/Exceptions.h"
#include "platform/Types.h"
#include "platform/classes/Object.h"

class TCanvas;
class TStream;

// Raised for image data that cannot be read ("Bitmap image is not valid").
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

class TGraphic : public TPersistent {
 public:
  virtual Integer getWidth() const = 0;
  virtual Integer getHeight() const = 0;
  virtual void setWidth(Integer Value) = 0;
  virtual void setHeight(Integer Value) = 0;
  Integer Width() const { return getWidth(); }
  Integer Height() const { return getHeight(); }
  virtual bool Empty() const { return getWidth() <= 0 || getHeight() <= 0; }
  // Draws the whole graphic scaled into Rect of Canvas.
  virtual void Draw(TCanvas* Canvas, const TRect& Rect) = 0;
  virtual void LoadFromFile(const std::string& FileName) = 0;
  virtual void SaveToFile(const std::string& FileName) = 0;
  virtual void LoadFromStream(TStream* Stream) = 0;
  virtual void SaveToStream(TStream* Stream) = 0;

  TNotifyEvent OnChange;

 protected:
  virtual void Changed() {
    if (OnChange) OnChange(this);
  }
};

RILO_END_EXPORTS
