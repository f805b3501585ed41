// The help of "rilo edit --db", the database form of the edit command. It
// lives beside the command rather than in it so that each form of the
// command registers its own part of "rilo edit --help".
#include "Command.h"

namespace {

const bool helped = RegisterCommandHelp(
    "edit",
    "rilo edit --db ADDRESS --table T --field F: a window that browses the\n"
    "records of table T and edits field F of each in a data-aware memo, with a\n"
    "gutter, buttons for the first, previous, next and last record, Post and\n"
    "Cancel, and a status line. Moving to another record or closing the window\n"
    "posts a changed record.\n"
    "\n"
    "A SQLite database is named by its path, sqlite:PATH or a file: URI; a\n"
    "missing file is reported, not created.\n"
    "\n"
    "options:\n"
    "  --db ADDRESS          the database\n"
    "  --table T             the table\n"
    "  --field F             the field shown and edited\n"
    "  --key COLUMNS         the columns, separated by ';', that identify a\n"
    "                        record when the table has no primary key\n"
    "  --record N            start on record N, from 1 (default 1)\n"
    "  --snapshot FILE.png   show the window, save its picture and end (no\n"
    "                        display needed)\n"
    "  --help                show this text\n");

}  // namespace
