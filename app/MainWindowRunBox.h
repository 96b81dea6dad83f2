// The main window's run box at its bottom: a typed command starts a file through the shell with a verb, and the
// Run button starts the typed file.
#pragma once

class TCtlComboBox;
class TCtlLauncher;
class TForm;
class TObject;

class TMainWindowRunBox {
public:
    explicit TMainWindowRunBox(TForm& Window);
    TMainWindowRunBox(const TMainWindowRunBox&) = delete;
    TMainWindowRunBox& operator=(const TMainWindowRunBox&) = delete;

    // The box, its Run button and the launcher, in a panel at the window's bottom.
    void Create();
    // Enter starts the typed command.
    void CtlComboBox1KeyPress(TObject* Sender, char& Key);
    void ToolButton9Click(TObject* Sender);

private:
    TForm& fWindow;
    TCtlComboBox* fBox = nullptr;
    TCtlLauncher* fLauncher = nullptr;
};
