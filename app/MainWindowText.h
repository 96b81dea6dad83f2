// The main window's text tools: letter case, sorting, the String submenu, enclosing lines, anti-spam, date and
// time, indenting, the jumps between tags, the Cyrillic code pages and transliteration. Each rewrite is one
// undoable edit that marks the document modified, and a rewrite that would change nothing does nothing.
#pragma once

#include "platform/core/Types.h"

class TMTabSheet;
class TObject;
enum class TIndentDirection;

class TMainWindowText {
public:
    // What the text tools ask of the window.
    class THost {
    public:
        virtual TMTabSheet* ActiveDocument() = 0;
        virtual void InsertTag(const AnsiString& Opening, const AnsiString& Closing) = 0;

    protected:
        ~THost() = default;
    };

    explicit TMainWindowText(THost& Host);
    TMainWindowText(const TMainWindowText&) = delete;
    TMainWindowText& operator=(const TMainWindowText&) = delete;

    // Case, sorting, the String submenu, anti-spam and transliteration: the sender's name picks the rewrite.
    void TextTransformClick(TObject* Sender);
    // The sender's name picks the source and target code pages.
    void CodePageClick(TObject* Sender);
    void EncloseLines();
    // The sender's name picks date, time or both.
    void DateTimeClick(TObject* Sender);
    // The selected lines, or the caret line without a selection, indented or unindented.
    void Indent();
    void Unindent();
    void PreviousTag();
    void NextTag();

private:
    void ShiftSelectedLines(TIndentDirection Direction);

    THost& fHost;
};
