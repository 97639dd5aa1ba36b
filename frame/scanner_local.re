/*!include:re2c "frame/scanner.re" */
/*!re2c
  // For lexers built into the parse loop, and for those that report the units they had read
  // when a parse fails: the scanner's registers are locals of Lex, and every unit it reads goes
  // through the read mark, which notes how far it read (see CLexerFrame::CLocalScan). Such a
  // lexer's Lex begins with `CLocalScan read(*this);`, starts each token with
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
