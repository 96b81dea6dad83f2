Option Explicit

' Builds a short report of the files in a folder.
Const ForWriting = 2
Dim fso, folder, report, total

Set fso = CreateObject("Scripting.FileSystemObject")
Set folder = fso.GetFolder("C:\Temp")
total = 0

Function SizeText(ByVal bytes)
  If bytes >= 1048576 Then
    SizeText = Round(bytes / 1048576, 1) & " MB"
  ElseIf bytes >= 1024 Then
    SizeText = Round(bytes / 1024, 1) & " KB"
  Else
    SizeText = bytes & " bytes"
  End If
End Function

Sub AddLine(ByRef text, line)
  text = text & line & vbCrLf
End Sub

Dim file
For Each file In folder.Files
  If file.DateLastModified > #1/1/2000# And Not file.Name = "" Then
    AddLine report, file.Name & " (" & SizeText(file.Size) & ")"
    total = total + file.Size
  End If
Next

Dim i
i = 0
Do While i < 3
  i = i + 1
Loop

Select Case total
  Case 0
    MsgBox "No files."
  Case Else
    MsgBox report & "Total: " & SizeText(total)
End Select

Set folder = Nothing
Set fso = Nothing
