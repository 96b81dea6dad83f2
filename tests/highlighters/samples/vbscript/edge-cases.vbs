' Keywords in any case; one hash holds several keywords
EndIf endif ENDIF EndIfX Case CALL is Select BOOLEAN true property
Rem this text is scanned as usual "not a comment"
x = 1 ' comment with "quotes" and #hashes#
1.5E3 2e 3.4.5 1E+5 &H1F 007
a <= b <> c < d >= e > f >< g
(a.b), c: d; e = f ^ g {} - * / + & h
"plain" "a""b" """quoted""" "" """"
"unterminated string ' not a comment
#1/1/2000# #12:30 PM# #unterminated date
! $ % ? @ [ \ ] ` | ~ my$var
	tab	separated	
"ends with a quote ->"
"
#
