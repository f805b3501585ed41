// TPicture: holds one graphic (a TBitmap; files are PNG) and announces changes.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/Types.h"
#include "platform/classes/Object.h"

class TBitmap;
class TGraphic;

class TPicture : public TPersistent {
 public:
  TPicture();
  ~TPicture() override;

  // From another picture, a graphic (copied) or nullptr (cleared).
  void Assign(TPersistent* Source) override;
  // Form files keep the picture as "Data": PNG bytes, stored when not empty.
  void DefineProperties(TFiler* Filer) override;

  TGraphic* getGraphic() const;
  TGraphic* Graphic() const { return getGraphic(); }
  // Stores a copy of Value (nullptr clears the picture).
  void setGraphic(TGraphic* Value);
  // The graphic as a bitmap, replacing a graphic of another kind (or none)
  // with an empty bitmap.
  TBitmap* Bitmap();
  TBitmap* getBitmap() { return Bitmap(); }
  void setBitmap(TBitmap* Value);

  Integer getWidth() const;
  Integer getHeight() const;
  Integer Width() const { return getWidth(); }
  Integer Height() const { return getHeight(); }

  void LoadFromFile(const std::string& FileName);
  // Nothing is written for an empty picture.
  void SaveToFile(const std::string& FileName);

  TNotifyEvent OnChange;

 protected:
  virtual void Changed();

 private:
  void Adopt(TBitmap* Value);
  TBitmap* FGraphic = nullptr;
};

RILO_END_EXPORTS
