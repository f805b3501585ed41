// The HTML highlighter's element table and the local key numbers of its
// records.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Types.h"

struct HtmlElementRecord {
  const char* Name;        // upper case
  Boolean TakesAttributes;
  Boolean MayClose;        // a closing tag of the element is known
};

constexpr Integer kHtmlElementCount = 106;
// The element table in its fixed order; the index is the element's local key
// number. SCRIPT stays at index 0: the recogniser takes key 0 as the script element.
extern const HtmlElementRecord HtmlElements[kHtmlElementCount];

// Local key numbers (stored as 0x8000 or (KeyCount + number) in the key stack).
// 0 .. 105 are the elements; 0 also marks brackets, attribute names and values.
constexpr Integer kHtmlKeyScript = 0;
constexpr Integer kHtmlKeyComment = 106;
constexpr Integer kHtmlKeyUnknown = 107;
constexpr Integer kHtmlKeyServer = 108;     // a "<%" block
constexpr Integer kHtmlKeyReference = 109;  // a character reference
constexpr Integer kHtmlKeyProcessing = 110; // a "<?" block
constexpr Integer kHtmlKeysReserved = 111;  // the highlighter's own pair table comes after these

// Index of the element named Name (Length characters, upper case), -1 when
// there is none; with Closing only elements that may be closed count.
Integer FindHtmlElement(PCChar Name, Integer Length, Boolean Closing);

RILO_END_EXPORTS
