// TBarCustomItem: shortcut texts, the search for the item of a shortcut and carrying the shortcut out as
// the menus on the way would be opened.
#include "toolbars/BarItem.h"

#include "platform/win/Forms.h"

namespace {

// A search through more nested links than this finds nothing (linked submenus may form a cycle).
constexpr int MaxShortCutLinks = 25;

// Depth first below the children of Source; Links counts the links stepped through on the way. TopChild,
// when given, receives the child of Source under which the match lies (untouched for a direct child).
TBarCustomItem* FindShortCutBelow(TBarCustomItem* Source, TShortCut Key, int Links, TBarCustomItem** TopChild) {
    for (int I = 0; I < Source->Count(); ++I) {
        TBarCustomItem* Child = Source->GetItem(I);
        if (Child->ShortCut() == Key)
            return Child;
        TBarCustomItem* Subitems = Child->GetSubitemsSource();
        const int Depth = Links + (Subitems != Child ? 1 : 0);
        if (Depth > MaxShortCutLinks)
            continue;
        if (TBarCustomItem* Found = FindShortCutBelow(Subitems, Key, Depth, nullptr)) {
            if (TopChild)
                *TopChild = Child;
            return Found;
        }
    }
    return nullptr;
}

// Runs Call; an exception goes to the application's handling and the caller goes on.
template <class F> void Guarded(TObject* Sender, F&& Call) {
    try {
        Call();
    } catch (...) {
        Application->HandleException(Sender);
    }
}

} // namespace

AnsiString TBarCustomItem::GetShortCutText() const {
    const auto Tab = fCaption.find('\t');
    if (Tab != AnsiString::npos)
        return fCaption.substr(Tab + 1);
    return ShortCutToText(fShortCut.Value());
}

TBarCustomItem* TBarCustomItem::FindShortCutItem(TShortCut Key, TBarCustomItem*& TopChild) {
    TopChild = nullptr;
    // 0 is no shortcut at all, not the shortcut of every item without one; a typed letter is nobody's and
    // skips the walk through every item of the menus and toolbars.
    if (!IsShortCutHeld(Key))
        return nullptr;
    return FindShortCutBelow(GetSubitemsSource(), Key, 0, &TopChild);
}

void TBarCustomItem::PopupOnTheWay(TBarCustomItem* Cur) {
    if (!ComponentState().Contains(csDesigning)) {
        TBarCustomItem* Source = Cur->GetSubitemsSource();
        for (int I = 0; I < Source->Count(); ++I)
            Source->GetItem(I)->InitiateAction();
    }
    if (Cur->StyleFlags().Contains(tbsfInlineGroup))
        return;
    if (TBarCustomItem* Target = Cur->GetSubitemsSource(); Target != Cur)
        Guarded(this, [&] { Target->DoPopup(Cur, true); });
    Guarded(this, [&] { Cur->DoPopup(Cur, false); });
}

bool TBarCustomItem::ProcessShortCut(const TMessage& KeyMessage) {
    const TShortCut Key =
        ::ShortCut(static_cast<unsigned short>(KeyMessage.WParam), KeyDataToShiftState(KeyMessage.LParam));
    TBarCustomItem* TopChild = nullptr;
    // Starts over whenever a popup handler on the way rebuilt the menu so that the item is gone.
    while (FindShortCutItem(Key, TopChild)) {
        TBarCustomItem* Cur = this;
        TBarCustomItem* Match = nullptr;
        for (;;) {
            if (!Cur->Enabled())
                return false;
            PopupOnTheWay(Cur);
            Match = Cur->FindShortCutItem(Key, TopChild);
            if (!Match || !TopChild)
                break;
            Cur = TopChild;
        }
        if (!Match)
            continue;
        if (!Match->Enabled())
            return false;
        Guarded(this, [&] { Match->Click(); });
        return true;
    }
    return false;
}
