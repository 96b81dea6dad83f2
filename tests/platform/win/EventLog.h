// Records the events of controls in order, as short texts ("click Button1", "change", "key 65"), so tests
// compare what a user's action raised with one vector.
#pragma once

#include "platform/win/Controls.h"

#include <string>
#include <vector>

class TEventLog : public TObject {
public:
    std::vector<std::string> Entries;

    // Events of a control are recorded with its name when it has one.
    void Click(TObject* Sender) { Add("click", Sender); }
    void DblClick(TObject* Sender) { Add("dblclick", Sender); }
    void Change(TObject* Sender) { Add("change", Sender); }
    void Enter(TObject* Sender) { Add("enter", Sender); }
    void Exit(TObject* Sender) { Add("exit", Sender); }
    void KeyDown(TObject* Sender, unsigned short& Key, TShiftState) { Add("keydown " + std::to_string(Key), Sender); }
    void KeyUp(TObject* Sender, unsigned short& Key, TShiftState) { Add("keyup " + std::to_string(Key), Sender); }
    void KeyPress(TObject* Sender, char& Key) { Add(std::string("keypress ") + Key, Sender); }
    void MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int) { Add("mousedown", Sender); }
    void MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) { Add("mouseup", Sender); }

    // Binds the events every control has: clicks, mouse buttons and, for windowed controls, keys.
    void Watch(TControl* Control) {
        Control->OnClick = {this, &TEventLog::Click};
        Control->OnDblClick = {this, &TEventLog::DblClick};
        Control->OnMouseDown = {this, &TEventLog::MouseDown};
        Control->OnMouseUp = {this, &TEventLog::MouseUp};
        if (auto* Win = As<TWinControl>(Control)) {
            Win->OnKeyDown = {this, &TEventLog::KeyDown};
            Win->OnKeyPress = {this, &TEventLog::KeyPress};
            Win->OnKeyUp = {this, &TEventLog::KeyUp};
        }
    }

    void Add(std::string Entry, TObject* Sender = nullptr) {
        if (auto* Component = As<TComponent>(Sender); Component && !Component->Name().empty())
            Entry += " " + Component->Name();
        Entries.push_back(std::move(Entry));
    }
    void Clear() { Entries.clear(); }
};
