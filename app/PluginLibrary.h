// A plug-in library loaded for one use: found by its full path with the program's folder rules (never the
// current folder), its three exports looked up by name, and every call into it guarded so that a C++ exception
// or a processor fault inside the library is reported as an EPluginFault and the editor keeps running.
#pragma once

#include "app/PluginAnswers.h"
#include "platform/core/Exceptions.h"
#include "platform/win/WinApi.h"

QUILL_EXCEPTION(EPluginFault, Exception);

// The exports, with the C calling convention of the platform: "PluginName" and "PluginType" return a pointer to
// a zero-terminated single-byte text that stays valid while the library is loaded; "PluginExec" takes the
// address of the object its type asked for (null for "NIL").
using TPluginTextProc = const char* (*)();
using TPluginExecProc = void (*)(void* Object);

class TPluginLibrary {
public:
    // Loads the library; Loaded() tells whether that worked. A file that is no library shows no system message.
    explicit TPluginLibrary(const AnsiString& Path);
    ~TPluginLibrary();
    TPluginLibrary(const TPluginLibrary&) = delete;
    TPluginLibrary& operator=(const TPluginLibrary&) = delete;

    bool Loaded() const noexcept { return fModule != nullptr; }
    // The export of that name; null when the library has none.
    void* Export(const char* Name) const noexcept;

    // Calls a text export and copies its text (at most PluginTextLimit bytes); raises EPluginFault when the
    // call or the copy fails.
    AnsiString CallText(TPluginTextProc Proc) const;
    // Calls the run export with Object; raises EPluginFault when it fails.
    void CallExec(TPluginExecProc Proc, void* Object) const;

private:
    AnsiString fPath;
    HMODULE fModule = nullptr;
};

// Takes the current folder out of the program's library search, once; loading a plug-in does it first.
void RemoveCurrentFolderFromLibrarySearch();
