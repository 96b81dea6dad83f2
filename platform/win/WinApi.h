// The one way into <windows.h>: a lean, strict, ANSI build of the Win32 headers, minus the A/W macros whose
// names the class library uses for its own routines and methods.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef STRICT
#define STRICT
#endif

#include <windows.h>

#undef DeleteFile
#undef MessageBox
#undef CharUpper
#undef CharLower
#undef CharUpperBuff
#undef CharLowerBuff
#undef IsCharAlpha
#undef IsCharAlphaNumeric
#undef IsCharUpper
#undef IsCharLower
#undef RegisterClass
#undef TextOut
#undef DrawText
#undef GetObject
#undef CopyFile
#undef MoveFile
#undef LoadBitmap
#undef LoadIcon
#undef FindText
#undef ExtTextOut
#undef CreateFont
#undef LoadImage
#undef RegisterClipboardFormat
#undef GetClipboardFormatName
// The colour unit has functions of these names.
#undef GetRValue
#undef GetGValue
#undef GetBValue
