/*
 * Owns at most one bitmap and tells its listener when that bitmap is replaced or edited. Graphics
 * handed in are copied, while bitmaps made here go directly to Adopt, the one place that frees the
 * old bitmap and hooks up the new one. Callers announce the change after Adopt. Form data is
 * decoded first and swapped in later, with a way back.
 */
#include "platform/graphics/Picture.h"

#include <memory>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"

TPicture::TPicture() = default;

TPicture::~TPicture() { delete FGraphic; }

TGraphic* TPicture::getGraphic() const { return FGraphic; }

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

// Takes ownership of Value, which may be null, and does not announce anything. Value must not be
// the current graphic, since that is deleted first.
void TPicture::Adopt(TBitmap* Value) {
  delete FGraphic;
  FGraphic = Value;
  if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
}

void TPicture::setGraphic(TGraphic* Value) {
  if (Value == FGraphic) return;
  TBitmap* Copy = nullptr;
  if (Value) {
    Copy = new TBitmap;
    // The copy is completed before the old graphic is touched, so a failing Assign leaves the
    // picture as it was.
    try {
      Copy->Assign(Value);
    } catch (...) {
      delete Copy;
      throw;
    }
  }
  Adopt(Copy);
  Changed();
}

// Asking an empty picture for its bitmap creates one and fires OnChange, so this getter can change
// state.
TBitmap* TPicture::Bitmap() {
  if (!FGraphic) {
    Adopt(new TBitmap);
    Changed();
  }
  return FGraphic;
}

void TPicture::setBitmap(TBitmap* Value) { setGraphic(Value); }

Integer TPicture::getWidth() const { return FGraphic ? FGraphic->getWidth() : 0; }
Integer TPicture::getHeight() const { return FGraphic ? FGraphic->getHeight() : 0; }

void TPicture::Assign(TPersistent* Source) {
  if (!Source) {
    setGraphic(nullptr);
  } else if (auto* P = dynamic_cast<TPicture*>(Source)) {
    if (P != this) setGraphic(P->FGraphic);
  } else if (auto* G = dynamic_cast<TGraphic*>(Source)) {
    setGraphic(G);
  } else {
    TPersistent::Assign(Source);
  }
}

void TPicture::LoadFromFile(const std::string& FileName) {
  auto* B = new TBitmap;
  try {
    B->LoadFromFile(FileName);
  } catch (...) {
    delete B;
    throw;
  }
  Adopt(B);
  Changed();
}

void TPicture::SaveToFile(const std::string& FileName) {
  if (FGraphic && !FGraphic->Empty()) FGraphic->SaveToFile(FileName);
}

// "Data" is decoded when it is read, so bad bytes fail the read before anything
// changes; the new graphic replaces the old one with the other staged changes.
void TPicture::DefineProperties(TFiler* Filer) {
  if (!Filer) return;
  Filer->DefineProperty(
      "Data",
      [this](TReader* R) {
        const std::vector<Byte> bytes = R->ReadBinary();
        TMemoryStream data;
        if (!bytes.empty()) data.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
        // Writing left the position at the end; decoding has to start at the first byte.
        data.setPosition(0);
        // The shared_ptr around the unique_ptr lets the lambda be copied and still frees the
        // bitmap if the stage is never run.
        auto fresh = std::make_shared<std::unique_ptr<TBitmap>>(std::make_unique<TBitmap>());
        (*fresh)->LoadFromStream(&data);
        R->Stage([this, fresh]() -> TReader::TRevert {
          // Ownership of the current graphic moves to old. FGraphic must be null before Adopt,
          // which would otherwise delete the bitmap that the revert needs.
          auto old = std::make_shared<std::unique_ptr<TBitmap>>(FGraphic);
          if (FGraphic) FGraphic->OnChange = nullptr;
          FGraphic = nullptr;
          Adopt(fresh->release());
          Changed();
          return [this, old] {
            // Deletes the staged bitmap, puts the former one back and reconnects its OnChange.
            Adopt(old->release());
            Changed();
          };
        });
      },
      [this](TWriter* W) {
        TMemoryStream data;
        if (FGraphic) FGraphic->SaveToStream(&data);
        W->WriteBinary(data.Memory(), static_cast<size_t>(data.getSize()));
      },
      FGraphic && !FGraphic->Empty());
}
