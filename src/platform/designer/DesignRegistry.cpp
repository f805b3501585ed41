/*
 * Keeps one process-wide registry of palette classes, property-editor bindings and picture
 * painters, and answers the designer's lookups from it. Classes and bindings sit in vectors
 * because their order of registration decides which one wins when several fit an object. The
 * lookups return copies, so a result stays valid when more is registered later.
 */
#include "platform/designer/DesignRegistry.h"

#include <algorithm>
#include <map>

#include "platform/SysUtils.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

struct TPaletteEntry {
  std::string Page;
  TComponentClass Class;
};

struct TRegistry {
  std::vector<std::string> Pages;
  std::vector<TPaletteEntry> Palette;  // in order of registration
  std::vector<TPropertyEditorBinding> Editors;
  std::map<std::string, TPalettePainter> Pictures;
};

// Built on the first call, so registrations made during static initialization find it ready
// whatever the order of the source files.
TRegistry& Registry() {
  static TRegistry R;
  return R;
}

}  // namespace

void RegisterComponents(const std::string& Page, const std::vector<TComponentClass>& Classes) {
  TRegistry& R = Registry();
  for (const TComponentClass& C : Classes) {
    const bool Known = std::any_of(R.Palette.begin(), R.Palette.end(),
                                   [&](const TPaletteEntry& E) { return E.Class.ClassName == C.ClassName; });
    if (Known) continue;
    // The page is added only for a class that is new, so a call that repeats known classes creates
    // no empty page. TButton registered on "Standard" and then on "Extra" stays on "Standard", and
    // "Extra" does not appear.
    if (std::find(R.Pages.begin(), R.Pages.end(), Page) == R.Pages.end()) R.Pages.push_back(Page);
    R.Palette.push_back({Page, C});
    RegisterComponentClass(C.ClassName, C.Create);
  }
}

void RegisterPropertyEditor(const std::string& PropertyType, const TComponentClass& ComponentClass,
                            const std::string& PropertyName, const TPropertyEditorClass& EditorClass) {
  auto& Editors = Registry().Editors;
  // The property type is not part of the key. The replacement goes to the end of the list, which
  // gives it precedence over bindings of other classes in PropertyEditorsFor.
  Editors.erase(std::remove_if(Editors.begin(), Editors.end(),
                               [&](const TPropertyEditorBinding& B) {
                                 return B.ComponentClass.ClassName == ComponentClass.ClassName &&
                                        SameText(B.PropertyName, PropertyName);
                               }),
                Editors.end());
  Editors.push_back({PropertyType, ComponentClass, PropertyName, EditorClass});
}

std::vector<std::string> PalettePages() { return Registry().Pages; }

std::vector<TComponentClass> PaletteClasses(const std::string& Page) {
  std::vector<TComponentClass> Out;
  for (const TPaletteEntry& E : Registry().Palette)
    if (E.Page == Page) Out.push_back(E.Class);
  return Out;
}

std::string PalettePageOf(const std::string& ClassName) {
  for (const TPaletteEntry& E : Registry().Palette)
    if (E.Class.ClassName == ClassName) return E.Page;
  return "";
}

std::optional<TComponentClass> PaletteClassOf(const TObject* Object) {
  const auto& P = Registry().Palette;
  // An exact match first, so that a class registered beside its ancestor is itself.
  for (const TPaletteEntry& E : P)
    if (Object && E.Class.ClassName == Object->ClassName()) return E.Class;
  // Searched from the end, so the latest registration wins and not the nearest ancestor. A null
  // Object matches nothing in either loop.
  for (auto It = P.rbegin(); It != P.rend(); ++It)
    if (It->Class.InheritsFrom(Object)) return It->Class;
  return std::nullopt;
}

std::vector<TPropertyEditorBinding> PropertyEditorsFor(const TObject* Component) {
  std::vector<TPropertyEditorBinding> Out;
  for (const TPropertyEditorBinding& B : Registry().Editors) {
    if (!B.ComponentClass.InheritsFrom(Component)) continue;
    auto Same = std::find_if(Out.begin(), Out.end(),
                             [&](const TPropertyEditorBinding& O) { return SameText(O.PropertyName, B.PropertyName); });
    // Replacing in place keeps the position of the name's first binding. With Lines and Font bound
    // for a base class and then Lines for a descendant, the descendant gets its own Lines editor
    // first, then Font.
    if (Same != Out.end())
      *Same = B;
    else
      Out.push_back(B);
  }
  return Out;
}

std::optional<TPropertyEditorBinding> FindPropertyEditor(const TObject* Component, const std::string& PropertyName) {
  for (const TPropertyEditorBinding& B : PropertyEditorsFor(Component))
    if (SameText(B.PropertyName, PropertyName)) return B;
  return std::nullopt;
}

std::unique_ptr<TPropertyEditor> MakePropertyEditor(const TPropertyEditorBinding& Binding, TFormDesigner* Designer,
                                                    std::vector<TPersistent*> Selection) {
  return Binding.EditorClass.Create(Designer, std::move(Selection), Binding.PropertyName, Binding.PropertyType);
}

void RegisterPaletteBitmap(const std::string& ResourceName, TPalettePainter Painter) {
  // The name is stored as given, while LoadPaletteBitmap looks up capitals, so a class picture has
  // to be registered in capitals to be found there.
  Registry().Pictures[ResourceName] = std::move(Painter);
}

Boolean HasPaletteBitmap(const std::string& ResourceName) { return Registry().Pictures.count(ResourceName) > 0; }

TBitmap* LoadPaletteBitmap(const std::string& ClassName, Integer Size) {
  const auto It = Registry().Pictures.find(UpperCase(ClassName));
  if (It == Registry().Pictures.end()) return nullptr;
  auto* B = new TBitmap;
  // The size is set before the canvas is used, so that the painter draws on a bitmap that already
  // covers its whole area.
  B->setWidth(Size);
  B->setHeight(Size);
  It->second(B->getCanvas(), TRect(0, 0, Size, Size));
  return B;
}
