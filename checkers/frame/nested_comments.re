// The comment rules of the lexers that keep their text rules under a script condition and their
// block-comment rules under a comment condition: block comments nest (commentDepth counts the
// open ones) and the script condition comes back when the outermost one closes; newlines inside
// a comment are counted; a comment still open at the end of the script takes the rest of it. A
// line comment ends at its newline, which the newline rule counts, or at the end of the script.
// Include inside the lexer's rule block, with `Grammar` naming its parser class:
//   !include "checkers/frame/nested_comments.re";

<comment> "/*"  { ++commentDepth; continue; }
<comment> "*/"  {
  if (--commentDepth == 0) Begin(yycscript);
  continue;
}
<comment> "\n"  { ++lineNumber; continue; }
<comment> [^]   { continue; }
<comment> $     { return Grammar::make_YYEOF(); }

<script> "//" [^\n]*  { continue; }
<script> "/*"         { commentDepth = 1; Begin(yyccomment); continue; }
