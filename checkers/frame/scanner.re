/*!re2c
  // The scanner settings every lexer of the suite shares: 16-bit units pulled through Fill,
  // the unit 0 as the sentinel at the limit (a 0 inside the script is an ordinary unit).
  re2c:api:style = free-form;
  re2c:define:YYCTYPE = char16_t;
  re2c:define:YYCURSOR = "scan.cursor";
  re2c:define:YYLIMIT = "scan.limit";
  re2c:define:YYMARKER = "scan.marker";
  re2c:define:YYCTXMARKER = "scan.ctxmarker";
  re2c:define:YYFILL = "Fill() == 0";
  re2c:define:YYGETCONDITION = "condition";
  re2c:define:YYSETCONDITION = "condition = @@;";
  re2c:eof = 0;
*/
