/*
 * Keeps the four settings of a pen and builds the GDI pen from them only when it is asked for. A
 * change of colour, width or style drops the cached handle, and the next Handle call creates a new
 * one; the mode is not part of the GDI pen and only raises the change event. Reading a form goes
 * through the same setters, after bad names and widths have been refused.
 */
#include "platform/graphics/Pen.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/classes/Filer.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/graphics/ColorProperty.h"

TPen::~TPen() {
  if (FHandle) DeleteObject(FHandle);
}

void TPen::HandleChanged() {
  if (FHandle) {
    DeleteObject(FHandle);
    FHandle = nullptr;
  }
  Changed();
}

// All four fields are copied before the single HandleChanged, so a listener sees the finished pen
// and is called once. OnChange itself stays with each pen.
void TPen::Assign(TPersistent* Source) {
  if (auto* P = dynamic_cast<TPen*>(Source)) {
    if (P == this) return;
    FColor = P->FColor;
    FWidth = P->FWidth;
    FStyle = P->FStyle;
    FMode = P->FMode;
    HandleChanged();
    return;
  }
  TPersistent::Assign(Source);
}

void TPen::setColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  HandleChanged();
}

void TPen::setWidth(Integer Value) {
  // A negative width is ignored without an error; 0 is accepted.
  if (Value < 0 || Value == FWidth) return;
  FWidth = Value;
  HandleChanged();
}

void TPen::setStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  HandleChanged();
}

void TPen::setMode(TPenMode Value) {
  if (Value == FMode) return;
  FMode = Value;
  Changed();
}

HPEN TPen::Handle() {
  if (!FHandle) {
    // Indexed by FStyle, so the order must follow TPenStyle: psClear is 5 and picks PS_NULL.
    static constexpr Integer Styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    FHandle = CreatePen(Styles[FStyle], FWidth, ColorToRGB(FColor));
  }
  return FHandle;
}

Integer TPen::Rop2() const {
  // Win32 numbers the binary raster operations 1..16 in this order.
  static constexpr Integer Modes[] = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
  // For example pmCopy is 4 and gives 13, which is R2_COPYPEN.
  return Modes[FMode];
}

namespace {

const char* const kPenStyleNames[] = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                                      "psInsideFrame"};
const char* const kPenModeNames[] = {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                                     "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge",
                                     "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"};

// Index of Name in the table, raising EReadError for a name it lacks.
template <size_t N>
Byte NameIndex(const char* const (&Table)[N], const std::string& Name, const char* What) {
  // The position found becomes the enum value, so both name tables must keep the order of their
  // enums: "psDot" is entry 2, as psDot is.
  for (size_t I = 0; I < N; ++I)
    if (SameText(Name, Table[I])) return static_cast<Byte>(I);
  throw EReadError("Invalid property value: \"" + Name + "\" is not a " + What);
}

}  // namespace

void TPen::DefineProperties(TFiler* Filer) {
  const TPen Fresh;
  DefineColorProperty(
      Filer, "Color", [this] { return FColor; }, [this](TColor V) { setColor(V); }, Fresh.FColor);
  Filer->DefineInteger(
      "Width", [this] { return FWidth; },
      [this](Integer V) {
        // setWidth would drop a negative value silently, so the reader raises the error itself.
        if (V < 0) throw EReadError("Invalid property value: a pen width is 0 or more");
        setWidth(V);
      },
      Fresh.FWidth);
  Filer->DefineIdent(
      "Style", [this] { return std::string(kPenStyleNames[FStyle]); },
      [this](const std::string& V) { setStyle(static_cast<TPenStyle>(NameIndex(kPenStyleNames, V, "pen style"))); },
      kPenStyleNames[Fresh.FStyle]);
  Filer->DefineIdent(
      "Mode", [this] { return std::string(kPenModeNames[FMode]); },
      [this](const std::string& V) { setMode(static_cast<TPenMode>(NameIndex(kPenModeNames, V, "pen mode"))); },
      kPenModeNames[Fresh.FMode]);
}
