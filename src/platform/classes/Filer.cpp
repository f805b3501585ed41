/*
 * Turns components and other persistent objects into form text and back. One set of property
 * definitions serves both directions: the writer calls the getters, the reader parses values and
 * passes them to the setters. The writer gathers text in a buffer and sends it to the stream when
 * the outermost object closes. The reader parses the whole text at construction, then walks the
 * result with a stack of object frames and, inside an open property, a stack of value frames.
 * Property changes are staged during the walk and applied when the outermost object ends, so a
 * parse or type error found earlier leaves them unmade.
 */
#include "platform/classes/Filer.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/classes/Component.h"
#include "platform/classes/Streams.h"

namespace {

// Applies to list elements only: Token wraps between elements, and a single token longer than this
// is still written whole.
constexpr size_t kLineWidth = 100;

// Restores a filer's name prefix however the property code leaves.
struct PrefixScope {
  // A reference to the filer's own prefix, so the destructor writes the saved text back into the
  // filer; the scope must not outlive it.
  std::string& Slot;
  std::string Saved;
  PrefixScope(std::string& slot, const std::string& value) : Slot(slot), Saved(slot) { Slot = value; }
  ~PrefixScope() { Slot = Saved; }
};

}  // namespace

// ---- TFiler -------------------------------------------------------------------

namespace {

// The staged change of a simple value: set it, and set the value found before
// to take it back.
template <typename T, typename Get, typename Set>
void StageValue(TReader* R, Get G, Set S, T Value) {
  // The caller has already parsed Value, so type errors surface before anything is staged. G runs
  // only when the change is applied, which makes old the value just before this change, including
  // the effect of changes staged earlier on the same target.
  R->Stage([G, S, Value]() -> TReader::TRevert {
    T old = G();
    S(Value);
    return [S, old] { S(old); };
  });
}

}  // namespace

// A value equal to Default is not written. Reading text without the property leaves the current
// value alone rather than setting Default, so the two directions agree only if a fresh instance
// starts out with Default.
void TFiler::DefineInteger(const std::string& Name, std::function<Integer()> Get, std::function<void(Integer)> Set,
                           Integer Default) {
  // Evaluated when reading too, although the reader ignores the flag, so Get must be callable in
  // both directions.
  const bool has = Get() != Default;
  DefineProperty(
      Name, [Get, Set](TReader* R) { StageValue<Integer>(R, Get, Set, R->ReadInteger()); },
      [Get](TWriter* W) { W->WriteInteger(Get()); }, has);
}

void TFiler::DefineBoolean(const std::string& Name, std::function<bool()> Get, std::function<void(bool)> Set,
                           bool Default) {
  const bool has = Get() != Default;
  DefineProperty(
      Name, [Get, Set](TReader* R) { StageValue<bool>(R, Get, Set, R->ReadBoolean()); },
      [Get](TWriter* W) { W->WriteBoolean(Get()); }, has);
}

void TFiler::DefineString(const std::string& Name, std::function<std::string()> Get,
                          std::function<void(const std::string&)> Set, const std::string& Default) {
  const bool has = Get() != Default;
  DefineProperty(
      Name, [Get, Set](TReader* R) { StageValue<std::string>(R, Get, Set, R->ReadString()); },
      [Get](TWriter* W) { W->WriteString(Get()); }, has);
}

// The comparison with Default is exact, so a value that differs only by rounding is written. A NaN
// compares unequal to everything and is written as well.
void TFiler::DefineFloat(const std::string& Name, std::function<double()> Get, std::function<void(double)> Set,
                         double Default) {
  const bool has = Get() != Default;
  DefineProperty(
      Name, [Get, Set](TReader* R) { StageValue<double>(R, Get, Set, R->ReadFloat()); },
      [Get](TWriter* W) { W->WriteFloat(Get()); }, has);
}

void TFiler::DefineIdent(const std::string& Name, std::function<std::string()> Get,
                         std::function<void(const std::string&)> Set, const std::string& Default) {
  const bool has = Get() != Default;
  DefineProperty(
      Name, [Get, Set](TReader* R) { StageValue<std::string>(R, Get, Set, R->ReadIdent()); },
      [Get](TWriter* W) { W->WriteIdent(Get()); }, has);
}

// The property's value is an index into Names, while the text holds the name. With Names {"a",
// "b"}, the value 1 is written as b, and reading B stages 1 because the match ignores case.
void TFiler::DefineEnum(const std::string& Name, std::function<Integer()> Get, std::function<void(Integer)> Set,
                        std::vector<std::string> Names, Integer Default) {
  const bool has = Get() != Default;
  // Both callbacks outlive this parameter and may be copied, so they share one immutable list
  // instead of each holding its own.
  auto names = std::make_shared<const std::vector<std::string>>(std::move(Names));
  DefineProperty(
      Name,
      [Get, Set, names](TReader* R) {
        const std::string v = R->ReadIdent();
        for (size_t i = 0; i < names->size(); ++i)
          if (SameText(v, (*names)[i])) return StageValue<Integer>(R, Get, Set, static_cast<Integer>(i));
        std::string known;
        for (const std::string& n : *names) known += (known.empty() ? "" : ", ") + n;
        // Throws, with the position of the identifier just taken by ReadIdent.
        R->InvalidValue("\"" + v + "\" is not one of " + known);
      },
      [Get, names](TWriter* W) {
        const Integer i = Get();
        // An index outside the list has no name that could be read back, so writing stops here.
        if (i < 0 || size_t(i) >= names->size()) throw EWriteError("Invalid enumeration value " + std::to_string(i));
        W->WriteIdent((*names)[size_t(i)]);
      },
      has);
}

// ---- TWriter ------------------------------------------------------------------

TWriter::TWriter(TStream* Stream) : FStream(Stream) {}

TWriter::~TWriter() {
  // An object still open means writing was abandoned by an exception: its text
  // is incomplete and must not reach the stream.
  if (FObjectDepth != 0) return;
  // At depth zero the buffer still holds text only if the flush in WriteObjectEnd failed; this is
  // one more attempt.
  try {
    FlushBuffer();
  } catch (...) {
    // A destructor cannot report; callers that care call FlushBuffer themselves.
  }
}

void TWriter::FlushBuffer() {
  if (FBuffer.empty()) return;
  // The buffer is cleared only after the write returns, so text whose write threw is still there
  // for a later flush.
  FStream->WriteString(FBuffer);
  FBuffer.clear();
  FLineStart = 0;
}

void TWriter::Indent() { FBuffer.append(static_cast<size_t>(2 * FObjectDepth), ' '); }

// Writes a header such as "Name <Class> {", or "<Class> {" for a nameless object. Both names are
// checked before the buffer is touched, so a refused name adds no text.
void TWriter::WriteObjectBegin(const std::string& Name, const std::string& ClassName) {
  // A property written with WritePropName and a value call stays open until the next structural
  // call; this closes it, provided it got its value.
  if (FPropOpen) {
    if (FValues == 0) throw EWriteError("Property \"" + FPropName + "\" has no value");
    FPropOpen = false;
  }
  if (!Name.empty() && !IsFormIdent(Name)) throw EWriteError("Invalid object name \"" + Name + "\"");
  if (!IsFormIdent(ClassName)) throw EWriteError("Invalid class name \"" + ClassName + "\"");
  // Token measures its column from FLineStart, so whatever starts a new line must move it.
  FLineStart = FBuffer.size();
  Indent();
  if (!Name.empty()) FBuffer += Name + " ";
  FBuffer += "<" + ClassName + "> {\n";
  ++FObjectDepth;
}

void TWriter::WriteObjectEnd() {
  if (FPropOpen) {
    if (FValues == 0) throw EWriteError("Property \"" + FPropName + "\" has no value");
    if (FListDepth > 0) throw EWriteError("Unterminated list in property \"" + FPropName + "\"");
    FPropOpen = false;
  }
  if (FObjectDepth == 0) throw EWriteError("Object end without an object");
  // Lowered before Indent so that the closing brace lines up with the object's header.
  --FObjectDepth;
  FLineStart = FBuffer.size();
  Indent();
  FBuffer += "}\n";
  // Only here does the writer flush by itself, so an object abandoned half way stays in the
  // buffer, unless the caller flushed earlier.
  if (FObjectDepth == 0) FlushBuffer();
}

void TWriter::WritePropName(const std::string& Name) {
  if (FObjectDepth == 0) throw EWriteError("Property \"" + Name + "\" written outside an object");
  if (FPropOpen) {
    if (FValues == 0) throw EWriteError("Property \"" + FPropName + "\" has no value");
    if (FListDepth > 0) throw EWriteError("Unterminated list in property \"" + FPropName + "\"");
  }
  // Dotted names must pass, since DefinePersistent builds names such as "Font.Size" out of a
  // prefix and a property name.
  if (!IsFormPath(Name)) throw EWriteError("Invalid property name \"" + Name + "\"");
  FLineStart = FBuffer.size();
  Indent();
  FBuffer += Name + " = ";
  FPropName = Name;
  FPropOpen = true;
  FValues = 0;
  FListDepth = 0;
}

// Common path of the value writers. Outside a list it accepts a single value per property and adds
// no space, because WritePropName already ended with one; inside a list it separates or wraps
// elements.
void TWriter::Token(const std::string& Text) {
  if (!FPropOpen) throw EWriteError("Value written outside a property");
  if (FListDepth == 0 && FValues > 0) throw EWriteError("Property \"" + FPropName + "\" has more than one value");
  if (FListDepth > 0) {
    const size_t col = FBuffer.size() - FLineStart;
    // The 1 counts the separating space. At column 95 a 4-character token ends at exactly 100 and
    // stays, while a 5-character one moves to a new line. The first element stays beside its
    // bracket whatever its length.
    if (!FFreshList && col + 1 + Text.size() > kLineWidth) {
      FBuffer += '\n';
      FLineStart = FBuffer.size();
      FBuffer.append(static_cast<size_t>(2 * (FObjectDepth + FListDepth)), ' ');
    } else {
      FBuffer += ' ';
    }
  }
  FBuffer += Text;
  FFreshList = false;
  // Text may itself contain line breaks, so the line start becomes the character after the last
  // one. For "ab" newline "cd", nl is 2 and the tail is 5 - 2 - 1 = 2 characters, which puts the
  // line start 2 before the buffer's end.
  if (size_t nl = Text.rfind('\n'); nl != std::string::npos) FLineStart = FBuffer.size() - (Text.size() - nl - 1);
}

void TWriter::WriteListBegin() {
  // Written before the depth goes up, so a nested list is spaced and wrapped as an element of the
  // list around it.
  Token("[");
  ++FListDepth;
  FFreshList = true;
}

void TWriter::WriteListEnd() {
  if (!FPropOpen || FListDepth == 0) throw EWriteError("List end without a list");
  // A nested empty list would otherwise leave the flag set, and the next element of the outer list
  // could not wrap.
  FFreshList = false;
  --FListDepth;
  FBuffer += " ]";
  // Only the outermost bracket completes the property's value; a nested list is just an element.
  if (FListDepth == 0) {
    ++FValues;
    FBuffer += '\n';
  }
}

// Ends a value written directly under a property: it is counted, and the line is closed. Inside a
// list it does nothing, because WriteListEnd does this for the list as a whole.
#define RILO_COMPLETE_VALUE()    \
  if (FListDepth == 0) {         \
    ++FValues;                   \
    FBuffer += '\n';             \
  }

void TWriter::WriteString(const std::string& Value) {
  Token(FormQuoteString(Value));
  RILO_COMPLETE_VALUE()
}

void TWriter::WriteInteger(int64_t Value) {
  Token(std::to_string(Value));
  RILO_COMPLETE_VALUE()
}

void TWriter::WriteBoolean(bool Value) {
  Token(Value ? "true" : "false");
  RILO_COMPLETE_VALUE()
}

void TWriter::WriteFloat(double Value) {
  Token(FormFloatText(Value));
  RILO_COMPLETE_VALUE()
}

void TWriter::WriteIdent(const std::string& Ident) {
  // Both words are the spellings WriteBoolean uses, so they are refused as identifiers.
  if (!IsFormPath(Ident) || Ident == "true" || Ident == "false")
    throw EWriteError("Invalid identifier \"" + Ident + "\"");
  Token(Ident);
  RILO_COMPLETE_VALUE()
}

// The set goes out as one token and is not wrapped inside. Elements a and b give "( a b )", and an
// empty set gives "( )".
void TWriter::WriteSet(const std::vector<std::string>& Elements) {
  std::string text = "(";
  for (const auto& e : Elements) {
    if (!IsFormIdent(e)) throw EWriteError("Invalid set element \"" + e + "\"");
    text += " " + e;
  }
  text += " )";
  Token(text);
  RILO_COMPLETE_VALUE()
}

void TWriter::WriteBinary(const void* Data, size_t Size) {
  // The indentation handed over is one level deeper than the property: 4 spaces for a property
  // directly in the outermost object.
  Token(FormHexBinary(Data, Size, std::string(static_cast<size_t>(2 * (FObjectDepth + FListDepth + 1)), ' ')));
  RILO_COMPLETE_VALUE()
}

#undef RILO_COMPLETE_VALUE

// Writes nothing for a property without data. WriteData has to write exactly one complete value,
// which may be a list.
void TWriter::DefineProperty(const std::string& Name, std::function<void(TReader*)>,
                             std::function<void(TWriter*)> WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  WritePropName(FPrefix + Name);
  WriteData(this);
  // Tested before the value count, since an unclosed list also leaves FValues at 0 and would be
  // reported as a missing value.
  if (FListDepth > 0) throw EWriteError("Unterminated list in property \"" + FPropName + "\"");
  if (FValues == 0) throw EWriteError("Property \"" + FPropName + "\" has no value");
  FPropOpen = false;
}

void TWriter::DefineBinaryProperty(const std::string& Name, std::function<void(TStream*)>,
                                   std::function<void(TStream*)> WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  TMemoryStream data;
  // Collected before the name is written, so a callback that throws leaves no half-written
  // property in the buffer.
  WriteData(&data);
  WritePropName(FPrefix + Name);
  WriteBinary(data.Memory(), static_cast<size_t>(data.getSize()));
  FPropOpen = false;
}

// Prefix replaces the current prefix instead of extending it; a caller that nests passes the full
// path.
void TWriter::WriteDefinedProperties(const std::string& Prefix, TPersistent* Instance) {
  PrefixScope scope(FPrefix, Prefix);
  Instance->DefineProperties(this);
}

// Nested objects are flattened into dotted names: Size of a Font inside a Title becomes
// "Title.Font.Size". A null Instance writes nothing.
void TWriter::DefinePersistent(const std::string& Name, TPersistent* Instance) {
  if (Instance) WriteDefinedProperties(FPrefix + Name + ".", Instance);
}

void TWriter::WriteComponent(TComponent* Component) {
  Component->SetWriting(true);
  try {
    WriteObjectBegin(Component->getName(), Component->ClassName());
    // The empty prefix makes property names start afresh for this component.
    WriteDefinedProperties("", Component);
    // Children follow the properties inside the same braces, and each one recurses through this
    // method.
    Component->GetChildren([this](TComponent* Child) { WriteComponent(Child); });
    WriteObjectEnd();
  } catch (...) {
    // Only the state flag is restored. The object stays open in the writer, which is how the
    // destructor knows to discard the text.
    Component->SetWriting(false);
    throw;
  }
  Component->SetWriting(false);
}

// ---- TReader ------------------------------------------------------------------

TReader::TReader(TStream* Stream) : FDocument(ParseFormDocument(Stream->ReadAll())) {}

// The objects and properties the reader later hands out are pointers into FDocument, which
// therefore has to stay unchanged while reading goes on.
TReader::TReader(const std::string& Text) : FDocument(ParseFormDocument(Text)) {}

TReader::~TReader() = default;

// Changes run in the order they were staged. Each returns the action that takes it back, or an
// empty one if that is impossible.
void TReader::Stage(std::function<TRevert()> Change) { FStaged.push_back(std::move(Change)); }

// Runs the staged changes as a unit: if one throws, those already made are taken back and the
// error goes on to the caller. The change that threw has returned no revert, so it must leave its
// target as it was.
void TReader::ApplyStaged() {
  std::vector<std::function<TRevert()>> changes;
  // Empties FStaged whatever happens next, and keeps the loop's vector unaffected if a change
  // stages something itself.
  changes.swap(FStaged);
  std::vector<TRevert> made;
  // With the room reserved, storing a revert cannot fail for lack of memory after its change has
  // been made.
  made.reserve(changes.size());
  try {
    for (auto& change : changes) made.push_back(change());
  } catch (...) {
    // Newest first, so repeated changes unwind properly: after 1 to 2 to 3, the reverts set 2 and
    // then 1.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      if (!*it) continue;
      try {
        (*it)();
      } catch (...) {
        // Taking back is best effort; the error that stopped the read is the one to report.
      }
    }
    throw;
  }
}

void TReader::InvalidValue(const std::string& What) const {
  // Uses the position of the value taken last, so a property's own checks can report where the bad
  // value stands.
  if (FLastLine > 0) Fail("Invalid property value: " + What, FLastLine, FLastColumn);
  throw EReadError("Invalid property value: " + What);
}

void TReader::Fail(const std::string& What, Integer Line, Integer Column) const {
  throw EReadError(What + " at line " + std::to_string(Line) + ", column " + std::to_string(Column));
}

TFormObject* TReader::Current() const { return FObjects.empty() ? nullptr : FObjects.back().Object; }

// Counts the document's top-level objects while none is open, and otherwise the children of the
// innermost open object.
bool TReader::EndOfObjects() const {
  if (FObjects.empty()) return FNextRoot >= FDocument.Objects.size();
  const ObjectFrame& f = FObjects.back();
  return f.NextChild >= f.Object->Children.size();
}

void TReader::ReadObjectBegin(std::string& Name, std::string& ClassName) {
  if (FProperty) throw EReadError("Object read inside property \"" + FProperty->Name + "\"");
  TFormObject* obj;
  if (FObjects.empty()) {
    if (FNextRoot >= FDocument.Objects.size()) throw EReadError("Form text holds no further object");
    obj = &FDocument.Objects[FNextRoot++];
  } else {
    ObjectFrame& f = FObjects.back();
    if (f.NextChild >= f.Object->Children.size())
      Fail("Object has no further child object", f.Object->Line, f.Object->Column);
    obj = &f.Object->Children[f.NextChild++];
  }
  auto byName = std::make_shared<std::unordered_map<std::string, size_t>>();
  byName->reserve(obj->Properties.size());
  // Keys are upper-cased to match FindProperty. emplace keeps the first of two properties with the
  // same name, so a duplicate stays unused and ReadObjectEnd reports it as unknown.
  for (size_t i = 0; i < obj->Properties.size(); ++i) byName->emplace(UpperCase(obj->Properties[i].Name), i);
  FObjects.push_back(ObjectFrame{obj, 0, std::move(byName)});
  Name = obj->Name;
  ClassName = obj->ClassName;
}

// Closes the innermost object. With CheckProperties, a property that nobody opened is an error,
// which catches misspelled names.
void TReader::ReadObjectEnd(bool CheckProperties) {
  if (FObjects.empty()) throw EReadError("Object end without an object");
  if (FProperty) throw EReadError("Object ended inside property \"" + FProperty->Name + "\"");
  TFormObject* obj = FObjects.back().Object;
  FObjects.pop_back();
  if (CheckProperties)
    for (const auto& p : obj->Properties)
      if (!p.Used) {
        // Drops the pending changes, so an unknown property prevents the whole set from being
        // applied.
        FStaged.clear();
        Fail("Unknown property \"" + p.Name + "\"", p.Line, p.Column);
      }
  // Changes from nested objects wait for the outermost end, when the entire tree has been read
  // without error.
  if (FObjects.empty()) ApplyStaged();
}

void TReader::ReadDefinedProperties(const std::string& Prefix, TPersistent* Instance) {
  if (!Current()) throw EReadError("Properties read outside an object");
  PrefixScope scope(FPrefix, Prefix);
  Instance->DefineProperties(this);
}

void TReader::DefinePersistent(const std::string& Name, TPersistent* Instance) {
  if (Instance) ReadDefinedProperties(FPrefix + Name + ".", Instance);
}

TFormProperty* TReader::FindProperty(const std::string& Name) const {
  if (FObjects.empty()) return nullptr;
  const ObjectFrame& f = FObjects.back();
  const auto it = f.ByName->find(UpperCase(Name));
  return it == f.ByName->end() ? nullptr : &f.Object->Properties[it->second];
}

Integer TReader::PropertyCount() const {
  TFormObject* obj = Current();
  return obj ? static_cast<Integer>(obj->Properties.size()) : 0;
}

const std::string& TReader::PropertyName(Integer Index) const {
  TFormObject* obj = Current();
  if (!obj || Index < 0 || Index >= PropertyCount()) RaiseRangeError();
  return obj->Properties[static_cast<size_t>(Index)].Name;
}

void TReader::BeginProperty(Integer Index) {
  TFormObject* obj = Current();
  if (!obj || Index < 0 || Index >= PropertyCount()) RaiseRangeError();
  if (FProperty) throw EReadError("Property \"" + FProperty->Name + "\" is still open");
  FProperty = &obj->Properties[static_cast<size_t>(Index)];
  FProperty->Used = true;
  const TFormValue& v = FProperty->Value;
  // The property's value is treated as a list of one item, so Take and Peek work alike at the top
  // level and inside lists.
  FValues.assign(1, ValueFrame{&v, 1, 0, v.Line, v.Column});
}

void TReader::BeginProperty(const std::string& Name) {
  TFormProperty* p = FindProperty(Name);
  TFormObject* obj = Current();
  if (!p) {
    if (obj) Fail("Missing property \"" + Name + "\"", obj->Line, obj->Column);
    throw EReadError("Missing property \"" + Name + "\"");
  }
  BeginProperty(static_cast<Integer>(p - obj->Properties.data()));
}

// The value must have been consumed completely: only the base frame left, and its one item taken.
// A list still open fails this even if all its elements were read.
void TReader::EndProperty() {
  if (!FProperty) throw EReadError("No property is open");
  const TFormProperty* p = FProperty;
  if (FValues.size() != 1 || FValues[0].Index != 1) {
    const ValueFrame& top = FValues.back();
    // Copied out because top refers into FValues, which is cleared before the error is raised. The
    // position is that of the next unread value, or the end of the list if none is left.
    Integer line = top.EndLine, col = top.EndColumn;
    if (const TFormValue* v = Peek()) {
      line = v->Line;
      col = v->Column;
    }
    FProperty = nullptr;
    FValues.clear();
    Fail("Invalid property value: \"" + p->Name + "\" holds data that was not read", line, col);
  }
  FProperty = nullptr;
  FValues.clear();
}

void TReader::DefineProperty(const std::string& Name, std::function<void(TReader*)> ReadData,
                             std::function<void(TWriter*)>, bool) {
  TFormProperty* p = FindProperty(FPrefix + Name);
  // A property absent from the text is skipped, and the instance keeps its value. If two
  // definitions share a name, the first one consumes the property and the second is ignored.
  if (!p || p->Used || !ReadData) return;
  BeginProperty(static_cast<Integer>(p - Current()->Properties.data()));
  try {
    ReadData(this);
  } catch (...) {
    // Closes the property without EndProperty's check, which could replace the original error with
    // one about unread data.
    FProperty = nullptr;
    FValues.clear();
    throw;
  }
  EndProperty();
}

void TReader::DefineBinaryProperty(const std::string& Name, std::function<void(TStream*)> ReadData,
                                   std::function<void(TStream*)>, bool) {
  TFormProperty* p = FindProperty(FPrefix + Name);
  if (!p || p->Used || !ReadData) return;
  BeginProperty(static_cast<Integer>(p - Current()->Properties.data()));
  try {
    // Copied into shared storage because the staged change runs later and std::function needs a
    // copyable callable.
    auto bytes = std::make_shared<const std::vector<Byte>>(ReadBinary());
    EndProperty();
    // Bytes cannot be checked here without knowing what they hold: the data
    // is handed over when the staged changes are made, and cannot be taken
    // back. A reader that can check its data defines a plain property instead.
    Stage([bytes, ReadData]() -> TRevert {
      TMemoryStream data;
      if (!bytes->empty()) data.WriteBuffer(bytes->data(), static_cast<Integer>(bytes->size()));
      // Writing left the position at the end; ReadData expects to start at the first byte.
      data.setPosition(0);
      ReadData(&data);
      return {};
    });
  } catch (...) {
    FProperty = nullptr;
    FValues.clear();
    throw;
  }
}

// Null means either that no property is open or that the current list is used up. EndOfList and
// NextValue do not tell the two apart.
const TFormValue* TReader::Peek() const {
  if (FValues.empty()) return nullptr;
  const ValueFrame& f = FValues.back();
  return f.Index < f.Count ? &f.Items[f.Index] : nullptr;
}

TValueType TReader::NextValue() const {
  const TFormValue* v = Peek();
  return v ? v->Type : vaNull;
}

// Checks the next value's type and steps past it. vaTrue stands for either boolean, vaFloat also
// accepts an integer, and vaNull accepts anything. The reference points into the parsed document,
// so it remains valid after the property closes.
const TFormValue& TReader::Take(TValueType Expected, const char* What) {
  if (FValues.empty()) throw EReadError(std::string("No property value to read (expected ") + What + ")");
  ValueFrame& f = FValues.back();
  const TFormValue* v = Peek();
  if (!v) Fail(std::string("Invalid property value: expected ") + What + ", found end of list", f.EndLine, f.EndColumn);
  bool ok = v->Type == Expected || (Expected == vaTrue && v->Type == vaFalse) ||
            (Expected == vaFloat && v->Type == vaInteger) || Expected == vaNull;
  if (!ok)
    Fail(std::string("Invalid property value: expected ") + What + ", found " + FormValueTypeName(v->Type), v->Line,
         v->Column);
  // Advanced only once the type has matched, so after a mismatch the value is still the next one.
  ++f.Index;
  FLastLine = v->Line;
  FLastColumn = v->Column;
  return *v;
}

void TReader::ReadListBegin() {
  // Take has already moved the enclosing frame past the list, so ReadListEnd only needs to pop.
  const TFormValue& v = Take(vaList, "list");
  FValues.push_back(ValueFrame{v.Items.data(), v.Items.size(), 0, v.EndLine, v.EndColumn});
}

bool TReader::EndOfList() const { return Peek() == nullptr; }

void TReader::ReadListEnd() {
  // The bottom frame belongs to the property itself and must not be popped here.
  if (FValues.size() <= 1) {
    if (FProperty) Fail("Invalid property value: no list to end", FProperty->Line, FProperty->Column);
    throw EReadError("Invalid property value: no list to end");
  }
  if (const TFormValue* v = Peek())
    Fail("Invalid property value: expected end of list, found " + FormValueTypeName(v->Type), v->Line, v->Column);
  FValues.pop_back();
}

std::string TReader::ReadString() { return Take(vaString, "string").Text; }

Integer TReader::ReadInteger() {
  const TFormValue& v = Take(vaInteger, "integer");
  // The parsed value has 64 bits; one that does not fit is rejected with its position instead of
  // being cut off. ReadInt64 takes the full range.
  if (v.Int < MinInt || v.Int > MaxInt) Fail("Invalid property value: integer out of range", v.Line, v.Column);
  return static_cast<Integer>(v.Int);
}

int64_t TReader::ReadInt64() { return Take(vaInteger, "integer").Int; }

bool TReader::ReadBoolean() { return Take(vaTrue, "boolean").Type == vaTrue; }

double TReader::ReadFloat() {
  const TFormValue& v = Take(vaFloat, "floating point number");
  return v.Type == vaInteger ? static_cast<double>(v.Int) : v.Float;
}

std::string TReader::ReadIdent() {
  const TFormValue* v = Peek();
  // The parser types these two words as booleans, so they are converted back for callers that
  // expect a name.
  if (v && v->Type == vaTrue) return Take(vaTrue, "identifier"), std::string("true");
  if (v && v->Type == vaFalse) return Take(vaTrue, "identifier"), std::string("false");
  return Take(vaIdent, "identifier").Text;
}

std::vector<std::string> TReader::ReadSet() {
  const TFormValue& v = Take(vaSet, "set");
  std::vector<std::string> r;
  r.reserve(v.Items.size());
  for (const auto& e : v.Items) r.push_back(e.Text);
  return r;
}

std::vector<Byte> TReader::ReadBinary() {
  const TFormValue& v = Take(vaBinary, "binary data");
  return std::vector<Byte>(v.Text.begin(), v.Text.end());
}

// Steps over one value of whatever type; a list counts as one, including its contents.
void TReader::SkipValue() { Take(vaNull, "value"); }

// Reads one object and, recursively, its children into Instance. Loaded collects the components
// whose state flags were set, parents before children, and Created those made here, so that
// ReadComponent can finish or undo the work.
void TReader::ReadComponentTree(TComponent* Instance, std::vector<TComponent*>& Loaded,
                                std::vector<TComponent*>& Created) {
  std::string name, cls;
  ReadObjectBegin(name, cls);
  const TFormObject* obj = Current();
  if (cls != Instance->ClassName())
    Fail("Class mismatch: expected " + Instance->ClassName() + ", found " + cls, obj->Line, obj->Column);
  Instance->SetLoading(true);
  Instance->SetReading(true);
  Loaded.push_back(Instance);
  if (!name.empty() && name != Instance->getName()) {
    // Checked now, changed with the rest.
    const TComponent* owner = Instance->Owner();
    const TComponent* other = owner ? owner->FindComponent(name) : nullptr;
    // The lookup ignores case, so Instance may find itself when only the case of its name changes;
    // that is allowed.
    if (other && other != Instance) Fail("A component named " + name + " already exists", obj->Line, obj->Column);
    Stage([Instance, name]() -> TRevert {
      const std::string old = Instance->getName();
      Instance->setName(name);
      return [Instance, old] { Instance->setName(old); };
    });
  }
  ReadDefinedProperties("", Instance);
  while (!EndOfObjects()) {
    // Only looked at, not consumed: the recursive call's ReadObjectBegin advances NextChild.
    // Without that call the loop would not end.
    const TFormObject& child = Current()->Children[FObjects.back().NextChild];
    // A child that already exists under this owner is updated in place; only a missing one is
    // created.
    TComponent* c = Instance->FindComponent(child.Name);
    if (!c) {
      TComponentFactory make = FindComponentClass(child.ClassName);
      if (!make) Fail("Class " + child.ClassName + " not found", child.Line, child.Column);
      c = make(Instance);
      if (!c) Fail("Class " + child.ClassName + " could not be created", child.Line, child.Column);
      // A new component is nobody's yet: it gets its name at once, so that
      // later children find it, and is freed if the read fails.
      Created.push_back(c);
      try {
        c->setName(child.Name);
      } catch (const EComponentError& e) {
        // Turns the naming error into a read error that carries the child's position.
        Fail(e.Message(), child.Line, child.Column);
      }
    }
    ReadComponentTree(c, Loaded, Created);
  }
  ReadObjectEnd(true);
}

void TReader::ReadComponent(TComponent* Instance) {
  std::vector<TComponent*> loaded, created;
  // The reader may already stand inside an object, so the starting level is remembered for the
  // error path.
  const size_t depth = FObjects.size();
  try {
    ReadComponentTree(Instance, loaded, created);
  } catch (...) {
    // Also reached when applying the changes failed. The reverts have run by then, while the
    // created components were still alive.
    FStaged.clear();
    // Must come before the deletions, because loaded also lists components from created.
    for (TComponent* c : loaded) {
      c->SetReading(false);
      c->SetLoading(false);
    }
    // A parent is created before its children, so going backwards frees the children first. The
    // other way round, a parent would destroy its owned children and they would be deleted twice.
    for (auto it = created.rbegin(); it != created.rend(); ++it) delete *it;
    // Leave the reader at the level it started from.
    FProperty = nullptr;
    FValues.clear();
    FObjects.erase(FObjects.begin() + static_cast<std::ptrdiff_t>(depth), FObjects.end());
    throw;
  }
  // All reading flags are cleared before the first Loaded call, so an override that looks at other
  // components of the tree finds none of them still marked as reading by this call.
  for (TComponent* c : loaded) c->SetReading(false);
  for (TComponent* c : loaded) c->Loaded();
}

// ---- Conveniences ---------------------------------------------------------------

std::string ComponentToFormText(TComponent* Component) {
  // Declared before the writer so that it is destroyed after it, since the writer's destructor may
  // still flush into it.
  TStringStream out;
  TWriter w(&out);
  w.WriteComponent(Component);
  w.FlushBuffer();
  return out.DataString();
}

void FormTextToComponent(const std::string& Text, TComponent* Component) {
  // The parsed document belongs to this local reader; if reading fails, changes still staged
  // vanish with it.
  TReader r(Text);
  if (r.EndOfObjects()) throw EReadError("Form text holds no object at line 1, column 1");
  // Refused before the first object is read, which would change Component.
  if (r.Document().Objects.size() > 1) {
    const TFormObject& extra = r.Document().Objects[1];
    throw EReadError("Unexpected second object at line " + std::to_string(extra.Line) + ", column " +
                     std::to_string(extra.Column));
  }
  r.ReadComponent(Component);
}

std::string PersistentToFormText(TPersistent* Instance, const std::string& ClassName) {
  TStringStream out;
  TWriter w(&out);
  // Instance need not be a component, so the object is nameless and the caller supplies the class
  // name.
  w.WriteObjectBegin("", ClassName);
  w.WriteDefinedProperties("", Instance);
  w.WriteObjectEnd();
  w.FlushBuffer();
  return out.DataString();
}

void FormTextToPersistent(const std::string& Text, TPersistent* Instance) {
  TReader r(Text);
  if (r.EndOfObjects()) throw EReadError("Form text holds no object at line 1, column 1");
  if (r.Document().Objects.size() > 1) {
    const TFormObject& extra = r.Document().Objects[1];
    throw EReadError("Unexpected second object at line " + std::to_string(extra.Line) + ", column " +
                     std::to_string(extra.Column));
  }
  // Filled by ReadObjectBegin but not compared with Instance, unlike the class check in
  // ReadComponentTree.
  std::string name, cls;
  r.ReadObjectBegin(name, cls);
  r.ReadDefinedProperties("", Instance);
  // Rejects unknown properties and then applies the staged changes; until this call Instance's
  // simple properties keep their old values.
  r.ReadObjectEnd(true);
}
