# Shows doxygen the comments of our headers as documentation, without
# changing how the headers are written: the comment that opens a file
# describes the file, a comment line above a declaration describes that
# declaration, and a comment after a member's semicolon describes the member.
# Only the opening comment grows by one line (its "@file" line).
BEGIN { head = 1 }
head && /^\/\// {
  sub(/^\/\/ ?/, "")
  if (!opened) { print "/** @file " ; opened = 1; pending = $0; next }
  print " * " pending
  pending = $0
  next
}
head {
  head = 0
  if (opened) print " * " pending " */"
}
/^[ \t]*\/\/[^\/!]/ || /^[ \t]*\/\/$/ { sub(/\/\//, "///"); print; next }
/;[ \t]+\/\/ / { sub(/;[ \t]+\/\/ /, "; ///< "); print; next }
{ print }
END { if (head && opened) print " * " pending " */" }
