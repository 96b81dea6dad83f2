{ Edge cases of the Pascal scanner }
{$R+}{$IFDEF DEBUG} x
(*) still a comment
*) (**) after
{ open brace
  $ second line
x$y} after
property Count: Integer read FCount write SetCount default 0;
property Items[Index: Integer]: string
  read GetItem write SetItem; read
exports Foo name 'Bar' index 2, Baz;
name index
End1 End_x _end eNd
package contains requires
12 1.5 1e5 1.5e-3 1..9 1-2 2.E+ 3e
$FF $ #13#10#$0D # 'It''s' '' 'open
:= >= <= <> @@ .) .. (. ( / // comment
a|b ~ ` \ ! ? ^ % & " ; é
asm
  mov eax, 1 { c
  } push ebx (* d
  *) {$R-} 'asm string' // note
end; x
asm mov ax, bx end
last line (* without line end