// Numbers: five kinds, decided character by character
x = 0x1F + 0XffUL + 0x1e + 0x + 0xg + 0x1.5;
y = 017 + 018 + 09 + 0.9 + 1. + .5 + 1e10 + 1e+10 + 1.5f + 1f;
z = 10UL + 10LU + 1e+ + 1e5e3 + 10LL + 1.5lf + 1.5U + 12abc + 1.e5;
w = 1..2; v = x...y; u = 1-2;
// Words: reserved only as written
If INT Asm if int __int64 __fastcall reinterpret_cast wchar_t
// Operators and characters without a routine
a->b::c <<= d >>= e != f && g || h ^= i |= j %= k ? l : m;
$ @ \ ` ащ
// Literals
char c = 'a', q = '\'', b = '\\', m = 'ab';
const char* s = "say \"hi\"\\";
const char* t = "goes on\
   to here" ;
const char* u = "open
// Directives
x # y
  #define X 1 // note
#define LONG(a) \
    ((a) + 1)
#define EMPTY \

    still directive
#if A /* start
   end */ B
#if C /* start
   end */
int after;
// Comments and assembler
/* block
   block */ int x;
/**/ int y;
asm mov ax, 1; int z;
__asm /* note
   more */ push bx
_asm {
  mov ax, 0x10 /* c */
}
