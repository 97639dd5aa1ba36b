/*!include:re2c "checkers/frame/scanner.re" */
/*!re2c
  // For lexers built into the parse loop: the scanner's registers are locals of Lex (see
  // CLexerFrame::CLocalScan). Such a lexer's Lex begins with `CLocalScan<CReadMark> read(*this);`
  // (CNoReadMark where it keeps no recent-input report), starts each token with
  // read.StartToken(), and an action that reads the matched text calls read.Sync() first.
  re2c:api = custom;
  re2c:define:YYPEEK = "read.Peek()";
  re2c:define:YYSKIP = "++read.cursor;";
  re2c:define:YYBACKUP = "read.marker = read.cursor;";
  re2c:define:YYRESTORE = "read.NoteRead(); read.cursor = read.marker;";
  re2c:define:YYBACKUPCTX = "read.ctxmarker = read.cursor;";
  re2c:define:YYRESTORECTX = "read.NoteRead(); read.cursor = read.ctxmarker;";
  re2c:define:YYSHIFT = "read.NoteRead(); read.cursor += @@{shift};";
  re2c:define:YYLESSTHAN = "scan.limit - read.cursor < @@{len}";
  re2c:define:YYFILL = "read.Fill() == 0";
*/
