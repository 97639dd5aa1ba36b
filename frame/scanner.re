/*!re2c
  // The scanner settings every lexer of the suite shares: 16-bit units, more pulled through Fill
  // for a streamed script, the unit 0 as the sentinel at the limit (a 0 inside the script is an
  // ordinary unit).
  re2c:api:style = free-form;
  re2c:define:YYCTYPE = char16_t;
  re2c:define:YYCURSOR = "scan.cursor";
  re2c:define:YYLIMIT = "scan.limit";
  re2c:define:YYMARKER = "scan.marker";
  re2c:define:YYCTXMARKER = "scan.ctxmarker";
  re2c:define:YYGETCONDITION = "condition";
  re2c:define:YYSETCONDITION = "condition = @@;";
  re2c:eof = 0;

  // The pieces of text every script language of the suite writes the same way.
  blank = [ \t\r];
  // A bracketed string: any units but "]" between "[" and "]", newlines included (count them).
  bracketed = "[" [^\]]* "]";
  // The same in the languages where a "[" cannot stand inside one either.
  bracketed_flat = "[" [^[\]]* "]";
  // The two on one line, the usual case, with no newline to count: a lexer lists the rule for one
  // of these before the rule for its general form, which then takes only the strings that hold
  // a newline.
  bracketed_line = "[" [^\]\n]* "]";
  bracketed_flat_line = "[" [^[\]\n]* "]";
  // A "//" comment runs to the newline, which is left for the newline rule, or to the end of the
  // script.
  line_comment = "//" [^\n]*;
  // A one-line "/* */" comment ends at the first "*/" on its line.
  line_block_comment = "/*" ([^*\n] | "*"+ [^*/\n])* "*"+ "/";
  // The name of an "@" reference.
  reference_name = [A-Za-z_] [A-Za-z0-9_]*;
  // A "=" with the blanks around it, in one match: a round of the scanner less for each run of
  // blanks. The lexers that report the units they read take only the blanks before it
  // (equals_after_blanks): the units after a token are read when the next token is.
  equals = blank* "=" blank*;
  equals_after_blanks = blank* "=";
*/

/*!rules:re2c:blanks_and_newlines
  // Blanks are skipped; each newline is counted. A newline takes the blanks around it (the end
  // of a line, the next one's indent) in the same match: a round of the scanner less a line.
  blank+                { continue; }
  blank* "\n" blank*    { ++lineNumber; continue; }
*/

/*!rules:re2c:script_blanks_and_newlines
  // The same for the lexers that keep their text rules under a script condition.
  <script> blank+                { continue; }
  <script> blank* "\n" blank*    { ++lineNumber; continue; }
*/

/*!rules:re2c:nested_comments
  // The comment rules of the lexers that keep their text rules under a script condition and
  // their block-comment rules under a comment condition: block comments nest (commentDepth counts
  // the open ones) and the script condition comes back when the outermost one closes; newlines
  // inside a comment are counted; a comment still open at the end of the script takes the rest
  // of it. A line comment ends at its newline, which the newline rule counts, or at the end of
  // the script. The lexer names its token kinds `Token`.
  <comment> "/*"  { ++commentDepth; continue; }
  <comment> "*/"  {
    if (--commentDepth == 0) Begin(yycscript);
    continue;
  }
  <comment> "\n"  { ++lineNumber; continue; }
  <comment> [^]   { continue; }
  <comment> $     { return Token::YYEOF; }

  <script> line_comment  { continue; }
  <script> "/*"         { commentDepth = 1; Begin(yyccomment); continue; }
*/

/*!re2c
  // After the shared rule blocks, which would otherwise carry it into every lexer that uses them
  // and override the refill of a lexer that scans with registers of its own.
  re2c:define:YYFILL = "Fill() == 0";
*/
