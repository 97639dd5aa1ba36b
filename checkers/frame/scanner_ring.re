/*!include:re2c "checkers/frame/scanner.re" */
/*!re2c
  // For lexers that report the units they had read when a parse fails: every unit the scanner
  // reads goes through the read mark, which notes how far it read (see CLexerFrame::CReadMark).
  // Such a lexer's Lex begins with `CReadMark read(*this);`.
  re2c:api = custom;
  re2c:define:YYPEEK = "read.Peek()";
  re2c:define:YYSKIP = "++scan.cursor;";
  re2c:define:YYBACKUP = "scan.marker = scan.cursor;";
  re2c:define:YYRESTORE = "read.NoteRead(); scan.cursor = scan.marker;";
  re2c:define:YYBACKUPCTX = "scan.ctxmarker = scan.cursor;";
  re2c:define:YYRESTORECTX = "read.NoteRead(); scan.cursor = scan.ctxmarker;";
  // A trailing context of fixed length moves the cursor back by that length.
  re2c:define:YYSHIFT = "read.NoteRead(); scan.cursor += @@{shift};";
  re2c:define:YYLESSTHAN = "scan.limit - scan.cursor < @@{len}";
  re2c:define:YYFILL = "read.Fill() == 0";
*/
