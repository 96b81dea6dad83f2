// Numbers: one loose kind
int a = 1-2, b = 1+2, c = 1e-5, d = 1e+5;
long h = 0x1F + 0xFFL + 3L; double f = 1.5f + 1.5d + .5;
x = 1..2; y = a.5; z = 12abc;
// Words: $ and Latin-1 letters, reserved words only as written
$x x$y café été Class NULL If if
a×b c÷d
// Operators
x >>>= 2; y >>= 1; z >>> 3; w <<= 4; v != u && t || s;
p /= q / r % s %= t ^ u ^= v | w |= x & y &= z ~ !a ? b : c;
@Override # \ `
// Literals
char q = '\'', b = '\\', e = '';
String s = "say \"hi\"", t = """text", u = "";
String open = "runs to the end
String esc = "ends in a backslash\
// Comments
/**/ int afterEmpty;
/***/ int afterEmptyDoc;
/* block
   still block */ int after;
/** doc

  * still doc
  */ void m();
a /= b; // line /* not a block
/* one */ /** two */ x;
