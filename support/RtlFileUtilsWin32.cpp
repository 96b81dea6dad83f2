// File routines of the shell support library over the module and version calls.
#include "support/RtlFileUtilsWin32.h"

#include <cstring>
#include <vector>

AnsiString ModuleFileName(HMODULE Module) {
    // The call cuts the path at the buffer's size without saying so but by filling it: grow until it fits.
    std::vector<char> Buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD Length = ::GetModuleFileNameA(Module, Buffer.data(), static_cast<DWORD>(Buffer.size()));
        if (Length == 0)
            return {};
        if (Length < Buffer.size() - 1)
            return AnsiString(Buffer.data(), Length);
        Buffer.resize(Buffer.size() * 2);
    }
}

bool GetFixedFileInfo(std::string_view FileName, VS_FIXEDFILEINFO& Info) {
    const AnsiString Name(FileName);
    DWORD Handle = 0;
    const DWORD Size = ::GetFileVersionInfoSizeA(Name.c_str(), &Handle);
    if (Size == 0)
        return false;
    std::vector<char> Block(Size);
    if (!::GetFileVersionInfoA(Name.c_str(), Handle, Size, Block.data()))
        return false;
    void* Record = nullptr;
    UINT Length = 0;
    char Root[] = "\\";
    if (!::VerQueryValueA(Block.data(), Root, &Record, &Length) || Length != sizeof(VS_FIXEDFILEINFO))
        return false;
    std::memcpy(&Info, Record, sizeof Info);
    return true;
}
