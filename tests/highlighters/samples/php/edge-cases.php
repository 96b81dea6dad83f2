<?php
// Operators: longest form first, the at sign invalid, backslash and backquote unknown
$a&&$b; $a&=1; $a&$b; $a==$b; $k=>$v; $a=$b;
$a>=$b; $a>>2; $a>$b; $a<<=1; $a<<1; $a<=$b; $a<$b;
$a--; $a-=1; $o->p; $a-$b; $a++; $a+=1; $a+$b;
$a*=2; $a*2; !$a; $a!=$b; $a%=3; $a%3; $a^=1; $a^1;
$a||$b; $a|=1; $a|$b; $a/=2; $a/2; @$f; \x `ls`;
( ) [ ] { } , . : ; ? ~ .=
# Numbers
0x1F 10L 1.5e-3 1-2 1..5 0.5.5 9abcdefx 12G
// Variables
$ $$x $_1a $a-b $é ‚ 
// Keywords in any case, identifiers beside them
ECHO Echo echo echo2 __FILE__ __line__ highlight_string Highlight_File
foreach this zzzzzzzzzz _ old_function cfunction XOR
// Strings on one line
'plain' 'it\'s' 'back\\' 'a\b' '' "" "say \"hi\"" "ends \\" "$var in text"
// A single-quoted string that stays open; on later lines a backslash escapes nothing
'open \' still open
the backslash \' closes it here
// A double-quoted string that stays open; on later lines only a backslash right before the quote escapes
"open
\\" still open
\" still open" closed
// Block comments
/* one line */ $after;
/*/ still a comment
*/ b
/* open
   middle
end */ tail /* and again */
// Openers at the very end of a line
/*
*/
'
'
"
"
$a = 'x
y';
?>
