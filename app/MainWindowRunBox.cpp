// The run box: typed commands started through the shell.
#include "app/MainWindowRunBox.h"

#include "app/NamedComponents.h"
#include "app/ShellCommands.h"
#include "controls/CtlCmboBx.h"
#include "controls/CtlLaunch.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"

// Create builds the panel along the window's bottom edge and must run before either handler, since
// both use the box and the launcher it stores. Enter sends the typed text through
// ParseRunBoxCommand, which gives a verb and a file name, while the Run button passes the text on
// whole as the file name. Both ways share the one launcher and empty the box afterwards.
TMainWindowRunBox::TMainWindowRunBox(TForm& Window) : fWindow(Window) {}

void TMainWindowRunBox::Create() {
    auto* Panel = Named<TPanel>(&fWindow, "Panel1");
    Panel->SetParent(&fWindow);
    Panel->SetAlign(alBottom);
    Panel->SetHeight(28);
    Panel->SetCaption("");
    auto* Bar = Placed<TToolBar>(&fWindow, "RunBar", Panel, alRight);
    Bar->SetWidth(48);
    Bar->SetFlat(true);
    Bar->SetShowCaptions(true);
    auto* Run = Named<TToolButton>(&fWindow, "ToolButton9");
    Run->SetCaption("Run");
    Run->SetParent(Bar);
    Run->OnClick = {this, &TMainWindowRunBox::ToolButton9Click};
    fBox = Placed<TCtlComboBox>(&fWindow, "CtlComboBox1", Panel, alClient);
    fBox->OnKeyPress = {this, &TMainWindowRunBox::CtlComboBox1KeyPress};
    fLauncher = Named<TCtlLauncher>(&fWindow, "CtlLauncher1");
    fLauncher->SetAction("Open");
    fLauncher->SetTimeout(-1);
}

void TMainWindowRunBox::CtlComboBox1KeyPress(TObject*, char& Key) {
    const AnsiString Text = fBox->Text();
    // Enter arrives as the character '\r'; any other key, or Enter in an empty box, leaves here
    // with the box unchanged.
    if (Key != '\r' || Text.empty())
        return;
    fBox->Add(Text);
    const TRunBoxCommand Command = ParseRunBoxCommand(Text);
    // Without an Action nothing is launched: the help text is shown instead, although the text has
    // already been added to the box.
    if (!Command.Action) {
        ShowMessage(RunBoxHelpText);
        fBox->SetText("");
        return;
    }
    fLauncher->SetAction(*Command.Action);
    fLauncher->SetFileName(Command.FileName);
    fLauncher->Launch();
    fBox->SetText("");
}

void TMainWindowRunBox::ToolButton9Click(TObject*) {
    const AnsiString Text = fBox->Text();
    if (Text.empty())
        return;
    fBox->Add(Text);
    fLauncher->SetFileName(Text);
    fLauncher->Launch();
    fBox->SetText("");
}
