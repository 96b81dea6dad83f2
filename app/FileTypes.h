// File types opened by the program: an extension's class in the current user's part of the registry points
// to a class of the program's own, whose open command starts the program with the file. The class the
// extension had before is kept in the program's class and put back when the registration is removed.
#pragma once

#include "platform/core/Exceptions.h"
#include "platform/core/Types.h"
#include "platform/win/WinApi.h"

#include <string_view>

QUILL_EXCEPTION(EFileTypeError, Exception);

// Where the classes are written; a test points it at a key of its own.
struct TFileTypeRegistry {
    HKEY Root = HKEY_CURRENT_USER;
    AnsiString ClassesKey = "Software\\Classes";
};

// An extension (without its dot) of letters, digits, "_", "+" and "-", that names no type the system runs or
// treats as its own (programs, scripts, shortcuts, registry files and the like).
bool IsRegistrableExtension(std::string_view Extension);
// The program's class of an extension: "Quillverse." and the extension in lower case.
AnsiString FileTypeClassName(std::string_view Extension);
// The open command of the program's classes: the quoted program path and the quoted placeholder.
AnsiString FileTypeOpenCommand(const AnsiString& ProgramPath);

// Raises EFileTypeError for an extension that may not be registered (nothing is written then), and the
// registry's error for a write that is refused.
void RegisterFileType(const TFileTypeRegistry& Where, std::string_view Extension, const AnsiString& ProgramPath);
// Puts back the class the extension had before when it still points to the program's class, and removes the
// program's class; an extension key left empty goes too. An extension registered by no one is left alone.
void UnregisterFileType(const TFileTypeRegistry& Where, std::string_view Extension);
