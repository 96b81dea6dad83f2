// A mail system of our own for the tests of the mail command: MAPISendMail writes the note text to the file
// named by QUILL_FAKE_MAPI_NOTE and answers the number in QUILL_FAKE_MAPI_RESULT (0, success, without it).
#include <windows.h>

#include <mapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE, ULONG_PTR, lpMapiMessage Message, FLAGS, ULONG) {
    char Path[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("QUILL_FAKE_MAPI_NOTE", Path, MAX_PATH) > 0)
        if (FILE* Note = std::fopen(Path, "wb")) {
            if (Message && Message->lpszNoteText)
                std::fwrite(Message->lpszNoteText, 1, std::strlen(Message->lpszNoteText), Note);
            std::fclose(Note);
        }
    char Result[16] = {};
    if (::GetEnvironmentVariableA("QUILL_FAKE_MAPI_RESULT", Result, sizeof Result) > 0)
        return static_cast<ULONG>(std::strtoul(Result, nullptr, 10));
    return SUCCESS_SUCCESS;
}
