// TRiloGutter: a strip beside a memo that shows, level with each display line
// of the memo, the line number or the paragraph number, or the icon of a
// bookmark set on that line. Ten bookmarks (0..9) are set and cleared from the
// memo with Ctrl+Shift+digit and jumped to with Ctrl+digit.
//
// The gutter follows the memo without the memo knowing about it: it is one
// of the memo's listeners, so the memo hands it every message before handling
// the message itself (Notification with TRiloMemo::kListenerNotification).
// Vertical scrolling of the memo moves the gutter's pixels instead of
// repainting them while the line and paragraph counts stay the same.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <array>

#include "editing/Rilomemo.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ImageList.h"

// A bookmark number, 0..9.
using TBookmarkRange = Integer;
constexpr Integer kBookmarkCount = 10;

// Invariants:
// - FBookmarks[i] is nil or a navigator of FRiloMemo (in its NavList) that
//   stood at the start of the display line bookmark i was set on; the memo
//   moves it with its text. Every slot is nil while FRiloMemo is nil.
// - The gutter is in FRiloMemo's listener list and among its free-notification
//   partners exactly while FRiloMemo is set.
// - FCachedLines[i] is the display line of bookmark i at the last paint (-1:
//   empty then); FCachedTop is the memo's TopOrigin at the last paint or
//   scroll; FCachedLineCount and FCachedParCount are its TotalLines and
//   paragraph count at the last paint or text change.
class TRiloGutter : public TGraphicControl {
 public:
  explicit TRiloGutter(TComponent* AOwner);
  ~TRiloGutter() override;

  TRiloMemo* getRiloMemo() const { return FRiloMemo; }
  // A new memo drops every bookmark; the gutter leaves the old memo's
  // listeners and joins the new one's.
  void SetRiloMemo(TRiloMemo* Value);
  void setRiloMemo(TRiloMemo* Value) { SetRiloMemo(Value); }

  // Where numbers and icons sit across the strip (default taCenter).
  TAlignment getAlignment() const { return FAlignment; }
  void setAlignment(TAlignment Value);
  // Numbers are shown (default True): display-line numbers, or with
  // ParagraphNumbers (default False) paragraph numbers on the first display
  // line of each paragraph only. Numbers count from 1.
  Boolean getLineNumbers() const { return FLineNumbers; }
  void setLineNumbers(Boolean Value);
  Boolean getParagraphNumbers() const { return FParagraphNumbers; }
  void setParagraphNumbers(Boolean Value);
  // Bookmarks are on (default True). Off, the bookmark keys do nothing and no
  // icon is drawn; the bookmarks set stay and show again when it is back on.
  Boolean getBookmarks() const { return FBookmarksOn; }
  void setBookmarks(Boolean Value);

  // Toggles bookmark Index on display line Line: removes it when it is there;
  // answers False and changes nothing when another bookmark is there (or Line
  // is no line of the memo, or there is no memo); otherwise sets it there
  // (moving it from where it was). ERangeError "List index out of bounds"
  // for an Index outside 0..9.
  Boolean BookmarkLine(Integer Line, TBookmarkRange Index);
  // The lowest bookmark on display line Line, or -1.
  Smallint GetBookmarkFromLine(Integer Line);
  // The display line of bookmark Index, or -1 when it is not set or Index is
  // outside 0..9.
  Integer getBookmarks(Integer Index);
  void ClearBookmarks();
  // Puts the memo's caret where bookmark Index was set and scrolls it into
  // view; nothing when the bookmark is not set. ERangeError for a bad Index.
  void JumpToBookmark(TBookmarkRange Index);

  // Follows a vertical scroll of the memo.
  void Scroll(TObject* Sender);
  // Reacts to a message of the memo, seen before the memo handles it.
  void MemoWndProc(TMessage& Message);

  // The ten bookmark icons, image i for bookmark i.
  TImageList* getBookmarkImages() const { return FImages; }

  void Notification(TComponent* AComponent, TOperation Operation) override;
  // RiloMemo (by name, resolved by Loaded), Alignment, LineNumbers,
  // ParagraphNumbers and Bookmarks, besides the control's own.
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;

 protected:
  void Paint() override;

 private:
  void CheckIndex(Integer Index) const;
  void FreeBookmark(Integer Index);
  void FreeAllBookmarks();
  // The x at which an icon (Width 10) or a text of Width pixels starts.
  Integer IconLeft() const;
  Integer TextLeft(Integer Width) const;

  TRiloMemo* FRiloMemo = nullptr;
  TAlignment FAlignment = taCenter;
  Boolean FLineNumbers = true;
  Boolean FParagraphNumbers = false;
  Boolean FBookmarksOn = true;
  std::array<TRiloNavigator*, kBookmarkCount> FBookmarks{};
  std::array<Integer, kBookmarkCount> FCachedLines;
  Integer FCachedTop = 0;
  Integer FCachedLineCount = 0;
  Integer FCachedParCount = 0;
  TImageList* FImages = nullptr;
  std::string FRiloMemoName;  // read from a form file, resolved by Loaded
};

// Size of one bookmark icon.
constexpr Integer kBookmarkIconSize = 10;

RILO_END_EXPORTS
