// Feeds arbitrary bytes to the form-file reader and walks every object and
// value it accepts. Only EReadError may come out; anything else (a crash, a
// sanitizer report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Classes.h"

namespace {

void WalkValue(TReader& R, int Depth) {
  switch (R.NextValue()) {
    case vaList:
      R.ReadListBegin();
      while (!R.EndOfList()) WalkValue(R, Depth + 1);
      R.ReadListEnd();
      break;
    case vaInteger:
      // Both widths: the 32-bit read must refuse large values with EReadError.
      try {
        R.ReadInteger();
      } catch (const EReadError&) {
        R.ReadInt64();
      }
      break;
    case vaFloat: R.ReadFloat(); break;
    case vaString: R.ReadString(); break;
    case vaIdent: R.ReadIdent(); break;
    case vaTrue: case vaFalse: R.ReadBoolean(); break;
    case vaBinary: R.ReadBinary(); break;
    case vaSet: R.ReadSet(); break;
    case vaNull: R.SkipValue(); break;  // must raise EReadError
  }
}

void WalkObject(TReader& R) {
  std::string name, cls;
  R.ReadObjectBegin(name, cls);
  for (Integer i = 0; i < R.PropertyCount(); ++i) {
    R.BeginProperty(i);
    WalkValue(R, 0);
    R.EndProperty();
  }
  while (!R.EndOfObjects()) WalkObject(R);
  R.ReadObjectEnd();
}

// A component whose properties read typed values, so mismatches are exercised.
class TFuzzTarget : public TComponent {
 public:
  using TComponent::TComponent;
  TStringList Lines;
  void DefineProperties(TFiler* F) override {
    TComponent::DefineProperties(F);
    F->DefineInteger("Width", [] { return 0; }, [](Integer) {}, 0);
    F->DefineBoolean("Visible", [] { return true; }, [](bool) {}, true);
    F->DefineString("Caption", [] { return std::string(); }, [](const std::string&) {}, "");
    F->DefinePersistent("Lines", &Lines);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  try {
    TReader R(text);
    while (!R.EndOfObjects()) WalkObject(R);
  } catch (const EReadError&) {
  }
  try {
    TFuzzTarget target(nullptr);
    FormTextToComponent(text, &target);
    // Whatever was accepted must write back and read back to the same text.
    const std::string once = ComponentToFormText(&target);
    TFuzzTarget again(nullptr);
    FormTextToComponent(once, &again);
    if (ComponentToFormText(&again) != once) __builtin_trap();
  } catch (const EReadError&) {
  }
  return 0;
}
