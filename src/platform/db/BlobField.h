// TBlobField (bytes) and TMemoField (long text): large values carried whole
// and byte for byte.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/db/Field.h"

class TStream;

// AsString is the value's bytes exactly; every byte value survives storing and
// reading back. DisplayText is "(BLOB)", or "(blob)" for Null.
class TBlobField : public TField {
 public:
  using TField::TField;
  bool IsBlob() const override { return true; }

  std::string getAsString() const override;
  void setAsString(const std::string& Value) override;
  Integer BlobSize() const { return static_cast<Integer>(getAsString().size()); }

  // The whole value from the stream's position to its end / into the stream.
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream) const;

 protected:
  std::string GetText(bool ForDisplay) const override;
};

// Long text. The text's bytes 1..255 are kept exactly (inline style codes
// included); the database holds the text as UTF-8, so other programs read it
// as text. DisplayText is "(MEMO)", or "(memo)" for Null.
class TMemoField : public TBlobField {
 public:
  using TBlobField::TBlobField;
  std::string getAsString() const override;
  void setAsString(const std::string& Value) override;

 protected:
  std::string GetText(bool ForDisplay) const override;
};

RILO_END_EXPORTS
