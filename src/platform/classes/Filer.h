// The filer: TWriter turns objects into the text form-file format of
// FormFile.h and TReader applies such a document back to objects. Objects take
// part through TPersistent::DefineProperties, which names each stored property
// together with the code that reads and writes its value.
//
// Reading is all or nothing. A property reader reads and checks its value and
// hands the change itself to TReader::Stage; the staged changes are made, in
// order, only once the outermost object has been read whole (every property
// and child checked). Each change returns how to take itself back, so a change
// that still fails takes the earlier ones back before the error propagates.
// A failed or abandoned read therefore leaves the objects as they were.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Types.h"
#include "platform/classes/FormFile.h"
#include "platform/classes/Object.h"

class TComponent;
class TReader;
class TStream;
class TWriter;

class TFiler : public TObject {
 public:
  // HasData tells the writer whether the property differs from its default and
  // must be stored; the reader ignores it.
  virtual void DefineProperty(const std::string& Name, std::function<void(TReader*)> ReadData,
                              std::function<void(TWriter*)> WriteData, bool HasData) = 0;
  // The value is the bytes a stream receives; stored as binary data.
  virtual void DefineBinaryProperty(const std::string& Name, std::function<void(TStream*)> ReadData,
                                    std::function<void(TStream*)> WriteData, bool HasData) = 0;

  // Simple published values, stored when they differ from Default.
  void DefineInteger(const std::string& Name, std::function<Integer()> Get, std::function<void(Integer)> Set,
                     Integer Default);
  void DefineBoolean(const std::string& Name, std::function<bool()> Get, std::function<void(bool)> Set,
                     bool Default);
  void DefineString(const std::string& Name, std::function<std::string()> Get,
                    std::function<void(const std::string&)> Set, const std::string& Default);
  void DefineFloat(const std::string& Name, std::function<double()> Get, std::function<void(double)> Set,
                   double Default);
  // Enumerations and references spelled as identifiers.
  void DefineIdent(const std::string& Name, std::function<std::string()> Get,
                   std::function<void(const std::string&)> Set, const std::string& Default);
  // An enumeration stored as the name of its value: Get and Set take the index
  // into Names. The reader refuses any other identifier (compared without case)
  // before anything changes; Get must return an index into Names.
  void DefineEnum(const std::string& Name, std::function<Integer()> Get, std::function<void(Integer)> Set,
                  std::vector<std::string> Names, Integer Default);

  // Stores the defined properties of a sub-object under "Name." (for example
  // "Keywords.Strings" for the keyword list of a memo).
  virtual void DefinePersistent(const std::string& Name, TPersistent* Instance) = 0;

  // Prepended to every defined name, e.g. "Keywords." for a sub-object.
  const std::string& getPrefix() const { return FPrefix; }

 protected:
  std::string FPrefix;
};

// Writes text into a buffer that goes to the stream at FlushBuffer and at the
// end of every top-level object. A property takes exactly one value (a list
// counts as one); values outside a property, a property without a value and
// unbalanced lists raise EWriteError.
class TWriter : public TFiler {
 public:
  explicit TWriter(TStream* Stream);
  // Flushes what is left unless an object is still open (an abandoned write);
  // errors there are lost, so flush first.
  ~TWriter() override;

  void DefineProperty(const std::string& Name, std::function<void(TReader*)> ReadData,
                      std::function<void(TWriter*)> WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, std::function<void(TStream*)> ReadData,
                            std::function<void(TStream*)> WriteData, bool HasData) override;
  void DefinePersistent(const std::string& Name, TPersistent* Instance) override;

  void WriteObjectBegin(const std::string& Name, const std::string& ClassName);
  void WriteObjectEnd();
  void WritePropName(const std::string& Name);  // the next value belongs to it
  void WriteDefinedProperties(const std::string& Prefix, TPersistent* Instance);
  // The component, its defined properties and its children (GetChildren).
  void WriteComponent(TComponent* Component);

  void WriteListBegin();
  void WriteListEnd();
  void WriteString(const std::string& Value);
  void WriteInteger(int64_t Value);
  void WriteBoolean(bool Value);
  void WriteFloat(double Value);
  void WriteIdent(const std::string& Ident);
  void WriteSet(const std::vector<std::string>& Elements);
  void WriteBinary(const void* Data, size_t Size);

  void FlushBuffer();
  const std::string& getPropName() const { return FPropName; }

 private:
  void Token(const std::string& Text);
  void Indent();

  TStream* FStream;
  std::string FBuffer;
  std::string FPropName;
  Integer FObjectDepth = 0;
  Integer FListDepth = 0;
  Integer FValues = 0;         // complete values written for the open property
  bool FPropOpen = false;
  bool FFreshList = false;     // nothing written yet after the last '['
  size_t FLineStart = 0;       // offset of the current line in FBuffer
};

// Parses the whole document at construction; then hands values to property
// readers. Value reads that find another type raise EReadError
// "Invalid property value: expected X, found Y at line L, column C".
class TReader : public TFiler {
 public:
  explicit TReader(TStream* Stream);  // everything from the position to the end
  explicit TReader(const std::string& Text);
  // Changes still staged (an abandoned read) are dropped unmade.
  ~TReader() override;

  // ---- staged changes (see the top of this file) ----
  // Change makes the change and returns what takes it back (may be empty when
  // there is nothing to take back).
  using TRevert = std::function<void()>;
  void Stage(std::function<TRevert()> Change);
  // Makes the staged changes now; ReadObjectEnd of the outermost object calls it.
  void ApplyStaged();
  // Drops the staged changes unmade.
  void DiscardStaged() { FStaged.clear(); }
  // Raises EReadError "Invalid property value: What at line L, column C" at the
  // value read last, for a value of the right type whose content is refused.
  [[noreturn]] void InvalidValue(const std::string& What) const;

  void DefineProperty(const std::string& Name, std::function<void(TReader*)> ReadData,
                      std::function<void(TWriter*)> WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, std::function<void(TStream*)> ReadData,
                            std::function<void(TStream*)> WriteData, bool HasData) override;
  void DefinePersistent(const std::string& Name, TPersistent* Instance) override;

  const TFormDocument& Document() const { return FDocument; }

  // ---- objects: children of the current object, or the document's objects ----
  bool EndOfObjects() const;
  void ReadObjectBegin(std::string& Name, std::string& ClassName);  // EReadError when none is left
  // Unless CheckProperties is false, a property no reader took raises
  // EReadError "Unknown property "X" at line L, column C". Ending the outermost
  // object makes the staged changes.
  void ReadObjectEnd(bool CheckProperties = true);
  void ReadDefinedProperties(const std::string& Prefix, TPersistent* Instance);
  // Reads the next object into Instance: checks the class, sets the name,
  // applies its properties and reads its children into the owned components of
  // the same name (creating registered classes that are missing). Every component
  // read is in csLoading until Loaded() runs after the whole tree is read. When
  // the read fails, nothing is changed and the components it created are freed.
  void ReadComponent(TComponent* Instance);

  // Generic access to the current object's properties.
  Integer PropertyCount() const;
  const std::string& PropertyName(Integer Index) const;
  void BeginProperty(Integer Index);
  void BeginProperty(const std::string& Name);  // EReadError when absent
  void EndProperty();                           // EReadError when values are left unread

  // ---- values of the open property ----
  TValueType NextValue() const;  // vaNull at the end of a list
  void ReadListBegin();
  bool EndOfList() const;
  void ReadListEnd();
  std::string ReadString();
  Integer ReadInteger();  // 32-bit range
  int64_t ReadInt64();
  bool ReadBoolean();
  double ReadFloat();     // integers are accepted
  std::string ReadIdent();
  std::vector<std::string> ReadSet();
  std::vector<Byte> ReadBinary();
  void SkipValue();

 private:
  struct ObjectFrame {
    TFormObject* Object;
    size_t NextChild = 0;
    // Property index by upper-cased name; built when the object is begun.
    std::shared_ptr<std::unordered_map<std::string, size_t>> ByName;
  };
  struct ValueFrame {
    const TFormValue* Items;
    size_t Count;
    size_t Index;
    Integer EndLine, EndColumn;  // where the end of this list is
  };

  TFormObject* Current() const;
  TFormProperty* FindProperty(const std::string& Name) const;
  const TFormValue& Take(TValueType Expected, const char* What);
  const TFormValue* Peek() const;
  [[noreturn]] void Fail(const std::string& What, Integer Line, Integer Column) const;
  void ReadComponentTree(TComponent* Instance, std::vector<TComponent*>& Loaded,
                         std::vector<TComponent*>& Created);

  TFormDocument FDocument;
  size_t FNextRoot = 0;
  std::vector<ObjectFrame> FObjects;
  std::vector<ValueFrame> FValues;
  TFormProperty* FProperty = nullptr;
  std::vector<std::function<TRevert()>> FStaged;
  Integer FLastLine = 0, FLastColumn = 0;  // where the value read last starts
};

// Whole-object conveniences over a string of form text.
std::string ComponentToFormText(TComponent* Component);
void FormTextToComponent(const std::string& Text, TComponent* Component);
// A persistent that is not a component: one unnamed object holding its defined
// properties.
std::string PersistentToFormText(TPersistent* Instance, const std::string& ClassName);
void FormTextToPersistent(const std::string& Text, TPersistent* Instance);

RILO_END_EXPORTS
