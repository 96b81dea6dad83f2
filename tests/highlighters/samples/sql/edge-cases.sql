-- line comment to the end
-x
a--b
/* block comment on one line */ select
/* block comment
   going on * / still
   ends here */ from t
/*/ the slash-star does not close itself */
/**/x
'single' 'it''s' ''
'open string
continues here' and on
'
'closed by the quote at line start'
'backslash \' does not escape'
"double ""doubled"" \"escaped\" quotes"
"unterminated double
next line starts afresh
12.5 1..10 1-2 3. 4.x 007
@@version @local :colon @@ @
<<= << <= < >> >= => == && &= &
||| |= += ++ + != ! %= % *= * ^= ^ /= / -
(),.;?[]{}~
# $ \ ` #x x#y x$z
SELECT Select sElEcT selects selec
integer varchar int1 int9
 	 tabs and spaces 	
é ü ÿ × ÷
''''
'abc'def'
