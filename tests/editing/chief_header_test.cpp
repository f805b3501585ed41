// A user of the memo includes the chief header and nothing else: the memo,
// its strings views, navigators and lists all come with it.
#include "editing/Rilomemo.h"

#include <gtest/gtest.h>

TEST(ChiefHeader, IsAllAUserOfTheMemoIncludes) {
  TRiloMemo Memo(nullptr);
  Memo.getLines()->Add("first");
  Memo.getLines()->Add("second");
  EXPECT_EQ(Memo.getLines()->GetCount(), 2);
  EXPECT_EQ(Memo.getParaStrings()->Get(1), "second");
  TRiloNavigator Nav(&Memo);
  Nav.SetPos(7);
  EXPECT_EQ(Nav.GetParNb(), 1);
  TStringList Copy;
  Copy.Assign(Memo.getLines());
  EXPECT_EQ(Copy.GetCount(), 2);
}
