// Button settings held in a property and copied onto push and speed buttons.
#include "controls/KitButtonPersistent.h"

#include "controls/KitButton.h"
#include "controls/KitSpeedButton.h"

// Holds a set of button settings, reports changes to them through one event and copies them onto
// real buttons. The plain setters go through Store, which compares, writes and then notifies,
// while the font reports its own changes through the handler connected here. AssignTo picks what
// to copy by the kind of the target.
TKitButtonPersistent::TKitButtonPersistent() : fHotTrackFont(std::make_unique<TFont>()) {
    fHotTrackFont->OnChange = {this, &TKitButtonPersistent::FontChanged};
}

TKitButtonPersistent::~TKitButtonPersistent() = default;

// Also catches edits made directly on the font that HotTrackFont returns, which pass through no
// setter.
void TKitButtonPersistent::FontChanged(TObject*) {
    Changed();
}

void TKitButtonPersistent::Changed() {
    if (OnChange)
        OnChange(this);
}

// An equal value raises nothing. The field is written before the event, so a handler already reads
// the new value.
template <class T> void TKitButtonPersistent::Store(T& Field, const T& Value) {
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TKitButtonPersistent::SetVisible(bool Value) {
    Store(fVisible, Value);
}
void TKitButtonPersistent::SetFlat(bool Value) {
    Store(fFlat, Value);
}
void TKitButtonPersistent::SetEnabled(bool Value) {
    Store(fEnabled, Value);
}
void TKitButtonPersistent::SetCaption(const AnsiString& Value) {
    Store(fCaption, Value);
}
void TKitButtonPersistent::SetHotTrack(bool Value) {
    Store(fHotTrack, Value);
}
void TKitButtonPersistent::SetHint(const AnsiString& Value) {
    Store(fHint, Value);
}
void TKitButtonPersistent::SetShowHint(bool Value) {
    Store(fShowHint, Value);
}
void TKitButtonPersistent::SetHotTrackFont(TFont* Value) {
    // Copies into the owned font, so the pointer and its change handler stay in place. The notice
    // comes from the font, and calling Changed here as well would report the change twice.
    fHotTrackFont->Assign(Value);
}

namespace {
// Copies what push and speed buttons share as controls; Flat and the hot tracking settings are
// left to AssignTo.
void CopyCommon(const TKitButtonPersistent& From, TControl* To) {
    To->SetEnabled(From.Enabled());
    To->SetVisible(From.Visible());
    To->SetCaption(From.Caption());
    To->SetHint(From.Hint());
    To->SetShowHint(From.ShowHint());
}
} // namespace

// Every push button takes the common settings and only the library's own kind takes hot tracking
// as well; speed buttons work alike but also take Flat. Each branch returns, because the inherited
// version is meant for targets that matched neither.
void TKitButtonPersistent::AssignTo(TPersistent* Dest) {
    if (auto* Button = As<TButton>(Dest)) {
        CopyCommon(*this, Button);
        if (auto* Kit = As<TKitButton>(Dest)) {
            Kit->SetHotTrack(fHotTrack);
            Kit->SetHotTrackFont(fHotTrackFont.get());
        }
        return;
    }
    if (auto* Speed = As<TSpeedButton>(Dest)) {
        CopyCommon(*this, Speed);
        Speed->SetFlat(fFlat);
        if (auto* Kit = As<TKitSpeedButton>(Dest)) {
            Kit->SetHotTrack(fHotTrack);
            Kit->SetHotTrackFont(fHotTrackFont.get());
        }
        return;
    }
    inherited::AssignTo(Dest);
}

QUILL_PUBLISHED(TKitButtonPersistent,
                Property("Visible", &TKitButtonPersistent::Visible, &TKitButtonPersistent::SetVisible),
                Property("Flat", &TKitButtonPersistent::Flat, &TKitButtonPersistent::SetFlat),
                Property("Enabled", &TKitButtonPersistent::Enabled, &TKitButtonPersistent::SetEnabled),
                Property("Caption", &TKitButtonPersistent::Caption, &TKitButtonPersistent::SetCaption),
                Property("HotTrack", &TKitButtonPersistent::HotTrack, &TKitButtonPersistent::SetHotTrack),
                Property("Hint", &TKitButtonPersistent::Hint, &TKitButtonPersistent::SetHint),
                Property("ShowHint", &TKitButtonPersistent::ShowHint, &TKitButtonPersistent::SetShowHint),
                Property("HotTrackFont", &TKitButtonPersistent::HotTrackFont, &TKitButtonPersistent::SetHotTrackFont));
