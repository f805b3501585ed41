#include "platform/graphics/Picture.h"

#include "platform/classes/Filer.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"

TPicture::TPicture() = default;

TPicture::~TPicture() { delete FGraphic; }

TGraphic* TPicture::getGraphic() const { return FGraphic; }

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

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

void TPicture::DefineProperties(TFiler* Filer) {
  if (!Filer) return;
  Filer->DefineBinaryProperty(
      "Data",
      [this](TStream* S) {
        auto* B = new TBitmap;
        try {
          B->LoadFromStream(S);
        } catch (...) {
          delete B;
          throw;
        }
        Adopt(B);
        Changed();
      },
      [this](TStream* S) {
        if (FGraphic) FGraphic->SaveToStream(S);
      },
      FGraphic && !FGraphic->Empty());
}
