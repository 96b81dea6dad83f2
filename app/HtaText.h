// The HTA wizard's text: the head of an HTML application, ending with its HTA:APPLICATION element. Line breaks are a
// carriage return alone.
#pragma once

#include "platform/core/Strings.h"

struct THtaWizardInput {
    AnsiString Id;
    AnsiString ApplicationName;
    // The pick lists' texts, empty while nothing is chosen.
    AnsiString Border;
    AnsiString BorderStyle;
    AnsiString WindowState;
    AnsiString Scroll;
    AnsiString IconFile;
    // The Yes / No groups.
    bool Caption = true;
    bool ShowInTaskBar = true;
    bool SingleInstance = true;
    bool SysMenu = true;
    bool ScrollFlat = true;
    bool Selection = true;
};
// Every attribute is written, also with an empty value, except the application's name, which is written only
// when one was given. HEAD and HTML are left open.
AnsiString BuildHtaText(const THtaWizardInput& Input);
