// The spell check dialog's figure under Wine: from showing the dialog over the shipped word list until its word
// list is filled and painted, as a user waits for it. One line per figure, in the engine figures' format.
// Usage: spell_dialog_figures.exe [PROGRAM_FOLDER]   (the folder whose dic\quillverse.dic fills the list; the
//                                                     build's laid-out program folder by default)
#include "app/SpellChecker.h"
#include "app/SpellCheckerDialog.h"
#include "bench/figures/Measure.h"
#include "bench/win/LaidOutFolder.h"
#include "platform/core/Files.h"
#include "platform/win/StdCtrls.h"
#include "toolbars/BarHook.h"

#include "platform/win/WinApi.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace bench;

constexpr int Runs = 3;

// Shown as ShowModal shows it, then every message handled and every window painted.
void ShowUntilPainted(TForm& Dialog) {
    Dialog.Show();
    do
        Application->ProcessMessages();
    while ((::GetQueueStatus(QS_ALLINPUT) & (QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0);
}

// Closing is not timed: under X11 Wine may wait for the display server to withdraw the window.
double ShownMilliseconds(TqenSpeller& Speller, const AnsiString& Folder, int& Words) {
    std::unique_ptr<TqenSpellerF> Dialog;
    const double Ms = MedianMilliseconds(
        Runs, [&] { Dialog.reset(); },
        [&] {
            Dialog.reset(new TqenSpellerF(Application, Speller, Folder));
            ShowUntilPainted(*Dialog);
        });
    Words = Dialog->ListBox1->Items()->Count();
    return Ms;
}

// What a floating tool window listens to: with it, every message sent in the thread passes a hook.
void HearNothing(THookEventKind, HWND, WPARAM, LPARAM) {}

} // namespace

int main(int argc, char** argv) {
    const AnsiString Folder = argc > 1 ? AnsiString(argv[1]) : LaidOutProgramFolder() + "\\";
    if (!FileExists(Folder + "dic\\quillverse.dic")) {
        std::fprintf(stderr, "no word list in %s\n", Folder.c_str());
        return 1;
    }
    Application->Initialize();
    TqenSpeller Speller(nullptr);
    int Words = 0;
    const double Plain = ShownMilliseconds(Speller, Folder, Words);
    const std::string What = "spell check dialog shown with " + std::to_string(Words) + " words";
    const std::string Remark = "median of " + std::to_string(Runs) + ", aim under 1000 ms";
    Figure("S1", What, Fixed(Plain, "ms", 0), Remark);
    InstallHookProc(&HearNothing, {hkWindowPosChanged}, false);
    const double Hooked = ShownMilliseconds(Speller, Folder, Words);
    UninstallHookProc(&HearNothing);
    Figure("S2", What + ", a tool window floating", Fixed(Hooked, "ms", 0), Remark);
    return 0;
}
