// Words: the three classes differ by case only
boolean Boolean BOOLEAN onClick onclick NaN nan E e
SQRT1_2 MAX_VALUE getElementById zzzzzzzzzzzzzzzzzzzzz my$x _private
0x1F 0XaB 0xg 0x 12A 1e5 1.5.3 1..2 1... 7.
a == b; a === b; a != b; a <= b
a && b || c; a &= 1; a |= 2; a ^= 3
i++ + ++j; k-- - --l; p->q; x -= 1; y *= 2; z %= 3; w /= 4
f(...args); @ # \ ` ~
"double 'with' single" 'single "with" double'
"escaped \" quote" 'escaped \' quote'
"C:\\" + 'end\\' + x
""" triple start" '' "" x
"unterminated string /* not a comment
'also unterminated
/* one-line block */ after
/**/ empty /*/ still open
still in comment "no string here"
*/ closed at the start
code /* opens */ code /* opens again
and closes here */ if (done) return;
// line comment with /* no effect
	tab	separated	words	
ends with a quote "
ends with a backslash "\
x = 1 /
