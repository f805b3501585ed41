// TStrings, the abstract list of strings with attached objects, and
// TStringList, its stored implementation.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/classes/Object.h"

class TStream;
class TReader;
class TWriter;

class TStrings : public TPersistent {
 public:
  // ---- the protocol a descendant implements ----
  virtual std::string Get(Integer Index) const = 0;
  virtual Integer GetCount() const = 0;
  virtual TObject* GetObject(Integer Index) const;                  // nil
  virtual void Put(Integer Index, const std::string& S);            // Delete + Insert, object kept
  virtual void PutObject(Integer Index, TObject* AObject);          // ignored
  virtual Integer Add(const std::string& S);                        // Insert at the end
  virtual Integer AddObject(const std::string& S, TObject* AObject);
  virtual void Insert(Integer Index, const std::string& S) = 0;
  virtual void InsertObject(Integer Index, const std::string& S, TObject* AObject);
  virtual void Delete(Integer Index) = 0;
  virtual void Clear() = 0;
  virtual void Exchange(Integer Index1, Integer Index2);
  virtual void Move(Integer CurIndex, Integer NewIndex);
  virtual Integer IndexOf(const std::string& S) const;              // case-insensitive here
  virtual Integer IndexOfObject(TObject* AObject) const;
  // Every line followed by CR LF.
  virtual std::string GetTextStr() const;
  // Replaces the content by the lines of Value, split at CR, LF and CR LF; a final
  // line break does not open an empty last line.
  virtual void SetTextStr(const std::string& Value);

  // ---- conveniences built on the protocol ----
  Integer Count() const { return GetCount(); }
  std::string Strings(Integer Index) const { return Get(Index); }
  TObject* Objects(Integer Index) const { return GetObject(Index); }
  std::string Text() const { return GetTextStr(); }
  void setText(const std::string& Value) { SetTextStr(Value); }
  void AddStrings(TStrings* Strings);
  bool Equals(TStrings* Strings) const;

  // "Name=Value" lines.
  std::string Names(Integer Index) const;
  std::string Values(const std::string& Name) const;
  void setValues(const std::string& Name, const std::string& Value);
  Integer IndexOfName(const std::string& Name) const;

  // From any TStrings: BeginUpdate, Clear, AddObject of every entry, EndUpdate.
  void Assign(TPersistent* Source) override;

  // Nested brackets; SetUpdateState(true) on 0 -> 1 and (false) on 1 -> 0.
  void BeginUpdate();
  void EndUpdate();
  Integer UpdateCount() const { return FUpdateCount; }

  virtual void LoadFromStream(TStream* Stream);  // from the position to the end
  virtual void SaveToStream(TStream* Stream);
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);

  // "Strings": the list of lines, written when there are any.
  void DefineProperties(TFiler* Filer) override;

 protected:
  virtual void SetUpdateState(bool Updating);
  // Case-insensitive (code page 1252) in the base; TStringList follows CaseSensitive.
  virtual Integer CompareStrings(const std::string& S1, const std::string& S2) const;
  void ReadData(TReader* Reader);
  void WriteData(TWriter* Writer);
  [[noreturn]] static void Error(const char* Msg, Integer Data);

 private:
  Integer FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Invariants: when FSorted, FList is ordered by CompareStrings (duplicates only
// when FDuplicates == dupAccept). Every modification is bracketed by Changing()
// and Changed(), which fire OnChanging / OnChange while no update is open.
class TStringList : public TStrings {
 public:
  TStringList() = default;
  ~TStringList() override;

  std::string Get(Integer Index) const override;
  Integer GetCount() const override { return static_cast<Integer>(FList.size()); }
  TObject* GetObject(Integer Index) const override;
  void Put(Integer Index, const std::string& S) override;
  void PutObject(Integer Index, TObject* AObject) override;
  Integer Add(const std::string& S) override;
  Integer AddObject(const std::string& S, TObject* AObject) override;
  void Insert(Integer Index, const std::string& S) override;
  void InsertObject(Integer Index, const std::string& S, TObject* AObject) override;
  void Delete(Integer Index) override;
  void Clear() override;
  void Exchange(Integer Index1, Integer Index2) override;
  Integer IndexOf(const std::string& S) const override;

  // Binary search of a sorted list: true when found; Index is the match or the
  // insertion point.
  virtual bool Find(const std::string& S, Integer& Index) const;
  virtual void Sort();
  void CustomSort(const std::function<Integer(TStringList*, Integer, Integer)>& Compare);

  bool getSorted() const { return FSorted; }
  void setSorted(bool Value);
  TDuplicates getDuplicates() const { return FDuplicates; }
  void setDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool getCaseSensitive() const { return FCaseSensitive; }
  void setCaseSensitive(bool Value);
  // When true the list deletes its objects as their entries go.
  bool getOwnsObjects() const { return FOwnsObjects; }
  void setOwnsObjects(bool Value) { FOwnsObjects = Value; }
  Integer getCapacity() const { return static_cast<Integer>(FList.capacity()); }
  void setCapacity(Integer Value);

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

  // Fire OnChange / OnChanging unless an update bracket is open. Virtual so a
  // subclass can act on every change (or re-install its own handler) first.
  virtual void Changed();
  virtual void Changing();

 protected:
  void SetUpdateState(bool Updating) override;
  Integer CompareStrings(const std::string& S1, const std::string& S2) const override;
  virtual void InsertItem(Integer Index, const std::string& S, TObject* AObject);

 private:
  struct TStringItem {
    std::string FString;
    TObject* FObject = nullptr;
  };
  void CheckIndex(Integer Index) const;

  std::vector<TStringItem> FList;
  TDuplicates FDuplicates = dupIgnore;
  bool FSorted = false;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
};

RILO_END_EXPORTS
