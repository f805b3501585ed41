// The database form of rilo edit (EditDbCommand.cpp), which the edit
// command runs when it is given --db, --table, --field, --key or --record.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The words after "edit"; the exit code. UsageError for a wrong command line.
int RunEditDatabase(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

// True when Args name any option of the database form.
bool NamesDatabase(const std::vector<std::string>& Args);
