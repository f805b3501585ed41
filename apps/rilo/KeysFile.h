// The keys file of rilo render: keywords and start-stop pairs to highlight,
// one per line.
//
// | line                              | meaning                                       |
// |-----------------------------------|-----------------------------------------------|
// | (empty, or starting with #)       | nothing                                       |
// | keyword WORD ATTRIBUTE...         | a keyword of the memo's keyword table         |
// | pair START STOP ATTRIBUTE...      | a start-stop pair (a region from START to STOP) |
//
// A word is a run of characters other than blanks, or a "quoted" text in
// which \" stands for a quote and \\ for a backslash. Attributes:
//
// | attribute            | effect                                              |
// |----------------------|-----------------------------------------------------|
// | bold, italic, underline, strikeout | font style                            |
// | fg=COLOR, bg=COLOR   | text and background colour: #RRGGBB or a colour name (clRed) |
// | case                 | match case                                          |
// | whole                | whole words only                                    |
// | paragraph            | a pair ends at the end of its paragraph            |
// | context=N            | context number, 1 by default: 1..32767 for a keyword (0 would never match), 0..32767 for a pair (0 lets keywords match inside its regions) |
//
// A mistake raises std::runtime_error "FILE:LINE: what is wrong".
#pragma once

#include <string>

class TRiloMemo;

void LoadKeysFile(const std::string& Path, TRiloMemo& Memo);
// The same from text already read; Name is used in messages.
void ApplyKeysText(const std::string& Text, const std::string& Name, TRiloMemo& Memo);
