# Keywords in any case; look-alikes stay identifiers
def DEF Def define def1 d_ef
and or not None yield
print Print PRINT len range lambda continue
# Numbers
1e10 3.14 1..2 $1F $g 0x1F 12.5e3
x = 1.
# Symbols and characters no rule takes
a==b != a<>b a<=b a>=b
f(x.).y [1:2] {a: b} @deco ^ & * / - + ; ,
% ? \ ` | ~ !
# One-line strings: a backslash escapes
'it\'s'
"a\"b" "" ''
'unclosed at the line's end
"unclosed
# Triple-quoted strings
""""""
s = """one line"""
t = """opened
  still open ''' not closed by the other quote
closed here""" + 1
u = '''opened
"""
''' # back outside
""""" five quotes leave it open
"""
''''''
