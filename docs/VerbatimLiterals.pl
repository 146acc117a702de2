# Filter over a manual page (perl -p): quoted literals of the text, such as
# 'Points: N  Triangles: M', are set as they are written, their spaces neither stretched nor
# broken at a line's end and no hyphen put in, and the lines are left ragged on the right, so
# that no line's spaces stretch round a literal that cannot break. A literal opens with a quote
# at the start of a word (after a space, a parenthesis or help2man's \&) and closes with one that
# no letter follows, so that an apostrophe (the points' box, the window's) opens nothing.
if (/^\.TH /) {
  $_ .= ".ad l\n";
} elsif (!/^\./) {
  s{(^|(?<=[\s(])|(?<=^\\&))'([^'\s](?:[^']*[^'\s])?)'(?![[:alnum:]])}
   {"\\%'" . ($2 =~ s/ /\\ /gr) . "'"}ge;
}
