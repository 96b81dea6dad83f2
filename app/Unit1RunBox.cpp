// The run box at the bottom of the main window: a typed command starts a file through the shell with a verb.
#include "app/ShellCommands.h"
#include "app/Unit1.h"

#include "controls/CtlCmboBx.h"
#include "controls/CtlLaunch.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/ExtCtrls.h"

// Builds the panel with the command box, its Run button and the launcher, and starts what is typed
// there. Enter in the box parses the text into a verb and a file name, while the button hands the
// whole text to the launcher as the file name. Both handlers find the box and the launcher by the
// component names given here, so BuildRunBox must come first and the names must match.
void TMainForm::BuildRunBox() {
    auto* Panel = new TPanel(this);
    Panel->SetName("Panel1");
    Panel->SetParent(this);
    Panel->SetAlign(alBottom);
    Panel->SetHeight(28);
    Panel->SetCaption("");
    auto* Bar = new TToolBar(this);
    Bar->SetName("RunBar");
    Bar->SetParent(Panel);
    Bar->SetAlign(alRight);
    Bar->SetWidth(48);
    Bar->SetFlat(true);
    Bar->SetShowCaptions(true);
    auto* Run = new TToolButton(this);
    Run->SetName("ToolButton9");
    Run->SetCaption("Run");
    Run->SetParent(Bar);
    Run->OnClick = {this, &TMainForm::ToolButton9Click};
    auto* Box = new TCtlComboBox(this);
    Box->SetName("CtlComboBox1");
    Box->SetParent(Panel);
    Box->SetAlign(alClient);
    Box->OnKeyPress = {this, &TMainForm::CtlComboBox1KeyPress};
    auto* Launcher = new TCtlLauncher(this);
    Launcher->SetName("CtlLauncher1");
    Launcher->SetAction("Open");
    Launcher->SetTimeout(-1);
}

// ---- Run box ------------------------------------------------------------------------------------------------

void TMainForm::CtlComboBox1KeyPress(TObject*, char& Key) {
    auto* Box = As<TCtlComboBox>(FindComponent("CtlComboBox1"));
    auto* Launcher = As<TCtlLauncher>(FindComponent("CtlLauncher1"));
    const AnsiString Text = Box->Text();
    // This runs for every character typed, so anything but Enter on a non-empty box leaves here
    // and the key is handled as usual.
    if (Key != '\r' || Text.empty())
        return;
    // Added before parsing, so a command that turns out to have no action is still in the list to
    // be corrected.
    Box->Add(Text);
    const TRunBoxCommand Command = ParseRunBoxCommand(Text);
    // Without an action nothing is launched: the help text is shown and the box is emptied.
    if (!Command.Action) {
        ShowMessage(RunBoxHelpText);
        Box->SetText("");
        return;
    }
    Launcher->SetAction(*Command.Action);
    Launcher->SetFileName(Command.FileName);
    Launcher->Launch();
    Box->SetText("");
}

void TMainForm::ToolButton9Click(TObject*) {
    auto* Box = As<TCtlComboBox>(FindComponent("CtlComboBox1"));
    auto* Launcher = As<TCtlLauncher>(FindComponent("CtlLauncher1"));
    const AnsiString Text = Box->Text();
    if (Text.empty())
        return;
    Box->Add(Text);
    Launcher->SetFileName(Text);
    Launcher->Launch();
    Box->SetText("");
}
