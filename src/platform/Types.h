// Pascal-style type aliases and the small value types shared by every layer.
#pragma once
#include "platform/Export.h"
// Fixes the width of the integer names, so that arithmetic and wrapping are the same wherever they
// are used, and supplies plain values that are copied freely and own nothing. Points, rectangles
// and sizes start out as zero. Sets of enumeration values are kept as a bit mask and combined with
// operators that return a new set, while Include and Exclude change the set in place.
RILO_BEGIN_EXPORTS

#include <cstdint>
#include <functional>
#include <string>

using Integer = int32_t;
using Cardinal = uint32_t;
using Smallint = int16_t;
using Shortint = int8_t;
using Word = uint16_t;
using Byte = uint8_t;
using Boolean = bool;
using Char = char;           // one byte of code page 1252; compare as unsigned char
using PChar = char*;
using PCChar = const char*;
using Single = float;
using AnsiString = std::string;
using Pointer = void*;
using TColor = int32_t;
using TCursor = int16_t;
using LongInt = int32_t;
using LongWord = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

// MinInt is built by subtraction because 2147483648 does not fit an int literal.
constexpr Integer MaxInt = 2147483647;
constexpr Integer MinInt = -2147483647 - 1;

struct TPoint {
  Integer X = 0;
  Integer Y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(Integer x, Integer y) : X(x), Y(y) {}
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(Integer l, Integer t, Integer r, Integer b) : Left(l), Top(t), Right(r), Bottom(b) {}
  // Right and Bottom lie just past the area: Left 10 and Right 30 give a width of 20. An inverted
  // rectangle has a negative width or height, and IsEmpty reports it as empty.
  constexpr Integer Width() const { return Right - Left; }
  constexpr Integer Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const TRect&) const = default;
};

struct TSize {
  Integer cx = 0;
  Integer cy = 0;
};

inline constexpr TPoint Point(Integer x, Integer y) { return TPoint(x, y); }
inline constexpr TRect Rect(Integer l, Integer t, Integer r, Integer b) { return TRect(l, t, r, b); }

class TObject;
// Event shapes: the first argument is always the sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A Pascal set of a small enumeration: bit n stands for enumeration value n.
template <typename E, typename Bits = uint32_t>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) bits_ |= bit(e);
  }
  static constexpr TSet FromBits(Bits b) {
    TSet s;
    s.bits_ = b;
    return s;
  }
  constexpr Bits Bits_() const { return bits_; }
  constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
  constexpr TSet& Include(E e) { bits_ |= bit(e); return *this; }
  constexpr TSet& Exclude(E e) { bits_ &= static_cast<Bits>(~bit(e)); return *this; }
  constexpr bool Empty() const { return bits_ == 0; }
  // These are union, difference and intersection: bold and underline are 1 | 4 = 5, and taking
  // bold away leaves 4.
  constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
  constexpr TSet operator-(TSet o) const { return FromBits(bits_ & static_cast<Bits>(~o.bits_)); }
  constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
  constexpr bool operator==(const TSet&) const = default;

 private:
  // The value of e must be below the number of bits in Bits. With uint8_t a value of 8 or more is
  // cut to an empty mask, and with uint32_t a shift by 32 or more is undefined.
  static constexpr Bits bit(E e) { return static_cast<Bits>(Bits(1) << static_cast<unsigned>(e)); }
  Bits bits_ = 0;
};

// Font styles of the platform: bit 0 bold, 1 italic, 2 underline, 3 strike-out.
enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle, uint8_t>;

RILO_END_EXPORTS
