// TList: a growable array of untyped pointers.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>

#include "platform/Types.h"
#include "platform/classes/Object.h"

// Invariants: 0 <= FCount <= FCapacity; FList holds FCapacity slots of which the
// first FCount are in use. Index errors raise EListError
// "List index out of bounds (N)".
class TList : public TObject {
 public:
  TList() = default;
  ~TList() override;

  Integer Add(Pointer Item);
  void Insert(Integer Index, Pointer Item);  // 0 <= Index <= Count
  void Delete(Integer Index);
  Integer Remove(Pointer Item);              // index the item had, -1 when absent
  // The same, searching from the end: the cheap way to take out what was
  // added last (the first or the last occurrence, by Direction).
  enum class TDirection { FromBeginning, FromEnd };
  Integer RemoveItem(Pointer Item, TDirection Direction);
  Pointer Extract(Pointer Item);             // Item when found and removed, else nil
  Integer IndexOf(Pointer Item) const;
  void Clear();
  void Pack();                               // removes every nil entry
  void Exchange(Integer Index1, Integer Index2);
  void Move(Integer CurIndex, Integer NewIndex);
  Pointer First() const;
  Pointer Last() const;
  void Sort(const std::function<Integer(Pointer, Pointer)>& Compare);
  TList* Expand();

  Integer Count() const { return FCount; }
  void SetCount(Integer NewCount);           // new slots are nil
  Integer Capacity() const { return FCapacity; }
  void SetCapacity(Integer NewCapacity);     // EListError "List capacity out of bounds (N)"

  Pointer Get(Integer Index) const;
  void Put(Integer Index, Pointer Item);
  Pointer Items(Integer Index) const { return Get(Index); }
  Pointer& operator[](Integer Index);
  Pointer operator[](Integer Index) const { return Get(Index); }
  Pointer* List() const { return FList; }

 protected:
  void Grow();
  [[noreturn]] static void Error(const char* Msg, Integer Data);

 private:
  Pointer* FList = nullptr;
  Integer FCount = 0;
  Integer FCapacity = 0;
};

RILO_END_EXPORTS
