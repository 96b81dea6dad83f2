# Case matters: keywords, then look-alikes
print foreach if lc do ne tr my
Print FOREACH If LC
# Word operators and pragma names
eq ne cmp and not or xor lt gt le ge
use strict; use vars; use integer; no locale;
# Special variables: long names with their sigil, short ones by rule
$ARGV @ARGV @INC %INC $NR $FORMAT_LINE_BREAK_CHARACTERS
$argv $name %ENV @list ARGV
$_ $0 $; $@ $! $$ $# $& $1 $/ $\
$^W $^X $^Q
$^
# "%" and "x" as operators
$a % $b; $a %= 2; $a %
$s x= 3; $s x 3; $s x
# Numbers and the dot
1e-5 0x1F 1_000 3.14 1..5 1...5 1-e5
$a . $b; .5; $s .= "t"; $o .method
.
# Operators take their longest form
$a <<= 1; $a <=> $b; $a <= $b; $a << 2;
$a **= 2; $a && $b; $a ||= 1; $a =~ /x/; $a !~ /y/;
$h->{k}; Foo::bar(); $a++; $b--; $a != $b; $a == $b => 1;
# Strings
"a \"quoted\" word" "C:\\" . "next" 'it\'s'
"""triple""" "" ''
"left open
'left open too
# Characters no rule takes
`ls -l` ~ ? \ 
été 
