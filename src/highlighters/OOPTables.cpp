// The Object Pascal highlighter's tables: reserved words and directives,
// assembler mnemonics, the twelve start-stop pairs and the separator set.
#include "highlighters/OOPHighlighter.h"
#include "platform/graphics/Colors.h"

// Bytes that count as separators. Characters missing from the set, such as the underscore, digits,
// +, *, ^, @, # and $, do not separate. The object is built at run time before main, so a static
// initialiser in another source file cannot count on finding it filled.
TSetOfChar OOPDelimiters(std::string("\t \"'(),-./:;<=>[]{}"));

namespace {

// Entries 0 to 79; 74 to 79 count only inside another region (the property
// region in practice).
const char* const kOOPWords[] = {
    "and",       "array",        "as",        "begin",        "case",      "class",          "const",
    "constructor", "default",    "destructor", "dispinterface", "div",     "do",             "downto",
    "dynamic",   "else",         "end",       "except",       "exports",   "file",           "finalization",
    "finally",   "for",          "function",  "goto",         "if",        "implementation", "in",
    "inherited", "initialization", "inline",  "interface",    "is",        "label",          "library",
    "mod",       "message",      "nil",       "not",          "object",    "of",             "or",
    "out",       "override",     "packed",    "private",      "procedure", "program",        "property",
    "protected", "public",       "published", "raise",        "record",    "register",       "repeat",
    "resourcestring", "set",     "shl",       "shr",          "string",    "then",           "threadvar",
    "to",        "try",          "type",      "unit",         "until",     "uses",           "var",
    "virtual",   "while",        "with",      "xor",          "implements", "index",         "nodefault",
    "read",      "stored",       "write"};
// A word's number is its position here, and the assembler words follow directly after, so one word
// more or less would shift each of their numbers. The check catches a changed count but not a
// changed order: swapping two words compiles and silently exchanges their numbers.
static_assert(sizeof(kOOPWords) / sizeof(*kOOPWords) == TOOPHighlighter::kFirstAsmKeyword);

// Entries 80 to 245, recognised only inside asm blocks (scope 6); ASM itself
// counts only where it opens the block.
const char* const kAsmWords[] = {
    "ASM",    "END",    "AAA",    "AAS",    "AAD",     "AAM",    "ADC",     "ADD",    "AND",    "BOUND",  "BSF",
    "BSR",    "BT",     "BTC",    "BTR",    "BTS",     "CALL",   "CMP",     "CBW",    "CWD",    "CDQ",    "CWDE",
    "CLC",    "CLD",    "CLI",    "CMC",    "CMPSB",   "CMPSD",  "CMPSW",   "DAA",    "DAS",    "DEC",    "DIV",
    "ENTER",  "HLT",    "IDIV",   "IMUL",   "IN",      "INC",    "INSB",    "INSW",   "INSD",   "INT",    "INTO",
    "IRET",   "IRETD",  "JA",     "JAE",    "JBE",     "JC",     "JE",      "JCXZ",   "JG",     "JGE",    "JMP",
    "JO",     "JNA",    "JNO",    "JB",     "JNAE",    "JNB",    "JNC",     "JZ",     "JNE",    "JNZ",    "JNBE",
    "JS",     "JNS",    "JP",     "JPE",    "JNP",     "JPO",    "JL",      "JNGE",   "JNL",    "JLE",    "JNG",
    "JNLE",   "JECXZ",  "LAHF",   "LEA",    "LEAVE",   "LDS",    "LES",     "LFS",    "LGS",    "LODSB",  "LODSW",
    "LODSD",  "LOOP",   "LOCK",   "REP",    "REPE",    "REPZ",   "REPNE",   "REPNZ",  "SEGES",  "SEGCS",  "SEGSS",
    "SEGDS",  "SEGFS",  "SEGGS",  "LOOPE",  "LOOPZ",   "LOOPNE", "LOOPNZ",  "LOOPD",  "LOOPDE", "LOOPDZ", "LOOPDNE",
    "LOOPDNZ", "MOV",   "MOVSX",  "MOVZX",  "MOVSB",   "MOVSW",  "MOVSD",   "MUL",    "NEG",    "NOP",    "NOT",
    "OR",     "OUT",    "OUTSB",  "OUTSW",  "OUTSD",   "POP",    "POPF",    "POPA",   "POPAD",  "POPFD",  "PUSH",
    "PUSHF",  "PUSHA",  "PUSHAD", "PUSHFD", "RET",     "RETN",   "RETF",    "SUB",    "SBB",    "RCL",    "RCR",
    "ROL",    "ROR",    "SAL",    "SHL",    "SAR",     "SHR",    "SHLD",    "SHRD",   "SAHF",   "SCASB",  "SCASW",
    "SCASD",  "STC",    "STD",    "STI",    "STOSB",   "STOSW",  "STOSD",   "TEST",   "WAIT",   "XCHG",   "XLAT",
    "XOR"};
// The first assembler number is 80, so 166 entries end at 80 + 166 - 1 = 245, which is XOR.
static_assert(sizeof(kAsmWords) / sizeof(*kAsmWords) == 166);

// One start-stop pair, with its fields in the order FillTables passes them on. A pair's number is
// its row in kPairs.
struct TPairRow {
  const char* Start;
  const char* Stop;
  TWordOptions Options;
  Byte Style;
  // Context given to the text of the region. The asm row's 6 is the value that rows 6 to 10 and
  // the assembler words name as their scope, so these must change together.
  Smallint Context;
  // Context in which the pair is recognised. The same delimiters appear once with 0 and once with
  // 6, which is why strings and comments have two rows each.
  Smallint Scope;
  TColor Backgnd;
  TColor Foregnd;
  // Set for the string and // rows, whose regions may not run on into the next paragraph; brace
  // and (* comments may span several.
  Boolean ParagraphBound;
};

// Pairs 1 to 5 work outside asm blocks, 6 to 10 inside them (scope 6, the
// context of the asm region); pair 0 marks a property declaration so that its
// directives can be recognised.
const TPairRow kPairs[] = {
    {"property", ";", kWoWholeWordsOnly, 0, 0, 0, -1, -1, false},
    {"'", "'", 0, kStyleItalic, 2, 0, clSilver, clBlack, true},
    {"//", "", 0, kStyleItalic, 3, 0, -1, clBlue, true},
    {"{$", "}", 0, kStyleItalic, 4, 0, clTeal, clWhite, false},
    {"{", "}", 0, kStyleItalic, 3, 0, -1, clNavy, false},
    {"(*", "*)", 0, kStyleItalic, 3, 0, -1, clGreen, false},
    {"'", "'", 0, kStyleItalic, 8, 6, clSilver, clBlack, true},
    {"//", "", 0, kStyleItalic, 3, 6, -1, clBlue, true},
    {"{$", "}", 0, kStyleItalic, 4, 6, clTeal, clWhite, false},
    {"{", "}", 0, kStyleItalic, 3, 6, -1, clNavy, false},
    {"(*", "*)", 0, kStyleItalic, 3, 6, -1, clGreen, false},
    {"asm", "end", kWoWholeWordsOnly, kStyleUnderline, 6, 0, -1, clPurple, false},
};
// Guards the pair numbers 0 to 11 against an added or dropped row; as with the words, a changed
// order goes unnoticed.
static_assert(sizeof(kPairs) / sizeof(*kPairs) == 12);

}  // namespace

// Loads the three tables in numbering order. The numbers given with the tables hold if both lists
// are empty on entry and append what they are given.
void TOOPHighlighter::FillTables() {
  // One update bracket spans both loops, so that the 246 additions count as a single change of the
  // list.
  FKeywords->BeginUpdate();
  for (const char* w : kOOPWords) FKeywords->AddExtKeyWord(w, kWoWholeWordsOnly, kStyleBold, 1, 0, 0, 0, -1, -1);
  // These must follow the Pascal words to receive numbers from 80 on. Words found in both tables,
  // such as AND or SHL, are told apart by scope: 0 above, 6 here.
  for (const char* w : kAsmWords) FKeywords->AddExtKeyWord(w, kWoWholeWordsOnly, kStyleBold, 7, 6, 0, 0, clYellow, -1);
  FKeywords->EndUpdate();
  for (const TPairRow& r : kPairs)
    FStartStopKeys->AddExStartStopKey(r.Start, r.Stop, r.Options, r.Style, r.Context, r.Scope, 0, 0, r.Backgnd,
                                      r.Foregnd, r.ParagraphBound);
}
